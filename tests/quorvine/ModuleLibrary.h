// The test container's hold on QP7Quorvine.so: loaded by path, reached only through its four entry points.
#pragma once

#include "platform/Com.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace quorvine::test {

class ModuleLibrary {
public:
    // RTLD_LOCAL keeps the module's symbols out of the global scope. Any entry point that is
    // missing throws, so a constructed object always has all four set.
    ModuleLibrary() : handle_(dlopen(QP7_MODULE_PATH, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) throw std::runtime_error(std::string("cannot load the control module: ") + dlerror());
        canUnloadNow = Entry<DllCanUnloadNowFn>("DllCanUnloadNow");
        getClassObject = Entry<DllGetClassObjectFn>("DllGetClassObject");
        registerServer = Entry<DllRegisterServerFn>("DllRegisterServer");
        unregisterServer = Entry<DllRegisterServerFn>("DllUnregisterServer");
    }
    // dlclose drops only this handle's reference; the module is unloaded only once no other handle
    // holds it.
    ~ModuleLibrary() { dlclose(handle_); }
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void* Handle() const { return handle_; }
    static std::string Path() { return QP7_MODULE_PATH; }

    DllCanUnloadNowFn canUnloadNow;
    DllGetClassObjectFn getClassObject;
    DllRegisterServerFn registerServer;
    DllRegisterServerFn unregisterServer;

private:
    // The symbol is looked up in this handle only, and an absent one throws with its name.
    template <class Fn> Fn Entry(const char* name) {
        void* p = dlsym(handle_, name);
        if (!p) throw std::runtime_error(std::string("missing entry point ") + name);
        return reinterpret_cast<Fn>(p);
    }
    void* handle_;
};

}  // namespace quorvine::test
