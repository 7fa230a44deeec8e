#pragma once
// A tool's command line as "--name value" options and plain arguments: the
// one parser of the app's tools.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace common {

class Arguments {
public:
    /// Every "--name value" pair is an option (a later one replaces an
    /// earlier); "--" alone and anything else is a plain argument. Nothing,
    /// with `error` naming it, for an option without a value.
    static std::optional<Arguments> parseAny(const std::vector<std::string>& args, std::string& error);
    /// Only the names in `known` ("--book") are options, each given once as
    /// "--book 3" or "--book=3". Any other argument starting with "--" or a
    /// known one given again gives nothing, with `error` "unknown or repeated
    /// option --x"; one without its value, "option --x needs a value".
    static std::optional<Arguments> parseKnown(const std::vector<std::string>& args,
                                               const std::vector<std::string>& known, std::string& error);

    /// Whether --name was given.
    bool has(const std::string& name) const { return options_.count(name) != 0; }
    /// The value of --name; null when it was not given.
    const std::string* find(const std::string& name) const;
    /// The value of --name, or `fallback`.
    std::string value(const std::string& name, const std::string& fallback = {}) const;
    /// Arguments that are not options, in order.
    const std::vector<std::string>& positional() const { return positional_; }

private:
    std::map<std::string, std::string> options_; ///< by name, "--" included
    std::vector<std::string> positional_;
};

} // namespace common
