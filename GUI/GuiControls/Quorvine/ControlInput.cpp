// Joining the toolkit: the catalog input's load and unload, the catalog's attachment, and the link set-up
// through the workflow named by WorkflowID.
#include "CULQ4Quorvine.h"

#include "AttributeDictionary.h"

#include "platform/Text.h"

namespace quorvine {

namespace {

// Null and zero-length strings both count as empty.
bool IsEmpty(const Bstr& text) { return !text.Get() || text.Length() == 0; }

// The workflow form's class: the id's own text when it begins with "{" (a text that does not convert is
// not reported), otherwise the toolkit's default workflow class.
GUID WorkflowClassOf(const Bstr& id) {
    GUID classId = CLSID_ULQDefaultWorkflow;
    // Only the first character decides; any other id opens through the default workflow class.
    if (id.View().substr(0, 1) == u"{") CLSIDFromString(id.Get(), &classId);
    return classId;
}

}  // namespace

HRESULT CULQ4Quorvine::LoadCatalogInput() {
    // A loaded control refuses before it creates anything, so the first table and error log stay the ones
    // the unload gives back.
    if (inputLoaded_) {
        // The loaded state is torn down too, so a second load leaves the control unloaded and
        // reports E_UNEXPECTED.
        UnloadCatalogInput();
        return E_UNEXPECTED;
    }
    // Design-time use: without the toolkit nothing is held and the placeholder is painted.
    ComPtr<IULQObjectTable> table;
    // When the object table cannot be created, the load still succeeds but holds nothing.
    // ActivateList then finds no objectTable_ and does nothing.
    if (Failed(CoCreateInstance(CLSID_ULQObjectTable, nullptr, CLSCTX_INPROC_SERVER, IID_IULQObjectTable,
                                table.PutVoid())) || !table)
        return S_OK;
    {
        ComPtr<IULQObjectTableStatus> status;
        int32_t value = 0;
        // A table that cannot report its status is treated like a missing one: S_OK with nothing
        // kept. The status value itself is never examined.
        if (Failed(table->QueryInterface(IID_IULQObjectTableStatus, status.PutVoid())) || !status ||
            Failed(status->GetStatus(&value)))
            return S_OK;
    }
    // Stored before the guarded block, so the unload that follows a failure releases it along with
    // the error log acquired from it.
    objectTable_ = table;
    HRESULT hr = CatchAtEdge([&]() -> HRESULT {
        errorLog_.Acquire(objectTable_.Get());
        quorvine::FillAttributeDictionary();

        // Each toolkit module is given the object table through Init before its own setters are
        // called.
        RaiseIfFailed(CoCreateInstance(CLSID_ULQDataSourceArgDesc, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IULQDataSourceArgDesc, argDesc_.PutVoid()));
        if (!argDesc_) Raise(E_FAIL);
        {
            ComPtr<IULQModule> module;
            RaiseIfFailed(argDesc_->QueryInterface(IID_IULQModule, module.PutVoid()));
            if (!module) Raise(E_FAIL);
            RaiseIfFailed(module->Init(objectTable_.Get()));
            GUID dataType = ULQDATATYPE_Catalog;
            RaiseIfFailed(argDesc_->SetDataType(&dataType));
            Bstr context(u"Catalog Input");
            RaiseIfFailed(argDesc_->SetDataContext(context.Get()));
        }
        RaiseIfFailed(CoCreateInstance(CLSID_ULQDataSourceArgTable, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IULQDataSourceArgTable, argTable_.PutVoid()));
        if (!argTable_) Raise(E_FAIL);
        {
            ComPtr<IULQModule> module;
            RaiseIfFailed(argTable_->QueryInterface(IID_IULQModule, module.PutVoid()));
            if (!module) Raise(E_FAIL);
            RaiseIfFailed(module->Init(objectTable_.Get()));
        }
        // One argument slot, which ConnectWorkflow fills at index 0 with the source.
        RaiseIfFailed(argTable_->InitArray(1));
        // The control itself becomes the argument table's data source.
        RaiseIfFailed(argTable_->SetDataSource(static_cast<IULQDataSource*>(this)));
        // The workflow is connected before inputLoaded_ is set, so a failed connection leaves the
        // control marked unloaded.
        RaiseIfFailed(ConnectWorkflow());
        inputLoaded_ = true;
        // The ReadyState setter's result becomes the load's result.
        return put_ReadyState(READYSTATE_COMPLETE);
    });
    // Any result other than S_OK, success codes such as S_FALSE included, undoes the partial load.
    if (hr != S_OK) UnloadCatalogInput();
    return hr;
}

HRESULT CULQ4Quorvine::ActivateList() {
    return CatchAtEdge([&]() -> HRESULT {
        if (!objectTable_) return S_OK;
        HRESULT result = S_OK;
        if (!inputLoaded_) {
            // The load's own HRESULT is replaced by E_UNEXPECTED.
            if (Failed(LoadCatalogInput())) return E_UNEXPECTED;
            // The background display and colour are taken only when the input is first loaded.
            // Later activations just create the list if needed and refresh it.
            result = RaiseIfFailed(AttachBackgroundDisplay());
            TakeBackgroundColour();
        }
        CreateChildList();
        static_cast<ICatalogClient*>(this)->RefreshList();
        return result;
    });
}

HRESULT CULQ4Quorvine::AttachBackgroundDisplay() {
    HRESULT hr = CatchAtEdge([&]() -> HRESULT {
        DisplayManagerHolder displays;
        displays.Acquire(objectTable_.Get());
        if (!displays) return E_FAIL;
        displayBinding_.source = displays.Get();
        // The display is looked up by EditBackgroundDisplayIndex.
        displayBinding_.cookie = editBackgroundDisplayIndex_;
        ComPtr<IULQDisplay> display;
        if (HRESULT got = displays->GetDisplay(displayBinding_.cookie, display.Put()); Failed(got) || !display) {
            // The source is dropped before raising, so the cleanup below never sees a half-made
            // binding.
            displayBinding_.source.Reset();
            Raise(Failed(got) ? got : E_FAIL);
        }
        RaiseIfFailed(display->QueryInterface(IID_IULQDisplay, displayBinding_.sink.PutVoid()));
        // The sink already holds its own reference from the query, so the looked-up pointer can be
        // released.
        display.Reset();
        RaiseIfFailed(forwarder_.SetTarget(displayBinding_.sink.Get()));
        return S_OK;
    });
    // Any failure clears both the forwarder's target and the binding.
    if (Failed(hr)) {
        forwarder_.ClearTarget();
        displayBinding_.Release();
    }
    return hr;
}

void CULQ4Quorvine::TakeBackgroundColour() {
    if (IULQDisplay* display = forwarder_.Target()) {
        int32_t state = 0;
        // The colour is read only when the display reports a nonzero state. Otherwise
        // backgroundColour_ keeps its value, and the brush is made from it either way.
        if (Succeeded(display->GetColourState(&state)) && state) display->GetColour(0, 0, &backgroundColour_);
    }
    backgroundBrush_.Create(backgroundColour_);
}

HRESULT CULQ4Quorvine::AttachCatalog(IUnknown* catalog) {
    if (!catalog) return E_INVALIDARG;
    ComPtr<IULQCatalog> attached;
    if (HRESULT hr = catalog->QueryInterface(IID_IULQCatalog, attached.PutVoid()); Failed(hr)) return hr;
    if (!attached) return E_NOINTERFACE;
    // The previous catalog is replaced before the rebuild runs.
    catalog_ = std::move(attached);
    HRESULT hr = RebuildList();
    // Success codes from the rebuild, S_FALSE among them, are reported as S_OK.
    return Succeeded(hr) ? S_OK : hr;
}

HRESULT CULQ4Quorvine::RefreshList() {
    // The rebuild's result is ignored: RefreshList always returns S_OK after applying enabled_ to
    // the window.
    RebuildList();
    if (childList_ && childList_->hwnd) EnableWindow(childList_->hwnd, enabled_ ? TRUE : FALSE);
    return S_OK;
}

HRESULT CULQ4Quorvine::DetachCatalog() {
    // A handle of 0 means no link was added, so there is nothing to remove.
    if (!objectTable_ || linkHandle_ == 0) return S_OK;
    return CatchAtEdge([&]() -> HRESULT {
        LinkManagerHolder links;
        links.Acquire(objectTable_.Get());
        ComPtr<IULQDataSource> self;
        RaiseIfFailed(QueryInterface(IID_IULQDataSource, self.PutVoid()));
        HRESULT hr = RaiseIfFailed(links->RemoveLink(linkHandle_, 0, self.Get(), 0));
        // Cleared only once RemoveLink's result has passed RaiseIfFailed.
        linkHandle_ = 0;
        return hr;
    });
}

void CULQ4Quorvine::UnloadCatalogInput() {
    try {
        // The button helpers borrow the object table: they go before it does.
        DiscardButtonHelpers();
        RevokeObjectName();
        static_cast<ICatalogClient*>(this)->DetachCatalog();
        DestroyChildList();
        // Slot 0 belongs to WorkflowID and slot 1 to UpdateWorkflowID. Each is closed with the
        // class and handle recorded when it was opened.
        const Bstr* ids[2] = {&workflowId_, &updateWorkflowId_};
        for (int i = 0; i < 2; ++i) {
            // A slot that was never opened keeps handle 0 and is skipped.
            if (workflowHandles_[i] == 0 || !objectTable_) continue;
            WorkflowManagerHolder workflows;
            workflows.Acquire(objectTable_.Get());
            workflows->CloseWorkflow(&workflowClassIds_[i], ids[i]->Get(), workflowHandles_[i]);
        }
        forwarder_.ClearTarget();
        displayBinding_.Release();
        errorLog_.Release();
        updateTarget_.Reset();
        catalog_.Reset();
        // The object table goes after the other toolkit references taken from it.
        objectTable_.Reset();
        if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    } catch (...) {
        // The unload reports nothing; the destructor gives up what is left.
    }
}

HRESULT CULQ4Quorvine::ConnectWorkflow() {
    // Set once the link has been added, so a later failure keeps linkHandle_ for DetachCatalog to
    // remove.
    bool linked = false;
    HRESULT hr = CatchAtEdge([&]() -> HRESULT {
        LinkManagerHolder links;
        links.Acquire(objectTable_.Get());
        WorkflowManagerHolder workflows;
        workflows.Acquire(objectTable_.Get());
        // With no WorkflowID the result is S_FALSE: nothing is connected and no update target is
        // resolved.
        if (IsEmpty(workflowId_)) return S_FALSE;

        ComPtr<IUnknown> source;
        const std::u16string_view id = workflowId_.View();
        // In the "class,name" form, the text before the first comma is a CLSID and the rest is an
        // object name in the named object table. Example: "{...},Source" asks for "Source" under
        // that class. If the class text does not convert, nothing is looked up and source stays
        // empty.
        if (const size_t comma = id.find(u','); comma != std::u16string_view::npos) {
            const std::u16string classText(id.substr(0, comma));
            const std::u16string name(id.substr(comma + 1));
            GUID classId{};
            if (Succeeded(CLSIDFromString(classText.c_str(), &classId))) {
                ComPtr<IULQNamedObjectTable> named;
                RaiseIfFailed(objectTable_->QueryInterface(IID_IULQNamedObjectTable, named.PutVoid()));
                if (!named) Raise(E_FAIL);
                ComPtr<IUnknown> object;
                RaiseIfFailed(named->GetNamedObject(&classId, name.c_str(), object.Put()));
                if (object) {
                    ComPtr<IULQDataSource> dataSource;
                    HRESULT queried = object->QueryInterface(IID_IULQDataSource, dataSource.PutVoid());
                    if (Failed(queried) || !dataSource) {
                        // After a successful GetNamedObject, every exit releases the name before
                        // raising.
                        named->ReleaseNamedObject(&classId, name.c_str());
                        Raise(Failed(queried) ? queried : E_NOINTERFACE);
                    }
                    source = static_cast<IUnknown*>(dataSource.Get());
                    if (links) {
                        // The link handle comes from the link manager for this data source.
                        // Without a link manager, linkHandle_ keeps its earlier value.
                        HRESULT found = links->GetDataSourceHandle(dataSource.Get(), &linkHandle_);
                        if (Failed(found)) {
                            named->ReleaseNamedObject(&classId, name.c_str());
                            Raise(found);
                        }
                    }
                }
                RaiseIfFailed(named->ReleaseNamedObject(&classId, name.c_str()));
            }
        } else {
            // Otherwise WorkflowID is the workflow's own id. Its class and handle are kept in slot
            // 0 for the unload.
            workflowClassIds_[0] = WorkflowClassOf(workflowId_);
            ComPtr<IUnknown> workflowObject;
            RaiseIfFailed(workflows->OpenWorkflow(&workflowClassIds_[0], workflowId_.Get(), workflowObject.Put(),
                                                  &workflowHandles_[0]));
            if (workflowHandles_[0] == 0) Raise(E_UNEXPECTED);
            if (!workflowObject) Raise(E_FAIL);
            ComPtr<IULQWorkflow> workflow;
            RaiseIfFailed(workflowObject->QueryInterface(IID_IULQWorkflow, workflow.PutVoid()));
            if (!workflow) Raise(E_FAIL);
            // The step numbered WorkflowStep supplies both the source and the link handle.
            RaiseIfFailed(workflow->GetStep(workflowStep_, source.Put(), &linkHandle_));
        }
        // The update target is resolved in both forms, even when no source was found.
        RaiseIfFailed(ResolveUpdateTarget());
        if (source) {
            ComPtr<IUnknown> unknown;
            // The argument table is given the source's IUnknown identity.
            RaiseIfFailed(source->QueryInterface(IID_IUnknown, unknown.PutVoid()));
            if (!argTable_) Raise(E_FAIL);
            RaiseIfFailed(argTable_->SetArgument(0, unknown.Get(), 0));
            // The source must expose the catalog interface here, and attaching it also rebuilds
            // the list.
            RaiseIfFailed(static_cast<ICatalogClient*>(this)->AttachCatalog(source.Get()));
            ComPtr<IULQDataSource> self;
            RaiseIfFailed(QueryInterface(IID_IULQDataSource, self.PutVoid()));
            RaiseIfFailed(links->AddLink(linkHandle_, 0, self.Get(), 0));
            linked = true;
            // When the source offers an enabled state, that state sets the control's own.
            RaiseIfFailed(ReadEnabledState(source.Get()));
        }
        return S_OK;
    });
    if (Failed(hr)) {
        // A failure before the link was added clears the handle, so DetachCatalog does not try to
        // remove a link that was never made.
        if (!linked) linkHandle_ = 0;
        // The catalog attached during this failed connection is dropped as well.
        catalog_.Reset();
    }
    return hr;
}

HRESULT CULQ4Quorvine::ResolveUpdateTarget() {
    HRESULT hr = CatchAtEdge([&]() -> HRESULT {
        LinkManagerHolder links;  // taken as the workflow connection takes it, not used further
        links.Acquire(objectTable_.Get());
        WorkflowManagerHolder workflows;
        workflows.Acquire(objectTable_.Get());
        // Without UpdateWorkflowID there is no update target, and the result is S_FALSE.
        if (IsEmpty(updateWorkflowId_)) return S_FALSE;
        workflowClassIds_[1] = WorkflowClassOf(updateWorkflowId_);
        ComPtr<IUnknown> workflowObject;
        RaiseIfFailed(workflows->OpenWorkflow(&workflowClassIds_[1], updateWorkflowId_.Get(), workflowObject.Put(),
                                              &workflowHandles_[1]));
        if (workflowHandles_[1] == 0) Raise(E_UNEXPECTED);
        if (!workflowObject) Raise(E_FAIL);
        ComPtr<IULQWorkflow> workflow;
        RaiseIfFailed(workflowObject->QueryInterface(IID_IULQWorkflow, workflow.PutVoid()));
        if (!workflow) Raise(E_FAIL);
        // An UpdateStep of -1 opens the workflow but sets no update target.
        if (updateStep_ != -1) {
            ComPtr<IUnknown> step;
            uint32_t handle = 0;
            // The step's own link handle is read but not kept.
            RaiseIfFailed(workflow->GetStep(updateStep_, step.Put(), &handle));
            if (!step) Raise(E_FAIL);
            RaiseIfFailed(step->QueryInterface(IID_IULQValueTarget, updateTarget_.PutVoid()));
        }
        return S_OK;
    });
    // After a failure no update target remains, so ApplySelection skips the moniker hand-over.
    if (Failed(hr)) updateTarget_.Reset();
    return hr;
}

}  // namespace quorvine
