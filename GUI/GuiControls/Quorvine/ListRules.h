// The list's rules that need no window and no toolkit: a row's text, whether an item is left out, and what
// a change package makes the control do.
#pragma once

#include "Quorvine.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvine {

// The moniker of an empty template, whose row shows a label and the item's number instead of a file name.
inline constexpr const char* EmptyTemplateMoniker = "file:/Resources/CatalogsComponent|Common|_Empty.sct";
inline constexpr int32_t EmptyTemplateLabelString = 6016;

// A title shows what follows its first "WIA-", or all of it.
std::u16string TitleRowText(std::u16string_view title);
// A file name shows what comes before its first ".".
std::u16string FileRowText(std::u16string_view fileName);

// The editor-type filter for items of the catalog: none, a wanted type, or no editor for the type in force.
struct EditorFilter {
    enum Kind { None, Wanted, NoEditor } kind = None;
    int32_t wanted = 0;
};
// itemEditorType: the item's editortype when it read as a number; the filter takes part only for 0 or more.
bool ItemHidden(bool flagged, int32_t kind, int16_t hideProperties, std::optional<int32_t> itemEditorType,
                const EditorFilter& filter);

// The preference store's key: the toolkit's root key, written out with "%APP%" for the settings service.
inline constexpr const char16_t* PreferencesRoot = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\ULQ\\%APP%\\1.0\\Morvel Toolkit";
// a, one backslash, then b; an absent text counts as empty.
std::u16string JoinKeyPath(const char16_t* a, const char16_t* b);

enum class DirtyReaction { None, Refresh, FollowSelection };
// What a change package on the catalog input (argument 0) makes the control do; a state package is handled
// before, for any argument.
DirtyReaction ReactionTo(const _BroadcastPackage& package, int16_t selectionMode);

}  // namespace quorvine
