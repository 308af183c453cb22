// Button handler texts read into commands and run through the toolkit's fixtures.
#include "ButtonHelper.h"
#include "ToolkitFixtures.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

#include <regex>

namespace quorvine::test {
namespace {

// W1 is the warning expected once for any faulty text in the multi-entry parse; every expected
// LogWarning call carries 3 as its second argument.
constexpr const char* W1 =
    "Warning: A button has specified an invalid WorkflowID/WorkflowStep in the HandlerID field. This button will not "
    "function properly.";
// W2 and W3 are expected when a direct-mode WPARAM or LPARAM text cannot be read; the parse still
// succeeds, with 0 in its place.
constexpr const char* W2 = "Warning: A button has specified an invalid WPARAM - using 0";
constexpr const char* W3 = "Warning: A button has specified an invalid LPARAM - using 0";
// W4 is expected when the workflow manager hands back a handle of 0 for a record.
constexpr const char* W4 =
    "Warning: A button in your catalog has specified an invalid HandlerID and/or HandlerStep field. This button will "
    "not function properly.";

// The error log's calls, each call site's line taken out; every one must name this helper's source file.
std::vector<std::string> ErrorLogCalls() {
    // Keeps only calls starting with "ErrorLog." and rewrites a trailing ",
    // ButtonHelper.cpp:<digits>)" to ")", so expectations need no line numbers; a call whose site
    // names another file keeps its suffix and fails the comparison.
    std::vector<std::string> out;
    static const std::regex site(R"(, ButtonHelper\.cpp:[0-9]+\)$)");
    // rfind at position 0 can only match at the start, so this is a prefix test.
    for (const std::string& call : FixtureLog::Calls())
        if (call.rfind("ErrorLog.", 0) == 0) out.push_back(std::regex_replace(call, site, ")"));
    return out;
}

// Returns the logged calls that begin with prefix, in logging order, so a test can ignore traffic
// to other fixtures.
std::vector<std::string> CallsOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& call : FixtureLog::Calls())
        if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
}

class ButtonHelperTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps one test's logged calls out of the next test's expectations.
    void SetUp() override { FixtureLog::Clear(); }
    void TearDown() override { FixtureLog::Clear(); }

    // Wraps the text in a Bstr for the helper; a null text is passed on as null rather than as an
    // empty Bstr, so the two cases stay distinct. Step, command and flags default to 0 and both
    // parameter texts to null.
    HRESULT Parse(ButtonHelper& helper, const char16_t* text, int step = 0, int command = 0, int flags = 0,
                  const char16_t* wparam = nullptr, const char16_t* lparam = nullptr) {
        Bstr handler(text);
        return helper.ParseButtonHandler(text ? handler.Get() : nullptr, step, command, flags, wparam, lparam);
    }
    // Fetches the workflow manager the table serves and casts it to its fixture type; the ComPtr
    // drops its reference on return, so the raw pointer depends on the table's own hold on the
    // service.
    WorkflowManagerFixture* Manager() const {
        ComPtr<IULQWorkflowManager> manager;
        table->Service(CLSID_ULQWorkflowManager)->QueryInterface(IID_IULQWorkflowManager, manager.PutVoid());
        return static_cast<WorkflowManagerFixture*>(manager.Get());
    }
    // Same pattern as Manager, for the command dispatcher fixture.
    CommandDispatcherFixture* DispatcherFixture() const {
        ComPtr<IULQCommandDispatcher> dispatcher;
        table->Service(CLSID_ULQCommandDispatcher)->QueryInterface(IID_IULQCommandDispatcher, dispatcher.PutVoid());
        return static_cast<CommandDispatcherFixture*>(dispatcher.Get());
    }

    // A default member initialiser, so each test gets a fresh table with its services before SetUp
    // runs.
    ComPtr<ObjectTableFixture> table = ObjectTableFixture::CreateWithServices();
};

