// The container's whole road with the control: the module loaded by path and registered, the control made
// by its ProgID and driven only through its interfaces, against the toolkit's stand-ins, down to the
// module's unregistration and unloading.
#include "ModuleLibrary.h"
#include "TestContainer.h"
#include "ToolkitFixtures.h"

#include "platform/Registry.h"

#include <gtest/gtest.h>

namespace quorvine::test {
namespace {

template <class I> ComPtr<I> As(const ComPtr<IULQQuorvine>& c) {
    ComPtr<I> out;
    EXPECT_EQ(c.As(out), S_OK);
    return out;
}

// IDispatch takes rgvarg last argument first, so the arguments are reversed before DISPPARAMS is
// built. args is taken by value, so callers still write arguments in source order. For example,
// {I4(-1), Text("ImageWidth")} arrives as rgvarg[0] = "ImageWidth" and rgvarg[1] = -1. There are
// no named arguments, the locale is 0, and no EXCEPINFO or argument-error slot is passed.
HRESULT Invoke(IULQQuorvine* c, DISPID id, WORD flags, std::vector<Variant> args, Variant* result = nullptr) {
    std::reverse(args.begin(), args.end());
    DISPPARAMS params{args.data(), nullptr, UINT(args.size()), 0};
    return c->Invoke(id, GUID_NULL, 0, flags, &params, result, nullptr, nullptr);
}

// Reads every row's text from a list box, or from a combo box when combo is true. It uses the ANSI
// get-text message so each row comes back as a narrow string and can be compared with std::string
// literals.
std::vector<std::string> Rows(HWND list, bool combo) {
    std::vector<std::string> rows;
    const int n = int(SendMessageW(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessageA(list, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        rows.emplace_back(text);
    }
    return rows;
}

// Reads a fixed set of property DISPIDs and renders each one as text, so two controls can be
// compared element by element as vectors. A property whose get fails still adds an entry, together
// with a test failure.
std::vector<std::string> Persisted(IULQQuorvine* c) {
    std::vector<std::string> out;
    for (DISPID id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 24}) {
        Variant value, text;
        EXPECT_EQ(Invoke(c, id, DISPATCH_PROPERTYGET, {}, &value), S_OK);
        // A VT_BSTR with a null pointer becomes "null", kept apart from an empty string, so a
        // null-versus-empty difference between controls shows up. A value VariantChangeType cannot
        // turn into text becomes "?".
        if (value.vt == VT_BSTR && !value.bstrVal) out.push_back("null");
        else if (Succeeded(VariantChangeType(&text, &value, 0, VT_BSTR))) out.push_back(U16ToUtf8(U16View(text.bstrVal)));
        else out.push_back("?");
    }
    return out;
}

TEST(ContainerRoad, FromRegistrationToUnloading) {
    // The registry is reset at both ends so registrations neither come in from nor leak to other
    // tests. The inner block makes every fixture, sink, site and control go away before
    // canUnloadNow is asked.
    RegistryReset();
    auto module = std::make_unique<ModuleLibrary>();
    ASSERT_EQ(module->registerServer(), S_OK);
    {
        ToolkitClasses classes;
        auto catalog = SourceFixture::Create("Catalog");
        for (const char16_t* title : {u"Photo WIA-Sea", u"Hidden", u"Beach", u"Dunes"}) catalog->AddItem(title);
        // The hidden item is expected to be missing from the list, so row and item indices differ:
        // row 1 is item 2 ("Beach") and row 2 is item 3 ("Dunes").
        catalog->items[1]->flags = ULQITEMFLAG_HIDDEN;
        // This attribute text on item 2 is what the later row-1 pick is expected to turn into
        // CommandDispatcher.BroadcastCommand(41, 0, 0).
        catalog->items[2]->attributes[200] = Variant::Text(u"CommandDispatcher,Broadcast,41");
        // This value is read back as "640" through GetItemUserField with index -1, after
        // ForceSelection(3) has chosen item 3.
        catalog->items[3]->attributes[18] = Variant::I4(640);
        // The workflow named "Flow1" is what the property bag's WorkflowID names, and that is how
        // each control reaches the catalog.
        ToolkitClasses::Workflows().Workflow(CLSID_ULQDefaultWorkflow, u"Flow1")
            ->SetStep(-1, static_cast<IULQDataSource*>(catalog.Get()), 21);
        auto site = ContainerSite::Create();
        std::vector<std::string> notes;
        std::vector<EventCall> events;
        std::vector<std::pair<ComPtr<IConnectionPoint>, DWORD>> connections;

        // Builds one control. The client site is set before Load and DoVerb, and the sinks are
        // advised before Load so the notifications that loading and activation raise are caught.
        // Each cookie is kept with its point for the Unadvise at the end.
        auto make = [&](int32_t isComboBox) {
            CLSID clsid{};
            EXPECT_EQ(CLSIDFromProgID(u"ULQQuorvine.CULQ4Quorvine", &clsid), S_OK);
            ComPtr<IULQQuorvine> c;
            EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IULQQuorvine, c.PutVoid()), S_OK);
            EXPECT_EQ(As<IOleObject>(c)->SetClientSite(site.Get()), S_OK);
            auto points = As<IConnectionPointContainer>(c);
            ComPtr<IConnectionPoint> notifyPoint, eventPoint;
            points->FindConnectionPoint(IID_IPropertyNotifySink, notifyPoint.Put());
            points->FindConnectionPoint(DIID__QuorvineEvents, eventPoint.Put());
            ComPtr<NotifySink> notify;
            notify.Attach(new NotifySink("n", notes));
            DWORD cookie = 0;
            EXPECT_EQ(notifyPoint->Advise(notify.Get(), &cookie), S_OK);
            connections.emplace_back(notifyPoint, cookie);
            // There are two event sinks, numbered 1 and 2, writing into one log, so each event can
            // be checked for reaching both sinks and for the order they are called in.
            for (int s = 1; s <= 2; ++s) {
                ComPtr<EventSink> sink;
                sink.Attach(new EventSink(s, events));
                EXPECT_EQ(eventPoint->Advise(sink.Get(), &cookie), S_OK);
                connections.emplace_back(eventPoint, cookie);
            }
            auto bag = MemoryPropertyBag::Create();
            bag->Put(u"WorkflowID", Variant::Text(u"Flow1"));
            bag->Put(u"ObjectName", Variant::Text(isComboBox ? u"RoadCombo" : u"Road"));
            bag->Put(u"SelectionMode", Variant::Text(u"1"));
            // A value of 0 gives a list box as the only child of the control's own window. A value
            // of 1 gives a combo box that is looked for among the container window's children,
            // with control id 12.
            bag->Put(u"IsComboBox", Variant::Int(isComboBox));
            EXPECT_EQ(As<IPersistPropertyBag>(c)->Load(bag.Get(), nullptr), S_OK);
            RECT position{10, 10, 210, 110};
            EXPECT_EQ(As<IOleObject>(c)->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, site->window, &position), S_OK);
            return c;
        };

