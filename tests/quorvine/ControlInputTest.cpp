// Joining the toolkit and showing the child list: the catalog input's load and unload, the link set-up
// through the workflow, the child list's two kinds in a test container, and the name registration.
#include "CULQ4Quorvine.h"
#include "FontDescription.h"
#include "Module.h"
#include "ControlFixture.h"
#include "TestContainer.h"
#include "ToolkitFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvine::test {
namespace {

class ControlInputTest : public ControlFixture {};

TEST_F(ControlInputTest, ABagLoadJoinsTheToolkitAndLinksTheWorkflowsSource) {
    auto source = PlaceSource();
    // The source's reference count is taken before the load so that, after the control is
    // destroyed, the last check can prove every reference the control took on the source was given
    // back.
    const ULONG sourceRefs = source->RefCount();
    const std::u16string id = GuidToString(WorkflowClass);
    // The log records calls as 8-bit strings, so the GUID text is also kept in UTF-8 to build the
    // expected entries.
    const std::string idText = U16ToUtf8(id);
    // The WorkflowID is the text form of a GUID and the step is 2; both reach the workflow
    // manager, seen below as OpenWorkflow with the id twice and GetStep(2).
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(id)}, {u"WorkflowStep", Variant::I4(2)}}), S_OK);
    // Expected order: the object table and its error log, an argument description, a one-slot
    // argument table with the control as data source, the opened workflow and its step, the source
    // put into slot 0, the link with handle 55, and the source's state read last.
    EXPECT_EQ(Without(FixtureLog::Calls(), {"LinkManager", "WorkflowManager"}),
              (std::vector<std::string>{"Create(ObjectTable)", "ObjectTable.GetStatus()", "ObjectTable.GetObject(ErrorLog)",
                                        "Create(ArgDesc)", "ArgDesc.Init(table)", "ArgDesc.SetDataType(catalog)",
                                        "ArgDesc.SetDataContext(Catalog Input)", "Create(ArgTable)", "ArgTable.Init(table)",
                                        "ArgTable.InitArray(1)", "ArgTable.SetDataSource(control)",
                                        "WorkflowManager.OpenWorkflow(" + idText + ", " + idText + ")",
                                        "Workflow(" + idText + ", " + idText + ").GetStep(2)", "ArgTable.SetArgument(0, source, 0)",
                                        "Source.GetCount()",  // the attach's rebuild of an empty catalog
                                        "LinkManager.AddLink(55, 0, dependent, 0)", "Source.GetState()"}));
    // -525 is the id GetIDsOfNames gives for ReadyState; the load first asks the notify sink for
    // leave to change it and then reports the change.
    EXPECT_EQ(notes, (std::vector<std::string>{"n request -525", "n changed -525"}));
    EXPECT_EQ(ReadyState(), READYSTATE_COMPLETE);
    EXPECT_EQ(Control()->Catalog(), static_cast<IULQCatalog*>(source.Get()));
    // Slot 0 of the last argument table holds the source as its IULQDataSource, compared as
    // IUnknown pointers.
    EXPECT_EQ(ToolkitClasses::LastArgTable()->argument.Get(), static_cast<IUnknown*>(static_cast<IULQDataSource*>(source.Get())));
    ComPtr<IULQDataSource> self;
    control.As(self);
    // The link manager holds exactly one dependent, and it is the control's own IULQDataSource.
    ASSERT_EQ(ToolkitClasses::Links().dependents.size(), 1u);
    EXPECT_EQ(ToolkitClasses::Links().dependents[0], self.Get());
    // The reference As took is dropped here so it cannot keep the control alive past Release.
    self.Reset();

    // The destruction gives the link, the workflow and the table back.
    FixtureLog::Clear();
    ComPtr<IOleObject> ole;
    control.As(ole);
    // The client site is dropped before the final Release, so nothing in the container holds the
    // control when it is destroyed.
    ole->SetClientSite(nullptr);
    ole.Reset();
    Release();
    // The link removed is the one added at load, with the same handle 55.
    EXPECT_EQ(ToolkitClasses::Links().links.back(), "RemoveLink(55, 0, dependent, 0)");
    // The close names the same two ids the open used, followed by 1.
    EXPECT_EQ(ToolkitClasses::Workflows().closes, (std::vector<std::string>{idText + ", " + idText + ", 1"}));
    EXPECT_EQ(FixtureLog::Count("ObjectTable.ReleaseObject(ErrorLog)"), 1);
    EXPECT_EQ(source->RefCount(), sourceRefs) << "the source and its catalog were let go";
}

