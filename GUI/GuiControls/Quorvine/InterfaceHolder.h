// A toolkit service taken from the object table for as long as the holder lives: the table gives the
// service object, the holder keeps one interface of it, and every successful acquisition is matched by
// exactly one ReleaseObject on the same table.
#pragma once

#include "Failure.h"
#include "toolkit/Components.h"

namespace quorvine {

template <const CLSID& ClassId, class Interface>
class InterfaceHolder {
public:
    InterfaceHolder() = default;
    InterfaceHolder(const InterfaceHolder&) = delete;
    InterfaceHolder& operator=(const InterfaceHolder&) = delete;
    ~InterfaceHolder() { Release(); }

    // Without a table the holder stays empty and the owner finds no interface. A failure is raised.
    HRESULT Acquire(IULQObjectTable* table) {
        Release();
        if (!table) return S_OK;
        GUID classId = ClassId;
        ComPtr<IUnknown> object;
        RaiseIfFailed(table->GetObject(&classId, object.Put()));
        HRESULT hr = object ? object->QueryInterface(InterfaceId<Interface>::value, interface_.PutVoid()) : E_FAIL;
        if (Failed(hr) || !interface_) {
            interface_.Reset();
            table->ReleaseObject(&classId);
            Raise(Failed(hr) ? hr : E_FAIL);
        }
        table_ = table;
        return S_OK;
    }

    // Harmless on an empty holder; what the give-back answers is not looked at.
    void Release() {
        interface_.Reset();
        if (IULQObjectTable* table = table_) {
            table_ = nullptr;
            GUID classId = ClassId;
            table->ReleaseObject(&classId);
        }
    }

    Interface* Get() const { return interface_.Get(); }
    explicit operator bool() const { return bool(interface_); }
    // The held interface; an empty holder raises E_FAIL rather than be called through.
    Interface* operator->() const {
        if (!interface_) Raise(E_FAIL);
        return interface_.Get();
    }
    IULQObjectTable* Table() const { return table_; }

private:
    IULQObjectTable* table_ = nullptr;  // borrowed: no reference is counted for it
    ComPtr<Interface> interface_;
};

using StringServiceHolder = InterfaceHolder<CLSID_ULQStringService, IULQStringTable>;
using LinkManagerHolder = InterfaceHolder<CLSID_ULQLinkManager, IULQLinkManager>;
using WorkflowManagerHolder = InterfaceHolder<CLSID_ULQWorkflowManager, IULQWorkflowManager>;
using CommandDispatcherHolder = InterfaceHolder<CLSID_ULQCommandDispatcher, IULQCommandDispatcher>;
using PathExpanderHolder = InterfaceHolder<CLSID_ULQSettingsService, IULQPathExpander>;
using PreferenceHolder = InterfaceHolder<CLSID_ULQSettingsService, IULQRegistry>;
using EditorModuleHolder = InterfaceHolder<CLSID_ULQEditorModule, IULQEditorModule>;
using CurrentEditorHolder = InterfaceHolder<CLSID_ULQCurrentEditorModule, IULQCurrentEditor>;
using DisplayManagerHolder = InterfaceHolder<CLSID_ULQDisplayManager, IULQDisplayList>;
using ErrorLogHolder = InterfaceHolder<CLSID_ULQErrorLog, IULQErrorLog>;

}  // namespace quorvine
