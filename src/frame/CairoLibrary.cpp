#include "frame/CairoLibrary.h"

#include "quenzo/frame/Exception.h"

#include <dlfcn.h>

#include <cstdlib>

#include <string>

namespace quenzo::cairolib {
namespace {

struct Loaded {
    Functions functions;
    std::string error; // empty when loaded
};

Loaded load()
{
    Loaded loaded;
    // Kept for the life of the process, like a library linked at start.
    void* library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        loaded.error = std::string("PDF and EPS output need the cairo library (libcairo.so.2): ") +
                       (reason ? reason : "not found");
        return loaded;
    }
#define QUENZO_CAIRO_LOAD(name)                                                                                        \
    loaded.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                               \
    if (!loaded.functions.name && loaded.error.empty())                                                                \
        loaded.error = "PDF and EPS output: the cairo library has no " #name;
    QUENZO_CAIRO_FUNCTIONS(QUENZO_CAIRO_LOAD)
#undef QUENZO_CAIRO_LOAD
    return loaded;
}

const Loaded& library()
{
    static const Loaded loaded = load();
    return loaded;
}

// cairo keeps the fonts it has matched in caches of its own; they are handed
// back at exit, when no canvas is left, so that leak checkers see none.
void releaseCaches()
{
    library().functions.cairo_debug_reset_static_data();
}

} // namespace

const Functions& functions()
{
    const Loaded& loaded = library();
    if (!loaded.error.empty())
        throw Exception(loaded.error);
    static const bool registered = std::atexit(releaseCaches) == 0;
    (void)registered;
    return loaded.functions;
}

} // namespace quenzo::cairolib
