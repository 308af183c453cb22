// A container that links nothing of the control's layer: it loads the module by the path it is given, so the
// module has to find its layer by itself. It prints where the layer was found and what the module answered,
// and exits 0 once a control was made and released and the module may unload.
#include "QuorvineIds.h"  // identifiers and interfaces only: nothing of the layer is called from here

#include <dlfcn.h>
#include <link.h>

#include <cstdio>

using namespace quorvine;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 64;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::printf("cannot load the module: %s\n", dlerror());
        return 1;
    }
    void* layer = dlopen("libqp7plat.so", RTLD_NOW | RTLD_NOLOAD);
    link_map* map = nullptr;
    if (!layer || dlinfo(layer, RTLD_DI_LINKMAP, &map) != 0 || !map) {
        std::printf("the layer was not loaded with the module\n");
        return 2;
    }
    std::printf("layer %s\n", map->l_name);

    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(module, "DllGetClassObject"));
    auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(dlsym(module, "DllCanUnloadNow"));
    if (!getClassObject || !canUnloadNow) {
        std::printf("entry points missing\n");
        return 3;
    }
    IClassFactory* factory = nullptr;
    HRESULT hr = getClassObject(CLSID_CULQ4Quorvine, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    IUnknown* control = nullptr;
    if (Succeeded(hr)) hr = factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&control));
    std::printf("created %s\n", Succeeded(hr) && control ? "yes" : "no");
    if (control) control->Release();
    if (factory) factory->Release();
    const bool unloadable = canUnloadNow() == S_OK;
    std::printf("can unload %s\n", unloadable ? "yes" : "no");
    dlclose(layer);
    dlclose(module);
    return Succeeded(hr) && unloadable ? 0 : 4;
}
