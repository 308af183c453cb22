// The type library the module carries: its types in order and the script interface's members.
#include "TypeLibrary.h"

#include "QuorvineIds.h"
#include "Version.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace quorvine {
namespace {

// Checks the header fields, then each type name by position, so adding, dropping or reordering a
// type fails here; later checks rely on that order, reading index 1 as the coclass and indices 8
// and 10 as _BroadcastPackage and _BroadcastPackage_uData.
TEST(TypeLibraryTest, HoldsTheTwentyOneTypesInOrder) {
    const TypeLibDescription& lib = QuorvineTypeLibrary();
    EXPECT_EQ(lib.libid, LIBID_QUORVINELib);
    EXPECT_EQ(lib.major, 1);
    EXPECT_EQ(lib.minor, 0);
    EXPECT_EQ(lib.lcid, 0x409u);
    EXPECT_EQ(lib.syskind, SYS_WIN32);
    EXPECT_EQ(lib.helpString, u"Quorvine 1.0 Type Library");
    const std::vector<std::u16string> names = {
        u"_QuorvineEvents", u"CULQ4Quorvine", u"IULQQuorvine", u"IULQDataSource", u"IULQDataSourceArgDesc",
        u"IULQDataSourceArgTable", u"IULQSmartArgGenerator", u"IULQVariantSource", u"_BroadcastPackage",
        u"tagBroadcastType", u"_BroadcastPackage_uData", u"tagBPImageDirty", u"tagSetDirtySeverity",
        u"tagBPCatalogDirty", u"tagCatalogDirtyReason", u"tagBPLinkDirty", u"tagBPVariantDirty", u"tagBPTickerDirty",
        u"tagBPStateDirty", u"IULQModule", u"IULQObjectTable"};
    // ASSERT stops the test on a count mismatch, so the indexed loop and the fixed indices below
    // never read past the end of lib.types.
    ASSERT_EQ(lib.types.size(), names.size());
    // The streamed index reports which position differs.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(lib.types[i].name, names[i]) << i;

    const TypeDescription& coclass = lib.types[1];
    EXPECT_EQ(coclass.kind, TKIND_COCLASS);
    EXPECT_TRUE(coclass.flags & TYPEFLAG_FCANCREATE);
    // Asserting exactly four entries first keeps implemented[1] in range; that entry must carry
    // both the default and the source flag.
    ASSERT_EQ(coclass.implemented.size(), 4u);
    EXPECT_EQ(coclass.implemented[1].name, u"_QuorvineEvents");
    EXPECT_EQ(coclass.implemented[1].flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    // The sizes expected are 28 for _BroadcastPackage and 24 for _BroadcastPackage_uData.
    EXPECT_EQ(lib.types[8].size, 28u);
    EXPECT_EQ(lib.types[10].size, 24u);

    EXPECT_EQ(version::FileVersion[3], 909u);
    EXPECT_EQ(std::u16string(version::OriginalFilename), u"QP7Quorvine.dll");
}

TEST(TypeLibraryTest, ScriptInterfaceMembersCarryTheirIdsAndHelpStrings) {
    // Index 2 is IULQQuorvine, by the order the first test checks.
    const TypeDescription& script = QuorvineTypeLibrary().types[2];
    EXPECT_TRUE(script.flags & TYPEFLAG_FDUAL);
    // Linear search by name that answers nullptr when the member is absent.
    auto find = [&](std::u16string_view name) -> const MemberDescription* {
        for (const auto& m : script.members)
            if (m.name == name) return &m;
        return nullptr;
    };
    ASSERT_EQ(script.members.size(), 19u);  // 15 map entries, ReadyState and the three methods
    struct Case {
        const char16_t* name;
        DISPID id;
        const char16_t* help;
    };
    const Case cases[] = {
        {u"WorkflowID", 1, u"property WorkflowID"},
        {u"EditBackgroundDisplayIndex", 10, u"property EditBackgroundDisplayIndex"},
        {u"Count", 14, u"property Number of items in the Listbox"},
        {u"EditorType", 24, u"property EditorType"},
        {u"ReadyState", -525, u""},
        {u"ForceSelection", 0x6002001F,
         u"This method forces a selection change. This can be called from objects not viewing the listbox."},
    };
    for (const auto& c : cases) {
        const MemberDescription* m = find(c.name);
        // Stops the case before m is dereferenced; the name is converted to UTF-8 so the failure
        // message can print it.
        ASSERT_NE(m, nullptr) << U16ToUtf8(c.name);
        EXPECT_EQ(m->id, c.id);
        // ReadyState's case expects an empty help string, so a missing help text passes only
        // there.
        EXPECT_EQ(m->helpString, c.help);
    }
}

}  // namespace
}  // namespace quorvine