TEST_F(ControlInputTest, WorkflowIdFormsAndTheirResults) {
    // No WorkflowID: the load completes with no workflow opened and no catalog, update workflow or not.
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"")}, {u"UpdateWorkflowID", Variant::Text(u"U")}}), S_OK);
    EXPECT_EQ(ReadyState(), READYSTATE_COMPLETE);
    EXPECT_EQ(FixtureLog::Count("WorkflowManager.OpenWorkflow"), 0);
    EXPECT_EQ(Control()->Catalog(), nullptr);
    Release();

    // One row per WorkflowID form: the id text, the expected load result and the filtered calls it
    // should produce.
    struct Case {
        std::u16string workflowId;
        HRESULT result;
        std::vector<std::string> calls;  // the workflow, named-object and link calls, in order
    };
    // A GUID, a comma and an object name: the form that makes the load ask the object table for a
    // named object.
    const std::u16string gallery = GuidToString(GalleryClass) + u",Gallery";
    const std::string galleryClass = U16ToUtf8(GuidToString(GalleryClass));
    // Rows: "Flow1" is no GUID and opens under DefaultWorkflow at step -1, the WorkflowStep
    // default; a malformed GUID before the comma still loads S_OK but calls none of the kept
    // calls; a valid GUID with a name gets the named object, takes a data-source handle, releases
    // the name, then attaches and links with handle 77.
    const Case cases[] = {
        {u"Flow1", S_OK, {"WorkflowManager.OpenWorkflow(DefaultWorkflow, Flow1)", "Workflow(DefaultWorkflow, Flow1).GetStep(-1)",
                          "ArgTable.SetArgument(0, source, 0)", "LinkManager.AddLink(9, 0, dependent, 0)"}},
        {u"{not-a-guid},Gallery", S_OK, {}},
        {gallery, S_OK, {"ObjectTable.GetNamedObject(" + galleryClass + ", Gallery)", "LinkManager.GetDataSourceHandle()",
                         "ObjectTable.ReleaseNamedObject(" + galleryClass + ", Gallery)", "ArgTable.SetArgument(0, source, 0)",
                         "Gallery.GetCount()", "LinkManager.AddLink(77, 0, dependent, 0)", "Gallery.GetState()"}},
    };
    auto named = SourceFixture::Create("Gallery");
    // Prepare runs on each object table the toolkit creates, so every control in the loop finds
    // "Gallery" registered under GalleryClass.
    ToolkitClasses::Prepare() = [&](ObjectTableFixture& table) {
        GUID classId = GalleryClass;
        table.RegisterNamedObject(&classId, u"Gallery", static_cast<IULQDataSource*>(named.Get()));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(c.workflowId));
        // Each case gets a new control; the one before it was released at the end of its
        // iteration.
        ASSERT_EQ(CreateQuorvine(IID_IULQQuorvine, control.PutVoid()), S_OK);
        FixtureLog::Clear();
        EXPECT_EQ(BagLoad({{u"WorkflowID", Variant::Text(c.workflowId)}}), c.result);
        std::vector<std::string> calls;
        // Only calls with these prefixes are kept (rfind at position 0 tests for a prefix), so
        // table and descriptor set-up calls do not enter the comparison.
        for (const std::string& call : FixtureLog::Calls())
            if (call.rfind("Workflow", 0) == 0 || call.rfind("ObjectTable.GetNamed", 0) == 0 ||
                call.rfind("ObjectTable.ReleaseNamed", 0) == 0 || call.rfind("LinkManager.", 0) == 0 ||
                call.rfind("ArgTable.SetArgument", 0) == 0 || call.rfind("Gallery.", 0) == 0)
                calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        // Every form, including the ones that open nothing, still completes the ready state.
        EXPECT_EQ(ReadyState(), READYSTATE_COMPLETE);
        // In every table still alive, each named-object get of "Gallery" has been matched by a
        // release.
        for (ObjectTableFixture* table : ObjectTableFixture::Alive()) {
            EXPECT_EQ(table->NamedGets(u"Gallery"), table->NamedReleases(u"Gallery"));
        }
        Release();
    }

    // A workflow handle of 0 fails the load, which unloads the control.
    ToolkitClasses::Workflows().zeroHandles = true;
    // zeroHandles makes the workflow manager hand out 0 as the workflow handle.
    ASSERT_EQ(CreateQuorvine(IID_IULQQuorvine, control.PutVoid()), S_OK);
    // The failed load drops the object table and leaves the ready state at 0 rather than
    // completing it.
    EXPECT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), E_UNEXPECTED);
    EXPECT_FALSE(Control()->HasObjectTable());
    EXPECT_EQ(ReadyState(), 0);
    Release();
}

