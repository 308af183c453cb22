// The control through a container: created by its ProgID from the registry, driven by its interfaces only.
#include "ModuleLibrary.h"
#include "TestContainer.h"

#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace quorvine::test {
namespace {

// The DISPIDs Describe reads, in this order: 1 to 14, then 24 for EditorType; so index 12 of a
// description is id 13, ShowFileMoniker.
constexpr DISPID PersistedIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 24};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry starts empty; registerServer writes the ProgID and class entries that
        // CLSIDFromProgID and CoCreateInstance use in Create.
        RegistryReset();
        ClearPropertyFrameCalls();
        // The GDI object count is taken before any control exists, so the unload test can check
        // the background brush was freed.
        gdiBefore = GdiObjectCount();
        ASSERT_EQ(module.registerServer(), S_OK);
        control = Create();
        ASSERT_TRUE(control);
    }
    void TearDown() override {
        control.Reset();
        // Whatever a test connected, it gave back: nothing keeps the module loaded.
        EXPECT_EQ(module.canUnloadNow(), S_OK);
        CoFreeUnusedLibraries();
        RegistryReset();
    }

    // Create goes from ProgID to CLSID to an in-process instance; a failure records an expectation
    // and returns a null pointer instead of aborting.
    ComPtr<IULQQuorvine> Create(const char16_t* progId = QuorvineProgId) {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        ComPtr<IULQQuorvine> created;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IULQQuorvine, created.PutVoid()), S_OK);
        return created;
    }

    template <class I> static ComPtr<I> As(const ComPtr<IULQQuorvine>& c) {
        ComPtr<I> out;
        EXPECT_EQ(c.As(out), S_OK);
        return out;
    }

    // Every persisted property read through IDispatch, as "id=vt:text".
    static std::vector<std::string> Describe(IULQQuorvine* c) {
        // Each property is read with DISPATCH_PROPERTYGET and no arguments; vt is printed as its
        // number (8 BSTR, 3 I4, 2 I2, 22 INT), a null BSTR shows as "null", and a value
        // VariantChangeType cannot turn into text shows as "?".
        std::vector<std::string> out;
        for (DISPID id : PersistedIds) {
            Variant value, text;
            DISPPARAMS none{nullptr, nullptr, 0, 0};
            EXPECT_EQ(c->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr), S_OK);
            std::string shown = value.vt == VT_BSTR && !value.bstrVal ? "null"
                              : Succeeded(VariantChangeType(&text, &value, 0, VT_BSTR))
                                  ? U16ToUtf8(std::u16string_view(text.bstrVal, SysStringLen(text.bstrVal)))
                                  : "?";
            out.push_back(std::to_string(id) + "=" + std::to_string(value.vt) + ":" + shown);
        }
        return out;
    }

    static std::vector<BYTE> SaveToStream(const ComPtr<IULQQuorvine>& c) {
        auto stream = MemoryStream::Create();
        // Save is called with clear-dirty TRUE.
        EXPECT_EQ(As<IPersistStreamInit>(c)->Save(stream.Get(), TRUE), S_OK);
        return stream->Bytes();
    }

    static HRESULT LoadFromBytes(const ComPtr<IULQQuorvine>& c, std::vector<BYTE> bytes) {
        auto stream = MemoryStream::Create(std::move(bytes));
        return As<IPersistStreamInit>(c)->Load(stream.Get());
    }

    // Sets 13 of the 15 persisted properties to values unlike their defaults; UpdateFieldName and
    // Count are not set.
    static void SetEveryProperty(IULQQuorvine* c) {
        Bstr workflow(u"{6F1A}Flow"), update(u"UpdateFlow"), iface(u"IOther"), name(u"Chooser \u00E9");
        ASSERT_EQ(c->put_WorkflowID(workflow.Get()), S_OK);
        c->put_WorkflowStep(3);
        c->put_CurrentSelection(2);
        c->put_UpdateStep(7);
        c->put_UpdateInterface(iface.Get());
        c->put_ObjectName(name.Get());
        c->put_IsComboBox(1);
        c->put_UpdateWorkflowID(update.Get());
        c->put_EditBackgroundDisplayIndex(12);
        c->put_SelectionMode(4);
        c->put_HideProperties(1);
        c->put_ShowFileMoniker(-1);
        c->put_EditorType(5);
    }

    ModuleLibrary module;
    ComPtr<IULQQuorvine> control;
    int gdiBefore = 0;
};

TEST_F(ControlTest, AnswersItsInterfacesInOrderAndRefusesOthers) {
    const IID* order[] = {&IID_IULQQuorvine, &IID_IDispatch, &IID_IULQModule, &IID_IULQDataSource, &IID_ICatalogClient,
                          &IID_IViewObjectEx, &IID_IViewObject2, &IID_IViewObject, &IID_IOleInPlaceObjectWindowless,
                          &IID_IOleInPlaceObject, &IID_IOleWindow, &IID_IOleInPlaceActiveObject, &IID_IOleControl,
                          &IID_IOleObject, &IID_IObjectSafety, &IID_IQuickActivate, &IID_IPersistStorage, &IID_IPersist,
                          &IID_IPersistPropertyBag, &IID_IPersistStreamInit, &IID_ISpecifyPropertyPages,
                          &IID_IDataObject, &IID_IProvideClassInfo, &IID_IProvideClassInfo2,
                          &IID_IConnectionPointContainer};
    std::vector<void*> pointers;
    for (const IID* iid : order) {
        ComPtr<IUnknown> itf;
        // Each listed interface must be answered, with its GUID shown if one is not.
        EXPECT_EQ(control->QueryInterface(*iid, itf.PutVoid()), S_OK) << U16ToUtf8(GuidToString(*iid));
        pointers.push_back(itf.Get());
    }
    // Entries that share an implementation answer the same pointer; IUnknown is the first entry.
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(control->QueryInterface(IID_IUnknown, unknown.PutVoid()), S_OK);
    // IUnknown answers the same pointer as the first entry.
    EXPECT_EQ(unknown.Get(), pointers[0]);
    // Pairs that share a pointer: IDispatch with IULQQuorvine, the three view interfaces, the
    // windowless and plain in-place objects with IOleWindow, IPersist with the property bag, and
    // the two class-info interfaces.
    EXPECT_EQ(pointers[1], pointers[0]);
    EXPECT_EQ(pointers[6], pointers[5]);
    EXPECT_EQ(pointers[7], pointers[5]);
    EXPECT_EQ(pointers[9], pointers[8]);
    EXPECT_EQ(pointers[10], pointers[8]);
    EXPECT_EQ(pointers[17], pointers[18]);  // IPersist is the property bag's
    EXPECT_EQ(pointers[22], pointers[23]);

    for (const IID* iid : {&IID_IPersistStream, &IID_IClassFactory, &IID_IOleInPlaceSite, &IID_IULQObjectTable,
                           &IID_IPropertyNotifySink, &DIID__QuorvineEvents}) {
        // The out pointer is preset to a non-null value so the check can prove a refusal writes
        // null.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(control->QueryInterface(*iid, &out), E_NOINTERFACE) << U16ToUtf8(GuidToString(*iid));
        EXPECT_EQ(out, nullptr);
    }
    // A null out pointer is refused with E_POINTER.
    EXPECT_EQ(control->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ControlTest, HasExactlyTheTwoConnectionPointsPropertyNotifyFirst) {
    auto container = As<IConnectionPointContainer>(control);
    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(points.Put()), S_OK);
    IConnectionPoint* got[3] = {};
    ULONG fetched = 0;
    // Asking for three points when only two exist answers S_FALSE with fetched 2.
    EXPECT_EQ(points->Next(3, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    IID first{}, second{};
    got[0]->GetConnectionInterface(&first);
    got[1]->GetConnectionInterface(&second);
    EXPECT_EQ(first, IID_IPropertyNotifySink);
    EXPECT_EQ(second, DIID__QuorvineEvents);
    ComPtr<IConnectionPointContainer> back;
    // A point leads back to the same container it came from.
    EXPECT_EQ(got[1]->GetConnectionPointContainer(back.Put()), S_OK);
    EXPECT_EQ(back.Get(), container.Get());
    // Points from Next come as raw pointers and are released by hand.
    got[0]->Release();
    got[1]->Release();

    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(DIID__QuorvineEvents, point.Put()), S_OK);
    // An interface with no point answers CONNECT_E_NOCONNECTION and clears the out pointer.
    EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, point.Put()), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(point);
}

