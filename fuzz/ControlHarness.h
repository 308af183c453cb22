// The control as a container meets it: made through the module's class factory, driven through its
// interfaces only, in-process.
#pragma once

#include "Check.h"

#include "Quorvine.h"
#include "QuorvineIds.h"
#include "platform/Ole.h"
#include "platform/Storage.h"

#include <vector>

extern "C" quorvine::HRESULT DllGetClassObject(quorvine::REFCLSID clsid, quorvine::REFIID iid, void** out);

namespace fuzz {

using namespace quorvine;

inline ComPtr<IULQQuorvine> NewControl()
{
    ComPtr<IClassFactory> factory;
    FUZZ_REQUIRE(DllGetClassObject(CLSID_CULQ4Quorvine, IID_IClassFactory, factory.PutVoid()) == S_OK);
    ComPtr<IULQQuorvine> control;
    FUZZ_REQUIRE(factory->CreateInstance(nullptr, IID_IULQQuorvine, control.PutVoid()) == S_OK);
    return control;
}

template <class I> ComPtr<I> As(const ComPtr<IULQQuorvine>& control)
{
    ComPtr<I> out;
    FUZZ_REQUIRE(control.As(out) == S_OK);
    return out;
}

// A control whose every persisted property and extent differs from a new one's, so that a load that
// changed anything shows.
inline ComPtr<IULQQuorvine> ControlWithEveryPropertySet()
{
    ComPtr<IULQQuorvine> c = NewControl();
    Bstr workflow(u"{KEEP}Flow"), update(u"KeepUpdate"), iface(u"IKeep"), name(u"Kept \u00E9");
    FUZZ_REQUIRE(c->put_WorkflowID(workflow.Get()) == S_OK);
    FUZZ_REQUIRE(c->put_WorkflowStep(77) == S_OK);
    FUZZ_REQUIRE(c->put_CurrentSelection(66) == S_OK);
    FUZZ_REQUIRE(c->put_UpdateStep(55) == S_OK);
    FUZZ_REQUIRE(c->put_UpdateInterface(iface.Get()) == S_OK);
    FUZZ_REQUIRE(c->put_ObjectName(name.Get()) == S_OK);
    FUZZ_REQUIRE(c->put_IsComboBox(1) == S_OK);
    FUZZ_REQUIRE(c->put_UpdateWorkflowID(update.Get()) == S_OK);
    FUZZ_REQUIRE(c->put_EditBackgroundDisplayIndex(44) == S_OK);
    FUZZ_REQUIRE(c->put_SelectionMode(3) == S_OK);
    FUZZ_REQUIRE(c->put_HideProperties(1) == S_OK);
    FUZZ_REQUIRE(c->put_ShowFileMoniker(1) == S_OK);
    FUZZ_REQUIRE(c->put_EditorType(33) == S_OK);
    SIZEL extent{1111, 2222};
    FUZZ_REQUIRE(As<IOleObject>(c)->SetExtent(DVASPECT_CONTENT, &extent) == S_OK);
    return c;
}

// The extent and every persisted property, as the stream form holds them.
inline std::vector<BYTE> State(const ComPtr<IULQQuorvine>& control)
{
    auto stream = MemoryStream::Create();
    FUZZ_REQUIRE(As<IPersistStreamInit>(control)->Save(stream.Get(), FALSE) == S_OK);
    return stream->Bytes();
}

// A load the control refused changed nothing; one it accepted saves to bytes that a new control
// loads to the same state.
inline void CheckLoad(HRESULT hr, const ComPtr<IULQQuorvine>& control, const std::vector<BYTE>& before)
{
    const std::vector<BYTE> after = State(control);
    if (Failed(hr)) {
        FUZZ_REQUIRE(after == before);
        return;
    }
    ComPtr<IULQQuorvine> again = NewControl();
    auto stream = MemoryStream::Create(after);
    FUZZ_REQUIRE(As<IPersistStreamInit>(again)->Load(stream.Get()) == S_OK);
    FUZZ_REQUIRE(State(again) == after);
}

}  // namespace fuzz
