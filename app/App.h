#pragma once
#include "db/Module1.h"
#include "platform/Forms.h"
#include "platform/Services.h"

#include <memory>
#include <string>

namespace zelk {

class FolderLock;

// The running program: one program folder, its store, the outside services and the pages.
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

    Module1& M() { return module_; }
    Forms& forms() { return forms_; }
    Services& services() { return *services_; }
    const std::string& Folder() const { return module_.Folder(); }

private:
    std::unique_ptr<FolderLock> lock_;  // first here, so it is let go last
    std::unique_ptr<Services> services_;
    Module1 module_;
    Forms forms_;
};

// Every page that is opened by name (app/Pages.cpp).
void RegisterPages(Forms& forms);

}  // namespace zelk
