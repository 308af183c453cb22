// A control made directly from the control's sources, with the toolkit's stand-ins registered, a container
// site set and a property-notify sink connected; the tests reach its interfaces and its inner state.
#pragma once

#include "CULQ4Quorvine.h"
#include "Module.h"
#include "TestContainer.h"
#include "ToolkitFixtures.h"

#include <gtest/gtest.h>

namespace quorvine::test {

// These two class GUIDs differ only in the last byte. PlaceSource uses WorkflowClass both as the
// workflow class and, through GuidToString, as the workflow name.
inline constexpr GUID WorkflowClass{0x5E0C1A00, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
inline constexpr GUID GalleryClass{0x5E0C1A00, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};

// Drops from a call log every exact "ObjectTable.GetObject(X)" and "ObjectTable.ReleaseObject(X)"
// entry for each listed service X and keeps everything else in order. With {"A"},
// "ObjectTable.GetObject(A)" goes, but "ObjectTable.GetObject(B)" and "ObjectTable.GetObject(A,
// 1)" stay.
inline std::vector<std::string> Without(const std::vector<std::string>& calls, std::initializer_list<const char*> services) {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
        bool holder = false;
        for (const char* service : services)
            holder = holder || call == std::string("ObjectTable.GetObject(") + service + ")" ||
                     call == std::string("ObjectTable.ReleaseObject(") + service + ")";
        if (!holder) out.push_back(call);
    }
    return out;
}

// Gives the window's rectangle relative to its parent's top-left corner. A window at
// (110,220)-(210,240) inside a parent at (100,200) gives (10,20)-(110,40). With no parent, the
// parent rectangle stays zero and screen coordinates come back.
inline RECT RectOf(HWND hwnd) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    RECT parent{};
    if (HWND p = GetParent(hwnd)) GetWindowRect(p, &parent);
    return {window.left - parent.left, window.top - parent.top, window.right - parent.left, window.bottom - parent.top};
}

class ControlFixture : public ::testing::Test {
protected:
    // The window and GDI counts are taken before anything is made, so TearDown can check that all
    // of it was destroyed. Next, the property-notify sink is connected and the client site is set.
    // Last, flowSource is placed at step -1 of workflow "Flow1" with handle 9, which a bag load
    // with WorkflowID "Flow1" reaches.
    void SetUp() override {
        gdiBefore = GdiObjectCount();
        windowsBefore = AllWindows().size();
        ASSERT_EQ(CreateQuorvine(IID_IULQQuorvine, control.PutVoid()), S_OK);
        site = ContainerSite::Create();
        notify.Attach(new NotifySink("n", notes));
        ComPtr<IConnectionPointContainer> points;
        ASSERT_EQ(control.As(points), S_OK);
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(points->FindConnectionPoint(IID_IPropertyNotifySink, point.Put()), S_OK);
        ASSERT_EQ(point->Advise(notify.Get(), &cookie), S_OK);
        ComPtr<IOleObject> ole;
        ASSERT_EQ(control.As(ole), S_OK);
        ASSERT_EQ(ole->SetClientSite(site.Get()), S_OK);
        flowSource = SourceFixture::Create("FlowSource");
        ToolkitClasses::Workflows().Workflow(CLSID_ULQDefaultWorkflow, u"Flow1")->SetStep(-1, static_cast<IULQDataSource*>(flowSource.Get()), 9);
    }
    void TearDown() override {
        // If a test has already called Release, control is null and the close is skipped.
        if (control) {
            ComPtr<IOleObject> ole;
            control.As(ole);
            // Close comes before the client site is cleared. The site is reset only after the
            // control is gone, so the window, GDI and object-table checks see the final state.
            ole->Close(OLECLOSE_NOSAVE);
            ole->SetClientSite(nullptr);
            Release();
        }
        site.Reset();
        EXPECT_EQ(AllWindows().size(), windowsBefore) << "every window made was destroyed";
        EXPECT_EQ(GdiObjectCount(), gdiBefore) << "every brush and font was deleted";
        EXPECT_TRUE(ObjectTableFixture::Alive().empty()) << "the object table was given back";
    }
    // Removes the notify connection before dropping the control. A test may call this mid-test to
    // destroy the control early, after which TearDown skips its close step.
    void Release() {
        ComPtr<IConnectionPointContainer> points;
        control.As(points);
        ComPtr<IConnectionPoint> point;
        points->FindConnectionPoint(IID_IPropertyNotifySink, point.Put());
        point->Unadvise(cookie);
        control.Reset();
    }
    CULQ4Quorvine* Control() const { return static_cast<CULQ4Quorvine*>(control.Get()); }

    // Writes each pair into a fresh memory bag and returns the HRESULT of
    // IPersistPropertyBag::Load. Pairs with the same name are Put in list order.
    HRESULT BagLoad(std::initializer_list<std::pair<const char16_t*, Variant>> values) {
        auto bag = MemoryPropertyBag::Create();
        for (auto& [name, value] : values) bag->Put(name, value);
        ComPtr<IPersistPropertyBag> persist;
        EXPECT_EQ(control.As(persist), S_OK);
        return persist->Load(bag.Get(), nullptr);
    }
    HRESULT Activate(RECT position = {10, 20, 110, 40}) {
        // The site is given the same rectangle that DoVerb passes, so the site and the verb report
        // one position. The default is 100 by 20 at (10,20).
        site->position = position;
        ComPtr<IOleObject> ole;
        control.As(ole);
        return ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, site->window, &position);
    }
    HRESULT Deactivate() {
        ComPtr<IOleInPlaceObject> inPlace;
        control.As(inPlace);
        return inPlace->InPlaceDeactivate();
    }
    HWND ControlWindow() const {
        HWND hwnd = nullptr;
        ComPtr<IOleWindow> window;
        control.As(window);
        window->GetWindow(&hwnd);
        return hwnd;
    }
    int32_t ReadyState() const {
        // The -1 stays if get_ReadyState does not write a value.
        int32_t state = -1;
        control->get_ReadyState(&state);
        return state;
    }
    // A source at step 2 of the workflow "{WorkflowClass}", with link handle 55.
    ComPtr<SourceFixture> PlaceSource() {
        auto source = SourceFixture::Create();
        ToolkitClasses::Workflows().Workflow(WorkflowClass, GuidToString(WorkflowClass))->SetStep(2, static_cast<IULQDataSource*>(source.Get()), 55);
        return source;
    }

    ToolkitClasses classes;
    ComPtr<SourceFixture> flowSource;
    ComPtr<IULQQuorvine> control;
    ComPtr<ContainerSite> site;
    std::vector<std::string> notes;
    ComPtr<NotifySink> notify;
    DWORD cookie = 0;
    int gdiBefore = 0;
    size_t windowsBefore = 0;
};

}  // namespace quorvine::test
