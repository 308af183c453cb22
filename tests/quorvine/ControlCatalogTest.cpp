// The catalog in the list: the index map, the rows and the items left out, the attribute dictionary, the
// selection and the click, the script's item fields and the data-source faces.
#include "AttributeDictionary.h"
#include "ControlFixture.h"
#include "ListRules.h"

#include <gtest/gtest.h>

namespace quorvine::test {
namespace {

// IndexMap maps catalog indexes to list positions and back; here index 2 is left out, as a hidden
// item would be.
TEST(IndexMapTest, BothWaysWithAHiddenItem) {
    IndexMap map;
    // On an empty map an unknown index gives -1 and an unknown position gives 0.
    EXPECT_EQ(map.ListPositionOf(3), -1);
    EXPECT_EQ(map.CatalogIndexOf(3), 0);
    map.Clear();
    for (auto [index, position] : {std::pair{0, 0}, {1, 1}, {3, 2}, {4, 3}}) map.Add(index, position);
    // Index 2 was never added, so it has no list position, and the positions after it are one
    // lower than their indexes.
    const int32_t positions[] = {0, 1, -1, 2, 3};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(map.ListPositionOf(i), positions[i]) << i;
    const int32_t indexes[] = {0, 1, 3, 4};
    for (int32_t p = 0; p < 4; ++p) EXPECT_EQ(map.CatalogIndexOf(p), indexes[p]) << p;
    EXPECT_FALSE(map.HasPosition(7));
    // Looking up an unknown position gives 0 and, as the next line shows, adds that position to
    // the reverse map; the forward map stays without 7.
    EXPECT_EQ(map.CatalogIndexOf(7), 0);
    EXPECT_TRUE(map.HasPosition(7)) << "the reverse map holds 7 from then on";
    EXPECT_EQ(map.ListPositionOf(7), -1);
}

TEST(ListRulesTest, RowTextsHiddenItemsAndChangeReactions) {
    // TitleRowText keeps what follows the first "WIA-", or the whole title when there is none:
    // "aWIA-bWIA-c" gives "bWIA-c".
    const std::pair<std::u16string, std::u16string> titles[] = {
        {u"Photo WIA-Beach", u"Beach"}, {u"WIA-", u""}, {u"aWIA-bWIA-c", u"bWIA-c"}, {u"Plain", u"Plain"}, {u"", u""}};
    for (auto& [title, row] : titles) EXPECT_EQ(TitleRowText(title), row) << U16ToUtf8(title);
    // FileRowText keeps the text before the first dot.
    EXPECT_EQ(FileRowText(u"summer.beach.jpg"), u"summer");
    EXPECT_EQ(FileRowText(u"plain"), u"plain");

    using F = EditorFilter;
    struct Case {
        bool flagged;
        int32_t kind;
        int16_t hideProperties;
        std::optional<int32_t> itemType;
        F filter;
        bool hidden;
    };
    // Each case gives the hidden flag, kind, HideProperties, the item's own editor type and the
    // filter in force, then whether the item is hidden.
    const Case cases[] = {
        {false, 0, 0, 5, {F::Wanted, 3}, true},      // EditorType 3, editortype 5
        {false, 0, 0, 3, {F::Wanted, 3}, false},     // editortype 3
        {false, 0, 0, std::nullopt, {F::Wanted, 3}, false},  // no editortype
        {false, 0, 0, -1, {F::Wanted, 3}, false},    // a negative editortype takes no part
        {true, 14, 0, std::nullopt, {}, false},      // kind 14 shown while HideProperties is 0
        {true, 14, 1, std::nullopt, {}, true},
        {true, 7, 0, std::nullopt, {}, true},        // any other kind always hidden
        {false, 0, 0, 0, {F::Wanted, 0}, false},     // current editor type 1 counts as 0
        {false, 0, 0, 1, {F::Wanted, 0}, true},
        {false, 0, 0, 0, {F::NoEditor, 0}, true},    // no editor for the type in force
        {false, 0, 0, std::nullopt, {F::NoEditor, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemHidden(c.flagged, c.kind, c.hideProperties, c.itemType, c.filter), c.hidden)
            << c.flagged << " kind " << c.kind << " hide " << c.hideProperties << " type " << c.itemType.value_or(-99);

    // Builds a catalog-change package carrying reason as its cause.
    auto catalog = [](int32_t reason) {
        _BroadcastPackage p{};
        p.bt = BT_CATALOGDIRTY;
        p.uData.bpCatalogDirty.Reason = tagCatalogDirtyReason(reason);
        return p;
    };
    auto of = [](tagBroadcastType bt) {
        _BroadcastPackage p{};
        p.bt = bt;
        return p;
    };
    using R = DirtyReaction;
    // A name change asks for nothing and every other catalog reason, even an unknown 99, asks for
    // a refresh; a selection change is followed only when the second argument is 4.
    EXPECT_EQ(ReactionTo(catalog(CDR_NAMECHANGE), 0), R::None);
    for (int32_t reason : {int32_t(CDR_ITEMCHANGE), int32_t(CDR_SORT), int32_t(CDR_FILESAVED), int32_t(CDR_SEVERE), 99})
        EXPECT_EQ(ReactionTo(catalog(reason), 0), R::Refresh) << reason;
    EXPECT_EQ(ReactionTo(catalog(CDR_ITEMSELECTIONCHANGE), 4), R::FollowSelection);
    EXPECT_EQ(ReactionTo(catalog(CDR_ITEMSELECTIONCHANGE), 1), R::None);
    EXPECT_EQ(ReactionTo(of(BT_VARIANTDIRTY), 0), R::Refresh);
    // Image, link, ticker and state packages ask for no list work.
    for (auto bt : {BT_IMAGEDIRTY, BT_LINKDIRTY, BT_TICKERDIRTY, BT_STATEDIRTY}) EXPECT_EQ(ReactionTo(of(bt), 0), R::None);
}

class CatalogTest : public ControlFixture {
protected:
    SourceFixture& Catalog() { return *flowSource.Get(); }
    // Loads with the workflow "Flow1", whose step -1 is the catalog, and activates in place.
    HWND LoadAndActivate(int16_t selectionMode = 0) {
        control->put_SelectionMode(selectionMode);
        EXPECT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), S_OK);
        EXPECT_EQ(Activate({0, 0, 200, 100}), S_OK);
        return Control()->ChildWindow();
    }
    // Reads the rows back as ANSI text through the list's own messages; a child whose parent is
    // the site's window is read with the combo-box messages.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        HWND list = Control()->ChildWindow();
        const bool combo = Control()->ChildWindow() && GetParent(list) == site->window;
        const int n = int(SendMessageW(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = {};
            SendMessageA(list, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            rows.emplace_back(text);
        }
        return rows;
    }
    // Five items, "Item0" to "Item4", item 2 flagged hidden and of kind 7.
    void FiveItemsOneHidden() {
        for (const char16_t* title : {u"Zero", u"One", u"Two", u"Three", u"Four"}) Catalog().AddItem(title);
        // The hidden flag with kind 7 hides item 2 whatever HideProperties says, so four rows
        // remain.
        Catalog().items[2]->flags = ULQITEMFLAG_HIDDEN;
        Catalog().items[2]->kind = 7;
    }
    int16_t Count() const {
        // Starts at -1 so that a get_Count that writes nothing shows up.
        int16_t count = -1;
        EXPECT_EQ(control->get_Count(&count), S_OK);
        return count;
    }
    // DISPPARAMS holds its arguments last to first, so args is reversed before the call.
    HRESULT Invoke(DISPID id, std::vector<Variant> args, Variant* result = nullptr) {
        std::reverse(args.begin(), args.end());
        DISPPARAMS params{args.data(), nullptr, UINT(args.size()), 0};
        return control->Invoke(id, GUID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, nullptr);
    }
};

TEST_F(CatalogTest, RowsShowTitlesOrFileNamesAsWindows1252Text) {
    for (const char16_t* title : {u"Photo WIA-Beach", u"WIA-", u"aWIA-bWIA-c", u"Plain", u"Caf\u00E9"}) Catalog().AddItem(title);
    LoadAndActivate();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Beach", "", "bWIA-c", "Plain", "Caf\xE9"}));

    // A moniker without "machine:" fails its row; the rows made before it stay.
    Catalog().items[3]->attributes[5] = Variant::Text(u"noscheme.jpg");
    EXPECT_EQ(Control()->RebuildList(), E_FAIL);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Beach", "", "bWIA-c"}));
    // After the failed rebuild nothing is selected.
    EXPECT_EQ(Control()->CurrentSelection(), -1);
}

TEST_F(CatalogTest, FileMonikerRowsAndTheEmptyTemplateLabel) {
    // The Prepare hook receives the object table and fills string 6016 in its string service
    // before the control loads.
    ToolkitClasses::Prepare() = [](ObjectTableFixture& table) {
        ComPtr<IULQStringTable> strings;
        table.Service(CLSID_ULQStringService)->QueryInterface(IID_IULQStringTable, strings.PutVoid());
        static_cast<StringServiceFixture*>(strings.Get())->strings[6016] = u"Empty ";
    };
    Catalog().AddItem(u"a").attributes[5] = Variant::Text(u"file:/pics/summer.beach.jpg");
    ItemFixture& empty = Catalog().AddItem(u"b");
    // The empty-template row is string 6016 followed by the number in attribute 127005, so "Empty
    // " and -3 give "Empty -3".
    empty.attributes[5] = Variant::Text(U16FromAnsi(EmptyTemplateMoniker));
    empty.attributes[127005] = Variant::I4(-3);
    // ShowFileMoniker makes the row the file name from attribute 5, cut at its first dot.
    control->put_ShowFileMoniker(1);
    LoadAndActivate();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"summer", "Empty -3"}));
    Catalog().AddItem(u"c").attributes[5] = Variant::Text(u"file:/pics/");
    EXPECT_EQ(Control()->RebuildList(), E_FAIL) << "a moniker without a file name fails its row";
    EXPECT_EQ(Rows(), (std::vector<std::string>{"summer", "Empty -3"}));
}

