#include "TestContainer.h"

namespace quorvine::test {

ComPtr<ContainerSite> ContainerSite::Create(RECT windowRect) {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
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