TEST_F(ControlTest, DefaultControlSavesTheDocumentedStream) {
    std::vector<BYTE> saved = SaveToStream(control);
    // The default control saves 134 bytes, equal to DefaultControlStream, and GetSizeMax gives the
    // same 134.
    EXPECT_EQ(saved.size(), 134u);
    EXPECT_EQ(saved, DefaultControlStream());
    uint64_t size = 0;
    EXPECT_EQ(As<IPersistStreamInit>(control)->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size, 134u);
}

TEST_F(ControlTest, StreamAndStorageRoundTripEveryPersistedProperty) {
    SetEveryProperty(control.Get());
    SIZEL extent{1234, 567};
    // The extent is part of the saved state, so a load must bring it back too.
    As<IOleObject>(control)->SetExtent(DVASPECT_CONTENT, &extent);
    std::vector<BYTE> saved = SaveToStream(control);
    const auto expected = Describe(control.Get());
    EXPECT_EQ(expected[12], "13=2:1");  // ShowFileMoniker reads back 1

    auto fromStream = Create();
    ASSERT_EQ(LoadFromBytes(fromStream, saved), S_OK);
    // A new control loaded from the bytes reads back every property the same.
    EXPECT_EQ(Describe(fromStream.Get()), expected);
    SIZEL loaded{};
    As<IOleObject>(fromStream)->GetExtent(DVASPECT_CONTENT, &loaded);
    EXPECT_EQ(loaded.cx, 1234);
    EXPECT_EQ(loaded.cy, 567);

    auto storage = MemoryStorage::Create();
    // IPersistStorage writes the very same bytes into a stream named "Contents".
    ASSERT_EQ(As<IPersistStorage>(control)->Save(storage.Get(), TRUE), S_OK);
    ASSERT_NE(storage->StreamBytes(u"Contents"), nullptr);
    EXPECT_EQ(*storage->StreamBytes(u"Contents"), saved);
    auto fromStorage = Create();
    ASSERT_EQ(As<IPersistStorage>(fromStorage)->Load(storage.Get()), S_OK);
    EXPECT_EQ(Describe(fromStorage.Get()), expected);
    // A storage without that stream fails to load with STG_E_FILENOTFOUND.
    EXPECT_EQ(As<IPersistStorage>(Create())->Load(MemoryStorage::Create().Get()), STG_E_FILENOTFOUND);

    // The stored Count is read past and never applied.
    std::vector<BYTE> withCount = DefaultControlStream();
    withCount[withCount.size() - 8] = 99;  // Count's value, before EditorType's six bytes
    auto counted = Create();
    // The stream with Count 99 loads, yet get_Count still answers 0.
    ASSERT_EQ(LoadFromBytes(counted, withCount), S_OK);
    int16_t count = -1;
    EXPECT_EQ(counted->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(ControlTest, PropertyBagConvertsTextAndKeepsDefaultsForMissingNames) {
    auto bag = MemoryPropertyBag::Create();
    // Every value in the bag is text and is converted to each property's own type.
    bag->Put(u"IsComboBox", Variant::Text(u"1"));
    bag->Put(u"WorkflowStep", Variant::Text(u" 7"));
    bag->Put(u"ShowFileMoniker", Variant::Text(u"-1"));
    // The name is matched regardless of case.
    bag->Put(u"workflowid", Variant::Text(u"Flow"));
    // A text that is no number leaves EditorType at its default -1 and puts an entry in the error
    // log.
    bag->Put(u"EditorType", Variant::Text(u"not a number"));
    bag->Put(u"_cx", Variant::Text(u"2000"));
    bag->Put(u"Count", Variant::Text(u"12"));
    auto log = MemoryErrorLog::Create();
    auto persist = As<IPersistPropertyBag>(control);
    ASSERT_EQ(persist->Load(bag.Get(), log.Get()), S_OK);

    // Worked: " 7" gives 7, IsComboBox "1" gives 22:1, ShowFileMoniker "-1" reads back 1;
    // properties not in the bag keep their defaults, such as CurrentSelection -1, UpdateInterface
    // CULQStringGenerator and EditBackgroundDisplayIndex 30.
    EXPECT_EQ(Describe(control.Get()), (std::vector<std::string>{
        "1=8:Flow", "2=3:7", "3=3:-1", "4=8:null", "5=3:-1", "6=8:CULQStringGenerator", "7=8:null", "8=22:1",
        "9=8:null", "10=22:30", "11=2:0", "12=2:0", "13=2:1", "14=2:0", "24=3:-1"}));
    SIZEL extent{};
    As<IOleObject>(control)->GetExtent(DVASPECT_CONTENT, &extent);
    // _cx is taken from the bag, while the missing _cy keeps its 5080.
    EXPECT_EQ(extent.cx, 2000);
    EXPECT_EQ(extent.cy, 5080);
    // A load leaves the control not dirty.
    EXPECT_EQ(As<IPersistStreamInit>(control)->IsDirty(), S_FALSE);
    // The map is asked in order; Count is not asked.
    EXPECT_EQ(bag->ReadNames(), (std::vector<std::u16string>{
        u"_cx", u"_cy", u"WorkflowID", u"WorkflowStep", u"CurrentSelection", u"UpdateFieldName", u"UpdateStep",
        u"UpdateInterface", u"ObjectName", u"IsComboBox", u"UpdateWorkflowID", u"EditBackgroundDisplayIndex",
        u"SelectionMode", u"HideProperties", u"ShowFileMoniker", u"EditorType"}));
    EXPECT_FALSE(log->Entries().empty());  // the bag reported what it could not give

    // Saving writes the extent as unsigned numbers and every entry with its getter's type.
    auto out = MemoryPropertyBag::Create();
    ASSERT_EQ(persist->Save(out.Get(), TRUE, TRUE), S_OK);
    // Worked: 17 names, _cx and _cy plus all 15 entries, Count among them although the load never
    // reads it.
    EXPECT_EQ(out->WrittenNames().size(), 17u);
    EXPECT_EQ(out->Find(u"_cx")->vt, VT_UI4);
    EXPECT_EQ(out->Find(u"_cx")->ulVal, 2000u);
    EXPECT_EQ(out->Find(u"IsComboBox")->vt, VT_INT);
    EXPECT_EQ(out->Find(u"SelectionMode")->vt, VT_I2);
    EXPECT_EQ(out->Find(u"Count")->vt, VT_I2);
    EXPECT_EQ(out->Find(u"UpdateFieldName")->vt, VT_BSTR);
}

TEST_F(ControlTest, HostileStreamsFailCleanly) {
    const std::vector<BYTE> good = DefaultControlStream();
    constexpr size_t WorkflowIdCount = 14;  // after the version, the extent and WorkflowID's type
    // withCount writes a 4-byte count over WorkflowID's count and inserts extraBytes of 'a' right
    // after it, so the given count can be more, fewer or as many bytes as follow.
    auto withCount = [&](uint32_t count, size_t extraBytes = 0) {
        std::vector<BYTE> bytes = good;
        std::memcpy(bytes.data() + WorkflowIdCount, &count, 4);
        bytes.insert(bytes.begin() + WorkflowIdCount + 4, extraBytes, BYTE('a'));
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        HRESULT hr;
    };
    std::vector<BYTE> newer = good;
    newer[1] = 0x04;  // version 0x0400
    std::vector<BYTE> badType = good;
    // Offset 12 is WorkflowID's stored type.
    badType[12] = VT_DISPATCH;
    // Worked: 3 bytes is odd for 16-bit text, 1 byte is too short for one character, 4000 runs
    // past a stream holding 10, and (1<<20)+2 is refused by size although every byte is there; an
    // unlisted type gives DISP_E_BADVARTYPE.
    const Case cases[] = {
        {"a later version", newer, E_FAIL},
        {"an odd count", withCount(3, 3), E_FAIL},
        {"a count of 1", withCount(1, 1), E_FAIL},
        {"a count past the end", withCount(4000, 10), E_FAIL},
        {"a count above 1 MiB", withCount((1u << 20) + 2, (1u << 20) + 2), E_FAIL},
        {"a type outside the subset", badType, DISP_E_BADVARTYPE},
    };
    for (const auto& c : cases) {
        auto target = Create();
        EXPECT_EQ(LoadFromBytes(target, c.bytes), c.hr) << c.what;
        // After any failed load the control still saves the default 134 bytes.
        EXPECT_EQ(SaveToStream(target).size(), 134u) << c.what;  // still a sound control
    }
    // Cut anywhere, the stream fails the load.
    for (size_t length = 0; length < good.size(); ++length) {
        auto target = Create();
        EXPECT_TRUE(Failed(LoadFromBytes(target, std::vector<BYTE>(good.begin(), good.begin() + long(length)))))
            << "cut at " << length;
    }
    // A text's stored terminator is not trusted.
    Bytes odd;
    // Worked: a count of 6 bytes is three 16-bit units 'a', 'b', 'X'; the last unit stands in the
    // terminator's place and is not kept, so the text reads "ab" with 0 at index 2.
    odd.U32(0x0300).U32(5080).U32(5080).U16(VT_BSTR).U32(6).U16(u'a').U16(u'b').U16(u'X');
    // 18 skips the 12-byte header and the default WorkflowID's 6 bytes, its type and a zero count,
    // so the rest starts at WorkflowStep.
    std::vector<BYTE> rest(good.begin() + 18, good.end());
    odd.Raw(rest.data(), rest.size());
    auto target = Create();
    ASSERT_EQ(LoadFromBytes(target, odd.data), S_OK);
    Bstr workflow;
    target->get_WorkflowID(workflow.Put());
    EXPECT_EQ(workflow.View(), u"ab");
    EXPECT_EQ(workflow.Get()[2], 0);
}

TEST_F(ControlTest, StreamRefusedPartWayLeavesEveryPropertyAsItWas) {
    SetEveryProperty(control.Get());
    SIZEL extent{1234, 567};
    As<IOleObject>(control)->SetExtent(DVASPECT_CONTENT, &extent);
    const auto expected = Describe(control.Get());
    const std::vector<BYTE> saved = SaveToStream(control);

    // Each stream starts well: a new extent and new first values, then fails further on.
    auto start = [] {
        // Each case begins like a sound stream: version 0x0300, extent 99 by 98, WorkflowID
        // "Other", steps 5 and 6, a null UpdateFieldName, 8 and "IThing", all unlike the values
        // SetEveryProperty stored.
        Bytes b;
        b.U32(0x0300).U32(99).U32(98).Text(u"Other").I4(5).I4(6).NullText().I4(8).Text(u"IThing");
        return b;
    };
    Bytes cut = start();
    Bytes textForNumber = start();
    // ObjectName, then a text where IsComboBox needs a number.
    textForNumber.Text(u"Name").Text(u"not a number");  // IsComboBox
    Bytes badType = start();
    // Every field up to EditorType is well formed; only EditorType's type is outside the subset.
    badType.Text(u"Name").Int(1).NullText().Int(2).I2(0).I2(0).I2(0).I2(0).U16(VT_DISPATCH);  // EditorType
    const std::pair<const char*, std::vector<BYTE>> cases[] = {
        {"cut after UpdateInterface", cut.data},
        {"a text where a number belongs", textForNumber.data},
        {"a type outside the subset last", badType.data},
    };
    for (const auto& [what, bytes] : cases) {
        // However far a load got, a failure keeps every property and the extent exactly as before,
        // and the saved bytes match.
        EXPECT_TRUE(Failed(LoadFromBytes(control, bytes))) << what;
        EXPECT_EQ(Describe(control.Get()), expected) << what;
        EXPECT_EQ(SaveToStream(control), saved) << what;  // the extent too
    }
}

TEST_F(ControlTest, PropertiesThroughInvokeByNameAndById) {
    // A property put takes its single value as the named DISPID_PROPERTYPUT argument.
    auto put = [&](DISPID id, Variant value, UINT* argError = nullptr) {
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{&value, &named, 1, 1};
        return control->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, argError);
    };
    auto get = [&](DISPID id) {
        Variant value;
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        EXPECT_EQ(control->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr), S_OK);
        return value;
    };
    // Names are found regardless of case; ReadyState is -525, the three methods have ids from
    // 0x6002001D, and EditorType is 24.
    const std::pair<const char16_t*, DISPID> names[] = {
        {u"workflowid", 1}, {u"WORKFLOWSTEP", 2}, {u"CurrentSelection", 3}, {u"UpdateFieldName", 4},
        {u"UpdateStep", 5}, {u"UpdateInterface", 6}, {u"ObjectName", 7}, {u"IsComboBox", 8},
        {u"UpdateWorkflowID", 9}, {u"EditBackgroundDisplayIndex", 10}, {u"SelectionMode", 11},
        {u"HideProperties", 12}, {u"ShowFileMoniker", 13}, {u"Count", 14}, {u"ReadyState", -525},
        {u"GetItemUserField", 0x6002001D}, {u"DoClick", 0x6002001E}, {u"ForceSelection", 0x6002001F},
        {u"EditorType", 24}};
    for (auto [name, id] : names) {
        LPOLESTR n = const_cast<LPOLESTR>(name);
        DISPID found = 0;
        EXPECT_EQ(control->GetIDsOfNames(GUID_NULL, &n, 1, 0, &found), S_OK) << U16ToUtf8(name);
        EXPECT_EQ(found, id) << U16ToUtf8(name);
    }
    LPOLESTR unknown = const_cast<LPOLESTR>(u"Items");
    DISPID found = 0;
    // An unknown name answers DISP_E_UNKNOWNNAME and sets the id to DISPID_UNKNOWN.
    EXPECT_EQ(control->GetIDsOfNames(GUID_NULL, &unknown, 1, 0, &found), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(found, DISPID_UNKNOWN);

    // The text "12" is converted, and the getter answers it as a VT_I4.
    EXPECT_EQ(put(DISPID_WorkflowStep, Variant::Text(u"12")), S_OK);
    Variant step = get(DISPID_WorkflowStep);
    EXPECT_EQ(step.vt, VT_I4);
    EXPECT_EQ(step.lVal, 12);
    // A true boolean is stored and read back as 1.
    EXPECT_EQ(put(DISPID_ShowFileMoniker, Variant::Bool(true)), S_OK);
    EXPECT_EQ(get(DISPID_ShowFileMoniker).iVal, 1);
    // The put is accepted, yet the getter still answers a null text.
    EXPECT_EQ(put(DISPID_UpdateFieldName, Variant::Text(u"Field")), S_OK);
    Variant field = get(DISPID_UpdateFieldName);
    EXPECT_EQ(field.vt, VT_BSTR);
    EXPECT_EQ(field.bstrVal, nullptr);
    UINT argError = 99;
    // A text no number can be made from fails with DISP_E_TYPEMISMATCH and names argument 0.
    EXPECT_EQ(put(DISPID_IsComboBox, Variant::Text(u"yes"), &argError), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argError, 0u);
    // Count takes no put; a put to it, or to unknown id 77, answers DISP_E_MEMBERNOTFOUND.
    EXPECT_EQ(put(DISPID_Count, Variant::I2(3)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(put(77, Variant::I2(3)), DISP_E_MEMBERNOTFOUND);
    Variant none;
    DISPPARAMS empty{nullptr, nullptr, 0, 0};
    // A riid other than GUID_NULL answers DISP_E_UNKNOWNINTERFACE.
    EXPECT_EQ(control->Invoke(DISPID_Count, IID_IDispatch, 0, DISPATCH_PROPERTYGET, &empty, &none, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);

    // Methods: without a catalog they do nothing.
    Variant args[2] = {Variant::Text(u"ulqtitle"), Variant::Int(-1)};
    // Positional arguments are in reverse order: args[0] is the user field and args[1] is the
    // index -1.
    DISPPARAMS call{args, nullptr, 2, 0};
    Variant value = Variant::Text(u"stale");
    // Without a catalog the method answers S_FALSE and replaces the stale result with a null BSTR.
    EXPECT_EQ(control->Invoke(DISPID_GetItemUserField, GUID_NULL, 0, DISPATCH_METHOD, &call, &value, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(value.bstrVal, nullptr);
    // Named arguments, in any order, by the ids GetIDsOfNames gives for the parameter names.
    LPOLESTR callNames[] = {const_cast<LPOLESTR>(u"GetItemUserField"), const_cast<LPOLESTR>(u"userfield"),
                            const_cast<LPOLESTR>(u"Index")};
    DISPID callIds[3] = {};
    ASSERT_EQ(control->GetIDsOfNames(GUID_NULL, callNames, 3, 0, callIds), S_OK);
    // The parameter names give ids userfield 1 and Index 0.
    EXPECT_EQ(callIds[1], 1);
    EXPECT_EQ(callIds[2], 0);
    // Named arguments come in the order opposite to the positional one, each matched by its id.
    Variant namedArgs[2] = {Variant::Int(-1), Variant::Text(u"ulqtitle")};
    DISPID namedIds[2] = {0, 1};
    DISPPARAMS named{namedArgs, namedIds, 2, 2};
    EXPECT_EQ(control->Invoke(DISPID_GetItemUserField, GUID_NULL, 0, DISPATCH_METHOD, &named, &value, nullptr, nullptr), S_FALSE);
    DISPPARAMS click{&args[1], nullptr, 1, 0};
    EXPECT_EQ(control->Invoke(DISPID_DoClick, GUID_NULL, 0, DISPATCH_METHOD, &click, nullptr, nullptr, nullptr), S_FALSE);
    // DoClick takes one argument; two give DISP_E_BADPARAMCOUNT.
    EXPECT_EQ(control->Invoke(DISPID_DoClick, GUID_NULL, 0, DISPATCH_METHOD, &call, nullptr, nullptr, nullptr), DISP_E_BADPARAMCOUNT);
}

TEST_F(ControlTest, TextPropertiesAndOutPointers) {
    const char16_t withNull[] = u"ab\0cd";
    Bstr text;
    text.Attach(SysAllocStringLen(withNull, 5));
    // A text with an embedded null is kept only up to that null, here 2 characters.
    ASSERT_EQ(control->put_WorkflowID(text.Get()), S_OK);
    Bstr read;
    ASSERT_EQ(control->get_WorkflowID(read.Put()), S_OK);
    EXPECT_EQ(read.Length(), 2u);
    EXPECT_EQ(read.View(), u"ab");
    // A null text is kept as null, not turned into an empty one.
    ASSERT_EQ(control->put_WorkflowID(nullptr), S_OK);
    ASSERT_EQ(control->get_WorkflowID(read.Put()), S_OK);
    EXPECT_EQ(read.Get(), nullptr);

    EXPECT_EQ(control->get_WorkflowID(nullptr), E_POINTER);
    EXPECT_EQ(control->GetItemUserField(-1, text.Get(), nullptr), E_POINTER);
    BSTR out = reinterpret_cast<BSTR>(1);
    // The out pointer is preset to a non-null value; without a catalog the call answers S_FALSE
    // and writes null.
    EXPECT_EQ(control->GetItemUserField(-1, text.Get(), &out), S_FALSE);
    EXPECT_EQ(out, nullptr);

    DWORD supported = 0, enabled = 0;
    // Safety options are given even for an IID the control does not answer through QueryInterface.
    EXPECT_EQ(As<IObjectSafety>(control)->GetInterfaceSafetyOptions(IID_IClassFactory, &supported, &enabled), S_OK);
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 3u);
}

TEST_F(ControlTest, ChangePackagesWithoutACatalog) {
    auto source = As<IULQDataSource>(control);
    // Every record's first field sits at the same place, so writing it through bpStateDirty sets
    // it for any kind.
    auto package = [](tagBroadcastType bt, int32_t first) {
        _BroadcastPackage p{};
        p.bt = bt;
        p.uData.bpStateDirty.State = first;  // the first field of every record
        return p;
    };
    struct Case {
        const char* what;
        int16_t selectionMode;
        int32_t argIndex;
        _BroadcastPackage p;
        HRESULT hr;
    };
    // Worked: only a selection change on argument 0 in mode 4 needs a catalog and answers
    // E_INVALIDARG; the same change on argument 1 or in mode 0 is accepted.
    const Case cases[] = {
        {"selection in mode 4 needs a catalog", 4, 0, package(BT_CATALOGDIRTY, CDR_ITEMSELECTIONCHANGE), E_INVALIDARG},
        {"selection on another argument", 4, 1, package(BT_CATALOGDIRTY, CDR_ITEMSELECTIONCHANGE), S_OK},
        {"selection in mode 0", 0, 0, package(BT_CATALOGDIRTY, CDR_ITEMSELECTIONCHANGE), S_OK},
        {"sorted catalog", 4, 0, package(BT_CATALOGDIRTY, CDR_SORT), S_OK},
        {"variant", 0, 0, package(BT_VARIANTDIRTY, SDS_NORMAL), S_OK},
        {"image", 0, 0, package(BT_IMAGEDIRTY, SDS_SEVERE), S_OK},
        {"state on another argument", 0, 3, package(BT_STATEDIRTY, 2), S_OK},
    };
    for (const auto& c : cases) {
        // The selection mode is set for each case before its package.
        control->put_SelectionMode(c.selectionMode);
        _BroadcastPackage p = c.p;
        EXPECT_EQ(source->SetDirty(c.argIndex, 0, &p), c.hr) << c.what;
    }
    EXPECT_EQ(source->SetDirty(0, 0, nullptr), E_POINTER);
}

TEST_F(ControlTest, ReadyStatePutAsksEverySinkAndKeepsTheOldValueWhenRefused) {
    std::vector<std::string> log;
    ComPtr<NotifySink> first, second;
    first.Attach(new NotifySink("first", log));
    second.Attach(new NotifySink("second", log));
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(As<IConnectionPointContainer>(control)->FindConnectionPoint(IID_IPropertyNotifySink, point.Put()), S_OK);
    DWORD c1 = 0, c2 = 0;
    ASSERT_EQ(point->Advise(first.Get(), &c1), S_OK);
    ASSERT_EQ(point->Advise(second.Get(), &c2), S_OK);

    // The sinks are asked in connection order; the second refuses, so the put answers S_FALSE, the
    // state stays 0, and no sink hears a change.
    second->refuse = true;
    EXPECT_EQ(control->put_ReadyState(READYSTATE_COMPLETE), S_FALSE);
    int32_t state = -1;
    control->get_ReadyState(&state);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first request -525", "second request -525"}));

    log.clear();
    second->refuse = false;
    // With both agreeing, the state becomes 4 and each sink hears the change after all were asked.
    EXPECT_EQ(control->put_ReadyState(READYSTATE_COMPLETE), S_OK);
    control->get_ReadyState(&state);
    EXPECT_EQ(state, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"first request -525", "second request -525", "first changed -525",
                                             "second changed -525"}));
    EXPECT_EQ(point->Unadvise(c1), S_OK);
    // A cookie already ended answers CONNECT_E_NOCONNECTION.
    EXPECT_EQ(point->Unadvise(c1), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point->Unadvise(c2), S_OK);
}

TEST_F(ControlTest, InPlaceActivationMakesTheControlWindowAChildOfTheContainer) {
    // The container's window is placed at 30,40 on the screen.
    auto site = ContainerSite::Create({30, 40, 430, 340});
    auto ole = As<IOleObject>(control);
    ASSERT_EQ(ole->SetClientSite(site.Get()), S_OK);
    const RECT position{10, 20, 110, 70};
    ASSERT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, site->window, &position), S_OK);

    HWND hwnd = nullptr;
    ASSERT_EQ(As<IOleWindow>(control)->GetWindow(&hwnd), S_OK);
    EXPECT_EQ(GetParent(hwnd), site->window);
    EXPECT_EQ(ChildWindows(site->window), std::vector<HWND>{hwnd});
    RECT onScreen{};
    GetWindowRect(hwnd, &onScreen);
    // Worked: the window's origin 30,40 plus the position's 10,20 gives 40,60, and a 100 by 50
    // size gives 140,110.
    EXPECT_EQ(onScreen, (RECT{40, 60, 140, 110}));  // the position inside the container's window
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_STYLE), 0x56000000);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // The site hears only the two in-place activation calls.
    EXPECT_EQ(site->calls, (std::vector<std::string>{"CanInPlaceActivate", "OnInPlaceActivate"}));

    // A clip rectangle smaller than the position gives the window a region.
    const RECT moved{0, 0, 200, 100}, clip{0, 0, 150, 100};
    EXPECT_EQ(As<IOleInPlaceObject>(control)->SetObjectRects(&moved, &clip), S_OK);
    RECT box{};
    EXPECT_EQ(GetWindowRgnBox(hwnd, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 150, 100}));

    EXPECT_EQ(As<IOleInPlaceObject>(control)->InPlaceDeactivate(), S_OK);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(site->calls.back(), "OnInPlaceDeactivate");
    // A second in-place deactivation has nothing to undo and still answers S_OK.
    EXPECT_EQ(As<IOleInPlaceObject>(control)->InPlaceDeactivate(), S_OK);
    ole->SetClientSite(nullptr);
}