TEST_F(CatalogTest, HiddenItemsLeaveTheListAndTheCount) {
    EXPECT_EQ(Count(), 0) << "before the load";
    FiveItemsOneHidden();
    LoadAndActivate();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Zero", "One", "Three", "Four"}));
    IndexMap& map = Control()->Positions();
    EXPECT_EQ(map.ListPositionOf(2), -1);
    EXPECT_EQ(map.ListPositionOf(3), 2);
    EXPECT_EQ(map.CatalogIndexOf(2), 3);
    // get_Count counts afresh on each call, so the kind and HideProperties changes below show
    // without a rebuild.
    EXPECT_EQ(Count(), 4);
    Catalog().items[2]->kind = 14;
    EXPECT_EQ(Count(), 5) << "kind 14 is shown while HideProperties is 0";
    control->put_HideProperties(1);
    EXPECT_EQ(Count(), 4);
    // A failed GetCount gives a count of 0.
    FixtureLog::FailOnce("FlowSource.GetCount", E_FAIL);
    EXPECT_EQ(Count(), 0);

    // The editor type in force: 1 counts as 0; no editor for it hides every item with a type.
    control->put_HideProperties(0);
    // Attribute 30 is the item's editor type: item 0 has 0 and item 1 has 1.
    Catalog().items[0]->attributes[30] = Variant::I4(0);
    Catalog().items[1]->attributes[30] = Variant::I4(1);
    // Current type 1 counts as 0, so item 1 is hidden and item 2, of kind 14, is shown: 4. With no
    // editor, the typed items 0 and 1 are both hidden: 3.
    ToolkitClasses::Editors().currentType = 1;
    EXPECT_EQ(Count(), 4);
    ToolkitClasses::Editors().noEditor = true;
    EXPECT_EQ(Count(), 3);
    // With EditorType 1, item 0 is hidden instead of item 1, again leaving 4.
    control->put_EditorType(1);
    EXPECT_EQ(Count(), 4) << "a set EditorType asks no editor";

    // Every item hidden: nothing is selected.
    Catalog().items[2]->kind = 7;
    // Items other than 2 keep their default kind, so the flag alone hides them.
    for (auto& item : Catalog().items) item->flags = ULQITEMFLAG_HIDDEN;
    EXPECT_EQ(Control()->RebuildList(), S_OK);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Control()->CurrentSelection(), -1);
}