TEST(ControlInputWithoutToolkit, ALoadWithoutTheObjectTableHoldsNothingAndPaintsThePlaceholder) {
    // The toolkit classes are set up unavailable here, so no object table can be had.
    ToolkitClasses classes(false);
    ComPtr<IULQQuorvine> control;
    ASSERT_EQ(CreateQuorvine(IID_IULQQuorvine, control.PutVoid()), S_OK);
    auto site = ContainerSite::Create();
    {
        ComPtr<IPersistPropertyBag> persist;
        control.As(persist);
        auto bag = MemoryPropertyBag::Create();
        bag->Put(u"WorkflowID", Variant::Text(u"Flow1"));
        // The load still answers S_OK even though it can hold nothing.
        EXPECT_EQ(persist->Load(bag.Get(), nullptr), S_OK);
    }
    auto* c = static_cast<CULQ4Quorvine*>(control.Get());
    EXPECT_FALSE(c->HasObjectTable());
    int32_t state = -1;
    control->get_ReadyState(&state);
    // With nothing loaded the ready state is never completed and stays 0.
    EXPECT_EQ(state, 0);

    ComPtr<IOleObject> ole;
    control.As(ole);
    ole->SetClientSite(site.Get());
    RECT position{0, 0, 120, 30};
    // In-place activation succeeds without the toolkit; only the child list is left out.
    ASSERT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, site->window, &position), S_OK);
    HWND hwnd = nullptr;
    ComPtr<IOleWindow> window;
    control.As(window);
    window->GetWindow(&hwnd);
    EXPECT_TRUE(ChildWindows(hwnd).empty()) << "no child list without the toolkit";
    // WM_PAINT is sent directly and the drawing operations recorded for the window are read back.
    SendMessageW(hwnd, WM_PAINT, 0, 0);
    const auto ops = WindowPaintOps(hwnd);
    // The placeholder paint is a fill in the button-face colour followed by the text, drawn
    // single-line and vertically centred through the wide DrawText call.
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, DcOp::FillRect);
    EXPECT_EQ(ops[0].color, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ops[1].kind, DcOp::DrawText);
    EXPECT_EQ(ops[1].text, u"Quorvine(List)");
    EXPECT_EQ(ops[1].format, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(ops[1].textCall, DcOp::DrawTextWide);
    // Closing and clearing the site release the container so the test ends with nothing connected.
    ole->Close(OLECLOSE_NOSAVE);
    ole->SetClientSite(nullptr);
}

