/*
 * Opens a shared library by name and looks up its symbols, logging failures under the caller's
 * topic. Addresses found are valid only while the handle stays open.
 */
#include "engine/platform/SharedLibrary.h"

#include "common/Log.h"

#include <dlfcn.h>

namespace engine {

void SharedLibrary::HandleCloser::operator()(void* handle) const {
    if (handle) dlclose(handle);
}

// RTLD_NOW makes unresolved functions fail here rather than at a later call.
SharedLibrary::SharedLibrary(std::string name, std::string topic)
    : name_(std::move(name)), topic_(std::move(topic)), handle_(dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
        const char* reason = dlerror();
        common::logWarning(topic_) << "cannot open " << name_ << ": " << (reason ? reason : "unknown error");
    }
}

void* SharedLibrary::address(const char* symbol) const {
    // Without a handle this returns null silently, as the constructor has already logged why.
    void* found = handle_ ? dlsym(handle_.get(), symbol) : nullptr;
    if (handle_ && !found) common::logWarning(topic_) << name_ << " has no " << symbol;
    return found;
}

} // namespace engine