TEST_F(CatalogTest, AnEmptyCatalogSelectsNothing) {
    HWND list = LoadAndActivate();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Control()->CurrentSelection(), -1);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // DoClick on an empty list returns S_FALSE.
    EXPECT_EQ(control->DoClick(0), S_FALSE);
}

TEST_F(CatalogTest, TheAttributeDictionaryIsFilledOnce) {
    LoadAndActivate();
    // The dictionary holds 312 entries after the first load, and later loads into other controls
    // leave that size unchanged.
    EXPECT_EQ(AttributeDictionarySize(), 312u);
    for (int i = 0; i < 2; ++i) {
        ComPtr<IULQQuorvine> other;
        ASSERT_EQ(CreateQuorvine(IID_IULQQuorvine, other.PutVoid()), S_OK);
        ComPtr<IPersistPropertyBag> persist;
        other.As(persist);
        auto bag = MemoryPropertyBag::Create();
        ASSERT_EQ(persist->Load(bag.Get(), nullptr), S_OK);
    }
    EXPECT_EQ(AttributeDictionarySize(), 312u);
    struct Case {
        const char* key;
        int32_t id;
        VARTYPE vt;
    };
    // Keys are lower case; each gives a field id and the variant type its value is read as.
    const Case cases[] = {{"author", 133000, VT_BSTR},        {"ulqscalex", 126018, VT_R8},
                          {"ulqimagedate", 21, VT_DATE},      {"userfield2", 2147300001, VT_BSTR},
                          {"if_topleft_left", 125000, VT_I4}, {"if_fillbottom_contacty", 125095, VT_I4},
                          {"ulqtexttabs", 126014, VT_R4},     {"pm_newitem", 129103, VT_BOOL}};
    for (const Case& c : cases) {
        const AttributeInfo* info = FindAttribute(c.key);
        ASSERT_NE(info, nullptr) << c.key;
        EXPECT_EQ(info->fieldId, c.id) << c.key;
        EXPECT_EQ(info->vt, c.vt) << c.key;
    }
    // The lookup is case-sensitive, and an empty key finds nothing.
    EXPECT_EQ(FindAttribute("Author"), nullptr);
    EXPECT_EQ(FindAttribute(""), nullptr);
}

