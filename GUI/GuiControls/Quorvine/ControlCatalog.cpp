// The catalog in the list: the rebuild with its rows, hidden items and button helpers, the selection and
// the click, the script's item fields, and the toolkit's module and data-source faces.
#include "CULQ4Quorvine.h"

#include "AttributeDictionary.h"
#include "FontDescription.h"
#include "ListRules.h"
#include "RegistryAwareMonikerSplitter.h"

#include <optional>

namespace quorvine {

namespace {

// Attribute ids passed to GetAttribute; ModuleNameString is instead the toolkit string id that
// GetULQName loads.
constexpr int32_t MonikerAttribute = 5, TitleAttribute = 9, EditorTypeAttribute = 30, DriverIdAttribute = 200,
                  TemplateNumberAttribute = 127005, ModuleNameString = 1191;
// State bits read and written through GetItemState and SetItemState: selection mode 1 works with
// SelectedMark, while modes 2 and 4 follow CurrentMark.
constexpr uint32_t SelectedMark = ULQITEM_SELECTED, CurrentMark = ULQITEM_CURRENT;

// The read's own code when it is not S_OK (text untouched); E_FAIL for a value that is not text.
HRESULT ReadItemText(IULQCatalogItem* item, int32_t attribute, std::u16string& text) {
    Variant value;
    HRESULT hr = item->GetAttribute(attribute, &value);
    if (hr != S_OK) return hr;
    if (value.vt != VT_BSTR) return E_FAIL;
    text.assign(U16View(value.bstrVal));
    return S_OK;
}

HRESULT ReadItemNumber(IULQCatalogItem* item, int32_t attribute, int32_t& number) {
    Variant value;
    HRESULT hr = item->GetAttribute(attribute, &value);
    if (hr != S_OK) return hr;
    // Both integer tags are read through lVal. Any other type, an empty value included, gives
    // E_FAIL and leaves number unchanged.
    if (value.vt != VT_I4 && value.vt != VT_INT) return E_FAIL;
    number = value.lVal;
    return S_OK;
}

// A text attribute a row needs: a failing read fails the row with its code, a value that is not text with
// E_FAIL; another success leaves the item without it.
std::optional<std::u16string> RowAttribute(IULQCatalogItem* item, int32_t attribute) {
    Variant value;
    // RaiseIfFailed throws on failure and passes success codes through, so S_FALSE reaches the
    // check below and gives nullopt rather than throwing.
    HRESULT hr = RaiseIfFailed(item->GetAttribute(attribute, &value));
    if (hr != S_OK) return std::nullopt;
    if (value.vt != VT_BSTR) Raise(E_FAIL);
    return std::u16string(U16View(value.bstrVal));
}

bool Splits(const std::u16string& moniker) {
    // The splitter rejects a moniker either by returning false or by throwing MessageFailure; both
    // count as not splitting.
    try {
        ULQRegistryAwareMonikerSplitter splitter;
        return splitter.split(moniker.c_str(), true);
    } catch (const MessageFailure&) {
        return false;
    }
}

_BroadcastPackage ItemChanged(int32_t catalogIndex) {
    // A catalog-dirty notice for a single changed item; a moved-before id of -1 means nothing
    // moved. CarrySelection sends one for the old item and one for the new.
    _BroadcastPackage package{};
    package.bt = BT_CATALOGDIRTY;
    package.uData.bpCatalogDirty.Reason = CDR_ITEMCHANGE;
    package.uData.bpCatalogDirty.nItemId = catalogIndex;
    package.uData.bpCatalogDirty.nMovedBeforeItemId = -1;
    return package;
}

std::string LowerAscii(std::string text) {
    // Only A to Z are lowered and every other byte stays as it is, so "UserName" becomes
    // "username".
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

}  // namespace

LRESULT CULQ4Quorvine::SendToList(UINT comboMessage, UINT listMessage, WPARAM wParam, LPARAM lParam, bool narrow) {
    // Without a list window every send returns 0, so a read such as the current selection also
    // sees 0.
    if (!HasListWindow()) return 0;
    // isComboBox_ picks the combo-box or list-box form of each message. narrow sends the ANSI
    // variant, which AddItemRow needs for its byte strings.
    const UINT msg = isComboBox_ ? comboMessage : listMessage;
    return narrow ? SendMessageA(childList_->hwnd, msg, wParam, lParam) : SendMessageW(childList_->hwnd, msg, wParam, lParam);
}

ButtonHelper* CULQ4Quorvine::HelperAt(int32_t position) const {
    // Rows with no driver id leave null slots, and a position of -1 or past the end gives null, so
    // every caller tests the result.
    if (position < 0 || size_t(position) >= buttonHelpers_.size()) return nullptr;
    return buttonHelpers_[size_t(position)].get();
}

void CULQ4Quorvine::DiscardButtonHelpers() {
    buttonHelpers_.clear();
    hasButtonHelpers_ = false;
}

HRESULT CULQ4Quorvine::RebuildList() {
    // A rebuild started while one is running returns S_OK at once. The guard clears the flag on
    // every exit, including the early returns and thrown failures.
    if (rebuildRunning_) return S_OK;
    rebuildRunning_ = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{rebuildRunning_};
    // A missing catalog is an error, but a missing object table is not: the list is then left
    // exactly as it was.
    if (!catalog_) return E_INVALIDARG;
    if (!objectTable_) return S_OK;
    return CatchAtEdge([&]() -> HRESULT {
        // The selection is forgotten before the list empties, so SelectAfterRebuild starts from -1
        // unless mode 1 finds a selected item.
        currentSelection_ = -1;
        SendToList(CB_RESETCONTENT, LB_RESETCONTENT, 0, 0);
        ComPtr<IULQCatalog> catalog = catalog_;  // the catalog stays while its rows are made
        int32_t count = 0;
        // last ends up as the code of the final GetItem, or of GetCount for an empty catalog, and
        // may be a success other than S_OK.
        HRESULT last = RaiseIfFailed(catalog->GetCount(&count));
        DiscardButtonHelpers();
        // indexMap_ pairs catalog indexes with list positions for shown items only. With items 0,
        // 1 and 2 where item 1 is hidden, it holds 0 at position 0 and 2 at position 1.
        indexMap_.Clear();
        int32_t rows = 0;
        for (int32_t i = 0; i < count; ++i) {
            ComPtr<IULQCatalogItem> item;
            last = RaiseIfFailed(catalog->GetItem(i, item.Put()));
            if (!item) Raise(E_FAIL);
            if (IsItemHidden(item.Get())) continue;
            const int32_t position = rows++;
            indexMap_.Add(i, position);
            // Each shown item must add exactly one row, even an empty one, or list positions drift
            // away from indexMap_. A row that raises aborts the whole rebuild through CatchAtEdge.
            AddItemRow(item.Get());
            if (selectionMode_ == 1) {
                uint32_t state = 0;
                // In mode 1, the last shown item the catalog marks as selected wins.
                if (Succeeded(catalog->GetItemState(i, &state)) && (state & SelectedMark)) currentSelection_ = position;
            }
            std::u16string driver;
            // A readable driver id gives the row a button helper stored at the row's list
            // position. The vector grows only as far as needed, leaving null slots for earlier
            // rows that have no helper.
            if (ReadItemText(item.Get(), DriverIdAttribute, driver) == S_OK) {
                auto helper = std::make_unique<ButtonHelper>();
                helper->Init(objectTable_.Get());
                Bstr handler(driver);
                helper->ParseButtonHandler(handler.Get(), 0, 0, 0, nullptr, nullptr);
                if (buttonHelpers_.size() <= size_t(position)) buttonHelpers_.resize(size_t(position) + 1);
                buttonHelpers_[size_t(position)] = std::move(helper);
                hasButtonHelpers_ = true;
            }
        }
        if (!hasButtonHelpers_) buttonHelpers_.clear();
        // A catalog with nothing shown selects nothing, as an empty one does.
        SelectAfterRebuild(rows > 0 ? count : 0);
        return last;
    });
}

void CULQ4Quorvine::AddItemRow(IULQCatalogItem* item) {
    if (!item) Raise(E_INVALIDARG);
    // A moniker that is present but rejected by the splitter fails the row, whichever text the row
    // would show.
    if (auto moniker = RowAttribute(item, MonikerAttribute); moniker && !Splits(*moniker)) Raise(E_FAIL);
    const std::optional<std::u16string> title = RowAttribute(item, TitleAttribute);
    std::u16string text;
    if (showFileMoniker_) {
        std::u16string moniker;
        // A moniker that cannot be read counts as empty, which produces no text and so fails the
        // row below.
        if (Failed(ReadItemText(item, MonikerAttribute, moniker))) moniker.clear();
        // The empty-template moniker shows the toolkit label followed by the item's template
        // number, so number 3 appends "3". A number that cannot be read appends "0".
        if (moniker == U16FromAnsi(EmptyTemplateMoniker)) {
            StringServiceHolder strings;
            strings.Acquire(objectTable_.Get());
            Bstr label;
            if (Failed(LoadToolkitString(strings.Get(), EmptyTemplateLabelString, label))) Raise(E_FAIL);
            int32_t number = 0;
            if (ReadItemNumber(item, TemplateNumberAttribute, number) != S_OK) number = 0;
            text = std::u16string(label.View()) + U16FromInt(number);
        } else if (!moniker.empty()) {
            std::u16string fileName = moniker;
            try {
                ULQRegistryAwareMonikerSplitter splitter;
                // A moniker that splits shows its file name composed with backslashes; otherwise
                // the moniker is shown as it stands.
                if (splitter.split(moniker.c_str(), true))
                    fileName = splitter.Compose(ULQMonikerSplitter::FileName | ULQMonikerSplitter::Backslashes);
            } catch (const MessageFailure&) {
                // a moniker the splitter rejects shows as it stands
            }
            text = FileRowText(fileName);
        }
        // In moniker mode an empty result fails the row. In title mode a missing title still adds
        // an empty row.
        if (text.empty()) Raise(E_FAIL);
    } else if (title) {
        text = TitleRowText(*title);
    }
    // bytes must live until the narrow add-string send returns, which it does before this method
    // ends.
    const std::string bytes = AnsiFromU16(text);
    SendToList(CB_ADDSTRING, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(bytes.c_str()), true);
}

bool CULQ4Quorvine::IsItemHidden(IULQCatalogItem* item) {
    // A failed read of flags or kind counts as 0. The editor type counts only when it reads with
    // S_OK.
    uint32_t flags = 0;
    int32_t kind = 0;
    if (Failed(item->GetFlags(&flags))) flags = 0;
    if (Failed(item->GetKind(&kind))) kind = 0;
    std::optional<int32_t> itemType;
    int32_t type = 0;
    if (ReadItemNumber(item, EditorTypeAttribute, type) == S_OK) itemType = type;
    EditorFilter filter;
    // The editor filter applies only to items with a non-negative type. An explicit EditorType
    // wins; otherwise the current editor taken from the object table decides.
    if (itemType && *itemType >= 0) {
        if (editorType_ != -1) {
            filter = {EditorFilter::Wanted, editorType_};
        } else if (objectTable_) {
            CurrentEditorHolder current;
            current.Acquire(objectTable_.Get());
            ComPtr<IUnknown> editorObject;
            int32_t currentType = 0;
            // Only the current editor's type is kept, and its object is let go at once. A failure
            // here throws out of the rebuild or count that called this method.
            RaiseIfFailed(current->GetCurrentEditor(editorObject.Put(), &currentType));
            editorObject.Reset();
            EditorModuleHolder editors;
            editors.Acquire(objectTable_.Get());
            ComPtr<IUnknown> editor;
            RaiseIfFailed(editors->FindEditor(editor.Put(), currentType));
            // With no editor for that type the filter is NoEditor; a current type of 1 is filtered
            // as type 0.
            if (!editor) filter = {EditorFilter::NoEditor, 0};
            else filter = {EditorFilter::Wanted, currentType == 1 ? 0 : currentType};
        }
    }
    // With no object table and an EditorType of -1, the filter stays default-constructed.
    return ItemHidden((flags & ULQITEMFLAG_HIDDEN) != 0, kind, hideProperties_, itemType, filter);
}

void CULQ4Quorvine::SelectAfterRebuild(int32_t count) {
    // RebuildList passes either the catalog count or 0, and only whether the value is below 1
    // matters here.
    if (count < 1) {
        currentSelection_ = -1;
        return;
    }
    switch (selectionMode_) {
    // Mode 0 takes the preferred item, or the first row if there is none.
    case 0:
        if (currentSelection_ == -1) currentSelection_ = FindPreferredItem();
        if (currentSelection_ == -1) currentSelection_ = 0;
        break;
    // Mode 1 keeps the selected item found during the rebuild, or else takes the first row.
    case 1:
        if (currentSelection_ == -1) currentSelection_ = 0;
        break;
    // Modes 2 and 4 follow the first catalog item marked current. A hidden one has no list
    // position, so the selection stays -1, as it also does after a failed state read.
    case 2:
    case 4: {
        currentSelection_ = -1;
        int32_t n = 0;
        if (catalog_ && Succeeded(catalog_->GetCount(&n))) {
            for (int32_t i = 0; i < n; ++i) {
                uint32_t state = 0;
                if (Failed(catalog_->GetItemState(i, &state))) break;
                if (state & CurrentMark) {
                    currentSelection_ = indexMap_.ListPositionOf(i);
                    break;
                }
            }
        }
        break;
    }
    // Mode 3 takes the preferred item or nothing. Unknown modes keep the -1 set by the rebuild.
    case 3:
        if (currentSelection_ == -1) currentSelection_ = FindPreferredItem();
        break;
    default:
        break;
    }
    // Sending -1 clears the list's selection, so the list always matches currentSelection_.
    SendToList(CB_SETCURSEL, LB_SETCURSEL, WPARAM(intptr_t(currentSelection_)), 0);
    // The selected row's helper runs only when the list is live, while ApplySelection runs for any
    // selection.
    if (hasButtonHelpers_ && currentSelection_ != -1 && IsListLive())
        if (ButtonHelper* helper = HelperAt(currentSelection_)) helper->Execute(-1, -1, false);
    if (currentSelection_ != -1) ApplySelection();
}

HRESULT CULQ4Quorvine::CarrySelection(int32_t old, int32_t i) {
    switch (selectionMode_) {
    // old is a list position and i a catalog index. The old item's SelectedMark is cleared only if
    // it is set, and the new item's is set only if it is missing.
    case 1: {
        if (!catalog_) return E_INVALIDARG;
        HRESULT r = S_OK;
        uint32_t state = 0;
        if (old != -1) {
            const int32_t oldIndex = indexMap_.CatalogIndexOf(old);
            if (Failed(r = catalog_->GetItemState(oldIndex, &state))) return r;
            if ((state & SelectedMark) && Failed(r = catalog_->SetItemState(oldIndex, SelectedMark, 0))) return r;
        }
        if (Failed(r = catalog_->GetItemState(i, &state))) return r;
        if (!(state & SelectedMark)) r = catalog_->SetItemState(i, SelectedMark, 1);
        return r;
    }
    // Mode 2 keeps at most one current item. Nothing changes if i already has the mark; otherwise
    // every other marked item is cleared before i is marked, and items whose state cannot be read
    // are skipped.
    case 2: {
        if (!catalog_) return E_INVALIDARG;
        uint32_t state = 0;
        HRESULT r = catalog_->GetItemState(i, &state);
        if (Failed(r) || (state & CurrentMark)) return r;
        int32_t n = 0;
        if (Failed(r = catalog_->GetCount(&n))) return r;
        for (int32_t j = 0; j < n; ++j) {
            uint32_t other = 0;
            if (Failed(catalog_->GetItemState(j, &other)) || !(other & CurrentMark)) continue;
            if (Failed(r = catalog_->SetItemState(j, CurrentMark, 0))) return r;
        }
        return catalog_->SetItemState(i, CurrentMark, 1);
    }
    // Mode 4 opens the chosen item's editable object in the editor, then tells the catalog that
    // the old item (or -1) and the new one changed.
    case 4:
        return CatchAtEdge([&]() -> HRESULT {
            if (!catalog_) return E_INVALIDARG;
            ComPtr<IULQCatalogItem> item;
            RaiseIfFailed(catalog_->GetItem(i, item.Put()));
            if (!item) return E_FAIL;
            EditorModuleHolder editors;
            editors.Acquire(objectTable_.Get());
            ComPtr<IUnknown> editable;
            RaiseIfFailed(item->GetEditableObject(editable.Put()));
            RaiseIfFailed(editors->OpenInEditor(editable.Get(), 0, 1, 1));
            _BroadcastPackage previous = ItemChanged(old == -1 ? -1 : indexMap_.CatalogIndexOf(old));
            RaiseIfFailed(catalog_->Notify(&previous));
            _BroadcastPackage chosen = ItemChanged(i);
            return catalog_->Notify(&chosen);
        });
    default:
        return S_OK;
    }
}

void CULQ4Quorvine::OnSelectionChange(WORD code, LPARAM lParam) {
    // Only change code 1, the selection-change notification of both list and combo box, is
    // handled, and only once catalog input is loaded.
    if (!inputLoaded_ || code != 1) return;
    const int32_t old = currentSelection_;
    int32_t i = 0;
    if (HasListWindow()) {
        // With a window, the list's own selection decides. Without one, lParam carries the catalog
        // index, and an item with no list position is ignored.
        currentSelection_ = int32_t(SendToList(CB_GETCURSEL, LB_GETCURSEL, 0, 0));
        if (isComboBox_) SendMessageW(childList_->hwnd, CB_SHOWDROPDOWN, FALSE, 0);
        if (currentSelection_ < 0) {  // nothing chosen: nothing to carry, report or run
            currentSelection_ = -1;
            return;
        }
        i = indexMap_.CatalogIndexOf(currentSelection_);
    } else {
        i = int32_t(lParam);
        currentSelection_ = indexMap_.ListPositionOf(i);
        if (currentSelection_ == -1) return;
    }
    // In mode 1 the OnClick event fires whatever the carry returned, but not while Click runs as a
    // click.
    const HRESULT r = CarrySelection(old, i);
    if (selectionMode_ == 1 && !clickRunning_ && catalog_) FireOnClick(i);
    if (Succeeded(r)) {
        ApplySelection();
    } else {
        // A failed carry restores the old position in both the field and the list.
        currentSelection_ = old;
        SendToList(CB_SETCURSEL, LB_SETCURSEL, WPARAM(intptr_t(old)), 0);
    }
    // The helper for the row now selected runs; after a failure that is the restored row, and with
    // no selection no helper is found.
    if (hasButtonHelpers_)
        if (ButtonHelper* helper = HelperAt(currentSelection_)) helper->Execute(-1, -1, false);
}

HRESULT CULQ4Quorvine::Click(int32_t index, bool asClick) {
    // -1 means the current selection, turned into its catalog index. With nothing selected the
    // call returns S_FALSE and does nothing.
    if (index == -1) {
        if (currentSelection_ == -1) return S_FALSE;
        index = indexMap_.CatalogIndexOf(currentSelection_);
    }
    int32_t count = 0;
    if (!catalog_ || Failed(catalog_->GetCount(&count)) || index < 0 || index >= count) return S_FALSE;
    const int32_t position = indexMap_.ListPositionOf(index);
    if (position == -1) return S_FALSE;  // a hidden item is never chosen
    // clickRunning_ keeps OnSelectionChange from firing OnClick for DoClick. ForceSelection passes
    // false, so in mode 1 it does fire the event.
    if (asClick) clickRunning_ = 1;
    if (IsListLive()) SendToList(CB_SETCURSEL, LB_SETCURSEL, WPARAM(intptr_t(position)), 0);
    // The list selection is set first so that, when a window exists, OnSelectionChange reads the
    // new row; the index in lParam is used only when there is no window.
    OnSelectionChange(1, index);
    if (asClick) clickRunning_ = 0;
    return S_OK;
}

HRESULT CULQ4Quorvine::DoClick(int32_t Index) { return Click(Index, true); }
HRESULT CULQ4Quorvine::ForceSelection(int32_t Index) { return Click(Index, false); }

HRESULT CULQ4Quorvine::GetItemUserField(int32_t Index, BSTR UserField, BSTR* pValue) {
    if (!pValue) return E_POINTER;
    *pValue = nullptr;
    if (!catalog_) return S_FALSE;
    *pValue = SysAllocString(u"");
    if (Index == -1) {
        if (currentSelection_ == -1) return S_FALSE;
        Index = indexMap_.CatalogIndexOf(currentSelection_);
    }
    ComPtr<IULQCatalogItem> item;
    if (Failed(catalog_->GetItem(Index, item.Put())) || !item) return S_FALSE;
    if (!UserField) return S_FALSE;
    // Field names match regardless of ASCII case, so "Title" and "TITLE" find the same entry. A
    // field id of 0 counts as no field.
    const std::string key = LowerAscii(AnsiFromU16(U16View(UserField)));
    const AttributeInfo* info = FindAttribute(key.c_str());
    if (!info || info->fieldId == 0) return S_FALSE;
    Variant value;
    HRESULT hr = item->GetAttribute(info->fieldId, &value);
    if (Failed(hr)) return S_FALSE;
    if (hr != S_OK || value.vt == VT_EMPTY) return S_OK;  // no value: the empty text
    Variant text;
    // Any value that converts to text is returned. The empty placeholder is freed just before the
    // copy replaces it.
    if (Failed(VariantChangeType(&text, &value, 0, VT_BSTR)) || text.vt != VT_BSTR) return S_FALSE;
    SysFreeString(*pValue);
    *pValue = text.bstrVal ? SysAllocStringLen(text.bstrVal, SysStringLen(text.bstrVal)) : SysAllocString(u"");
    return S_OK;
}

int16_t CULQ4Quorvine::CountShownItems() {
    // The same hiding rules as the rebuild decide what is counted, but the rows and indexMap_ are
    // not touched. Any failure makes the count 0.
    if (!catalog_) return 0;
    int16_t shown = 0;
    HRESULT hr = CatchAtEdge([&]() -> HRESULT {
        int32_t count = 0;
        RaiseIfFailed(catalog_->GetCount(&count));
        for (int32_t i = 0; i < count; ++i) {
            ComPtr<IULQCatalogItem> item;
            RaiseIfFailed(catalog_->GetItem(i, item.Put()));
            if (!item) Raise(E_FAIL);
            if (!IsItemHidden(item.Get())) ++shown;
        }
        return S_OK;
    });
    return Failed(hr) ? 0 : shown;
}

// IULQModule: the display name is the toolkit's string 1191.
HRESULT CULQ4Quorvine::GetULQName(BSTR* bstrName) {
    if (!bstrName) return E_POINTER;
    *bstrName = nullptr;
    return CatchAtEdge([&]() -> HRESULT {
        StringServiceHolder strings;
        strings.Acquire(objectTable_.Get());
        if (!strings) return E_INVALIDARG;
        Bstr name;
        RaiseIfFailed(LoadToolkitString(strings.Get(), ModuleNameString, name));
        *bstrName = name.Detach();
        return S_OK;
    });
}

// IULQDataSource. The count is 1 whatever room the caller announces: its array holds at least one entry.
HRESULT CULQ4Quorvine::QueryRequirements(int32_t* argCount, IULQDataSourceArgDesc** argDescVect) {
    if (!argCount) return E_INVALIDARG;
    if (!argDescVect) return E_POINTER;
    // Without an argument description the count is 0, the first entry is null, and the call fails.
    if (!argDesc_) {
        *argCount = 0;
        argDescVect[0] = nullptr;
        return E_UNEXPECTED;
    }
    argDesc_.CopyTo(&argDescVect[0]);
    *argCount = 1;
    return S_OK;
}

HRESULT CULQ4Quorvine::GetArgTable(IULQDataSourceArgTable** ifc) {
    if (!ifc) return E_INVALIDARG;
    *ifc = nullptr;
    if (!argTable_) return E_UNEXPECTED;
    return argTable_.CopyTo(ifc);
}

HRESULT CULQ4Quorvine::SetDirty(int32_t argIndex, int32_t, _BroadcastPackage* pBPPackage) {
    if (!pBPPackage) return E_POINTER;
    // A state notice sets the enabled state and refreshes whatever argIndex is, so it may refresh
    // a second time below.
    if (pBPPackage->bt == BT_STATEDIRTY) {
        SetEnabled(pBPPackage->uData.bpStateDirty.State);
        static_cast<ICatalogClient*>(this)->RefreshList();
    }
    // Only argument 0 goes on to the reaction, which also depends on selectionMode_.
    if (argIndex != 0) return S_OK;
    switch (ReactionTo(*pBPPackage, selectionMode_)) {
    case DirtyReaction::Refresh:
        static_cast<ICatalogClient*>(this)->RefreshList();
        return S_OK;
    case DirtyReaction::FollowSelection:
        return FollowCatalogSelection();
    default:
        return S_OK;
    }
}

HRESULT CULQ4Quorvine::FollowCatalogSelection() {
    return CatchAtEdge([&]() -> HRESULT {
        if (!catalog_) return E_INVALIDARG;
        int32_t count = 0;
        RaiseIfFailed(catalog_->GetCount(&count));
        for (int32_t i = 0; i < count; ++i) {
            uint32_t state = 0;
            RaiseIfFailed(catalog_->GetItemState(i, &state));
            // Only the first item marked current counts. A refresh follows when its list position
            // differs from the selection, including when the item is hidden and has no position.
            if (!(state & CurrentMark)) continue;
            if (indexMap_.ListPositionOf(i) != currentSelection_) static_cast<ICatalogClient*>(this)->RefreshList();
            return S_OK;
        }
        return S_OK;
    });
}

}  // namespace quorvine