TEST_F(ControlTest, ViewDrawsIntoTheGivenContextAndPaintsItsWindow) {
    auto view = As<IViewObjectEx>(control);
    DWORD status = 0;
    EXPECT_EQ(view->GetViewStatus(&status), S_OK);
    // The view reports itself opaque with a solid background.
    EXPECT_EQ(status, VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND);
    HDC dc = CreateRecordingDC();
    const RECTL bounds{0, 0, 100, 50};
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), S_OK);
    // An aspect other than DVASPECT_CONTENT answers DV_E_DVASPECT, and a null context answers
    // E_INVALIDARG.
    EXPECT_EQ(view->Draw(2, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), DV_E_DVASPECT);
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, nullptr, &bounds, nullptr, nullptr, 0), E_INVALIDARG);
    DeleteDC(dc);
    SIZEL extent{};
    EXPECT_EQ(view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent), S_OK);
    // The default extent width is 5080.
    EXPECT_EQ(extent.cx, 5080);

    auto site = ContainerSite::Create();
    auto ole = As<IOleObject>(control);
    ole->SetClientSite(site.Get());
    ASSERT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, site->window, &site->position), S_OK);
    HWND hwnd = nullptr;
    As<IOleWindow>(control)->GetWindow(&hwnd);
    EXPECT_EQ(UpdateWindow(hwnd), TRUE);  // the repaint after activation goes through the control's paint
    EXPECT_EQ(SendMessageW(hwnd, WM_PAINT, 0, 0), 0);
    DWORD misc = 0;
    EXPECT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, &misc), S_OK);
    // The same misc status QuickActivate reports.
    EXPECT_EQ(misc, 131473u);
    ole->Close(OLECLOSE_NOSAVE);
    ole->SetClientSite(nullptr);
}