TEST_F(ControlInputTest, ARefusedReadyStateOrASecondLoadUnloadsTheControl) {
    notify->refuse = true;
    // The sink's refusal of the ready-state change makes the load answer S_FALSE, and the control
    // unloads.
    EXPECT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), S_FALSE);
    EXPECT_FALSE(Control()->HasObjectTable());
    EXPECT_EQ(Control()->Catalog(), nullptr);
    EXPECT_EQ(ToolkitClasses::Workflows().closes.size(), 1u) << "the opened workflow is closed again";

    // A second load of a loaded control refuses before it takes a second table.
    notify->refuse = false;
    Release();
    // A new control is loaded and activated, so the next load meets a control that already holds a
    // table and a window.
    ASSERT_EQ(CreateQuorvine(IID_IULQQuorvine, control.PutVoid()), S_OK);
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), S_OK);
    ASSERT_EQ(Activate(), S_OK);
    FixtureLog::Clear();
    // An empty bag on a loaded control is refused with E_UNEXPECTED before any new table or error
    // log is fetched.
    EXPECT_EQ(BagLoad({}), E_UNEXPECTED);
    EXPECT_EQ(FixtureLog::Count("Create(ObjectTable)"), 0);
    EXPECT_EQ(FixtureLog::Count("ObjectTable.GetObject(ErrorLog)"), 0);
    // The one error-log release belongs to the existing table, which the refused load unloads.
    EXPECT_EQ(FixtureLog::Count("ObjectTable.ReleaseObject(ErrorLog)"), 1);
    EXPECT_FALSE(Control()->HasObjectTable());
    EXPECT_EQ(ControlWindow(), nullptr) << "the control's window went with the unload";
    // The unload leaves InputLoaded true.
    EXPECT_TRUE(Control()->InputLoaded());
}

TEST_F(ControlInputTest, CatalogClientAndEnabledState) {
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), S_OK);
    ComPtr<ICatalogClient> client;
    ASSERT_EQ(control.As(client), S_OK);
    // A null source is refused with E_INVALIDARG.
    EXPECT_EQ(client->AttachCatalog(nullptr), E_INVALIDARG);
    auto catalog = SourceFixture::Create("Catalog");
    auto noCatalog = SourceFixture::Create("Plain");
    noCatalog->hasCatalog = false;
    ASSERT_EQ(client->AttachCatalog(static_cast<IULQDataSource*>(catalog.Get())), S_OK);
    // A source with hasCatalog false is refused with E_NOINTERFACE, and the catalog attached
    // before it stays.
    EXPECT_EQ(client->AttachCatalog(static_cast<IULQDataSource*>(noCatalog.Get())), E_NOINTERFACE);
    EXPECT_EQ(Control()->Catalog(), static_cast<IULQCatalog*>(catalog.Get())) << "nothing is reset";
    // Reserved4 accepts this arbitrary value with S_OK.
    EXPECT_EQ(client->Reserved4(12345), S_OK);

    ASSERT_EQ(Activate(), S_OK);
    HWND list = Control()->ChildWindow();
    ASSERT_NE(list, nullptr);
    // SetEnabled(2) reads back 0 and SetEnabled(3) reads back 1; RefreshList is what carries the
    // flag onto the child list window.
    Control()->SetEnabled(2);
    EXPECT_EQ(Control()->Enabled(), 0);
    EXPECT_EQ(client->RefreshList(), S_OK);
    EXPECT_FALSE(IsWindowEnabled(list));
    Control()->SetEnabled(3);
    EXPECT_EQ(Control()->Enabled(), 1);
    EXPECT_EQ(client->RefreshList(), S_OK);
    EXPECT_TRUE(IsWindowEnabled(list));

    // The enabled state of an object: none to read changes nothing; a failing read is E_FAIL.
    EXPECT_EQ(Control()->ReadEnabledState(control.Get()), S_OK);
    EXPECT_EQ(Control()->Enabled(), 1);
    auto source = SourceFixture::Create("State");
    // A state of 2 read from the source gives a flag of 0.
    source->state = 2;
    EXPECT_EQ(Control()->ReadEnabledState(static_cast<IULQDataSource*>(source.Get())), S_OK);
    EXPECT_EQ(Control()->Enabled(), 0);
    // FailOnce fails only the next State.GetState; the read answers E_FAIL, not the HRESULT given,
    // and the flag keeps 0 instead of taking the new state 1.
    FixtureLog::FailOnce("State.GetState", MakeHr(0x80041234));
    source->state = 1;
    EXPECT_EQ(Control()->ReadEnabledState(static_cast<IULQDataSource*>(source.Get())), E_FAIL);
    EXPECT_EQ(Control()->Enabled(), 0);

    // Detaching unlinks once; a second detach calls nothing.
    FixtureLog::Clear();
    // The first detach removes the link once and resets the handle to 0.
    EXPECT_EQ(client->DetachCatalog(), S_OK);
    EXPECT_EQ(FixtureLog::Count("LinkManager.RemoveLink"), 1);
    EXPECT_EQ(Control()->LinkHandle(), 0u);
    FixtureLog::Clear();
    // A second detach, with no link left, logs no call at all.
    EXPECT_EQ(client->DetachCatalog(), S_OK);
    EXPECT_TRUE(FixtureLog::Calls().empty());
    EXPECT_NE(Control()->Catalog(), nullptr) << "detaching keeps the catalog";
}

