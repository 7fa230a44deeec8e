// The folder the app and its tools fall back on without --data: the tools
// must find the records where the app wrote them, whatever the environment.

#include "common/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(DataFolder, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/quillora/"},
        {"relative/dir", "/home/me", "/home/me/.local/share/quillora/"}, // a relative one is ignored
        {"", "/home/me", "/home/me/.local/share/quillora/"},
        {nullptr, "/home/me", "/home/me/.local/share/quillora/"},
        {nullptr, nullptr, "./quillora-data/"},
        {nullptr, "", "./quillora-data/"},
    };
    for (const Case& c : cases) {
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(common::DataFolder::defaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}