TEST_F(CatalogTest, ItemFieldsAndTheModuleName) {
    FiveItemsOneHidden();
    Catalog().items[0]->attributes[18] = Variant::I4(640);
    Catalog().items[0]->attributes[129103] = Variant::Bool(true);
    Catalog().items[0]->attributes[21] = Variant::Date(45000.5);
    Catalog().items[0]->attributes[126018] = Variant::R8(0.125);
    Bstr field(u"ULQTitle");
    BSTR value = nullptr;
    // Before the load there is no catalog, so the answer is S_FALSE and no string.
    EXPECT_EQ(control->GetItemUserField(-1, field.Get(), &value), S_FALSE) << "no catalog";
    EXPECT_EQ(value, nullptr);
    LoadAndActivate();
    EXPECT_EQ(control->GetItemUserField(-1, field.Get(), &value), S_OK);
    EXPECT_EQ(U16View(value), u"Zero");
    SysFreeString(value);
    struct Case {
        int32_t index;
        const char16_t* name;
        HRESULT result;
        const char16_t* text;
    };
    // The item-field query accepts names in any case, unlike FindAttribute: a true bool reads
    // "-1", a double "0.125", a hidden item still reads by catalog index, an absent attribute
    // gives S_OK with empty text, and an unknown name or index 9 gives S_FALSE.
    const Case cases[] = {{0, u"imagewidth", S_OK, u"640"},       {0, u"PM_NewItem", S_OK, u"-1"},
                          {0, u"ulqimagedate", S_OK, u"2023-03-15 12:00:00"}, {0, u"ulqscalex", S_OK, u"0.125"},
                          {2, u"ulqtitle", S_OK, u"Two"},          {1, u"imagewidth", S_OK, u""},
                          {0, u"nosuch", S_FALSE, u""},            {9, u"ulqtitle", S_FALSE, u""}};
    for (const Case& c : cases) {
        Bstr name(c.name);
        value = nullptr;
        EXPECT_EQ(control->GetItemUserField(c.index, name.Get(), &value), c.result) << U16ToUtf8(c.name);
        EXPECT_EQ(U16View(value), c.text) << U16ToUtf8(c.name);
        SysFreeString(value);
    }

    ComPtr<IULQModule> module;
    ASSERT_EQ(control.As(module), S_OK);
    Bstr name;
    EXPECT_EQ(module->GetULQName(name.Put()), S_OK);
    // The module's name is the text "1191" and its type 1.
    EXPECT_EQ(name.View(), u"1191");
    uint32_t type = 0;
    EXPECT_EQ(module->GetULQType(&type), S_OK);
    EXPECT_EQ(type, 1u);
    // Init with no object table fails, and TestMethods is not implemented.
    EXPECT_EQ(module->Init(nullptr), E_FAIL);
    EXPECT_EQ(module->TestMethods(0, 0), E_NOTIMPL);
}