TEST_F(ControlInputTest, WithoutACatalogTheRefreshStillAppliesTheEnabledFlag) {
    // An empty WorkflowID loads with no catalog, yet activation still makes the child list.
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"")}}), S_OK);
    ASSERT_EQ(Activate(), S_OK);
    ASSERT_EQ(Control()->Catalog(), nullptr);
    HWND list = Control()->ChildWindow();
    ASSERT_NE(list, nullptr);
    ComPtr<ICatalogClient> client;
    ASSERT_EQ(control.As(client), S_OK);
    // RefreshList applies the enabled flag to the window even with no catalog to refresh from.
    Control()->SetEnabled(0);
    EXPECT_EQ(client->RefreshList(), S_OK);
    EXPECT_FALSE(IsWindowEnabled(list));
    Control()->SetEnabled(1);
    EXPECT_EQ(client->RefreshList(), S_OK);
    EXPECT_TRUE(IsWindowEnabled(list));
}

TEST_F(ControlInputTest, AComboBoxStandsInTheContainerWindowInTheControlsPlace) {
    // Combo mode is set before the load so that the activation makes a ComboBox.
    control->put_IsComboBox(1);
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), S_OK);
    ASSERT_EQ(Activate({10, 20, 110, 40}), S_OK);
    HWND combo = Control()->ChildWindow();
    ASSERT_NE(combo, nullptr);
    // The ComboBox sits in the container's window, not the control's, with a fixed style and
    // control id 12.
    EXPECT_EQ(GetParent(combo), site->window);
    EXPECT_EQ(DWORD(GetWindowLongPtrW(combo, GWL_STYLE)), 0x50A00203u);
    EXPECT_EQ(GetDlgCtrlID(combo), 12);

    ComPtr<IOleInPlaceObject> inPlace;
    control.As(inPlace);
    RECT position{10, 20, 110, 40};
    // Worked: a position of 10,20,110,40 gives the ComboBox 10,20,110,240, the same left, top and
    // right with the bottom 200 further down.
    ASSERT_EQ(inPlace->SetObjectRects(&position, &position), S_OK);
    EXPECT_EQ(RectOf(combo), (RECT{10, 20, 110, 240}));
    // The control's own window is kept with an empty 0 by 0 client area while the ComboBox stands
    // in its place.
    HWND hwnd = ControlWindow();
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right - client.left, 0);
    EXPECT_EQ(client.bottom - client.top, 0);
    RECT moved{50, 60, 150, 80};
    // Moving to 50,60,150,80 moves the ComboBox to 50,60,150,280 by the same rule, while the
    // control's window stays at 10,20.
    ASSERT_EQ(inPlace->SetObjectRects(&moved, &moved), S_OK);
    EXPECT_EQ(RectOf(combo), (RECT{50, 60, 150, 280}));
    EXPECT_EQ(RectOf(hwnd).left, 10);
    EXPECT_EQ(RectOf(hwnd).top, 20);

    // Hiding and then showing the control's window hides and shows the ComboBox with it.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(combo));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_TRUE(IsWindowVisible(combo));
    // Background erase answers 1 in ComboBox mode.
    EXPECT_EQ(SendMessageW(hwnd, WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(ControlInputTest, AListBoxFillsTheControlWindowAndTakesItsColours) {
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), S_OK);
    ASSERT_EQ(Activate({0, 0, 200, 100}), S_OK);
    HWND hwnd = ControlWindow();
    HWND list = Control()->ChildWindow();
    ASSERT_NE(list, nullptr);
    // In ListBox mode the list is a child of the control's window and fills the 200 by 100
    // position exactly.
    EXPECT_EQ(GetParent(list), hwnd);
    EXPECT_EQ(DWORD(GetWindowLongPtrW(list, GWL_EXSTYLE)), 0x200u);
    EXPECT_EQ(DWORD(GetWindowLongPtrW(list, GWL_STYLE)), 0x50A00141u);
    EXPECT_EQ(RectOf(list), (RECT{0, 0, 200, 100}));

    ComPtr<IOleInPlaceObject> inPlace;
    control.As(inPlace);
    RECT position{0, 0, 200, 100}, clip{0, 0, 150, 100};
    // A clip 150 wide gives the control's window a region of 0,0,150,100, while the list keeps its
    // full 200 width.
    ASSERT_EQ(inPlace->SetObjectRects(&position, &clip), S_OK);
    RECT region{};
    EXPECT_EQ(GetWindowRgnBox(hwnd, &region), SIMPLEREGION);
    EXPECT_EQ(region, (RECT{0, 0, 150, 100}));
    EXPECT_EQ(RectOf(list), (RECT{0, 0, 200, 100}));
    ASSERT_EQ(inPlace->SetObjectRects(&position, &position), S_OK);
    EXPECT_EQ(GetWindowRgnBox(hwnd, &region), REGION_ERROR) << "a clip holding the whole position: no region";
    RECT grown{0, 0, 300, 120};
    // Growing the position to 300 by 120 resizes the list to match.
    ASSERT_EQ(inPlace->SetObjectRects(&grown, &grown), S_OK);
    EXPECT_EQ(RectOf(list), (RECT{0, 0, 300, 120}));

    // Background erase answers 0 in ListBox mode, unlike the 1 of ComboBox mode.
    EXPECT_EQ(SendMessageW(hwnd, WM_ERASEBKGND, 0, 0), 0);
    HDC dc = CreateRecordingDC();
    // The background colour is preset so the check after the message shows the handler set it to
    // white.
    SetBkColor(dc, 0x123456);
    // WM_CTLCOLORLISTBOX answers the control's own background brush.
    EXPECT_EQ(SendMessageW(hwnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list)),
              reinterpret_cast<LRESULT>(Control()->BackgroundBrush()));
    EXPECT_EQ(GetBkColor(dc), 0xFFFFFFu);
    DeleteDC(dc);
    // The toolkit font has been set on the list.
    EXPECT_EQ(SendMessageW(list, WM_GETFONT, 0, 0) != 0, true) << "the toolkit's font";

    // The container's site hears where the focus is; focus moving into the ListBox stays with the control.
    site->calls.clear();
    // Four focus moves, in and out of the control and into the container, give three
    // notifications; the last, OnFocus(0), comes when focus goes to the container's window.
    SetFocus(hwnd);
    SetFocus(list);
    SetFocus(hwnd);
    SetFocus(site->window);
    EXPECT_EQ(site->calls, (std::vector<std::string>{"OnFocus(1)", "OnFocus(1)", "OnFocus(0)"}));
}

