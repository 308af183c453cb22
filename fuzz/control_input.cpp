// The catalog input's load from a property bag as a page may give it, against the toolkit's stand-ins,
// then activation in a container, deactivation and release: the WorkflowID forms, the steps and names
// are outside text, and any toolkit call may fail once.
//
// Input: a flags byte, WorkflowStep, UpdateStep, a failure choice, then WorkflowID, UpdateWorkflowID and
// ObjectName, each a length byte and one character a byte (byte 1 stands for the named source's class
// text, byte 2 for a workflow class text).
#include "Check.h"

#include "CULQ4Quorvine.h"
#include "Module.h"
#include "TestContainer.h"
#include "ToolkitFixtures.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace quorvine;
using namespace quorvine::test;

namespace {

constexpr GUID GalleryClass{0x5E0C1A00, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};
constexpr GUID FlowClass{0x5E0C1A00, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};

const char* const Failures[] = {
    "",  "ObjectTable.GetStatus", "ObjectTable.GetObject", "ArgDesc.Init", "ArgDesc.SetDataType",
    "ArgDesc.SetDataContext", "ArgTable.Init", "ArgTable.InitArray", "ArgTable.SetDataSource", "ArgTable.SetArgument",
    "WorkflowManager.OpenWorkflow", "LinkManager.AddLink", "LinkManager.GetDataSourceHandle",
    "ObjectTable.GetNamedObject", "ObjectTable.ReleaseNamedObject", "ObjectTable.RegisterNamedObject",
    "FlowSource.GetState", "Gallery.GetState", "StringService.GetString",
};

std::u16string TakeText(const std::uint8_t*& at, const std::uint8_t* end) {
    if (at >= end) return {};
    const std::size_t declared = *at++;
    const std::size_t length = std::min<std::size_t>(declared, std::size_t(end - at));
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t b = at[i];
        if (b == 1) text += GuidToString(GalleryClass);
        else if (b == 2) text += GuidToString(FlowClass);
        else text += char16_t(b);
    }
    at += length;
    return text;
}

