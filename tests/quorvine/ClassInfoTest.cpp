// What a container reads of the control's class information, and the toolkit fixtures the module finds in
// the layer's class table.
#include "ModuleLibrary.h"
#include "TestContainer.h"
#include "ToolkitFixtures.h"

#include "platform/Registry.h"
#include "platform/TypeInfo.h"

#include <gtest/gtest.h>

namespace quorvine::test {
namespace {

// Each test registers the module into a freshly reset registry and creates the control through its
// ProgID, so the class lookup runs every time.
class ClassInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegistryReset();
        ASSERT_EQ(module.registerServer(), S_OK);
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(QuorvineProgId, &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IULQQuorvine, control.PutVoid()), S_OK);
    }
    // The control is released before canUnloadNow is checked, since the module should report S_OK
    // only once none of its objects is alive.
    void TearDown() override {
        control.Reset();
        EXPECT_EQ(module.canUnloadNow(), S_OK);
        CoFreeUnusedLibraries();
        RegistryReset();
    }

    // Holds the TYPEATTR fields the tests compare, copied out so the type info's block can be
    // handed back straight away.
    struct Attributes {
        GUID guid;
        TYPEKIND kind;
        WORD flags, implemented, members;
    };
    // Returns a value-initialised Attributes when GetTypeAttr gives nothing, so later checks fail
    // on zero fields instead of reading through null.
    static Attributes Read(ITypeInfo* info) {
        TYPEATTR* attr = nullptr;
        EXPECT_EQ(info->GetTypeAttr(&attr), S_OK);
        if (!attr) return {};
        Attributes a{attr->guid, attr->typekind, attr->wTypeFlags, attr->cImplTypes, attr->cFuncs};
        info->ReleaseTypeAttr(attr);
        return a;
    }
    // With MEMBERID_NIL, GetDocumentation names the type itself; any other id names that member.
    static std::u16string Name(ITypeInfo* info, MEMBERID id = MEMBERID_NIL) {
        Bstr name;
        EXPECT_EQ(info->GetDocumentation(id, name.Put(), nullptr, nullptr, nullptr), S_OK);
        return std::u16string(name.View());
    }

    // Members are destroyed in reverse order, so control goes before toolkit and module.
    ModuleLibrary module;
    ToolkitClasses toolkit;
    ComPtr<IULQQuorvine> control;
};

TEST_F(ClassInfoTest, ClassInfoIsTheCoclassWithItsFourInterfacesAndTheDefaultSource) {
    ComPtr<IProvideClassInfo2> provide;
    ASSERT_EQ(control.As(provide), S_OK);
    ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(provide->GetClassInfo(coclass.Put()), S_OK);
    Attributes a = Read(coclass.Get());
    EXPECT_EQ(a.guid, CLSID_CULQ4Quorvine);
    EXPECT_EQ(a.kind, TKIND_COCLASS);
    EXPECT_TRUE(a.flags & TYPEFLAG_FCANCREATE);
    ASSERT_EQ(a.implemented, 4);
    EXPECT_EQ(Name(coclass.Get()), u"CULQ4Quorvine");

    GUID sourceGuid{};
    ASSERT_EQ(provide->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &sourceGuid), S_OK);
    std::vector<std::u16string> names;
    int defaultSources = 0;
    // Walks the implemented types in library order, collecting their names and counting those that
    // carry both the default and the source flag.
    for (UINT i = 0; i < a.implemented; ++i) {
        int32_t flags = 0;
        HREFTYPE ref = 0;
        ComPtr<ITypeInfo> implemented;
        ASSERT_EQ(coclass->GetImplTypeFlags(i, &flags), S_OK);
        ASSERT_EQ(coclass->GetRefTypeOfImplType(i, &ref), S_OK);
        ASSERT_EQ(coclass->GetRefTypeInfo(ref, implemented.Put()), S_OK);
        names.push_back(Name(implemented.Get()));
        // The flags are compared for equality, so an entry with any further flag would not count.
        if (flags == (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) {
            ++defaultSources;
            EXPECT_EQ(names.back(), u"_QuorvineEvents");
            EXPECT_EQ(Read(implemented.Get()).guid, sourceGuid);
            EXPECT_EQ(Read(implemented.Get()).kind, TKIND_DISPATCH);
        }
    }
    EXPECT_EQ(defaultSources, 1);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"IULQQuorvine", u"_QuorvineEvents", u"IULQDataSource", u"IULQModule"}));
    int32_t flags = 0;
    // Index 4 is one past the last implemented type.
    EXPECT_EQ(coclass->GetImplTypeFlags(4, &flags), TYPE_E_ELEMENTNOTFOUND);
}