// Each case checks the return code and, for non-empty text, the value written; value starts at 99
// so a value that is left unwritten shows up.
TEST(ButtonParam, ReadsNumbersColoursAndFlagWords) {
    struct Case {
        const char16_t* text;
        HRESULT code;
        WPARAM value;
    };
    // Worked cases: "12abc" reads its leading digits as 12, while a sign or a leading space gives
    // 0. Flag words join with '|' or a space, and FOF_Images is 0x1 (so FOF_Albums is 0x4 in the
    // 0x5 below), but "FOF_ImagesFOF_Media" keeps only 0x1. "RGB r|g|b" puts red lowest: 255|128|0
    // gives 0x80FF, 256 keeps only its low byte so 256|1|2 gives 0x020100, and fewer than three
    // parts fails.
    const Case cases[] = {
        {u"12abc", S_OK, 12},
        {u"-5", S_OK, 0},
        {u" 5", S_OK, 0},
        {u"FOF_All|FOF_Media", S_OK, 0x30},
        {u"FOF_AllSupported", S_OK, 0x40},
        {u"FOF_ImagesFOF_Media", S_OK, 0x1},
        {u"FOF_Layouts FOF_SlideShows|FOF_ExplicitLPARAM FOF_Default", S_OK, 0xC000000A},
        {u"xyz", S_OK, 0},
        {u"RGB 255|128|0", S_OK, 0x80FF},
        {u"RGB 256|1|2", S_OK, 0x020100},
        {u"RGB 1|2", E_FAIL, 0},
        {u"RGB", E_FAIL, 0},
        {u"", E_INVALIDARG, 0},
        {nullptr, E_INVALIDARG, 0},
    };
    for (const Case& c : cases) {
        WPARAM value = 99;
        EXPECT_EQ(ParseButtonParam(c.text, &value), c.code) << U16ToUtf8(U16View(c.text));
        // For empty or null text only the E_INVALIDARG code is checked, not the value.
        if (c.text && *c.text) {
            EXPECT_EQ(value, c.value) << U16ToUtf8(U16View(c.text));
        }
    }
    // A null out pointer is refused even for readable text.
    EXPECT_EQ(ParseButtonParam(u"1", nullptr), E_INVALIDARG);
}

TEST_F(ButtonHelperTest, DispatcherEntriesBroadcastOrSendWithTheirOwnText) {
    ButtonHelper broadcast;
    ASSERT_EQ(broadcast.Init(table.Get()), S_OK);
    // "CommandDispatcher,Broadcast,5" makes one Dispatcher record with broadcast set, command 5
    // and both parameters 0 because those fields are absent.
    ASSERT_EQ(Parse(broadcast, u"CommandDispatcher,Broadcast,5"), S_OK);
    ASSERT_EQ(broadcast.Commands().size(), 1u);
    const ButtonCommand& b = *broadcast.Commands()[0];
    EXPECT_EQ(b.kind, Dispatcher);
    EXPECT_EQ(b.broadcast, 1);
    EXPECT_EQ(b.command, 5);
    EXPECT_EQ(b.wParam, 0u);
    EXPECT_EQ(b.lParam, 0);
    // Clearing drops the parse's own calls, so the list below holds only Execute's work: the
    // dispatcher is fetched from the table, used and given back within the one run.
    FixtureLog::Clear();
    EXPECT_EQ(broadcast.Execute(-1, -1, false), S_OK);
    EXPECT_EQ(FixtureLog::Calls(), (std::vector<std::string>{"ObjectTable.GetObject(CommandDispatcher)",
                                                            "CommandDispatcher.BroadcastCommand(5, 0, 0)",
                                                            "ObjectTable.ReleaseObject(CommandDispatcher)"}));

    ButtonHelper send;
    ASSERT_EQ(send.Init(table.Get()), S_OK);
    // The fourth field gives wParam 0x5 from FOF_Images|FOF_Albums; the fifth, "STR hello", is
    // kept as text and its pointer becomes lParam, which Exec then receives as a number.
    ASSERT_EQ(Parse(send, u"CommandDispatcher,Send,7,FOF_Images|FOF_Albums,STR hello"), S_OK);
    ASSERT_EQ(send.Commands().size(), 1u);
    const ButtonCommand& s = *send.Commands()[0];
    EXPECT_EQ(s.broadcast, 0);
    EXPECT_EQ(s.command, 7);
    EXPECT_EQ(s.wParam, 0x5u);
    ASSERT_NE(s.text, nullptr);
    EXPECT_EQ(U16View(s.text), u"hello");
    EXPECT_EQ(s.lParam, reinterpret_cast<LPARAM>(s.text));
    FixtureLog::Clear();
    EXPECT_EQ(send.Execute(-1, -1, false), S_OK);
    EXPECT_EQ(CallsOf("DispatcherTarget."),
              (std::vector<std::string>{"DispatcherTarget.Exec(7, 5, " + std::to_string(s.lParam) + ")"}));

    // Only when asked, and only when enabled.
    DispatcherFixture()->Target()->enabled = false;
    FixtureLog::Clear();
    EXPECT_EQ(send.Execute(-1, -1, true), S_OK);
    EXPECT_EQ(CallsOf("DispatcherTarget."), (std::vector<std::string>{"DispatcherTarget.QueryStatus(7)"}));
    // Disabling the dispatcher fixture itself gates the broadcast record the same way.
    DispatcherFixture()->enabled = false;
    FixtureLog::Clear();
    EXPECT_EQ(broadcast.Execute(-1, -1, true), S_OK);
    EXPECT_EQ(CallsOf("CommandDispatcher."), (std::vector<std::string>{"CommandDispatcher.QueryStatus(5)"}));
    // Gets and releases are counted over the whole test, so every Execute above must have paired
    // them.
    EXPECT_EQ(table->Releases(CLSID_ULQCommandDispatcher), table->Gets(CLSID_ULQCommandDispatcher))
        << "taken anew and given back on every run";
}