TEST(ModuleName, NeedsTheStringServiceAndItsLookup) {
    ToolkitClasses classes;
    ComPtr<IULQQuorvine> control;
    ASSERT_EQ(CreateQuorvine(IID_IULQQuorvine, control.PutVoid()), S_OK);
    ComPtr<IULQModule> module;
    control.As(module);
    Bstr name;
    // Before a load the control holds no object table, so the name cannot be looked up.
    EXPECT_EQ(module->GetULQName(name.Put()), E_INVALIDARG) << "no object table";
    ComPtr<IPersistPropertyBag> persist;
    control.As(persist);
    auto bag = MemoryPropertyBag::Create();
    // After this load the table is reached through the list of live fixtures.
    ASSERT_EQ(persist->Load(bag.Get(), nullptr), S_OK);
    // A string service object without its interface.
    ObjectTableFixture* table = ObjectTableFixture::Alive().front();
    // The string service slot now holds an object without the string interface, so GetULQName gets
    // E_NOINTERFACE yet still gives the object back.
    table->Insert(CLSID_ULQStringService, static_cast<IULQErrorLog*>(ErrorLogFixture::Create().Get()));
    FixtureLog::Clear();
    EXPECT_EQ(module->GetULQName(name.Put()), E_NOINTERFACE);
    EXPECT_EQ(FixtureLog::Calls(), (std::vector<std::string>{"ObjectTable.GetObject(StringService)",
                                                            "ObjectTable.ReleaseObject(StringService)"}));
}

