/*
 * Keeps one page per name. open_ holds QPointers that turn null when their page is destroyed, and
 * factories_ makes pages that are opened by name. Open finds or creates a page, Create builds and
 * loads it under RunGuarded, and Show raises what Open returned.
 */
#include "platform/Forms.h"

#include "AppShell.h"
#include "platform/Page.h"

namespace zelk {

Page* Forms::Find(const QString& name) const
{
    auto it = open_.find(name);
    // A destroyed page's QPointer reads null, so it is found as nullptr.
    return it == open_.end() ? nullptr : it->second.data();
}

std::vector<Page*> Forms::OpenPages() const
{
    std::vector<Page*> pages;
    for (const auto& [name, p] : open_)
        if (p) pages.push_back(p.data());
    return pages;
}

std::vector<QString> Forms::Registered() const
{
    std::vector<QString> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

void Forms::Forget(Page* page)
{
    auto it = open_.find(page->objectName());
    // The entry is erased only when it still points at this page, so a newer page under the same
    // name stays.
    if (it != open_.end() && it->second == page) open_.erase(it);
}

Page* Forms::Create(const std::function<Page*()>& make)
{
    Page* page = nullptr;
    const bool opened = RunGuarded(app_, [&] {
        page = make();
        // The page is registered before Load, so a Load that looks it up by name finds it.
        open_[page->objectName()] = page;
        page->Load();
    });
    if (opened) return page;
    // page is null when make itself failed; otherwise the half-loaded page is dropped from the
    // registry and deleted.
    if (page) {
        Forget(page);
        delete page;
    }
    return nullptr;
}

bool Forms::Raise(Page& page)
{
    if (!RunGuarded(app_, [&] { page.Raised(); })) {
        if (!page.isVisible()) {
            Forget(&page);
            // A page already showing stays open despite the failed step.
            page.deleteLater();
        }
        return false;
    }
    page.show();
    page.raise();
    page.activateWindow();
    return true;
}

Page* Forms::Open(const QString& name)
{
    if (Page* page = Find(name)) return page;
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return Create([&] { return it->second(app_); });
}

Page* Forms::Show(const QString& name)
{
    Page* page = Open(name);
    return page && Raise(*page) ? page : nullptr;
}

}  // namespace zelk
