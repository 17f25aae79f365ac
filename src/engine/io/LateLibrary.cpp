/*
 * Opens a shared library on the first lookup, trying its names in order, and keeps the handle for
 * later lookups.
 */
#include "engine/io/LateLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

LateLibrary::LateLibrary(std::vector<std::string> names) : names_(std::move(names)) {}

bool LateLibrary::Open() {
    // Threads that arrive together wait for the one attempt, and a failure is remembered, not
    // retried.
    std::call_once(once_, [this] {
        for (const std::string& name : names_) {
            handle_ = ::dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (handle_) return;
            const char* why = ::dlerror();
            error_ = why ? why : ("cannot open " + name);
        }
        Log::Error("Cannot load " + (names_.empty() ? std::string("a library") : names_.front()) + ": " + error_);
    });
    return handle_ != nullptr;
}

void* LateLibrary::Symbol(const char* name) {
    if (!Open()) return nullptr;
    return ::dlsym(handle_, name);
}

}  // namespace engine
