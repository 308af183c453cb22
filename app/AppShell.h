#pragma once
// The running program as the page framework sees it: one program folder, the outside services and the
// pages. Module1, the subsystems' shared values, is only named here, so the framework stays below the
// subsystems; pages include App.h, which brings it in.
#include "platform/Forms.h"
#include "platform/Services.h"

#include <memory>
#include <string>

namespace zelk {

class Module1;

class App {
public:
    // Creates the folder when missing and installs the shipped help file into it.
    App(std::string folder, std::unique_ptr<Services> services);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    void Start();  // shows the main window

    Module1& M() { return *module_; }
    Forms& forms() { return forms_; }
    Services& services() { return *services_; }
    const std::string& Folder() const;

private:
    std::unique_ptr<Services> services_;
    std::unique_ptr<Module1> module_;
    Forms forms_;
};

// Every page that is opened by name (app/Pages.cpp).
void RegisterPages(Forms& forms);

}  // namespace zelk
