// A chosen item handed on: the preference recorded and found again, the moniker to the update target or a
// plug-in, the click, and the repaint.
#include "ControlFixture.h"
#include "ListRules.h"

#include <gtest/gtest.h>

namespace quorvine::test {
namespace {

// The settings key that the selection preference is written to and read from. "%APP%" is part of
// the key text as used here.
const std::string PreferencesKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\ULQ\\%APP%\\1.0\\Morvel Toolkit\\Preferences";

// Adds a click-event sink numbered 1 on top of the fixture. Every OnClick is therefore recorded in
// events, and Clicks() reads its argument.
class HandOverTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        ComPtr<IConnectionPointContainer> points;
        control.As(points);
        points->FindConnectionPoint(DIID__QuorvineEvents, eventPoint.Put());
        sink.Attach(new EventSink(1, events));
        eventPoint->Advise(sink.Get(), &eventCookie);
    }
    void TearDown() override {
        // The event connection is dropped before the base TearDown releases the control.
        if (eventPoint) eventPoint->Unadvise(eventCookie);
        eventPoint.Reset();
        ControlFixture::TearDown();
    }
    // This is the source the base SetUp put at workflow "Flow1", which Load names through
    // WorkflowID.
    SourceFixture& Catalog() { return *flowSource.Get(); }
    // Sets mode and object name before the bag load. With withTarget, a value target goes to step
    // 3 of workflow "U" with handle 5, and the bag's UpdateWorkflowID "U" and UpdateStep 3 point
    // at it. Without it, UpdateWorkflowID is empty. The control is activated at 200 by 100, and
    // the returned child window is the list that UserSelectRow drives.
    HWND Load(int16_t mode, const char16_t* name, bool withTarget = false) {
        control->put_SelectionMode(mode);
        Bstr objectName(name);
        control->put_ObjectName(objectName.Get());
        if (withTarget) {
            target = ValueTargetFixture::Create();
            ToolkitClasses::Workflows().Workflow(CLSID_ULQDefaultWorkflow, u"U")->SetStep(3, static_cast<IULQValueTarget*>(target.Get()), 5);
        }
        EXPECT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")},
                           {u"UpdateWorkflowID", Variant::Text(withTarget ? u"U" : u"")},
                           {u"UpdateStep", Variant::I4(3)}}),
                  S_OK);
        EXPECT_EQ(Activate({0, 0, 200, 100}), S_OK);
        return Control()->ChildWindow();
    }
    // Reads through a fresh settings fixture. "(none)" comes back when nothing was recorded under
    // that name.
    static std::u16string Stored(const char* name) {
        auto settings = SettingsServiceFixture::Create();
        Variant none = Variant::Text(u"(none)"), value;
        settings->ReadValue(PreferencesKey.c_str(), name, none, &value);
        return std::u16string(U16View(value.bstrVal));
    }
    std::vector<int32_t> Clicks() const {
        std::vector<int32_t> out;
        // The first argument of each OnClick is the index that the click reports.
        for (auto& e : events) out.push_back(e.args[0].lVal);
        return out;
    }

    ComPtr<ValueTargetFixture> target;
    ComPtr<IConnectionPoint> eventPoint;
    ComPtr<EventSink> sink;
    std::vector<EventCall> events;
    DWORD eventCookie = 0;
};

TEST(KeyPath, JoinsWithOneBackslash) {
    EXPECT_EQ(JoinKeyPath(u"a", u"b"), u"a\\b");
    // A null part is joined as empty text, so the single backslash always stays.
    EXPECT_EQ(JoinKeyPath(nullptr, u"b"), u"\\b");
    EXPECT_EQ(JoinKeyPath(u"a", nullptr), u"a\\");
}

TEST_F(HandOverTest, ModeZeroRemembersTheTitleAndFindsItAgain) {
    // Catalog item 1 is hidden, so the shown rows are "Sea" (item 0), "Beach" (item 2) and "Beach"
    // (item 3). Item 1's attribute 9 also reads "Beach".
    for (const char16_t* title : {u"Sea", u"Hidden Beach", u"Beach", u"Beach"}) Catalog().AddItem(title);
    Catalog().items[1]->attributes[9] = Variant::Text(u"Beach");
    Catalog().items[1]->flags = ULQITEMFLAG_HIDDEN;
    HWND list = Load(0, u"Pick1");
    EXPECT_EQ(Control()->CurrentSelection(), 0) << "nothing recorded yet: the first row";
    events.clear();
    FixtureLog::Clear();
    ClearInvalidateCalls();
    // Picking row 2 records the title "Beach" once and fires OnClick with catalog index 3. It then
    // repaints the whole list once, without a rectangle and without erasing.
    UserSelectRow(list, 2);  // the second "Beach", catalog index 3
    EXPECT_EQ(FixtureLog::Count("SettingsService.WriteValue(" + PreferencesKey + ", Pick1)"), 1);
    EXPECT_EQ(Stored("Pick1"), u"Beach");
    EXPECT_EQ(Clicks(), (std::vector<int32_t>{3}));
    auto repaints = InvalidateCalls();
    ASSERT_EQ(repaints.size(), 1u);
    EXPECT_EQ(repaints[0].hwnd, list);
    EXPECT_FALSE(repaints[0].hasRect);
    EXPECT_EQ(repaints[0].erase, FALSE);

    // A control of the same name rebuilt from the catalog selects the first shown "Beach".
    EXPECT_EQ(Control()->FindPreferredItem(), 1);
    EXPECT_EQ(Control()->RebuildList(), S_OK);
    EXPECT_EQ(Control()->CurrentSelection(), 1);
    // Letter case matters: "beach" matches nothing and the first row is taken.
    auto settings = SettingsServiceFixture::Create();
    // Written straight to settings with a lower-case first letter, so nothing matches.
    // FindPreferredItem gives -1, and the rebuild falls back to selection 0.
    settings->WriteValue(PreferencesKey.c_str(), "Pick1", Variant::Text(u"beach"));
    EXPECT_EQ(Control()->FindPreferredItem(), -1);
    EXPECT_EQ(Control()->RebuildList(), S_OK);
    EXPECT_EQ(Control()->CurrentSelection(), 0);
}

