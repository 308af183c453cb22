#pragma once
// The page registry: each page exists at most once. Showing an open page raises it unchanged; a page
// is created (and its opening step run) on first use, and destroyed when it closes.
#include <QPointer>
#include <QString>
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
        auto* page = new T(app_);
        Adopt(page);
        return *page;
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
        Raise(page);
        return page;
    }
    // Pages that others open by name only; the main window enables a button when its page is known.
    template <class T>
    void Register()
    {
        factories_[QString::fromLatin1(T::Name)] = [](App& app) -> Page* { return new T(app); };
    }
    bool Known(const QString& name) const { return factories_.count(name) != 0; }
    Page* Open(const QString& name);  // nullptr when unknown
    Page* Show(const QString& name);  // nullptr when unknown

    Page* Find(const QString& name) const;
    std::vector<Page*> OpenPages() const;
    void Forget(Page* page);

private:
    void Adopt(Page* page);
    static void Raise(Page& page);

    App& app_;
    std::map<QString, QPointer<Page>> open_;
    std::map<QString, std::function<Page*(App&)>> factories_;
};

}  // namespace zelk