TEST_F(CatalogTest, ModeOnePicksMarkTheCatalogFireOnClickAndRunTheButton) {
    // The same steps run once for a list box and once for a combo box.
    for (bool combo : {false, true}) {
        SCOPED_TRACE(combo ? "ComboBox" : "ListBox");
        // For the combo pass the control is made anew, given the site and switched to a combo
        // before loading; items and states are emptied so FiveItemsOneHidden starts over.
        if (combo) {
            Release();
            ASSERT_EQ(CreateQuorvine(IID_IULQQuorvine, control.PutVoid()), S_OK);
            ComPtr<IOleObject> ole;
            control.As(ole);
            ole->SetClientSite(site.Get());
            control->put_IsComboBox(1);
            Catalog().items.clear();
            Catalog().states.clear();
        }
        FiveItemsOneHidden();
        Catalog().states[0] = ULQITEM_SELECTED;
        Catalog().items[3]->attributes[200] = Variant::Text(u"CommandDispatcher,Broadcast,33");
        std::vector<EventCall> events;
        ComPtr<EventSink> sink;
        sink.Attach(new EventSink(1, events));
        ComPtr<IConnectionPointContainer> points;
        control.As(points);
        ComPtr<IConnectionPoint> point;
        points->FindConnectionPoint(DIID__QuorvineEvents, point.Put());
        DWORD eventCookie = 0;
        // Advising the sink lets the OnClick events be checked.
        ASSERT_EQ(point->Advise(sink.Get(), &eventCookie), S_OK);
        HWND list = LoadAndActivate(1);
        ASSERT_NE(list, nullptr);
        // Item 0 starts with the selected mark, so it is the selection.
        EXPECT_EQ(Control()->CurrentSelection(), 0);

        FixtureLog::Clear();
        // Row 2 is catalog item 3 because item 2 is hidden; in mode 1 the selected mark (0x1)
        // moves from 0 to 3, and then the item's button from attribute 200 broadcasts 33.
        UserSelectRow(list, 2);
        EXPECT_EQ(Without(FixtureLog::Calls(), {"CommandDispatcher"}),
                  (std::vector<std::string>{"FlowSource.SetItemState(0, 0x1, 0)", "FlowSource.SetItemState(3, 0x1, 1)",
                                            "FlowSource.GetCount()",  // the hand-over's
                                            "CommandDispatcher.BroadcastCommand(33, 0, 0)"}));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, DISPID_OnClick);
        // OnClick carries the catalog index, 3, not the row.
        EXPECT_EQ(events[0].args[0].lVal, 3);
        EXPECT_EQ(Control()->CurrentSelection(), 2);

        // DoClick through dispatch marks the same way and reports no click; ForceSelection does.
        events.clear();
        FixtureLog::Clear();
        // DoClick takes a catalog index as well.
        EXPECT_EQ(Invoke(DISPID_DoClick, {Variant::I4(3)}), S_OK);
        EXPECT_EQ(FixtureLog::Count("FlowSource.SetItemState"), 2);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(Invoke(DISPID_ForceSelection, {Variant::I4(3)}), S_OK);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].args[0].lVal, 3);

        EXPECT_EQ(control->DoClick(4), S_OK);
        // Catalog item 4 sits at list position 3.
        EXPECT_EQ(SendMessageW(list, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0), 3) << "the list position";
        // 5 is past the last item; 2 is hidden; -1 follows a cleared selection.
        EXPECT_EQ(control->DoClick(5), S_FALSE);
        EXPECT_EQ(control->DoClick(2), S_FALSE) << "a hidden item is never chosen";
        control->put_CurrentSelection(-1);
        EXPECT_EQ(control->DoClick(-1), S_FALSE);
        // Unadvising ends the subscription before the next pass makes the control anew.
        point->Unadvise(eventCookie);
    }
}