TEST_F(ControlTest, VerbsFollowTheAmbientUserMode) {
    auto site = ContainerSite::Create();
    auto ole = As<IOleObject>(control);
    ole->SetClientSite(site.Get());
    site->userMode = false;  // design mode: the primary verb shows the property frame
    EXPECT_EQ(ole->DoVerb(OLEIVERB_PRIMARY, nullptr, site.Get(), 0, site->window, &site->position), S_OK);
    // In design mode the property frame is shown for one object with no pages, and no window is
    // made.
    ASSERT_EQ(PropertyFrameCalls().size(), 1u);
    EXPECT_EQ(PropertyFrameCalls()[0].objectCount, 1u);
    EXPECT_EQ(PropertyFrameCalls()[0].pageCount, 0u);
    HWND hwnd = nullptr;
    EXPECT_EQ(As<IOleWindow>(control)->GetWindow(&hwnd), E_FAIL);

    site->userMode = true;
    // In user mode the primary verb activates the control, so it now has a window.
    EXPECT_EQ(ole->DoVerb(OLEIVERB_PRIMARY, nullptr, site.Get(), 0, site->window, &site->position), S_OK);
    EXPECT_EQ(As<IOleWindow>(control)->GetWindow(&hwnd), S_OK);
    EXPECT_EQ(ole->DoVerb(OLEIVERB_HIDE, nullptr, site.Get(), 0, site->window, &site->position), S_OK);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    // OPEN and DISCARDUNDOSTATE are accepted; -99 and 1 answer E_NOTIMPL.
    for (LONG verb : {OLEIVERB_OPEN, OLEIVERB_DISCARDUNDOSTATE})
        EXPECT_EQ(ole->DoVerb(verb, nullptr, site.Get(), 0, site->window, &site->position), S_OK);
    EXPECT_EQ(ole->DoVerb(-99, nullptr, site.Get(), 0, site->window, &site->position), E_NOTIMPL);
    EXPECT_EQ(ole->DoVerb(1, nullptr, site.Get(), 0, site->window, &site->position), E_NOTIMPL);
    // Closing destroys the control's window.
    EXPECT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_FALSE(IsWindow(hwnd));
    ole->SetClientSite(nullptr);
}

