#pragma once
// The page registry: each page exists at most once. Showing an open page raises it unchanged; a page
// is created (and its opening step run) on first use, and destroyed when it closes.
#include <QPointer>
#include <QString>
#include "platform/SafetyNet.h"
#include <functional>
#include <map>
#include <vector>

namespace zelk {

class App;
class Page;

class Forms {
public:
    explicit Forms(App& app) : app_(app) {}

    // The open page of type T (T::Name), created and loaded when it is not open.
    template <class T>
    T& Open()
    {
        if (Page* p = Find(QString::fromLatin1(T::Name))) return static_cast<T&>(*p);
        Page* page = Create([this] { return static_cast<Page*>(new T(app_)); });
        if (!page) throw PageNotOpened{};
        return static_cast<T&>(*page);
    }
    template <class T>
    T* Find()
    {
        return static_cast<T*>(Find(QString::fromLatin1(T::Name)));
    }
    template <class T>
    T& Show()
    {
        T& page = Open<T>();
        if (!Raise(page)) throw PageNotOpened{};
        return page;
    }
    // Pages that others open by name only; the main window enables a button when its page is known.
    template <class T>
    void Register()
    {
        factories_[QString::fromLatin1(T::Name)] = [](App& app) -> Page* { return new T(app); };
    }
    bool Known(const QString& name) const { return factories_.count(name) != 0; }
    std::vector<QString> Registered() const;  // the names of every page opened by name
    // nullptr when unknown, or when the page could not open (the operator was told why). Open<T> and
    // Show<T> throw PageNotOpened then, which stops the action that asked for the page.
    Page* Open(const QString& name);
    Page* Show(const QString& name);

    Page* Find(const QString& name) const;
    std::vector<Page*> OpenPages() const;
    void Forget(Page* page);

private:
    // The page made and loaded inside the safety net; nullptr, the page gone, when either failed.
    Page* Create(const std::function<Page*()>& make);
    // False when the page's raising step failed: a page that was not yet showing is closed.
    bool Raise(Page& page);

    App& app_;
    std::map<QString, QPointer<Page>> open_;
    std::map<QString, std::function<Page*(App&)>> factories_;
};

}  // namespace zelk