TEST_F(CatalogTest, ModeTwoMovesTheCurrentMark) {
    FiveItemsOneHidden();
    // Two items carry the current mark, and the first of them, 1, becomes the selection.
    Catalog().states[1] = ULQITEM_CURRENT;
    Catalog().states[4] = ULQITEM_CURRENT;
    Catalog().items[1]->attributes[200] = Variant::Text(u"CommandDispatcher,Broadcast,7");
    HWND list = LoadAndActivate(2);
    EXPECT_EQ(Control()->CurrentSelection(), 1) << "the first item with the current mark";
    FixtureLog::Clear();
    // Picking the row already selected changes no marks but still runs the item's button.
    UserSelectRow(list, 1);
    EXPECT_EQ(FixtureLog::Count("FlowSource.SetItemState"), 0);
    EXPECT_EQ(FixtureLog::Count("CommandDispatcher.BroadcastCommand(7"), 1) << "its button still runs";
    FixtureLog::Clear();
    // Row 2 is item 3: each current mark (0x2) is cleared in index order and then set on 3.
    UserSelectRow(list, 2);
    std::vector<std::string> marks;
    for (const std::string& call : FixtureLog::Calls())
        if (call.rfind("FlowSource.SetItemState", 0) == 0) marks.push_back(call);
    EXPECT_EQ(marks, (std::vector<std::string>{"FlowSource.SetItemState(1, 0x2, 0)", "FlowSource.SetItemState(4, 0x2, 0)",
                                        "FlowSource.SetItemState(3, 0x2, 1)"}));
}

TEST_F(CatalogTest, ChangePackagesRebuildOrNot) {
    FiveItemsOneHidden();
    HWND list = LoadAndActivate();
    ComPtr<IULQDataSource> source;
    ASSERT_EQ(control.As(source), S_OK);
    // Builds a package of type bt with value in the first field of its union.
    auto package = [](tagBroadcastType bt, int32_t value) {
        _BroadcastPackage p{};
        p.bt = bt;
        p.uData.bpStateDirty.State = value;  // the first field of every record
        return p;
    };
    // State 2, given here on argument 5, disables the list window and 3 enables it again.
    _BroadcastPackage state = package(BT_STATEDIRTY, 2);
    EXPECT_EQ(source->SetDirty(5, 0, &state), S_OK);
    EXPECT_FALSE(IsWindowEnabled(list));
    state = package(BT_STATEDIRTY, 3);
    EXPECT_EQ(source->SetDirty(5, 0, &state), S_OK);
    EXPECT_TRUE(IsWindowEnabled(list));

    struct Case {
        _BroadcastPackage package;
        int32_t argIndex;
        bool rebuilds;
    };
    // A rebuild shows as a GetCount call: the item change on argument 1 and the name change cause
    // none, the other catalog reasons and a variant change rebuild, and image, link and ticker
    // packages do not.
    const Case cases[] = {
        {package(BT_CATALOGDIRTY, CDR_ITEMCHANGE), 1, false},  {package(BT_CATALOGDIRTY, CDR_NAMECHANGE), 0, false},
        {package(BT_CATALOGDIRTY, CDR_ITEMCHANGE), 0, true},   {package(BT_CATALOGDIRTY, CDR_SORT), 0, true},
        {package(BT_CATALOGDIRTY, CDR_FILESAVED), 0, true},    {package(BT_CATALOGDIRTY, 99), 0, true},
        {package(BT_VARIANTDIRTY, 0), 0, true},                {package(BT_IMAGEDIRTY, 0), 0, false},
        {package(BT_LINKDIRTY, 0), 0, false},                  {package(BT_TICKERDIRTY, 0), 0, false},
    };
    for (const Case& c : cases) {
        FixtureLog::Clear();
        _BroadcastPackage p = c.package;
        EXPECT_EQ(source->SetDirty(c.argIndex, 0, &p), S_OK);
        EXPECT_EQ(FixtureLog::Count("FlowSource.GetCount") > 0, c.rebuilds) << p.bt << " " << p.uData.bpStateDirty.State;
    }
    // A broadcast of the link manager reaches the linked control the same way.
    FixtureLog::Clear();
    // The link manager fixture's broadcast reaches the linked control, and the sort reason
    // rebuilds the four rows.
    ToolkitClasses::Links().Broadcast(package(BT_CATALOGDIRTY, CDR_SORT));
    EXPECT_GE(FixtureLog::Count("FlowSource.GetCount"), 1);
    EXPECT_EQ(Rows().size(), 4u);

    // Following the catalog's current mark in mode 4.
    control->put_SelectionMode(4);
    _BroadcastPackage follow = package(BT_CATALOGDIRTY, CDR_ITEMSELECTIONCHANGE);
    FixtureLog::Clear();
    EXPECT_EQ(source->SetDirty(0, 0, &follow), S_OK);
    EXPECT_EQ(FixtureLog::Count("FlowSource.GetCount"), 1) << "no mark: the count is read and nothing more";
    Catalog().states[3] = ULQITEM_CURRENT;
    FixtureLog::Clear();
    EXPECT_EQ(source->SetDirty(0, 0, &follow), S_OK);
    // The first follow after the mark moves to 3 rebuilds; the selection is then there, so the
    // next follow does not.
    EXPECT_GT(FixtureLog::Count("FlowSource.GetCount"), 1) << "a mark elsewhere rebuilds";
    FixtureLog::Clear();
    EXPECT_EQ(source->SetDirty(0, 0, &follow), S_OK);
    EXPECT_EQ(FixtureLog::Count("FlowSource.GetCount"), 1) << "the mark at the selection: no rebuild";

    // SetHandle is not taken up, and QueryProducts offers nothing and leaves its slot null.
    EXPECT_EQ(source->SetHandle(9), S_FALSE);
    int32_t room = 0;
    IULQDataSourceArgDesc* descs[1] = {nullptr};
    EXPECT_EQ(source->QueryProducts(&room, descs), S_FALSE);
    EXPECT_EQ(descs[0], nullptr);
    // One requirement descriptor comes back with a reference added for the caller, which the
    // release below gives back.
    EXPECT_EQ(source->QueryRequirements(&room, descs), S_OK);
    EXPECT_EQ(room, 1);
    ASSERT_NE(descs[0], nullptr);
    const ULONG refs = ToolkitClasses::LastArgDesc()->RefCount();
    descs[0]->Release();
    EXPECT_EQ(ToolkitClasses::LastArgDesc()->RefCount(), refs - 1) << "one reference was added";
}

