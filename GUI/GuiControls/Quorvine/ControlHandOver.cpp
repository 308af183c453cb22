// A chosen item handed on: its title remembered for the control's ObjectName, its moniker to the update
// target or to a plug-in, the click to the container, the list repainted; and the remembered title found.
#include "CULQ4Quorvine.h"

#include "ListRules.h"
#include "StringUtilities.h"

namespace quorvine {

namespace {

// Attribute ids read from each catalog item. The moniker goes to HandOverMoniker, and the title is
// stored under ObjectName and later matched by FindPreferredItem.
constexpr int32_t MonikerAttribute = 5, TitleAttribute = 9;

// The same key serves the write in ApplySelection and the read in FindPreferredItem, so a stored
// title can be found again.
std::string PreferencesKey() { return AnsiFromU16(JoinKeyPath(PreferencesRoot, u"Preferences")); }

}  // namespace

HRESULT CULQ4Quorvine::ApplySelection() {
    return CatchAtEdge([&]() -> HRESULT {
        if (!catalog_) return E_FAIL;
        int32_t count = 0;
        HRESULT status = RaiseIfFailed(catalog_->GetCount(&count));
        Variant moniker, title;  // out values: handed over empty
        // An empty catalog still hands something over: a null text moniker and an empty title.
        if (count <= 0) {
            moniker = Variant::NullText();
            title = Variant::Text(u"");
        } else {
            ComPtr<IULQCatalogItem> item;
            // currentSelection_ is a list position. indexMap_ turns it into the catalog index used
            // to read the item and to fire the click.
            status = RaiseIfFailed(catalog_->GetItem(indexMap_.CatalogIndexOf(currentSelection_), item.Put()));
            if (!item) return E_FAIL;
            status = RaiseIfFailed(item->GetAttribute(MonikerAttribute, &moniker));
            status = RaiseIfFailed(item->GetAttribute(TitleAttribute, &title));
        }
        // A convenience store never swallows the user's pick: a failed write is logged and the pick goes on.
        HRESULT failure = S_OK;
        // Only selection modes 0 and 3 store the title, and only when an item is chosen and
        // ObjectName is non-empty to key it by.
        if ((selectionMode_ == 0 || selectionMode_ == 3) && currentSelection_ != -1 && objectName_.Length() > 0) {
            // The inner CatchAtEdge keeps a failed preference write from ending the outer call.
            status = CatchAtEdge([&]() -> HRESULT {
                PreferenceHolder preferences;
                preferences.Acquire(objectTable_.Get());
                const std::string name = AnsiFromU16(objectName_.View());
                return preferences->WriteValue(PreferencesKey().c_str(), name.c_str(), title);
            });
            if (Failed(status)) {
                failure = status;
                if (errorLog_) errorLog_->LogError(status, __FILE__, __LINE__);
            }
        }
        // status carries the latest step's result, and the hand-over replaces it whenever an
        // update target exists.
        if (updateTarget_) status = HandOverMoniker(moniker);
        // Only mode 0 fires OnClick. clickRunning_ stops a selection made during a click from
        // firing it again.
        if (selectionMode_ == 0 && !clickRunning_) FireOnClick(indexMap_.CatalogIndexOf(currentSelection_));
        if (listCreated_ && childList_ && IsWindow(childList_->hwnd)) InvalidateRect(childList_->hwnd, nullptr, FALSE);
        // A failed title store takes precedence over status, so it is still reported after the
        // rest of the hand-over has run.
        return Failed(failure) ? failure : status;
    });
}

HRESULT CULQ4Quorvine::HandOverMoniker(const Variant& moniker) {
    if (moniker.vt != VT_BSTR || !moniker.bstrVal) Raise(E_FAIL);  // a value that holds no string
    const std::u16string text(U16View(moniker.bstrVal));
    ULQStringSplitter splitter;
    int parts = 0;
    try {
        // Splits on '@'. A throw or a failed split leaves parts at 0 and keeps the whole text as
        // head.
        if (splitter.split(text.c_str(), u'@')) parts = splitter.count();
    } catch (const MessageFailure&) {
        parts = 0;
    }
    std::u16string head = text, argument;
    // Example: "No Stuffer@abc" gives head "No Stuffer" and argument "abc", and the first plug-in
    // runs with "abc". Three or more parts keep the whole text as head, and that text goes to the
    // update target.
    if (parts == 1 || parts == 2) head = splitter.component(0);
    if (parts == 2) argument = splitter.component(1);
    // These two heads never reach the update target. Without an argument they do nothing and
    // return S_OK.
    if (head == u"No Stuffer") {
        return parts == 2 ? RunPlugIn(CLSID_ZorvexPlugIn, u"ZorvexPlugIn", IID_IULQZorvexPlugIn, argument) : S_OK;
    }
    if (head == u"No Stuffer2") {
        return parts == 2 ? RunPlugIn(CLSID_DralithPlugIn, u"DralithPlugIn", IID_IULQDralithPlugIn, argument) : S_OK;
    }
    // Any other moniker is set whole on the target. The target's data source is then marked dirty
    // with a variant-changed broadcast.
    RaiseIfFailed(updateTarget_->SetValue(0, moniker));
    ComPtr<IULQDataSource> target;
    RaiseIfFailed(updateTarget_->QueryInterface(IID_IULQDataSource, target.PutVoid()));
    if (!target) Raise(E_FAIL);
    _BroadcastPackage changed{};
    changed.bt = BT_VARIANTDIRTY;  // severity SDS_NORMAL
    return RaiseIfFailed(target->SetDirty(0, 0, &changed));
}

HRESULT CULQ4Quorvine::RunPlugIn(const GUID& classId, const char16_t* name, const IID& iid, std::u16string_view argument) {
    if (!objectTable_) Raise(E_FAIL);
    ComPtr<IULQNamedObjectTable> named;
    RaiseIfFailed(objectTable_->QueryInterface(IID_IULQNamedObjectTable, named.PutVoid()));
    if (!named) Raise(E_FAIL);
    GUID plugInClass = classId;
    ComPtr<IUnknown> object;
    HRESULT status = named->GetNamedObject(&plugInClass, name, object.Put());
    // Any answer other than S_OK, including S_FALSE, returns here before the release below.
    if (status != S_OK) return status;
    // Every object the table gave is given back, even an empty answer.
    ComPtr<IUnknown> plugIn;
    // The release below runs whether or not this query succeeds, and the query's status is what
    // gets returned.
    status = object ? object->QueryInterface(iid, plugIn.PutVoid()) : E_NOINTERFACE;
    if (status == S_OK && plugIn) {
        // The plug-in gets an owned copy and may put another text in its place; whichever is there is freed.
        BSTR handed = SysAllocStringLen(argument.data(), UINT(argument.size()));
        // iid picks the cast: any interface other than the first plug-in's is treated as the
        // second's.
        if (iid == IID_IULQZorvexPlugIn) static_cast<IULQZorvexPlugIn*>(plugIn.Get())->HandOver(&handed);
        else static_cast<IULQDralithPlugIn*>(plugIn.Get())->HandOver(&handed);
        SysFreeString(handed);
    }
    named->ReleaseNamedObject(&plugInClass, name);
    return status;
}

// Returns a list position, not a catalog index, because hidden items are skipped in the count.
// Example: items hidden, "A", "B" with "B" stored gives 1. No match, or any failure, gives -1,
// since the CatchAtEdge result is ignored.
int32_t CULQ4Quorvine::FindPreferredItem() {
    int32_t found = -1;
    CatchAtEdge([&]() -> HRESULT {
        if (!objectTable_) return S_OK;
        std::u16string wanted;
        {
            PreferenceHolder preferences;
            preferences.Acquire(objectTable_.Get());
            const std::string name = AnsiFromU16(objectName_.View());
            Variant empty = Variant::Text(u""), value;
            // With no ObjectName, a null value name is passed. An empty text is the default for
            // the read.
            if (Failed(preferences->ReadValue(PreferencesKey().c_str(), objectName_.Get() ? name.c_str() : nullptr, empty,
                                              &value)) ||
                value.vt != VT_BSTR)
                return S_OK;
            wanted.assign(U16View(value.bstrVal));
        }
        // A stored empty title matches nothing, so the search is skipped.
        if (wanted.empty() || !catalog_) return S_OK;
        int32_t count = 0;
        RaiseIfFailed(catalog_->GetCount(&count));
        int32_t position = -1;
        for (int32_t i = 0; i < count; ++i) {
            ComPtr<IULQCatalogItem> item;
            RaiseIfFailed(catalog_->GetItem(i, item.Put()));
            if (!item) return S_OK;
            if (IsItemHidden(item.Get())) continue;
            ++position;
            Variant title;
            if (Failed(item->GetAttribute(TitleAttribute, &title)) || title.vt != VT_BSTR) return S_OK;
            if (U16View(title.bstrVal) == wanted) {
                found = position;
                return S_OK;
            }
        }
        return S_OK;
    });
    return found;
}

}  // namespace quorvine