TEST_F(ControlTest, ContainerCreatesTheControlByTheVersionIndependentProgId) {
    CLSID clsid{};
    // The version-independent ProgID resolves to the control's own CLSID.
    ASSERT_EQ(CLSIDFromProgID(QuorvineVersionIndependentProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_CULQ4Quorvine);
    auto created = Create(QuorvineVersionIndependentProgId);
    ASSERT_TRUE(created);
    Bstr iface;
    EXPECT_EQ(created->get_UpdateInterface(iface.Put()), S_OK);
    // A new control's UpdateInterface defaults to "CULQStringGenerator".
    EXPECT_EQ(iface.View(), u"CULQStringGenerator");
}

TEST_F(ControlTest, EmptyOverflowAndByReferenceArgumentsThroughInvoke) {
    // The value is a raw VARIANT so by-reference variants are passed through unchanged.
    auto put = [&](DISPID id, VARIANT value, UINT* argError = nullptr) {
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{&value, &named, 1, 1};
        return control->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, argError);
    };
    auto shown = [&](DISPID id) {
        Variant value, text;
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        EXPECT_EQ(control->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr), S_OK);
        if (value.vt == VT_BSTR && !value.bstrVal) return std::string("null");
        EXPECT_EQ(VariantChangeType(&text, &value, 0, VT_BSTR), S_OK);
        return "[" + U16ToUtf8(std::u16string_view(text.bstrVal, SysStringLen(text.bstrVal))) + "]";
    };
    // The variant points at caller storage instead of holding the value.
    auto byRef = [](VARTYPE vt, void* p) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VARTYPE(VT_BYREF | vt);
        v.byref = p;
        return v;
    };
    int32_t step = 12;
    int16_t mode = 3;
    BYTE small = 200;
    double real = 41.5;  // banker's rounding: 42
    Bstr flow(u"RefFlow");
    BSTR flowText = flow.Get();
    Variant inner = Variant::Text(u"17");
    Variant huge = Variant::Text(u"18446744073709551622");  // 2^64 + 6: stored as 6 if it wrapped
    Variant pastLong = Variant::Text(u"2147483648"), pastShort = Variant::Text(u"-32769"), empty;
    struct Case {
        const char* what;
        DISPID id;
        VARIANT value;
        HRESULT hr;
        std::string after;
    };
    // Cases run in order and each leaves its value for the next, so a failing case shows what the
    // case before stored: WorkflowStep 12, SelectionMode 0, CurrentSelection 17, IsComboBox 200.
    const Case cases[] = {
        {"Empty to a text", DISPID_WorkflowID, empty, S_OK, "[]"},
        {"Empty to a long", DISPID_WorkflowStep, empty, S_OK, "[0]"},
        {"Empty to a short", DISPID_SelectionMode, empty, S_OK, "[0]"},
        {"by reference: long", DISPID_WorkflowStep, byRef(VT_I4, &step), S_OK, "[12]"},
        {"by reference: short into a long", DISPID_UpdateStep, byRef(VT_I2, &mode), S_OK, "[3]"},
        {"by reference: byte into an int", DISPID_IsComboBox, byRef(VT_UI1, &small), S_OK, "[200]"},
        {"by reference: double", DISPID_EditorType, byRef(VT_R8, &real), S_OK, "[42]"},
        {"by reference: text", DISPID_WorkflowID, byRef(VT_BSTR, &flowText), S_OK, "[RefFlow]"},
        {"by reference: variant", DISPID_CurrentSelection, byRef(VT_VARIANT, &inner), S_OK, "[17]"},
        {"by reference: null pointer", DISPID_CurrentSelection, byRef(VT_I4, nullptr), DISP_E_TYPEMISMATCH, "[17]"},
        {"text past 64 bits", DISPID_WorkflowStep, huge, DISP_E_OVERFLOW, "[12]"},
        {"text past a long", DISPID_WorkflowStep, pastLong, DISP_E_OVERFLOW, "[12]"},
        {"text past a short", DISPID_SelectionMode, pastShort, DISP_E_OVERFLOW, "[0]"},
        {"by reference: text past an int", DISPID_IsComboBox, byRef(VT_VARIANT, &huge), DISP_E_OVERFLOW, "[200]"},
    };
    for (const auto& c : cases) {
        UINT argError = 99;
        EXPECT_EQ(put(c.id, c.value, &argError), c.hr) << c.what;
        if (Failed(c.hr)) {
            // Each failure names argument 0 as the one at fault.
            EXPECT_EQ(argError, 0u) << c.what;
        }
        EXPECT_EQ(shown(c.id), c.after) << c.what;
    }
    // The text taken through a reference is a copy: the caller still owns and frees its own.
    Bstr read;
    control->get_WorkflowID(read.Put());
    // The stored text is a copy, so the caller's BSTR is still its own to free.
    EXPECT_NE(read.Get(), flowText);

    // Methods take their arguments by reference as well.
    int32_t index = -1;
    BSTR field = flow.Get();
    VARIANT args[2] = {byRef(VT_BSTR, &field), byRef(VT_INT, &index)};
    DISPPARAMS call{args, nullptr, 2, 0};
    Variant value;
    // Both arguments by reference still reach the method, which answers S_FALSE without a catalog.
    EXPECT_EQ(control->Invoke(DISPID_GetItemUserField, GUID_NULL, 0, DISPATCH_METHOD, &call, &value, nullptr, nullptr), S_FALSE);
    DISPPARAMS click{&args[1], nullptr, 1, 0};
    EXPECT_EQ(control->Invoke(DISPID_DoClick, GUID_NULL, 0, DISPATCH_METHOD, &click, nullptr, nullptr, nullptr), S_FALSE);
}