TEST_F(ClassInfoTest, EveryMemberOfTheDispatchTypeInfoResolvesToItsIdThroughTheControl) {
    UINT count = 0;
    ASSERT_EQ(control->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(control->GetTypeInfo(0, 0, info.Put()), S_OK);
    Attributes a = Read(info.Get());
    EXPECT_EQ(a.guid, IID_IULQQuorvine);
    EXPECT_TRUE(a.flags & TYPEFLAG_FDUAL);
    ASSERT_EQ(a.members, 19) << "15 persisted properties, ReadyState and three methods";

    // For each function GetNames returns the member's name and then one name per parameter, so got
    // is cParams + 1; the control and the type info must both map the first name back to the same
    // id.
    for (UINT i = 0; i < a.members; ++i) {
        FUNCDESC* desc = nullptr;
        ASSERT_EQ(info->GetFuncDesc(i, &desc), S_OK);
        const MEMBERID id = desc->memid;
        const int params = desc->cParams;
        // The id and parameter count are copied out first, so the FUNCDESC can be released at
        // once.
        info->ReleaseFuncDesc(desc);
        BSTR names[4] = {};
        UINT got = 0;
        ASSERT_EQ(info->GetNames(id, names, 4, &got), S_OK);
        ASSERT_EQ(got, UINT(params + 1));
        DISPID fromControl = 0, fromInfo = 0;
        LPOLESTR name = names[0];
        EXPECT_EQ(control->GetIDsOfNames(GUID_NULL, &name, 1, 0, &fromControl), S_OK) << U16ToUtf8(U16View(name));
        EXPECT_EQ(info->GetIDsOfNames(&name, 1, &fromInfo), S_OK);
        EXPECT_EQ(fromControl, id) << U16ToUtf8(U16View(name));
        EXPECT_EQ(fromInfo, id);
        // The caller owns every BSTR GetNames returned.
        for (UINT n = 0; n < got; ++n) SysFreeString(names[n]);
    }

    // Names and help strings as the library holds them.
    EXPECT_EQ(Name(info.Get(), DISPID_Count), u"Count");
    Bstr help;
    ASSERT_EQ(info->GetDocumentation(DISPID_Count, nullptr, help.Put(), nullptr, nullptr), S_OK);
    EXPECT_EQ(help.View(), u"property Number of items in the Listbox");
    // The method's name resolves in lower case, so lookup ignores case; the second name is one of
    // its parameters, and its id is that parameter's zero-based position, 1.
    LPOLESTR method[] = {const_cast<LPOLESTR>(u"getitemuserfield"), const_cast<LPOLESTR>(u"UserField")};
    MEMBERID ids[2] = {};
    EXPECT_EQ(info->GetIDsOfNames(method, 2, ids), S_OK);
    EXPECT_EQ(ids[0], DISPID_GetItemUserField);
    EXPECT_EQ(ids[1], 1);
    LPOLESTR unknown = const_cast<LPOLESTR>(u"NoSuchMember");
    EXPECT_EQ(info->GetIDsOfNames(&unknown, 1, ids), DISP_E_UNKNOWNNAME);
    // The unknown name leaves MEMBERID_NIL in its id slot.
    EXPECT_EQ(ids[0], MEMBERID_NIL);
}

TEST_F(ClassInfoTest, OtherIndexesAndNullOutPointersAreRefused) {
    // The out pointers start at 1 rather than null, so the checks prove that each failing call
    // writes null.
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(control->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(control->GetTypeInfo(0, 0, nullptr), E_POINTER);
    EXPECT_EQ(control->GetTypeInfoCount(nullptr), E_POINTER);
    ComPtr<IProvideClassInfo> provide;
    ASSERT_EQ(control.As(provide), S_OK);
    EXPECT_EQ(provide->GetClassInfo(nullptr), E_POINTER);

    ComPtr<ITypeInfo> dispatch;
    ASSERT_EQ(control->GetTypeInfo(0, 0, dispatch.Put()), S_OK);
    FUNCDESC* desc = reinterpret_cast<FUNCDESC*>(1);
    EXPECT_EQ(dispatch->GetFuncDesc(99, &desc), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(desc, nullptr);
    UINT got = 9;
    BSTR name = nullptr;
    EXPECT_EQ(dispatch->GetNames(12345, &name, 1, &got), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(got, 0u);
    void* instance = reinterpret_cast<void*>(1);
    EXPECT_EQ(dispatch->CreateInstance(nullptr, IID_IUnknown, &instance), E_NOTIMPL);
    EXPECT_EQ(instance, nullptr);
    ComPtr<ITypeInfo> beyond;
    EXPECT_EQ(dispatch->GetRefTypeInfo(999, beyond.Put()), TYPE_E_ELEMENTNOTFOUND);
}

// The type info taken from the control must still answer after the control is released and unused
// libraries are freed.
TEST_F(ClassInfoTest, TypeInfoOutlivesTheControlAndItsModule) {
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(control->GetTypeInfo(0, 0, info.Put()), S_OK);
    control.Reset();
    EXPECT_EQ(module.canUnloadNow(), S_OK);
    CoFreeUnusedLibraries();
    EXPECT_EQ(Name(info.Get()), u"IULQQuorvine");
    EXPECT_EQ(Name(info.Get(), DISPID_WorkflowID), u"WorkflowID");
}

TEST_F(ClassInfoTest, ToolkitFixturesAreCreatedThroughTheClassTable) {
    ComPtr<IULQObjectTable> table;
    ASSERT_EQ(CoCreateInstance(CLSID_ULQObjectTable, nullptr, CLSCTX_INPROC_SERVER, IID_IULQObjectTable, table.PutVoid()),
              S_OK);
    // Creating the table class should leave exactly one live table fixture.
    ASSERT_EQ(ObjectTableFixture::Alive().size(), 1u);
    ObjectTableFixture* fixture = ObjectTableFixture::Alive().front();
    // Each service is fetched and released once, so the table's gets and releases stay balanced.
    for (const GUID* service : {&CLSID_ULQErrorLog, &CLSID_ULQStringService, &CLSID_ULQSettingsService}) {
        GUID classId = *service;
        ComPtr<IUnknown> object;
        EXPECT_EQ(table->GetObject(&classId, object.Put()), S_OK) << FixtureLog::ClassName(classId);
        EXPECT_TRUE(object);
        table->ReleaseObject(&classId);
    }
    EXPECT_TRUE(fixture->Balanced());
    ComPtr<IULQRegistry> settings;
    // The settings service is also creatable on its own, through IULQRegistry.
    EXPECT_EQ(CoCreateInstance(CLSID_ULQSettingsService, nullptr, CLSCTX_INPROC_SERVER, IID_IULQRegistry,
                               settings.PutVoid()),
              S_OK);
    void* out = reinterpret_cast<void*>(1);
    // Passing the control as the outer object asks for aggregation, which the table class refuses,
    // nulling the out pointer.
    EXPECT_EQ(CoCreateInstance(CLSID_ULQObjectTable, control.Get(), CLSCTX_INPROC_SERVER, IID_IUnknown, &out),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    table.Reset();
    // Releasing the last reference takes the fixture off the live list.
    EXPECT_TRUE(ObjectTableFixture::Alive().empty());
}

}  // namespace
}  // namespace quorvine::test
