#pragma once
// The running program as the page framework sees it: one program folder, the outside services and the
// pages. Module1, the subsystems' shared values, is only named here, so the framework stays below the
// subsystems; pages include App.h, which brings it in.
#include "platform/Forms.h"
#include "platform/Services.h"

#include <memory>
#include <string>

namespace zelk {

class FolderLock;
class Module1;

class App {
public:
    // Creates the folder when missing and installs the shipped help file into it.
    App(std::string folder, std::unique_ptr<Services> services);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The program's own start on folder: takes the folder's lock before anything there changes. When
    // another copy of the program holds it, says so and returns nothing, having changed nothing in the
    // folder: the program then ends. (An App built directly takes no lock.)
    static std::unique_ptr<App> Open(std::string folder, std::unique_ptr<Services> services);

    void Start();  // shows the main window

    Module1& M() { return *module_; }
    Forms& forms() { return forms_; }
    Services& services() { return *services_; }
    const std::string& Folder() const;

private:
    std::unique_ptr<FolderLock> lock_;  // first here, so it is let go last
    std::unique_ptr<Services> services_;
    std::unique_ptr<Module1> module_;
    Forms forms_;
};

// Every page that is opened by name (app/Pages.cpp).
void RegisterPages(Forms& forms);

}  // namespace zelk