TEST_F(ControlTest, EmptyAndOverflowThroughAStreamLoadAndABag) {
    auto stream = [](auto&& fill) {
        Bytes b;
        // Version 0x0300 and an extent of 5080 by 5080 come before the fields fill writes.
        b.U32(0x0300).U32(5080).U32(5080);
        fill(b);
        return b.data;
    };
    const std::vector<BYTE> empties = stream([](Bytes& b) {
        // The fields in stream order, from WorkflowID to EditorType, with VT_EMPTY in several
        // places.
        b.U16(VT_EMPTY).U16(VT_EMPTY).I4(-1).NullText().I4(-1).U16(VT_EMPTY).NullText().U16(VT_EMPTY).NullText();
        b.Int(30).U16(VT_EMPTY).I2(0).I2(0).I2(0).U16(VT_EMPTY);
    });
    auto loaded = Create();
    ASSERT_EQ(LoadFromBytes(loaded, empties), S_OK);
    // An Empty text becomes an empty text, not a null one, and an Empty number becomes 0.
    EXPECT_EQ(Describe(loaded.Get()), (std::vector<std::string>{
        "1=8:", "2=3:0", "3=3:-1", "4=8:null", "5=3:-1", "6=8:", "7=8:null", "8=22:0", "9=8:null", "10=22:30",
        "11=2:0", "12=2:0", "13=2:0", "14=2:0", "24=3:0"}));
    Bstr workflow;
    loaded->get_WorkflowID(workflow.Put());
    ASSERT_NE(workflow.Get(), nullptr);  // the empty text, not a null one
    EXPECT_EQ(workflow.Length(), 0u);

    // A text number past the property's range fails the load instead of storing a wrapped value.
    const std::vector<BYTE> huge = stream([](Bytes& b) {
        // A null WorkflowID, then WorkflowStep as a text too large for any integer, then the
        // default stream's bytes.
        b.NullText().Text(u"18446744073709551622");
        std::vector<BYTE> rest = DefaultControlStream();
        b.Raw(rest.data() + 12 + 6 + 6, rest.size() - 24);  // from CurrentSelection on
    });
    auto refused = Create();
    EXPECT_EQ(LoadFromBytes(refused, huge), DISP_E_OVERFLOW);
    int32_t step = 0;
    refused->get_WorkflowStep(&step);
    // The refused load leaves WorkflowStep at its default -1.
    EXPECT_EQ(step, -1);

    // A bag cannot give such a value: the property keeps its value and the error log hears why.
    auto bag = MemoryPropertyBag::Create();
    bag->Put(u"WorkflowStep", Variant::Text(u"18446744073709551622"));
    bag->Put(u"UpdateStep", Variant::Text(u"5"));
    auto log = MemoryErrorLog::Create();
    auto fromBag = Create();
    // The bag load as a whole still succeeds: the overflowing WorkflowStep keeps -1 while
    // UpdateStep takes 5.
    ASSERT_EQ(As<IPersistPropertyBag>(fromBag)->Load(bag.Get(), log.Get()), S_OK);
    fromBag->get_WorkflowStep(&step);
    EXPECT_EQ(step, -1);
    fromBag->get_UpdateStep(&step);
    EXPECT_EQ(step, 5);
    bool overflowLogged = false;
    // The error log holds an entry naming WorkflowStep with DISP_E_OVERFLOW.
    for (const auto& e : log->Entries())
        overflowLogged |= e.property == u"WorkflowStep" && e.scode == DISP_E_OVERFLOW;
    EXPECT_TRUE(overflowLogged);
}

