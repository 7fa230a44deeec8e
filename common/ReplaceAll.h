#pragma once
// Text replacement for the app and the tools.

#include <string>
#include <string_view>

namespace common {

/// `text` with every `from` replaced by `to`, left to right; what was put in
/// is not searched again. An empty `from` changes nothing.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace common