TEST_F(ControlInputTest, TheNameIsRegisteredOnceAndTheRegisteredNameIsRevoked) {
    control->put_IsComboBox(1);
    Bstr pick1(u"Pick1"), pick2(u"Pick2");
    // The name is set before the load and activation, which is when it is registered.
    control->put_ObjectName(pick1.Get());
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), S_OK);
    FixtureLog::Clear();
    const size_t before = AllWindows().size();
    ASSERT_EQ(Activate(), S_OK);
    // The activation adds exactly two windows.
    EXPECT_EQ(AllWindows().size(), before + 2) << "the control's window and the ComboBox";
    EXPECT_EQ(FixtureLog::Count("ObjectTable.RegisterNamedObject(Quorvine, Pick1)"), 1);
    ObjectTableFixture* table = ObjectTableFixture::Alive().front();
    // The object registered under the control's class and "Pick1" is the control's IUnknown.
    EXPECT_EQ(table->Registered(CLSID_CULQ4Quorvine, u"Pick1"), Control()->Unknown());
    ASSERT_EQ(Activate(), S_OK);
    // A second activation makes no window and registers nothing again.
    EXPECT_EQ(AllWindows().size(), before + 2) << "a second activation makes nothing";
    EXPECT_EQ(FixtureLog::Count("ObjectTable.RegisterNamedObject"), 1);

    // The name is changed after it was registered; deactivation still revokes "Pick1", the name
    // actually registered, not "Pick2".
    control->put_ObjectName(pick2.Get());
    HWND combo = Control()->ChildWindow();
    FixtureLog::Clear();
    ASSERT_EQ(Deactivate(), S_OK);
    // Deactivation destroys the ComboBox, clears the held handle, and its only logged call is the
    // revoke.
    EXPECT_FALSE(IsWindow(combo));
    EXPECT_EQ(Control()->ChildWindow(), nullptr);
    EXPECT_EQ(FixtureLog::Calls(), (std::vector<std::string>{"ObjectTable.RevokeNamedObject(Quorvine, Pick1)"}));
    EXPECT_EQ(table->Registered(CLSID_CULQ4Quorvine, u"Pick1"), nullptr);
    FixtureLog::Clear();
    // A second deactivation has no window to destroy and no name to revoke, so it logs nothing.
    ASSERT_EQ(Deactivate(), S_OK);
    EXPECT_TRUE(FixtureLog::Calls().empty()) << "nothing left to destroy or revoke";
}