TEST_F(HandOverTest, TheMonikerGoesToTheUpdateTargetOrAPlugIn) {
    for (const char16_t* title : {u"a", u"b", u"c", u"d", u"e"}) Catalog().AddItem(title);
    // The lambda below captures zorvex by reference, so the plug-in must outlive the object-table
    // preparation that calls it.
    auto zorvex = PlugInFixture::Create("Zorvex", true);
    zorvex->replacement = u"replaced by the plug-in";
    ToolkitClasses::Prepare() = [&](ObjectTableFixture& table) {
        GUID classId = CLSID_ZorvexPlugIn;
        table.RegisterNamedObject(&classId, u"ZorvexPlugIn", static_cast<IULQZorvexPlugIn*>(zorvex.Get()));
    };
    Load(0, u"", true);
    ASSERT_NE(Control()->UpdateTarget(), nullptr);
    const char16_t* monikers[] = {u"No Stuffer@abc", u"No Stuffer", u"a@b@c", u"no stuffer@x", u"No Stuffer2@y"};
    // Attribute 5 of each item carries the moniker that ForceSelection hands over.
    for (int i = 0; i < 5; ++i) Catalog().items[size_t(i)]->attributes[5] = Variant::Text(monikers[i]);
    struct Case {
        int32_t index;
        std::vector<std::string> calls;
    };
    // Traced case by case: "No Stuffer@abc" hands "abc" to the Zorvex plug-in. "No Stuffer" with
    // no '@' hands over nothing. "a@b@c" goes whole to the update target, followed by SetDirty.
    // The lower-case "no stuffer@x" also goes to the target, so the prefix match depends on letter
    // case. "No Stuffer2@y" finds no plug-in and does nothing.
    const Case cases[] = {
        {0, {"Zorvex.HandOver(abc)"}},
        {1, {}},
        {2, {"ValueTarget.SetValue(0, a@b@c)", "ValueTarget.SetDirty(0, 0, bt 4)"}},
        {3, {"ValueTarget.SetValue(0, no stuffer@x)", "ValueTarget.SetDirty(0, 0, bt 4)"}},
        {4, {}},  // no Dralith plug-in registered: passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(monikers[c.index]));
        events.clear();
        FixtureLog::Clear();
        EXPECT_EQ(control->ForceSelection(c.index), S_OK);
        std::vector<std::string> calls;
        for (const std::string& call : FixtureLog::Calls())
            if (call.rfind("Zorvex.", 0) == 0 || call.rfind("ValueTarget.", 0) == 0) calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Clicks(), (std::vector<int32_t>{c.index})) << "OnClick fires in mode 0 whatever was handed over";
        // The named plug-in is fetched and released only in the case that used it.
        EXPECT_EQ(FixtureLog::Count("ObjectTable.ReleaseNamedObject(ZorvexPlugIn"), c.index == 0 ? 1 : 0);
    }
}

TEST_F(HandOverTest, AFailedPreferenceIsLoggedAndThePickGoesOn) {
    for (const char16_t* title : {u"a", u"b"}) Catalog().AddItem(title);
    Load(0, u"Pick1", true);
    Catalog().items[1]->attributes[5] = Variant::Text(u"file:/x.jpg");
    events.clear();
    FixtureLog::Clear();
    // Only the next WriteValue fails, with the given HRESULT. The failure must be logged, while
    // the hand-over to the target and the click still go ahead.
    FixtureLog::FailOnce("SettingsService.WriteValue", MakeHr(0x80041234));
    EXPECT_EQ(control->ForceSelection(1), S_OK);
    EXPECT_EQ(FixtureLog::Count("ErrorLog.LogError(0x80041234"), 1);
    EXPECT_EQ(FixtureLog::Count("ValueTarget.SetValue(0, file:/x.jpg)"), 1);
    EXPECT_EQ(Clicks(), (std::vector<int32_t>{1}));
    // The value recorded when the load selected row 0 survives the failed write.
    EXPECT_EQ(Stored("Pick1"), u"a") << "the first row, recorded as the load selected it, stays";
}

TEST_F(HandOverTest, OtherModesRecordOrFireAsTheirRulesSay) {
    for (const char16_t* title : {u"a", u"b"}) Catalog().AddItem(title);
    HWND list = Load(3, u"Pick3");
    events.clear();
    // In mode 3 a pick records the title but fires no event.
    UserSelectRow(list, 1);
    EXPECT_EQ(Stored("Pick3"), u"b") << "mode 3 records";
    EXPECT_TRUE(events.empty()) << "and fires nothing";
    // Mode and name are changed without a reload and take effect on the next pick. In mode 2 the
    // pick neither records under "Pick2" nor fires.
    control->put_SelectionMode(2);
    Bstr other(u"Pick2");
    control->put_ObjectName(other.Get());
    UserSelectRow(list, 0);
    EXPECT_EQ(Stored("Pick2"), u"(none)");
    EXPECT_TRUE(events.empty());
    // DoClick in mode 0 hands over without reporting a click.
    control->put_SelectionMode(0);
    // DoClick in mode 0 records "b" under the current name "Pick2" and fires no OnClick.
    EXPECT_EQ(control->DoClick(1), S_OK);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Stored("Pick2"), u"b");
}

}  // namespace
}  // namespace quorvine::test
