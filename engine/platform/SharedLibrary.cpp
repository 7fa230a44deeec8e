#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace engine {

void SharedLibrary::HandleCloser::operator()(void* handle) const {
    if (handle) dlclose(handle);
}

SharedLibrary::SharedLibrary(std::string name, std::string topic)
    : name_(std::move(name)), topic_(std::move(topic)), handle_(dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
        const char* reason = dlerror();
        std::fprintf(stderr, "%s: cannot open %s: %s\n", topic_.c_str(), name_.c_str(),
                     reason ? reason : "unknown error");
    }
}

void* SharedLibrary::address(const char* symbol) const {
    void* found = handle_ ? dlsym(handle_.get(), symbol) : nullptr;
    if (handle_ && !found) std::fprintf(stderr, "%s: %s has no %s\n", topic_.c_str(), name_.c_str(), symbol);
    return found;
}

} // namespace engine