TEST_F(ButtonHelperTest, DirectModeSendsOneCommandAndWarnsOfAnUnreadableParameter) {
    ButtonHelper helper;
    ASSERT_EQ(helper.Init(table.Get()), S_OK);
    // In DirectMode the text "x" is not split into entries and command 7 comes from the argument;
    // the unreadable "RGB 1" for wParam logs W2 and the error code, yet the parse returns S_OK.
    ASSERT_EQ(Parse(helper, u"x", 0, 7, ButtonHelper::DirectMode, u"RGB 1", nullptr), S_OK);
    // Direct mode keeps its command outside the Commands list.
    EXPECT_TRUE(helper.Commands().empty());
    EXPECT_EQ(ErrorLogCalls(), (std::vector<std::string>{"ErrorLog.LogWarning(" + std::string(W2) + ", 3)",
                                                        "ErrorLog.LogError(0x80004005)"}));
    FixtureLog::Clear();
    EXPECT_EQ(helper.Execute(-1, -1, false), S_OK);
    // The unreadable wParam is sent as 0.
    EXPECT_EQ(CallsOf("DispatcherTarget."), (std::vector<std::string>{"DispatcherTarget.Exec(7, 0, 0)"}));

    // Command 0: the number is the third field of the one entry; bit 2 broadcasts.
    ButtonHelper broadcast;
    broadcast.Init(table.Get());
    // With command 0 the number comes from the text's third field, 42, and DirectBroadcast sends
    // it by broadcast; wParam "3" reads as 3, while the lone "RGB" for lParam logs W3 and becomes
    // 0.
    ASSERT_EQ(Parse(broadcast, u"a,b,42", 0, 0, ButtonHelper::DirectMode | ButtonHelper::DirectBroadcast, u"3", u"RGB"), S_OK);
    // ErrorLogCalls is rebuilt on each call; the warning and then the error code are its last two
    // entries.
    EXPECT_EQ(ErrorLogCalls().back(), "ErrorLog.LogError(0x80004005)");
    EXPECT_EQ(ErrorLogCalls()[ErrorLogCalls().size() - 2], "ErrorLog.LogWarning(" + std::string(W3) + ", 3)");
    FixtureLog::Clear();
    EXPECT_EQ(broadcast.Execute(-1, -1, false), S_OK);
    EXPECT_EQ(CallsOf("CommandDispatcher."), (std::vector<std::string>{"CommandDispatcher.BroadcastCommand(42, 3, 0)"}));

    // Without a command argument, a text with fewer than three fields, with two entries, or with
    // nothing at all fails, and the helper then has nothing to run (S_FALSE).
    for (const char16_t* bad : {u"a,b", u"a,b,1;c,d,2", u""}) {
        ButtonHelper wrong;
        wrong.Init(table.Get());
        EXPECT_EQ(Parse(wrong, bad, 0, 0, ButtonHelper::DirectMode), E_FAIL) << U16ToUtf8(bad);
        EXPECT_EQ(wrong.Execute(-1, -1, false), S_FALSE);
    }
}

