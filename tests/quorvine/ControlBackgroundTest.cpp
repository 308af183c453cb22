// The list's background from a toolkit display, and the forwarding stand-in for that display.
#include "CatalogForwarder.h"
#include "ControlFixture.h"

#include <gtest/gtest.h>

namespace quorvine::test {
namespace {

class BackgroundTest : public ControlFixture {
protected:
    // Activation of a control that holds an object table but has not loaded its input: the path on which
    // the background display is bound.
    HRESULT ActivateUnloaded(int32_t displayIndex) {
        // The display index is set before the table is adopted and before activation, which is
        // where the binding is made.
        control->put_EditBackgroundDisplayIndex(displayIndex);
        Control()->AdoptObjectTableForTests(ObjectTableFixture::CreateWithServices().Get());
        return Activate({0, 0, 200, 100});
    }
    // Registers a display fixture at index in the toolkit's display list; the returned reference
    // stays valid because the list keeps its own ComPtr after the local one is gone.
    DisplayFixture& AddDisplay(int32_t index, int32_t colourState, COLORREF colour) {
        auto display = DisplayFixture::Create("Display" + std::to_string(index));
        display->colourState = colourState;
        display->colour = colour;
        ToolkitClasses::Displays().displays[index] = display;
        return *display.Get();
    }
};

TEST_F(BackgroundTest, TheBoundDisplaysColourBecomesTheBackground) {
    // Colour state 1 means the display's colour is used: GetColour(0, 0) is called once, and both
    // the brush and WM_CTLCOLORLISTBOX give 0x00FF00.
    AddDisplay(7, 1, 0x00FF00);
    const HBRUSH before = Control()->BackgroundBrush();
    ASSERT_EQ(ActivateUnloaded(7), S_OK);
    EXPECT_EQ(Control()->BackgroundColour(), 0x00FF00u);
    COLORREF brushColour = 0;
    ASSERT_TRUE(BrushColor(Control()->BackgroundBrush(), brushColour));
    EXPECT_EQ(brushColour, 0x00FF00u);
    EXPECT_NE(Control()->BackgroundBrush(), before) << "the brush is made anew";
    EXPECT_EQ(FixtureLog::Count("Display7.GetColour(0, 0)"), 1);
    HDC dc = CreateRecordingDC();
    // The control answers WM_CTLCOLORLISTBOX by setting the device context's background colour,
    // which is read back just below.
    SendMessageW(ControlWindow(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Control()->ChildWindow()));
    EXPECT_EQ(GetBkColor(dc), 0x00FF00u);
    DeleteDC(dc);
    // The forwarder's target is the display registered at index 7.
    EXPECT_EQ(Control()->Forwarder().Target(), static_cast<IULQDisplay*>(&ToolkitClasses::Displays().displays[7].Get()[0]));

    // The unload gives the display back.
    FixtureLog::Clear();
    ComPtr<IOleObject> ole;
    control.As(ole);
    // Dropping the client site and then releasing the control is the unload path that gives the
    // display back to its manager.
    ole->SetClientSite(nullptr);
    ole.Reset();
    Release();
    EXPECT_EQ(FixtureLog::Count("DisplayManager.ReleaseDisplay(7)"), 1);
}

TEST_F(BackgroundTest, AColourStateOfZeroKeepsTheColourAndStillRemakesTheBrush) {
    // With colour state 0 the colour is never read and the default white stays, yet the brush is
    // still made anew.
    AddDisplay(30, 0, 0x123456);
    const HBRUSH before = Control()->BackgroundBrush();
    ASSERT_EQ(ActivateUnloaded(30), S_OK);
    EXPECT_EQ(Control()->BackgroundColour(), 0xFFFFFFu);
    EXPECT_EQ(FixtureLog::Count("Display30.GetColourState"), 1);
    EXPECT_EQ(FixtureLog::Count("Display30.GetColour("), 0);
    EXPECT_NE(Control()->BackgroundBrush(), before);
}

TEST_F(BackgroundTest, ADisplayTheManagerCannotServeLeavesTheBindingEmpty) {
    // No display is registered at 99, so activation reports E_INVALIDARG and leaves source, sink
    // and forwarder empty and the background white.
    EXPECT_EQ(ActivateUnloaded(99), E_INVALIDARG);
    EXPECT_EQ(Control()->DisplayBinding().source.Get(), nullptr);
    EXPECT_EQ(Control()->DisplayBinding().sink.Get(), nullptr);
    EXPECT_EQ(Control()->Forwarder().Target(), nullptr);
    EXPECT_EQ(Control()->BackgroundColour(), 0xFFFFFFu);
    FixtureLog::Clear();
    ComPtr<IOleObject> ole;
    control.As(ole);
    ole->SetClientSite(nullptr);
    ole.Reset();
    Release();
    EXPECT_EQ(FixtureLog::Count("DisplayManager.ReleaseDisplay"), 0) << "nothing to give back";
}

TEST_F(BackgroundTest, ABagLoadedControlKeepsItsOwnBackground) {
    AddDisplay(30, 1, 0x00FF00);
    // A control loaded from a property bag never asks the manager for a display, even when one is
    // registered.
    ASSERT_EQ(BagLoad({{u"WorkflowID", Variant::Text(u"Flow1")}}), S_OK);
    ASSERT_EQ(Activate(), S_OK);
    EXPECT_EQ(Control()->BackgroundColour(), 0xFFFFFFu);
    EXPECT_EQ(FixtureLog::Count("DisplayManager.GetDisplay"), 0);
}

TEST(CatalogForwarderTest, OneCountThreeFacesAndALazyDisplay) {
    ToolkitClasses classes;
    {
        // The forwarder lives on the stack, its count starts at 1, and falling to 0 does not end
        // it.
        CatalogForwarder forwarder;
        IUnknown* faces[] = {static_cast<IULQDisplayFrame*>(&forwarder), static_cast<IULQDisplayOverlay*>(&forwarder),
                             static_cast<IULQDisplay*>(&forwarder)};
        // Each of the three faces answers IUnknown with the same pointer, the IULQDisplay face,
        // and the count rises and falls by one.
        for (IUnknown* face : faces) {
            void* out = nullptr;
            ASSERT_EQ(face->QueryInterface(IID_IUnknown, &out), S_OK);
            EXPECT_EQ(out, static_cast<void*>(static_cast<IULQDisplay*>(&forwarder)));
            EXPECT_EQ(forwarder.RefCount(), 2u);
            EXPECT_EQ(face->Release(), 1u);
        }
        EXPECT_EQ(forwarder.Release(), 0u);
        // Display2 and GetColourState answer without a target and without making one; the state
        // comes back as 0.
        EXPECT_EQ(forwarder.Display2(), S_OK) << "still usable at 0, and no display is made for it";
        int32_t state = 7;
        EXPECT_EQ(forwarder.GetColourState(&state), S_OK);
        EXPECT_EQ(state, 0);
        EXPECT_EQ(FixtureLog::Count("Create(StandaloneDisplay)"), 0);

        void* out = reinterpret_cast<void*>(uintptr_t(1));
        // An interface that none of the faces has is refused, and the out pointer is nulled.
        EXPECT_EQ(forwarder.QueryInterface(IID_IULQCatalog, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(forwarder.QueryInterface(IID_IUnknown, nullptr), E_POINTER);

        // Asking for IULQDisplay makes the standalone display on first use and hands back that
        // same target both times.
        ComPtr<IULQDisplay> first, second;
        ASSERT_EQ(forwarder.QueryInterface(IID_IULQDisplay, first.PutVoid()), S_OK);
        ASSERT_EQ(forwarder.QueryInterface(IID_IULQDisplay, second.PutVoid()), S_OK);
        EXPECT_EQ(first.Get(), second.Get());
        EXPECT_EQ(first.Get(), forwarder.Target());
        EXPECT_EQ(FixtureLog::Count("Create(StandaloneDisplay)"), 1);

        // Every face passes its calls on, arguments in order.
        FixtureLog::Clear();
        // Display, frame and overlay calls all reach the target in the order made.
        EXPECT_EQ(forwarder.Display30(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12), S_OK);
        EXPECT_EQ(forwarder.Frame4(1, 2, 3, 4, 5, 6, 7), S_OK);
        EXPECT_EQ(forwarder.Overlay2(7, 8, 9), S_OK);
        EXPECT_EQ(FixtureLog::Calls(), (std::vector<std::string>{"StandaloneDisplay.Display30(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)",
                                                                "StandaloneDisplay.Frame4(1, 2, 3, 4, 5, 6, 7)",
                                                                "StandaloneDisplay.Overlay2(7, 8, 9)"}));

        // A display without the second companion is refused and leaves the forwarder empty; an operation
        // that needs a display makes one first.
        auto partial = DisplayFixture::Create("Partial");
        partial->hasOverlay = false;
        // A display lacking the overlay companion is refused; its count stays 1, so the forwarder
        // kept no reference, and the earlier target is gone too.
        EXPECT_EQ(forwarder.SetTarget(static_cast<IULQDisplay*>(partial.Get())), E_NOINTERFACE);
        EXPECT_EQ(forwarder.Target(), nullptr);
        EXPECT_EQ(partial->RefCount(), 1u);
        FixtureLog::Clear();
        // Display3 with no target makes a standalone display first and then passes the call on.
        EXPECT_EQ(forwarder.Display3(1, 2, 3, 4, 5, 6, 7, 8, 9), S_OK);
        EXPECT_EQ(FixtureLog::Calls(), (std::vector<std::string>{"Create(StandaloneDisplay)",
                                                                "StandaloneDisplay.Display3(1, 2, 3, 4, 5, 6, 7, 8, 9)"}));
        forwarder.ClearTarget();
        // Frame1 makes no display, unlike Display3 above.
        EXPECT_EQ(forwarder.Frame1(), E_UNEXPECTED) << "a companion's call without a display reaches nothing";
    }
}

}  // namespace
}  // namespace quorvine::test
