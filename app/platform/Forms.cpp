#include "platform/Forms.h"

#include "platform/Page.h"

namespace zelk {

Page* Forms::Find(const QString& name) const
{
    auto it = open_.find(name);
    return it == open_.end() ? nullptr : it->second.data();
}

std::vector<Page*> Forms::OpenPages() const
{
    std::vector<Page*> pages;
    for (const auto& [name, p] : open_)
        if (p) pages.push_back(p.data());
    return pages;
}

void Forms::Forget(Page* page)
{
    auto it = open_.find(page->objectName());
    if (it != open_.end() && it->second == page) open_.erase(it);
}

void Forms::Adopt(Page* page)
{
    open_[page->objectName()] = page;
    page->Load();
}

void Forms::Raise(Page& page)
{
    page.Raised();
    page.show();
    page.raise();
    page.activateWindow();
}

Page* Forms::Open(const QString& name)
{
    if (Page* page = Find(name)) return page;
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    Page* page = it->second(app_);
    Adopt(page);
    return page;
}

Page* Forms::Show(const QString& name)
{
    Page* page = Open(name);
    if (page) Raise(*page);
    return page;
}

}  // namespace zelk