TEST_F(ButtonHelperTest, WorkflowRecordsResolveTheirTargetsWhenParsedAndCloseTheirWorkflows) {
    {
        ButtonHelper helper;
        ASSERT_EQ(helper.Init(table.Get()), S_OK);
        // Entries split on ';' and fields on ','; the fields are workflow id, step, command,
        // wParam and lParam. The fixture hands out handles 1 and 2 in opening order.
        ASSERT_EQ(Parse(helper, u"Flow1,2,11,4,9;Flow2,-1,12"), S_OK);
        ASSERT_EQ(helper.Commands().size(), 2u);
        const ButtonCommand& first = *helper.Commands()[0];
        EXPECT_EQ(first.kind, Workflow);
        EXPECT_EQ(first.classId, CLSID_ULQDefaultWorkflow);
        EXPECT_EQ(U16View(first.workflowId), u"Flow1");
        EXPECT_EQ(first.workflowHandle, 1u);
        EXPECT_EQ(helper.Commands()[1]->workflowHandle, 2u);
        EXPECT_EQ(CallsOf("WorkflowManager."),
                  (std::vector<std::string>{"WorkflowManager.OpenWorkflow(DefaultWorkflow, Flow1)",
                                            "WorkflowManager.OpenWorkflow(DefaultWorkflow, Flow2)"}));
        // Step 2 is looked up once, during parsing; step -1 makes no GetStep call.
        EXPECT_EQ(FixtureLog::Count("Workflow(DefaultWorkflow, Flow1).GetStep(2)"), 1);
        EXPECT_EQ(FixtureLog::Count("Workflow(DefaultWorkflow, Flow2).GetStep"), 0) << "step -1 is the workflow itself";

        FixtureLog::Clear();
        // Execute reuses the targets resolved at parse time, so the log holds only the two Exec
        // calls, with missing fields as 0.
        EXPECT_EQ(helper.Execute(-1, -1, false), S_OK);
        EXPECT_EQ(FixtureLog::Calls(), (std::vector<std::string>{"Workflow(DefaultWorkflow, Flow1).Step2.Exec(11, 4, 9)",
                                                                "Workflow(DefaultWorkflow, Flow2).Exec(12, 0, 0)"}))
            << "resolved at parse time: one Exec each";

        // Only when asked, and only when enabled; a disabled command is skipped without error.
        Manager()->Find(CLSID_ULQDefaultWorkflow, u"Flow1")->Step(2)->enabled = false;
        FixtureLog::Clear();
        EXPECT_EQ(helper.Execute(-1, -1, true), S_OK);
        EXPECT_EQ(FixtureLog::Calls(), (std::vector<std::string>{"Workflow(DefaultWorkflow, Flow1).Step2.QueryStatus(11)",
                                                                "Workflow(DefaultWorkflow, Flow2).QueryStatus(12)",
                                                                "Workflow(DefaultWorkflow, Flow2).Exec(12, 0, 0)"}));
        FixtureLog::Clear();
    }  // destruction closes from the last to the first
    // Each close records class, workflow id and handle, in the reverse of the opening order.
    EXPECT_EQ(Manager()->closes, (std::vector<std::string>{"DefaultWorkflow, Flow2, 2", "DefaultWorkflow, Flow1, 1"}));
    // Balanced means every object the helper took from the table was given back.
    EXPECT_TRUE(table->Balanced());

    // A text without a comma: one record for the given step and command, its parameters read; a text in
    // braces names the workflow's class.
    const std::u16string classText = GuidToString(CLSID_DralithPlugIn);
    ButtonHelper plain;
    plain.Init(table.Get());
    // The whole text is the workflow id and the braced GUID gives the class; step 0 and command 33
    // come from the arguments, wParam "FOF_Media" reads as 0x10 and lParam "8" as 8.
    ASSERT_EQ(Parse(plain, classText.c_str(), 0, 33, 0, u"FOF_Media", u"8"), S_OK);
    ASSERT_EQ(plain.Commands().size(), 1u);
    EXPECT_EQ(plain.Commands()[0]->classId, CLSID_DralithPlugIn);
    EXPECT_EQ(plain.Commands()[0]->command, 33);
    EXPECT_EQ(plain.Commands()[0]->wParam, 0x10u);
    EXPECT_EQ(plain.Commands()[0]->lParam, 8);
    EXPECT_EQ(FixtureLog::Count("Workflow(DralithPlugIn, " + U16ToUtf8(classText) + ").GetStep(0)"), 1);

    // A handle of 0 fails the record: W4, no record, nothing to close.
    Manager()->zeroHandles = true;
    Manager()->closes.clear();
    FixtureLog::Clear();
    ButtonHelper zero;
    zero.Init(table.Get());
    // The one-field text "Flow3" gets handle 0, so the record fails with W4 and the
    // unexpected-failure code, leaving no record and, with no valid handle, nothing to close.
    EXPECT_EQ(Parse(zero, u"Flow3"), E_FAIL);
    EXPECT_TRUE(zero.Commands().empty());
    EXPECT_EQ(ErrorLogCalls(), (std::vector<std::string>{"ErrorLog.LogWarning(" + std::string(W4) + ", 3)",
                                                        "ErrorLog.LogError(0x8000FFFF)"}));
    EXPECT_TRUE(Manager()->closes.empty());
    EXPECT_EQ(zero.Execute(-1, -1, false), S_FALSE);
}