        ComPtr<IULQQuorvine> control = make(0);
        // Creating, loading and activating the control is expected to raise only one edit request
        // and then one change, both for the same DISPID.
        EXPECT_EQ(notes, (std::vector<std::string>{"n request -525", "n changed -525"}));
        HWND hwnd = nullptr;
        As<IOleWindow>(control)->GetWindow(&hwnd);
        ASSERT_EQ(ChildWindows(hwnd).size(), 1u);
        HWND list = ChildWindows(hwnd)[0];
        EXPECT_EQ(Rows(list, false), (std::vector<std::string>{"Sea", "Beach", "Dunes"}));

        // A user's pick: the catalog marked, both sinks told, the item's button run.
        events.clear();
        FixtureLog::Clear();
        // Row 1 is item 2 because the hidden item is skipped, which is why the catalog call and
        // the events name 2. The event for sink 1 is expected before the one for sink 2.
        UserSelectRow(list, 1);
        EXPECT_EQ(FixtureLog::Count("Catalog.SetItemState(2, 0x1, 1)"), 1);
        EXPECT_EQ(FixtureLog::Count("CommandDispatcher.BroadcastCommand(41, 0, 0)"), 1);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].sink, 1);
        EXPECT_EQ(events[1].sink, 2);
        EXPECT_EQ(events[0].args[0].lVal, 2);

        // The toolkit's change broadcast rebuilds the list.
        catalog->items[0]->attributes[9] = Variant::Text(u"Cove");
        _BroadcastPackage changed{};
        changed.bt = BT_CATALOGDIRTY;
        changed.uData.bpCatalogDirty.Reason = CDR_ITEMCHANGE;
        ToolkitClasses::Links().Broadcast(changed);
        EXPECT_EQ(Rows(list, false), (std::vector<std::string>{"Cove", "Beach", "Dunes"}));

        // The script's face.
        events.clear();
        // DoClick on item 3 raises no events, while ForceSelection on the same item raises one per
        // sink.
        EXPECT_EQ(Invoke(control.Get(), DISPID_DoClick, DISPATCH_METHOD, {Variant::I4(3)}), S_OK);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(Invoke(control.Get(), DISPID_ForceSelection, DISPATCH_METHOD, {Variant::I4(3)}), S_OK);
        EXPECT_EQ(events.size(), 2u);
        Variant field, count;
        EXPECT_EQ(Invoke(control.Get(), DISPID_GetItemUserField, DISPATCH_METHOD,
                         {Variant::I4(-1), Variant::Text(u"ImageWidth")}, &field), S_OK);
        ASSERT_EQ(field.vt, VT_BSTR);
        EXPECT_EQ(U16View(field.bstrVal), u"640");
        EXPECT_EQ(Invoke(control.Get(), DISPID_Count, DISPATCH_PROPERTYGET, {}, &count), S_OK);
        // The count is the 3 visible rows, not the catalog's 4 items.
        EXPECT_EQ(count.iVal, 3);

        // A ComboBox in the container's window, picked through the container's reflection.
        ComPtr<IULQQuorvine> combo = make(1);
        HWND comboList = nullptr;
        // The combo box is a child of the container's window, not of the control's window, so it
        // is found by its control id.
        for (HWND child : ChildWindows(site->window))
            if (GetDlgCtrlID(child) == 12) comboList = child;
        ASSERT_NE(comboList, nullptr);
        EXPECT_EQ(Rows(comboList, true), (std::vector<std::string>{"Cove", "Beach", "Dunes"}));
        events.clear();
        // Row 2 is item 3. The pick reaches the control only through ContainerWindowProc, which
        // sends the WM_COMMAND back to the child.
        UserSelectRow(comboList, 2);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].args[0].lVal, 3);

        // Saved to a stream, loaded into a second control.
        auto stream = MemoryStream::Create();
        // The copy is never given a site or activated, so matching values show that the stream
        // alone carries these properties.
        ASSERT_EQ(As<IPersistStreamInit>(control)->Save(stream.Get(), TRUE), S_OK);
        CLSID clsid{};
        CLSIDFromProgID(u"ULQQuorvine.CULQ4Quorvine", &clsid);
        ComPtr<IULQQuorvine> copy;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IULQQuorvine, copy.PutVoid()), S_OK);
        // A new stream over the saved bytes, so reading starts at offset 0.
        auto again = MemoryStream::Create(stream->Bytes());
        ASSERT_EQ(As<IPersistStreamInit>(copy)->Load(again.Get()), S_OK);
        EXPECT_EQ(Persisted(copy.Get()), Persisted(control.Get()));

        // Deactivation and release of everything.
        for (auto* c : {&control, &combo}) {
            // The copy was never activated, so only the two active controls are deactivated,
            // closed and cut from the site.
            EXPECT_EQ(As<IOleInPlaceObject>(*c)->InPlaceDeactivate(), S_OK);
            As<IOleObject>(*c)->Close(OLECLOSE_NOSAVE);
            As<IOleObject>(*c)->SetClientSite(nullptr);
        }
        for (auto& [point, cookie] : connections) EXPECT_EQ(point->Unadvise(cookie), S_OK);
        connections.clear();
        copy.Reset();
        combo.Reset();
        control.Reset();
        // Nothing from the object table fixture is alive once all three controls are released.
        EXPECT_TRUE(ObjectTableFixture::Alive().empty());
        // The control made only the object table and the input's description and table, once per load.
        std::vector<std::string> made;
        for (const std::string& call : FixtureLog::Calls())
            if (call.rfind("Create(", 0) == 0) made.push_back(call);
        EXPECT_EQ(made, (std::vector<std::string>{"Create(ObjectTable)", "Create(ArgDesc)", "Create(ArgTable)"}))
            << "the second control's load, since the log was last cleared";
        EXPECT_EQ(ToolkitClasses::Workflows().closes.size(), 2u);
    }
    // The module is asked whether it can unload only after the block has released every object.
    // Unregistration, freeing unused libraries and dropping the module are then expected to leave
    // no loaded server.
    EXPECT_EQ(module->canUnloadNow(), S_OK);
    EXPECT_EQ(module->unregisterServer(), S_OK);
    CoFreeUnusedLibraries();
    module.reset();
    EXPECT_EQ(LoadedServerCount(), 0);
    RegistryReset();
}

}  // namespace
}  // namespace quorvine::test
