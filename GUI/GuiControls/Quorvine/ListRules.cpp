/*
 * Implements the list rules as functions of their arguments alone, so each can be checked without
 * a window, a catalog or the toolkit.
 */
#include "ListRules.h"

namespace quorvine {

std::u16string TitleRowText(std::u16string_view title) {
    const size_t marker = title.find(u"WIA-");
    // The text after the marker's four characters: "Scan WIA-Front" shows "Front".
    return std::u16string(marker == std::u16string_view::npos ? title : title.substr(marker + 4));
}

std::u16string FileRowText(std::u16string_view fileName) {
    // Without a dot, find gives npos and substr keeps the whole name; "a.b.c" shows "a".
    return std::u16string(fileName.substr(0, fileName.find(u'.')));
}

bool ItemHidden(bool flagged, int32_t kind, int16_t hideProperties, std::optional<int32_t> itemEditorType,
                const EditorFilter& filter) {
    // An item with a type of 0 or more is hidden by a NoEditor filter whatever its type, and by a
    // Wanted filter unless the types match.
    if (itemEditorType && *itemEditorType >= 0) {
        if (filter.kind == EditorFilter::NoEditor) return true;
        if (filter.kind == EditorFilter::Wanted && *itemEditorType != filter.wanted) return true;
    }
    // Kind 14 escapes the item's own flag only while HideProperties is 0. An unflagged item is
    // never hidden by this test.
    const bool exempt = kind == 14 && hideProperties == 0;
    return flagged && !exempt;
}

std::u16string JoinKeyPath(const char16_t* a, const char16_t* b) {
    std::u16string path(a ? a : u"");
    path += u'\\';
    path += b ? b : u"";
    return path;
}

DirtyReaction ReactionTo(const _BroadcastPackage& package, int16_t selectionMode) {
    switch (package.bt) {
    case BT_CATALOGDIRTY:
        switch (package.uData.bpCatalogDirty.Reason) {
        case CDR_NAMECHANGE:
            return DirtyReaction::None;
        case CDR_ITEMSELECTIONCHANGE:
            return selectionMode == 4 ? DirtyReaction::FollowSelection : DirtyReaction::None;
        // Every other reason, severe changes and compound-action bounds included, rebuilds the
        // list.
        default:
            return DirtyReaction::Refresh;
        }
    case BT_VARIANTDIRTY:
        return DirtyReaction::Refresh;
    default:
        return DirtyReaction::None;
    }
}

}  // namespace quorvine