GUID ClassOf(const std::u16string& id) {
    GUID classId = CLSID_ULQDefaultWorkflow;
    if (!id.empty() && id[0] == u'{') CLSIDFromString(id.c_str(), &classId);
    return classId;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::uint8_t flags = data[0];
    const int32_t step = int8_t(data[1]), updateStep = int8_t(data[2]);
    const char* failure = Failures[data[3] % (sizeof Failures / sizeof Failures[0])];
    const std::uint8_t* at = data + 4;
    const std::uint8_t* end = data + size;
    const std::u16string workflowId = TakeText(at, end), updateId = TakeText(at, end), objectName = TakeText(at, end);

    const size_t windowsBefore = AllWindows().size();
    const int gdiBefore = GdiObjectCount();
    std::vector<ComPtr<ObjectTableFixture>> tables;
    {
        ToolkitClasses classes;
        auto source = SourceFixture::Create("FlowSource");
        source->hasCatalog = !(flags & 0x08);
        source->hasEnabledState = !(flags & 0x10);
        // Three items, the middle one hidden, the last one with a button.
        source->AddItem(u"One WIA-first");
        source->AddItem(u"Two").flags = ULQITEMFLAG_HIDDEN;
        source->AddItem(u"Three").attributes[200] = Variant::Text(u"CommandDispatcher,Broadcast,5");
        source->states[2] = ULQITEM_SELECTED | ULQITEM_CURRENT;
        auto gallery = SourceFixture::Create("Gallery");
        auto target = ValueTargetFixture::Create();
        ToolkitClasses::Workflows().zeroHandles = (flags & 0x04) != 0;
        ToolkitClasses::Workflows().Workflow(ClassOf(workflowId), workflowId)
            ->SetStep(step, static_cast<IULQDataSource*>(source.Get()), 9);
        ToolkitClasses::Workflows().Workflow(ClassOf(updateId), updateId)
            ->SetStep(updateStep, static_cast<IULQValueTarget*>(target.Get()), 10);
        ToolkitClasses::Prepare() = [&](ObjectTableFixture& table) {
            tables.push_back(&table);
            if (flags & 0x80) {
                GUID classId = GalleryClass;
                table.RegisterNamedObject(&classId, u"Gallery", static_cast<IULQDataSource*>(gallery.Get()));
            }
        };
        if (*failure) FixtureLog::FailOnce(failure, (data[3] & 0x80) ? E_UNEXPECTED : MakeHr(0x80041234));

        ComPtr<IULQQuorvine> control;
        FUZZ_REQUIRE(CreateQuorvine(IID_IULQQuorvine, control.PutVoid()) == S_OK);
        auto* c = static_cast<CULQ4Quorvine*>(control.Get());
        auto site = ContainerSite::Create();
        std::vector<std::string> notes;
        ComPtr<NotifySink> sink;
        sink.Attach(new NotifySink("n", notes));
        sink->refuse = (flags & 0x02) != 0;
        ComPtr<IConnectionPointContainer> points;
        FUZZ_REQUIRE(control.As(points) == S_OK);
        ComPtr<IConnectionPoint> point;
        FUZZ_REQUIRE(points->FindConnectionPoint(IID_IPropertyNotifySink, point.Put()) == S_OK);
        DWORD cookie = 0;
        FUZZ_REQUIRE(point->Advise(sink.Get(), &cookie) == S_OK);
        ComPtr<IOleObject> ole;
        FUZZ_REQUIRE(control.As(ole) == S_OK);
        ole->SetClientSite(site.Get());
        Bstr name(objectName);
        control->put_ObjectName(name.Get());
        control->put_IsComboBox(flags & 0x01);
        control->put_SelectionMode(int16_t(data[1] % 5));

        auto bag = MemoryPropertyBag::Create();
        bag->Put(u"WorkflowID", Variant::Text(workflowId));
        bag->Put(u"WorkflowStep", Variant::I4(step));
        bag->Put(u"UpdateWorkflowID", Variant::Text(updateId));
        bag->Put(u"UpdateStep", Variant::I4(updateStep));
        ComPtr<IPersistPropertyBag> persist;
        FUZZ_REQUIRE(control.As(persist) == S_OK);
        const HRESULT loaded = persist->Load(bag.Get(), nullptr);
        int32_t ready = -1;
        control->get_ReadyState(&ready);
        if (loaded != S_OK) {
            // A load that did not complete holds nothing of the toolkit.
            FUZZ_REQUIRE(!c->HasObjectTable());
            FUZZ_REQUIRE(c->Catalog() == nullptr);
            FUZZ_REQUIRE(c->UpdateTarget() == nullptr);
        } else if (c->HasObjectTable()) {
            FUZZ_REQUIRE(ready == READYSTATE_COMPLETE);
            FUZZ_REQUIRE(c->InputLoaded());
        } else {
            FUZZ_REQUIRE(ready == 0);  // no toolkit to join: nothing happened
        }
        // The catalog joined is the one the WorkflowID names: "class,name" a registered named source
        // (the gallery, when registered under exactly that class text and name), anything else the
        // workflow's step of that number; none for an empty one. The control reads the text as far as
        // its first null.
        const std::size_t comma = workflowId.find(u',');
        bool known = true;
        IUnknown* expected = nullptr;
        if (workflowId.empty() || workflowId[0] == u'\0') {
            expected = nullptr;
        } else if (workflowId.find(u'\0') != std::u16string::npos) {
            known = false;
        } else if (comma != std::u16string::npos) {
            const std::u16string classText = workflowId.substr(0, comma), name = workflowId.substr(comma + 1);
            if (classText == GuidToString(GalleryClass))
                expected = (flags & 0x80) && name == u"Gallery" ? static_cast<IULQDataSource*>(gallery.Get()) : nullptr;
            else
                known = classText.find(u'{') == std::u16string::npos;  // no class text: nothing is looked up
        } else {
            expected = static_cast<IULQDataSource*>(source.Get());
            known = updateId != workflowId;  // one workflow would hold both steps
        }
        // A source that is there is always joined, unless a toolkit call or the notify sink fails, the
        // workflow gives no handle, the source has no catalog or enabled state, or an update workflow is
        // named too (its own failures are its own).
        if (!*failure && known && expected && !(flags & 0x1E) && updateId.empty()) FUZZ_REQUIRE(loaded == S_OK);
        if (loaded == S_OK && c->HasObjectTable() && !*failure && known) {
            ComPtr<IULQCatalog> catalog;
            if (expected) FUZZ_REQUIRE(expected->QueryInterface(IID_IULQCatalog, catalog.PutVoid()) == S_OK);
            FUZZ_REQUIRE(c->Catalog() == catalog.Get());
            FUZZ_REQUIRE(c->LinkHandle() == (expected ? (comma != std::u16string::npos ? 77u : 9u) : 0u));
        }
        if (flags & 0x20) {
            RECT position{10, 20, 110, 40};
            const HRESULT activated = ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, site->window, &position);
            if (Succeeded(activated) && c->HasObjectTable()) FUZZ_REQUIRE(c->IsListLive());
            if (!c->HasObjectTable()) FUZZ_REQUIRE(!c->IsListLive());
            if (c->IsListLive()) {
                // A pick, a click and a forced selection: the selection stays on a row the list has.
                UserSelectRow(c->ChildWindow(), 1);
                control->DoClick(data[2] % 4);
                control->ForceSelection(-1);
                const int32_t selection = c->CurrentSelection();
                FUZZ_REQUIRE(selection == -1 || c->Positions().HasPosition(selection));
            }
            ComPtr<IOleInPlaceObject> inPlace;
            FUZZ_REQUIRE(control.As(inPlace) == S_OK);
            if (flags & 0x40) {
                inPlace->InPlaceDeactivate();
                FUZZ_REQUIRE(!c->IsListLive());
                inPlace->InPlaceDeactivate();
            }
        }
        ole->Close(OLECLOSE_NOSAVE);
        ole->SetClientSite(nullptr);
        point->Unadvise(cookie);
        ole.Reset();
        persist.Reset();
        points.Reset();
        point.Reset();
        control.Reset();

        // Everything the control took from the toolkit was given back, and its name no longer leads to it.
        for (auto& table : tables) {
            FUZZ_REQUIRE(table->Balanced());
            FUZZ_REQUIRE(table->Registered(CLSID_CULQ4Quorvine, objectName) == nullptr);
        }
        auto& links = ToolkitClasses::Links().links;
        const auto added = std::count_if(links.begin(), links.end(), [](const std::string& l) { return l.rfind("AddLink", 0) == 0; });
        FUZZ_REQUIRE(size_t(added) * 2 == links.size());
        if (!ToolkitClasses::Workflows().zeroHandles)
            FUZZ_REQUIRE(int(ToolkitClasses::Workflows().closes.size()) == ToolkitClasses::Workflows().Opened());
        ToolkitClasses::Prepare() = nullptr;
    }
    for (auto& table : tables) {
        GUID classId = GalleryClass;
        table->RevokeNamedObject(&classId, u"Gallery");
    }
    tables.clear();
    FUZZ_REQUIRE(ObjectTableFixture::Alive().empty());
    FUZZ_REQUIRE(AllWindows().size() == windowsBefore);
    FUZZ_REQUIRE(GdiObjectCount() == gdiBefore);
    return 0;
}