TEST_F(ControlTest, OleAdviseSinksHearCloseAndSaveUntilTheyUnadvise) {
    std::vector<std::string> log;
    ComPtr<AdviseSink> first, second;
    first.Attach(new AdviseSink("first", log));
    second.Attach(new AdviseSink("second", log));
    auto ole = As<IOleObject>(control);
    ComPtr<IEnumSTATDATA> listing;
    // No sinks are listed at first, and ending cookie 1 answers OLE_E_NOCONNECTION.
    ASSERT_EQ(ole->EnumAdvise(listing.Put()), S_OK);
    EXPECT_TRUE(Listed(listing.Get()).empty());
    EXPECT_EQ(ole->Unadvise(1), OLE_E_NOCONNECTION);

    DWORD c1 = 0, c2 = 0;
    ASSERT_EQ(ole->Advise(first.Get(), &c1), S_OK);
    ASSERT_EQ(ole->Advise(second.Get(), &c2), S_OK);
    // Cookies are non-zero and distinct.
    EXPECT_NE(c1, 0u);
    EXPECT_NE(c1, c2);
    DWORD none = 7;
    // A null sink answers E_INVALIDARG and zeroes the cookie; a null cookie pointer answers
    // E_POINTER.
    EXPECT_EQ(ole->Advise(nullptr, &none), E_INVALIDARG);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(ole->Advise(first.Get(), nullptr), E_POINTER);
    ASSERT_EQ(ole->EnumAdvise(listing.Put()), S_OK);
    // The listing gives each cookie with its sink, in connection order.
    EXPECT_EQ(Listed(listing.Get()), (std::vector<std::pair<DWORD, IUnknown*>>{{c1, first.Get()}, {c2, second.Get()}}));

    // A completed save and a close reach every sink, in connection order.
    auto storage = MemoryStorage::Create();
    auto persist = As<IPersistStorage>(control);
    ASSERT_EQ(persist->Save(storage.Get(), TRUE), S_OK);
    // Save alone notifies no one; OnSave comes with SaveCompleted.
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(persist->SaveCompleted(nullptr), S_OK);
    ASSERT_EQ(ole->Close(OLECLOSE_SAVEIFDIRTY), S_OK);  // not dirty: nothing to save, only the close
    EXPECT_EQ(log, (std::vector<std::string>{"first OnSave", "second OnSave", "first OnClose", "second OnClose"}));

    log.clear();
    ASSERT_EQ(ole->Unadvise(c1), S_OK);
    // An ended cookie answers OLE_E_NOCONNECTION on a second Unadvise.
    EXPECT_EQ(ole->Unadvise(c1), OLE_E_NOCONNECTION);
    ASSERT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"second OnClose"}));
    ASSERT_EQ(ole->EnumAdvise(listing.Put()), S_OK);
    EXPECT_EQ(Listed(listing.Get()), (std::vector<std::pair<DWORD, IUnknown*>>{{c2, second.Get()}}));
    // The listing is released before the last Unadvise so it holds no sink.
    listing.Reset();
    ASSERT_EQ(ole->Unadvise(c2), S_OK);
    log.clear();
    ASSERT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
    // With no sinks left, a close notifies no one.
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlTest, DataAdviseConnectionsAreKeptListedAndToldOfANewSize) {
    std::vector<std::string> log;
    ComPtr<AdviseSink> noData, once, wantsData;
    noData.Attach(new AdviseSink("nodata", log));
    once.Attach(new AdviseSink("once", log));
    wantsData.Attach(new AdviseSink("data", log));
    auto data = As<IDataObject>(control);
    FORMATETC text{1, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // A second format with its own clipboard format and medium, to check that the listing keeps
    // both as given.
    FORMATETC picture{3, nullptr, DVASPECT_CONTENT, -1, 32};
    DWORD c1 = 0, c2 = 0, c3 = 0;
    ASSERT_EQ(data->DAdvise(&text, ADVF_NODATA, noData.Get(), &c1), S_OK);
    ASSERT_EQ(data->DAdvise(&picture, ADVF_NODATA | ADVF_ONLYONCE, once.Get(), &c2), S_OK);
    ASSERT_EQ(data->DAdvise(&text, 0, wantsData.Get(), &c3), S_OK);
    DWORD bad = 7;
    // A null format or a null sink answers E_INVALIDARG; the null format also zeroes the cookie.
    EXPECT_EQ(data->DAdvise(nullptr, 0, noData.Get(), &bad), E_INVALIDARG);
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(data->DAdvise(&text, 0, nullptr, &bad), E_INVALIDARG);

    ComPtr<IEnumSTATDATA> listing;
    ASSERT_EQ(data->EnumDAdvise(listing.Put()), S_OK);
    std::vector<FORMATETC> formats;
    EXPECT_EQ(Listed(listing.Get(), &formats), (std::vector<std::pair<DWORD, IUnknown*>>{
        {c1, noData.Get()}, {c2, once.Get()}, {c3, wantsData.Get()}}));
    ASSERT_EQ(formats.size(), 3u);
    // The listing gives each connection's format as it was given to DAdvise.
    EXPECT_EQ(formats[1].cfFormat, 3);
    EXPECT_EQ(formats[1].tymed, 32u);

    // A new size is a change of the data; the sink that wants the data itself waits, since GetData gives none.
    auto ole = As<IOleObject>(control);
    SIZEL size{3000, 2000};
    // Worked: 3000 by 2000 tells "nodata" and "once", the repeat tells no one, and 3100 tells only
    // "nodata", since "once" ended after its first notice; the sink that wants the data itself is
    // never told.
    ASSERT_EQ(ole->SetExtent(DVASPECT_CONTENT, &size), S_OK);
    ASSERT_EQ(ole->SetExtent(DVASPECT_CONTENT, &size), S_OK);  // the same size changes nothing
    size.cx = 3100;
    ASSERT_EQ(ole->SetExtent(DVASPECT_CONTENT, &size), S_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"nodata OnDataChange 1 tymed 0", "once OnDataChange 3 tymed 0",
                                             "nodata OnDataChange 1 tymed 0"}));
    EXPECT_EQ(data->DUnadvise(c2), OLE_E_NOCONNECTION);  // a one-time connection ended once told

    ASSERT_EQ(data->DUnadvise(c1), S_OK);
    ASSERT_EQ(data->DUnadvise(c3), S_OK);
    // Ending a cookie a second time answers OLE_E_NOCONNECTION.
    EXPECT_EQ(data->DUnadvise(c3), OLE_E_NOCONNECTION);
    log.clear();
    size.cx = 4000;
    ole->SetExtent(DVASPECT_CONTENT, &size);
    // With every connection ended, a new size notifies no one.
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(data->EnumDAdvise(listing.Put()), S_OK);
    EXPECT_TRUE(Listed(listing.Get()).empty());
}

