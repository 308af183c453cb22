#include "TestContainer.h"

namespace quorvine::test {

namespace {

// A child's notification comes back to the child itself, as a container reflects notifications to the
// controls that own the children it hosts.
LRESULT ContainerWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && lParam) {
        HWND child = reinterpret_cast<HWND>(lParam);
        if (child != hwnd && IsWindow(child) && GetParent(child) == hwnd) return SendMessageW(child, msg, wParam, lParam);
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

ComPtr<ContainerSite> ContainerSite::Create(RECT windowRect) {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ContainerWindowProc;
        wc.lpszClassName = u"QuorvineTestContainer";
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    ComPtr<ContainerSite> site;
    site.Attach(new ContainerSite);
    site->window = CreateWindowExW(0, u"QuorvineTestContainer", u"container", WS_VISIBLE, windowRect.left, windowRect.top,
                                   windowRect.right - windowRect.left, windowRect.bottom - windowRect.top, nullptr,
                                   nullptr, nullptr, nullptr);
    return site;
}

}  // namespace quorvine::test
