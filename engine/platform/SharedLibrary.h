#pragma once
// A shared library opened at run time rather than linked, for libraries only
// some runs need, so the others do not pay for loading them and everything
// they bring.

#include <memory>
#include <string>

namespace engine {

class SharedLibrary {
public:
    /// Opens `name` with all its symbols bound now. On failure the reason is
    /// on stderr, after `topic` (the part of the program that wanted it).
    SharedLibrary(std::string name, std::string topic);

    /// Whether the library is open.
    bool isOpen() const { return handle_ != nullptr; }

    /// Points `function` at the library's `symbol`; false (and the missing
    /// name on stderr) when the library has no such symbol.
    template <typename Function>
    bool resolve(Function& function, const char* symbol) const {
        function = reinterpret_cast<Function>(address(symbol));
        return function != nullptr;
    }

    /// The library's file name, for messages.
    const std::string& name() const { return name_; }

private:
    struct HandleCloser {
        void operator()(void* handle) const;
    };
    void* address(const char* symbol) const;

    std::string name_;
    std::string topic_;
    std::unique_ptr<void, HandleCloser> handle_;
};

} // namespace engine