TEST_F(ButtonHelperTest, AFaultyTextWarnsOnceAndLeavesNoRecordOrOpenWorkflow) {
    struct Case {
        const char16_t* text;
        const char* code;
    };
    // Each text fails in the multi-entry parse with W1 and one logged code: the invalid-argument
    // code for a wrong field count, an empty field or an unreadable class, the failure code for an
    // unreadable parameter.
    const Case cases[] = {
        {u"Flow1,0,5;CommandDispatcher,Send", "0x80070057"},      // the second entry has two fields
        {u"Flow1,,5", "0x80070057"},                              // an empty field does not count
        {u"{not-a-class},Gallery,5", "0x80070057"},
        {u"CommandDispatcher,Send,7,1,STR RGBx", "0x80004005"},  // the fifth field read as a colour
        {u"a,b,c,d,e,f", "0x80070057"},
        {u"Flow1,0,5,RGB 1", "0x80004005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(c.text));
        FixtureLog::Clear();
        Manager()->closes.clear();
        ButtonHelper helper;
        helper.Init(table.Get());
        EXPECT_EQ(Parse(helper, c.text), E_FAIL);
        EXPECT_TRUE(helper.Commands().empty());
        // Parsed stays false after a failure, so Execute answers S_FALSE as it does for an
        // unparsed helper.
        EXPECT_FALSE(helper.Parsed());
        EXPECT_EQ(ErrorLogCalls(), (std::vector<std::string>{"ErrorLog.LogWarning(" + std::string(W1) + ", 3)",
                                                            "ErrorLog.LogError(" + std::string(c.code) + ")"}));
        // Any workflow opened before the faulty entry was reached must be closed again, so the
        // closes match the OpenWorkflow calls in each case.
        EXPECT_EQ(Manager()->closes.size(), size_t(FixtureLog::Count("WorkflowManager.OpenWorkflow")));
        EXPECT_EQ(helper.Execute(-1, -1, false), S_FALSE);
    }
    EXPECT_TRUE(table->Balanced());
}

TEST_F(ButtonHelperTest, NamedObjectsAreFetchedAndGivenBackOnEveryRun) {
    auto gallery = CommandTargetFixture::Create("Gallery");
    GUID classId = CLSID_ZorvexPlugIn;
    // The target is registered under the class and the name that the text will give, so the helper
    // can reach it through GetNamedObject.
    ASSERT_EQ(table->RegisterNamedObject(&classId, u"Gallery", gallery.Get()), S_OK);
    ButtonHelper helper;
    ASSERT_EQ(helper.Init(table.Get()), S_OK);
    // A braced class GUID followed by a name makes a NamedObject record with command 21, wParam 2
    // and lParam 0.
    const std::u16string text = GuidToString(CLSID_ZorvexPlugIn) + u",Gallery,21,2";
    ASSERT_EQ(Parse(helper, text.c_str()), S_OK);
    ASSERT_EQ(helper.Commands().size(), 1u);
    EXPECT_EQ(helper.Commands()[0]->kind, NamedObject);
    // Two runs show the object is not held between runs: each fetches it, runs it and releases it.
    for (int run = 0; run < 2; ++run) {
        FixtureLog::Clear();
        EXPECT_EQ(helper.Execute(-1, -1, false), S_OK);
        EXPECT_EQ(FixtureLog::Calls(), (std::vector<std::string>{"ObjectTable.GetNamedObject(ZorvexPlugIn, Gallery)",
                                                                "Gallery.Exec(21, 2, 0)",
                                                                "ObjectTable.ReleaseNamedObject(ZorvexPlugIn, Gallery)"}));
    }
    table->RevokeNamedObject(&classId, u"Gallery");
    // Once the name is revoked the fetch fails and Execute returns E_FAIL.
    EXPECT_EQ(helper.Execute(-1, -1, false), E_FAIL) << "a name no longer registered";
    // Even the failed fetch is paired with a release.
    EXPECT_EQ(table->NamedReleases(u"Gallery"), table->NamedGets(u"Gallery"));

    // An empty name makes no record.
    ButtonHelper unnamed;
    unnamed.Init(table.Get());
    const std::u16string noName = GuidToString(CLSID_ZorvexPlugIn) + u",,21";
    EXPECT_EQ(Parse(unnamed, noName.c_str()), E_FAIL);
}

TEST_F(ButtonHelperTest, LifecycleInitParseExecuteAndClear) {
    ButtonHelper helper;
    // Before Init, Execute answers E_UNEXPECTED, unlike the S_FALSE of an initialised but unparsed
    // helper.
    EXPECT_EQ(helper.Execute(-1, -1, false), E_UNEXPECTED);
    EXPECT_EQ(helper.Init(nullptr), E_FAIL);
    EXPECT_FALSE(helper.Initialised());
    ASSERT_EQ(helper.Init(table.Get()), S_OK);
    EXPECT_EQ(helper.Init(table.Get()), S_OK);
    // The first Init fetched the error log; the second returned S_OK without fetching it again.
    EXPECT_EQ(table->Gets(CLSID_ULQErrorLog), 1) << "a second Init does nothing";

    EXPECT_EQ(helper.Execute(-1, -1, false), S_FALSE) << "not parsed";
    ASSERT_EQ(Parse(helper, u"CommandDispatcher,Broadcast,5"), S_OK);
    // A second parse of an already parsed helper fails and leaves the first parse's record in
    // place.
    EXPECT_EQ(Parse(helper, u"CommandDispatcher,Broadcast,6"), E_FAIL);
    ASSERT_EQ(helper.Commands().size(), 1u);
    EXPECT_EQ(helper.Commands()[0]->command, 5) << "the first parse stands";

    // ClearCommands drops the records and the parsed state, which lets Parse run again.
    helper.ClearCommands();
    EXPECT_TRUE(helper.Commands().empty());
    EXPECT_FALSE(helper.Parsed());
    for (const char16_t* nothing : {static_cast<const char16_t*>(nullptr), u""}) {
        // Null and empty texts both parse to no records with S_OK, and Execute then succeeds
        // without reaching the dispatcher.
        ASSERT_EQ(Parse(helper, nothing), S_OK);
        EXPECT_TRUE(helper.Commands().empty());
        FixtureLog::Clear();
        EXPECT_EQ(helper.Execute(-1, -1, false), S_OK);
        EXPECT_EQ(FixtureLog::Count("CommandDispatcher."), 0);
        // Clearing at the end of each pass is what allows the next text to be parsed.
        helper.ClearCommands();
    }

    // A table whose error log cannot be had leaves the helper uninitialised.
    ButtonHelper noLog;
    // FailOnce makes the next GetObject on the table fail with OLE_E_NOTRUNNING, and Init passes
    // that code back.
    FixtureLog::FailOnce("ObjectTable.GetObject", OLE_E_NOTRUNNING);
    EXPECT_EQ(noLog.Init(table.Get()), OLE_E_NOTRUNNING);
    EXPECT_FALSE(noLog.Initialised());
}

}  // namespace
}  // namespace quorvine::test