TEST_F(ControlInputTest, AnEmptyNameRegistersNothingAndAFailedFontIsTriedAgain) {
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), S_OK);
    FixtureLog::FailOnce("ObjectTable.GetObject", OLE_E_NOTRUNNING);  // the string service for the font
    const size_t before = AllWindows().size();
    // The activation's result is the font lookup's failure, OLE_E_NOTRUNNING.
    EXPECT_EQ(Activate(), OLE_E_NOTRUNNING);
    // The list window exists but is not live, and carries no font.
    EXPECT_FALSE(Control()->IsListLive());
    HWND list = Control()->ChildWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendMessageW(list, WM_GETFONT, 0, 0), 0) << "no font was set";
    // The next activation tries the font again on the same window instead of making a new one.
    ASSERT_EQ(Activate(), S_OK);
    EXPECT_TRUE(Control()->IsListLive());
    EXPECT_EQ(Control()->ChildWindow(), list) << "the window is used again, not doubled";
    EXPECT_EQ(AllWindows().size(), before + 2);
    EXPECT_NE(SendMessageW(list, WM_GETFONT, 0, 0), 0);
    // ObjectName is left at its default, so there is nothing to register and nothing to revoke.
    EXPECT_EQ(FixtureLog::Count("ObjectTable.RegisterNamedObject"), 0);
    FixtureLog::Clear();
    ASSERT_EQ(Deactivate(), S_OK);
    EXPECT_EQ(FixtureLog::Count("ObjectTable.RevokeNamedObject"), 0);
}

