// Holders against the toolkit fixtures: every successful acquisition given back once, failures reaching the
// owning operation's result through the edge, and the fixtures' own promises.
#include "InterfaceHolder.h"
#include "StringUtilities.h"
#include "ToolkitFixtures.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

namespace quorvine::test {
namespace {

// Each test gets a fresh table with its services installed, and the fixture call log is emptied
// around it, so the expected call lists below hold only that test's own calls.
class InterfaceHolderTest : public ::testing::Test {
protected:
    void SetUp() override { FixtureLog::Clear(); }
    void TearDown() override { FixtureLog::Clear(); }
    // gtest builds a new fixture object for every test, so each test starts with its own table and
    // no gets or releases counted against it.
    ComPtr<ObjectTableFixture> table = ObjectTableFixture::CreateWithServices();
};

TEST_F(InterfaceHolderTest, WithoutATableTheHolderStaysEmptyAndCallsNothing) {
    {
        ErrorLogHolder holder;
        // A null table is not an error: Acquire returns S_OK and the holder stays empty, tests
        // false and has no table.
        EXPECT_EQ(holder.Acquire(nullptr), S_OK);
        EXPECT_FALSE(holder);
        EXPECT_EQ(holder.Get(), nullptr);
        EXPECT_EQ(holder.Table(), nullptr);
        // An empty holder is never called through: the use raises E_FAIL instead.
        EXPECT_EQ(CatchAtEdge([&] { return holder->LogError(E_FAIL, __FILE__, __LINE__); }), E_FAIL);
        // Releasing an empty holder is allowed and, as the empty log below shows, calls no
        // fixture.
        holder.Release();
    }
    EXPECT_TRUE(FixtureLog::Calls().empty());
}

TEST_F(InterfaceHolderTest, AcquiresHoldsAndGivesBackOnce) {
    IUnknown* service = table->Service(CLSID_ULQErrorLog);
    ComPtr<IULQErrorLog> direct;
    // The direct query takes its own reference, so `before` already counts it and the holder's
    // reference is measured against that baseline.
    ASSERT_EQ(service->QueryInterface(IID_IULQErrorLog, direct.PutVoid()), S_OK);
    auto* fixture = static_cast<ErrorLogFixture*>(direct.Get());
    const ULONG before = fixture->RefCount();
    const ULONG tableBefore = table->RefCount();
    {
        ErrorLogHolder holder;
        // Acquire goes through the table's GetObject, which is the first entry of the expected
        // log.
        ASSERT_EQ(holder.Acquire(table.Get()), S_OK);
        EXPECT_EQ(holder.Get(), direct.Get());
        EXPECT_EQ(fixture->RefCount(), before + 1) << "the held interface only";
        // The table's count stays the same, so the holder keeps the table pointer without adding a
        // reference to it.
        EXPECT_EQ(table->RefCount(), tableBefore) << "the table is borrowed";
        // Calls through operator-> reach the fixture, which logs the message, the number and
        // file:line.
        holder->LogWarning(u"careful", 3, "Control.cpp", 12);
        // Release gives the service back through the table's ReleaseObject, and also drops the
        // holder's reference on the interface, as the count check after it shows.
        holder.Release();
        EXPECT_FALSE(holder);
        EXPECT_EQ(fixture->RefCount(), before);
    }  // destruction after Release gives back nothing more
    EXPECT_EQ(FixtureLog::Calls(), (std::vector<std::string>{"ObjectTable.GetObject(ErrorLog)",
                                                            "ErrorLog.LogWarning(careful, 3, Control.cpp:12)",
                                                            "ObjectTable.ReleaseObject(ErrorLog)"}));
    // The table counts as balanced here because its one GetObject has been matched by one
    // ReleaseObject.
    EXPECT_TRUE(table->Balanced());

    // A second acquisition of a holding holder first gives the first one back.
    {
        ErrorLogHolder holder;
        ASSERT_EQ(holder.Acquire(table.Get()), S_OK);
        ASSERT_EQ(holder.Acquire(table.Get()), S_OK);
        // The tallies run over the whole test: 1 get from the first block plus 2 here makes 3, and
        // 1 release plus the one from the second Acquire makes 2.
        EXPECT_EQ(table->Gets(CLSID_ULQErrorLog), 3);
        EXPECT_EQ(table->Releases(CLSID_ULQErrorLog), 2);
    }
    // When the block ends, the holder's destructor gives back the second acquisition, which brings
    // the releases to 3 and matches the gets.
    EXPECT_TRUE(table->Balanced());
    EXPECT_EQ(fixture->RefCount(), before);
}

TEST_F(InterfaceHolderTest, AServiceWithoutTheInterfaceIsGivenBackAndItsCodeIsTheResult) {
    // The settings service answers no error-log interface.
    table->Insert(CLSID_ULQErrorLog, table->Service(CLSID_ULQSettingsService));
    // Acquire raises on failure instead of returning, so ADD_FAILURE catches any path that goes on
    // past it. CatchAtEdge turns the raised code into the lambda's result.
    HRESULT result = CatchAtEdge([&] {
        ErrorLogHolder holder;
        holder.Acquire(table.Get());
        ADD_FAILURE() << "not reached";
        return S_OK;
    });
    EXPECT_EQ(result, E_NOINTERFACE);
    // The object that was got is given back before the raise, so nothing stays held once the
    // failure leaves.
    EXPECT_EQ(FixtureLog::Calls(), (std::vector<std::string>{"ObjectTable.GetObject(ErrorLog)",
                                                            "ObjectTable.ReleaseObject(ErrorLog)"}));
    EXPECT_TRUE(table->Balanced());
}

TEST_F(InterfaceHolderTest, AServiceTheTableCannotGiveRaisesItsCodeAndHoldsNothing) {
    // FailOnce makes the next GetObject answer this code, and Acquire raises that code unchanged.
    FixtureLog::FailOnce("ObjectTable.GetObject", MakeHr(0x80041234));
    PreferenceHolder holder;
    EXPECT_EQ(CatchAtEdge([&] { return holder.Acquire(table.Get()); }), MakeHr(0x80041234));
    EXPECT_FALSE(holder);
    // The holder takes the table only on success, so a failed acquisition leaves Table() null.
    EXPECT_EQ(holder.Table(), nullptr);
    // A class the table does not run.
    LinkManagerHolder links;
    // A class that is not among the table's services makes the table answer OLE_E_NOTRUNNING, and
    // Acquire raises it.
    EXPECT_EQ(CatchAtEdge([&] { return links.Acquire(table.Get()); }), OLE_E_NOTRUNNING);
    // Neither failure got an object, so neither gives anything back.
    EXPECT_EQ(FixtureLog::Count("ObjectTable.ReleaseObject"), 0);
    EXPECT_TRUE(table->Balanced());
}

TEST_F(InterfaceHolderTest, HoldersAreGivenBackWhileAFailureLeavesTheOperation) {
    // A raised code, a message failure of the string utilities and a foreign exception.
    HRESULT raised = CatchAtEdge([&] {
        PathExpanderHolder expander;
        PreferenceHolder preferences;
        expander.Acquire(table.Get());
        preferences.Acquire(table.Get());
        Raise(MakeHr(0x80041234));
        return S_OK;
    });
    HRESULT message = CatchAtEdge([&] {
        StringServiceHolder strings;
        strings.Acquire(table.Get());
        ULQStringSplitter s;
        s.split(u"/a/", u'/');
        // Calling pfilename on this split raises the message failure, and the edge reports it as
        // E_FAIL.
        s.pfilename();
        return S_OK;
    });
    HRESULT foreign = CatchAtEdge([&]() -> HRESULT {
        ErrorLogHolder log;
        log.Acquire(table.Get());
        // An exception that was not raised with a code also comes out of the edge as E_FAIL.
        throw std::bad_alloc();
    });
    EXPECT_EQ(raised, MakeHr(0x80041234));
    EXPECT_EQ(message, E_FAIL);
    EXPECT_EQ(foreign, E_FAIL);
    // The expander holder and the preference holder are both served by the settings service, so it
    // is got twice and released twice.
    EXPECT_EQ(table->Gets(CLSID_ULQSettingsService), 2);
    EXPECT_EQ(table->Releases(CLSID_ULQSettingsService), 2);
    EXPECT_EQ(table->Releases(CLSID_ULQStringService), 1);
    EXPECT_EQ(table->Releases(CLSID_ULQErrorLog), 1);
    EXPECT_TRUE(table->Balanced());
    // A successful operation's own code passes the edge unchanged.
    EXPECT_EQ(CatchAtEdge([] { return S_FALSE; }), S_FALSE);
}

TEST_F(InterfaceHolderTest, StringServiceLookupThroughItsHolder) {
    // Service returns the object as IUnknown, so it is cast through IULQStringTable to reach the
    // fixture's string map.
    auto* strings = static_cast<StringServiceFixture*>(static_cast<IULQStringTable*>(table->Service(CLSID_ULQStringService)));
    strings->strings[9900] = u"Courier New";
    StringServiceHolder holder;
    ASSERT_EQ(holder.Acquire(table.Get()), S_OK);
    ComPtr<IULQStringLookup> lookup;
    ASSERT_EQ(holder->QueryInterface(IID_IULQStringLookup, lookup.PutVoid()), S_OK);
    Bstr face, height;
    EXPECT_EQ(lookup->GetString(9900, face.Put()), S_OK);
    // An id that is not in the map is answered with its decimal digits: 9910 gives "9910".
    EXPECT_EQ(lookup->GetString(9910, height.Put()), S_OK);
    EXPECT_EQ(face.View(), u"Courier New");
    EXPECT_EQ(height.View(), u"9910");
    FixtureLog::FailOnce("StringService.GetString", MakeHr(0x80041234));
    Bstr failed(u"stale");
    EXPECT_EQ(lookup->GetString(1191, failed.Put()), MakeHr(0x80041234));
    // A failed GetString leaves the out string null instead of keeping the stale text.
    EXPECT_EQ(failed.Get(), nullptr);
    EXPECT_EQ(lookup->GetString(1191, failed.Put()), S_OK) << "the failure is answered once";
    ComPtr<IULQRegistry> none;
    // The string service answers the lookup interface but not the registry interface. A null out
    // pointer gives E_POINTER before any interface is matched.
    EXPECT_EQ(holder->QueryInterface(IID_IULQRegistry, none.PutVoid()), E_NOINTERFACE);
    EXPECT_EQ(holder->QueryInterface(IID_IULQStringLookup, nullptr), E_POINTER);
}

TEST_F(InterfaceHolderTest, SettingsExpandTheAppNameAndSharePreferencesAcrossServices) {
    // The preference store is shared by every settings fixture, so it is emptied at the start and
    // the end to keep other tests from seeing values written here.
    SettingsServiceFixture::ClearStore();
    PathExpanderHolder expander;
    ASSERT_EQ(expander.Acquire(table.Get()), S_OK);
    Bstr root;
    // %APP% is replaced with the test application's name, and the rest of the path is kept as it
    // is.
    ASSERT_EQ(expander->ExpandPath(u"SOFTWARE\\ULQ\\%APP%\\1.0\\Morvel Toolkit", root.Put()), S_OK);
    EXPECT_EQ(root.View(), u"SOFTWARE\\ULQ\\QuorvineTest\\1.0\\Morvel Toolkit");

    // Two tables, two settings services, one store: a preference written by one control is read by another.
    auto other = ObjectTableFixture::CreateWithServices();
    PreferenceHolder writer, reader;
    ASSERT_EQ(writer.Acquire(table.Get()), S_OK);
    ASSERT_EQ(reader.Acquire(other.Get()), S_OK);
    // Two tables give two different service objects, so the value reaching the reader can only
    // come through the shared store.
    ASSERT_NE(writer.Get(), reader.Get());
    // `empty` is the default each read gets back when no value is stored under the name.
    Variant title, empty;
    title.vt = VT_BSTR;
    title.bstrVal = SysAllocString(u"Chosen item");
    empty.vt = VT_BSTR;
    empty.bstrVal = SysAllocString(u"");
    // An out value is filled afresh, so each read gets its own.
    auto readText = [&](const char* name) {
        Variant read;
        EXPECT_EQ(reader->ReadValue("Software\\Key", name, empty, &read), S_OK);
        EXPECT_EQ(read.vt, VT_BSTR);
        return std::u16string(U16View(read.vt == VT_BSTR ? read.bstrVal : nullptr));
    };
    EXPECT_EQ(readText("Chooser"), u"") << "not stored: the default";
    EXPECT_EQ(writer->WriteValue("Software\\Key", "Chooser", title), S_OK);
    EXPECT_EQ(readText("Chooser"), u"Chosen item");
    EXPECT_EQ(readText("Other"), u"");
    // A null value name is answered with the default and S_OK, not with an error.
    EXPECT_EQ(readText(nullptr), u"") << "no value name at all";
    // A null out variant is refused with E_POINTER.
    EXPECT_EQ(reader->ReadValue("Software\\Key", "Chooser", empty, nullptr), E_POINTER);
    SettingsServiceFixture::ClearStore();
}

TEST_F(InterfaceHolderTest, NamedObjectsAreTalliedAndARegisteredObjectIsNotCounted) {
    ComPtr<IULQNamedObjectTable> named;
    ASSERT_EQ(table->QueryInterface(IID_IULQNamedObjectTable, named.PutVoid()), S_OK);
    auto plugIn = ErrorLogFixture::Create();
    const ULONG before = plugIn->RefCount();
    GUID zorvex = CLSID_ZorvexPlugIn;
    IUnknown* object = static_cast<IULQErrorLog*>(plugIn.Get());
    ASSERT_EQ(named->RegisterNamedObject(&zorvex, u"ZorvexPlugIn", object), S_OK);
    // Registering keeps the object without adding a reference to it.
    EXPECT_EQ(plugIn->RefCount(), before);
    EXPECT_EQ(table->Registered(CLSID_ZorvexPlugIn, u"ZorvexPlugIn"), object);

    ComPtr<IUnknown> got;
    ASSERT_EQ(named->GetNamedObject(&zorvex, u"ZorvexPlugIn", got.Put()), S_OK);
    EXPECT_EQ(got.Get(), object);
    // The named get is still outstanding, so the table is not balanced until ReleaseNamedObject
    // settles it.
    EXPECT_FALSE(table->Balanced());
    // Reset drops the ComPtr's reference on the object; ReleaseNamedObject separately settles the
    // table's named tally.
    got.Reset();
    named->ReleaseNamedObject(&zorvex, u"ZorvexPlugIn");
    EXPECT_EQ(table->NamedGets(u"ZorvexPlugIn"), 1);
    EXPECT_EQ(table->NamedReleases(u"ZorvexPlugIn"), 1);
    EXPECT_TRUE(table->Balanced());

    EXPECT_EQ(named->RevokeNamedObject(&zorvex, u"ZorvexPlugIn"), S_OK);
    EXPECT_EQ(table->Registered(CLSID_ZorvexPlugIn, u"ZorvexPlugIn"), nullptr);
    IUnknown* stale = object;
    // `stale` is filled beforehand so the check can show that the failed get writes null into it.
    EXPECT_EQ(named->GetNamedObject(&zorvex, u"ZorvexPlugIn", &stale), OLE_E_NOTRUNNING);
    EXPECT_EQ(stale, nullptr) << "a failure empties the out pointer";
    // After registering, getting, releasing and revoking, the plug-in's count is back where it
    // started, so no step kept a reference.
    EXPECT_EQ(plugIn->RefCount(), before);

    ComPtr<IULQObjectTableStatus> status;
    ASSERT_EQ(table->QueryInterface(IID_IULQObjectTableStatus, status.PutVoid()), S_OK);
    // The preset 7 is not checked afterwards; only the return codes of both calls are.
    int32_t value = 7;
    EXPECT_EQ(status->Reserved1(), S_OK);
    EXPECT_EQ(status->GetStatus(&value), S_OK);
}

}  // namespace
}  // namespace quorvine::test