TEST_F(ControlTest, QuickActivateConnectsTheContainerInOneCall) {
    auto site = ContainerSite::Create();
    std::vector<std::string> viewLog, notes;
    std::vector<EventCall> events;
    ComPtr<AdviseSink> view;
    view.Attach(new AdviseSink("view", viewLog));
    ComPtr<NotifySink> notify;
    notify.Attach(new NotifySink("notify", notes));
    ComPtr<EventSink> sink;
    sink.Attach(new EventSink(1, events));

    QACONTAINER container{};
    container.cbSize = sizeof container;
    container.pClientSite = site.Get();
    container.pAdviseSink = view.Get();
    container.pPropertyNotifySink = notify.Get();
    container.pUnkEventSink = static_cast<IDispatch*>(sink.Get());
    QACONTROL answer;
    // Every byte is filled with 0xAB so any field the call does not write would show.
    std::memset(&answer, 0xAB, sizeof answer);
    answer.cbSize = sizeof answer;
    auto quick = As<IQuickActivate>(control);
    ASSERT_EQ(quick->QuickActivate(&container, &answer), S_OK);
    // The answer keeps its cbSize and gets the misc status, view status, a pointer-activation
    // policy of 0 and two non-zero cookies.
    EXPECT_EQ(answer.cbSize, sizeof answer);
    EXPECT_EQ(answer.dwMiscStatus, 131473u);
    EXPECT_EQ(answer.dwViewStatus, VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND);
    EXPECT_EQ(answer.dwPointerActivationPolicy, 0u);
    EXPECT_NE(answer.dwEventCookie, 0u);
    EXPECT_NE(answer.dwPropNotifyCookie, 0u);

    // As SetClientSite and SetAdvise would have left them.
    ComPtr<IOleClientSite> heldSite;
    // The one call leaves the client site set as SetClientSite would.
    ASSERT_EQ(As<IOleObject>(control)->GetClientSite(heldSite.Put()), S_OK);
    EXPECT_EQ(heldSite.Get(), static_cast<IOleClientSite*>(site.Get()));
    ComPtr<IAdviseSink> heldView;
    // The view's advise sink is the one the container passed.
    As<IViewObjectEx>(control)->GetAdvise(nullptr, nullptr, heldView.Put());
    EXPECT_EQ(heldView.Get(), static_cast<IAdviseSink*>(view.Get()));

    // As the two Advise calls would have: each sink is listed under the cookie the answer gave.
    auto points = As<IConnectionPointContainer>(control);
    // Each connection's pUnk is released after it is read, as the enumerator hands it over with a
    // reference.
    auto listed = [&](REFIID iid) {
        ComPtr<IConnectionPoint> point;
        EXPECT_EQ(points->FindConnectionPoint(iid, point.Put()), S_OK);
        ComPtr<IEnumConnections> e;
        point->EnumConnections(e.Put());
        std::vector<std::pair<DWORD, IUnknown*>> out;
        CONNECTDATA d{};
        ULONG fetched = 0;
        while (e->Next(1, &d, &fetched) == S_OK) {
            out.emplace_back(d.dwCookie, d.pUnk);
            d.pUnk->Release();
        }
        return out;
    };
    EXPECT_EQ(listed(DIID__QuorvineEvents), (std::vector<std::pair<DWORD, IUnknown*>>{
        {answer.dwEventCookie, static_cast<IDispatch*>(sink.Get())}}));
    EXPECT_EQ(listed(IID_IPropertyNotifySink), (std::vector<std::pair<DWORD, IUnknown*>>{
        {answer.dwPropNotifyCookie, static_cast<IPropertyNotifySink*>(notify.Get())}}));
    // The notify sink connected through the one call is asked and told of the ready-state change.
    EXPECT_EQ(control->put_ReadyState(READYSTATE_COMPLETE), S_OK);
    EXPECT_EQ(notes, (std::vector<std::string>{"notify request -525", "notify changed -525"}));

    SIZEL extent{2500, 1200}, read{};
    // The content extent and the OLE extent are one value.
    EXPECT_EQ(quick->SetContentExtent(&extent), S_OK);
    EXPECT_EQ(quick->GetContentExtent(&read), S_OK);
    EXPECT_EQ(read.cx, 2500);
    EXPECT_EQ(read.cy, 1200);
    As<IOleObject>(control)->GetExtent(DVASPECT_CONTENT, &read);
    EXPECT_EQ(read.cx, 2500);

    // Sizes too small for the fields read or written, and missing structures, are refused untouched.
    QACONTAINER shortContainer = container;
    // Each size ends just before a field the call must read or write, so both calls are refused
    // with E_INVALIDARG and shortAnswer stays zero.
    shortContainer.cbSize = offsetof(QACONTAINER, pUnkEventSink);
    QACONTROL shortAnswer{};
    shortAnswer.cbSize = offsetof(QACONTROL, dwPropNotifyCookie);
    EXPECT_EQ(quick->QuickActivate(&shortContainer, &answer), E_INVALIDARG);
    EXPECT_EQ(quick->QuickActivate(&container, &shortAnswer), E_INVALIDARG);
    EXPECT_EQ(shortAnswer.dwMiscStatus, 0u);
    // A null structure on either side answers E_POINTER.
    EXPECT_EQ(quick->QuickActivate(nullptr, &answer), E_POINTER);
    EXPECT_EQ(quick->QuickActivate(&container, nullptr), E_POINTER);

    // The container's part: end what the one call connected.
    ComPtr<IConnectionPoint> point;
    points->FindConnectionPoint(DIID__QuorvineEvents, point.Put());
    EXPECT_EQ(point->Unadvise(answer.dwEventCookie), S_OK);
    points->FindConnectionPoint(IID_IPropertyNotifySink, point.Put());
    EXPECT_EQ(point->Unadvise(answer.dwPropNotifyCookie), S_OK);
    // Clearing the view advise and the client site ends the rest of what the one call connected.
    As<IViewObjectEx>(control)->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
    As<IOleObject>(control)->SetClientSite(nullptr);
}

TEST_F(ControlTest, ReleasingEverythingLetsTheModuleUnload) {
    auto site = ContainerSite::Create();
    std::vector<EventCall> events;
    std::vector<std::string> notes;
    {
        auto ole = As<IOleObject>(control);
        ole->SetClientSite(site.Get());
        ASSERT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, site->window, &site->position), S_OK);
        ComPtr<EventSink> sink;
        sink.Attach(new EventSink(1, events));
        ComPtr<NotifySink> notify;
        notify.Attach(new NotifySink("n", notes));
        auto container = As<IConnectionPointContainer>(control);
        ComPtr<IConnectionPoint> point;
        DWORD cookie = 0;
        container->FindConnectionPoint(DIID__QuorvineEvents, point.Put());
        point->Advise(sink.Get(), &cookie);
        container->FindConnectionPoint(IID_IPropertyNotifySink, point.Put());
        point->Advise(notify.Get(), &cookie);
        ComPtr<IEnumConnectionPoints> points;
        container->EnumConnectionPoints(points.Put());
        // A save inside the scope, so any stream reference it might keep would also block the
        // unload.
        SaveToStream(control);
        // While connections, a site and interface pointers are held, the module reports it cannot
        // unload.
        EXPECT_EQ(module.canUnloadNow(), S_FALSE);
        ole->SetClientSite(nullptr);  // the container's part: the control keeps no site once told so
    }
    control.Reset();
    // Once the last reference is gone the module can unload, the GDI count is back to where it
    // was, and no child window is left in the container.
    EXPECT_EQ(module.canUnloadNow(), S_OK);
    EXPECT_EQ(GdiObjectCount(), gdiBefore);  // the background brush went with the control
    EXPECT_EQ(ChildWindows(site->window), std::vector<HWND>{});
}

}  // namespace
}  // namespace quorvine::test
