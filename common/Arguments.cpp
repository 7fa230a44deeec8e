#include "common/Arguments.h"

#include <algorithm>

namespace common {

std::optional<Arguments> Arguments::parseAny(const std::vector<std::string>& args, std::string& error) {
    Arguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return std::nullopt;
            }
            parsed.options_[arg] = args[++i];
        } else {
            parsed.positional_.push_back(arg);
        }
    }
    return parsed;
}

std::optional<Arguments> Arguments::parseKnown(const std::vector<std::string>& args,
                                               const std::vector<std::string>& known, std::string& error) {
    Arguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            parsed.positional_.push_back(arg);
            continue;
        }
        // "--name value" or "--name=value".
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (std::find(known.begin(), known.end(), name) == known.end() || parsed.has(name)) {
            error = "unknown or repeated option " + arg;
            return std::nullopt;
        }
        if (equals != std::string::npos) {
            parsed.options_[name] = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            parsed.options_[name] = args[++i];
        } else {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
    }
    return parsed;
}

const std::string* Arguments::find(const std::string& name) const {
    const auto it = options_.find(name);
    return it != options_.end() ? &it->second : nullptr;
}

std::string Arguments::value(const std::string& name, const std::string& fallback) const {
    const std::string* found = find(name);
    return found ? *found : fallback;
}

} // namespace common