TEST_F(ControlInputTest, AComboBoxLeftWithoutItsFontGoesWithTheDeactivation) {
    // No ComboBox stays behind in the container's window, beside the one the next activation makes.
    control->put_IsComboBox(1);
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), S_OK);
    const size_t before = AllWindows().size();
    FixtureLog::FailOnce("ObjectTable.GetObject", OLE_E_NOTRUNNING);
    // The activation fails at the font, after the ComboBox was already placed in the container's
    // window.
    EXPECT_EQ(Activate(), OLE_E_NOTRUNNING);
    HWND combo = Control()->ChildWindow();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(GetParent(combo), site->window);
    // Deactivation destroys that ComboBox, so the window count is back to where it was before
    // activation.
    ASSERT_EQ(Deactivate(), S_OK);
    EXPECT_FALSE(IsWindow(combo));
    EXPECT_EQ(AllWindows().size(), before);
}

}  // namespace
}  // namespace quorvine::test

namespace quorvine::test {
namespace {

TEST(ListFont, ReadsFaceCharacterSetAndHeightFromTheToolkitsStrings) {
    FixtureLog::Clear();
    auto table = ObjectTableFixture::CreateWithServices();
    ComPtr<IULQStringTable> service;
    ASSERT_EQ(table->Service(CLSID_ULQStringService)->QueryInterface(IID_IULQStringTable, service.PutVoid()), S_OK);
    auto* strings = static_cast<StringServiceFixture*>(service.Get());
    strings->strings[9900] = u"Caf\u00E9 Sans " + std::u16string(35, u'x');
    // The character set is read from a text with a leading space and trailing words; the number
    // 238 is what counts.
    strings->strings[9901] = u" 238 (Central European)";
    strings->strings[9910] = u"-12";
    FontDescription description;
    description.SetObjectTable(table.Get());
    LOGFONTA font;
    // BuildLogFont fills the face, character set and height from the three strings.
    description.BuildLogFont(font);
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfCharSet, 238);
    EXPECT_EQ(font.lfPitchAndFamily, 0x20);
    EXPECT_EQ(std::string(font.lfFaceName), "Caf\xE9 Sans " + std::string(21, 'x')) << "31 characters, in 8 bits";
    // One fetch of the string service per string, and Balanced shows each fetch was released.
    EXPECT_EQ(FixtureLog::Count("ObjectTable.GetObject(StringService)"), 3);
    EXPECT_TRUE(table->Balanced());

    // Strings that do not read leave their fields 0 or empty; a service that cannot be had is raised.
    strings->strings[9910] = u"";
    // An empty height text and a failed GetString leave the height at 0 rather than failing the
    // build.
    FixtureLog::FailOnce("StringService.GetString", E_FAIL);
    description.BuildLogFont(font);
    EXPECT_EQ(font.lfHeight, 0);
    FixtureLog::FailOnce("ObjectTable.GetObject", OLE_E_NOTRUNNING);
    // A service that cannot be had throws out of BuildLogFont; CatchAtEdge turns the throw back
    // into OLE_E_NOTRUNNING.
    EXPECT_EQ(CatchAtEdge([&] { description.BuildLogFont(font); return S_OK; }), OLE_E_NOTRUNNING);
    FixtureLog::Clear();
}

}  // namespace
}  // namespace quorvine::test
