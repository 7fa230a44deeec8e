// The parser must accept or reject any text with a line number inside the
// script, and a rejected script must yield no commands.
#include "engine/ScriptParser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::ScriptParser::parse(script);
    int lines = static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;
    if (parsed.error) {
        if (!parsed.commands.empty() || parsed.error->line < 1 || parsed.error->line > lines) std::abort();
        if (parsed.error->message.empty()) std::abort();
    }
    for (const auto& command : parsed.commands) {
        if (command.line < 1 || command.line > lines) std::abort();
        if (command.kind == engine::ScriptCommand::Kind::Shot && command.text.find('/') != std::string::npos) std::abort();
    }
    return 0;
}