TEST(DataSourceBeforeTheLoad, AnswersUnexpectedWithNothingHeld) {
    // Without a load the control has no catalog and no argument table.
    ToolkitClasses classes;
    ComPtr<IULQDataSource> source;
    ASSERT_EQ(CreateQuorvine(IID_IULQDataSource, source.PutVoid()), S_OK);
    int32_t count = 5;
    IULQDataSourceArgDesc* desc = reinterpret_cast<IULQDataSourceArgDesc*>(uintptr_t(1));
    // Out values are cleared even on E_UNEXPECTED: the count to 0 and the pointer to null.
    EXPECT_EQ(source->QueryRequirements(&count, &desc), E_UNEXPECTED);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(desc, nullptr);
    IULQDataSourceArgTable* table = reinterpret_cast<IULQDataSourceArgTable*>(uintptr_t(1));
    EXPECT_EQ(source->GetArgTable(&table), E_UNEXPECTED);
    EXPECT_EQ(table, nullptr);
    // A null count is refused with E_INVALIDARG.
    EXPECT_EQ(source->QueryRequirements(nullptr, &desc), E_INVALIDARG);
    _BroadcastPackage follow{};
    follow.bt = BT_CATALOGDIRTY;
    follow.uData.bpCatalogDirty.Reason = CDR_ITEMSELECTIONCHANGE;
    ComPtr<IULQQuorvine> control;
    source.As(control);
    control->put_SelectionMode(4);
    EXPECT_EQ(source->SetDirty(0, 0, &follow), E_INVALIDARG) << "no catalog to follow";
}

}  // namespace
}  // namespace quorvine::test
