// The parser must accept or reject any text with a line number inside the
// script, and a rejected script must yield no commands.
#include "engine/headless/ScriptParser.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Lines as the parser counts them: LF, CR LF and a lone CR each end one.
int lineCount(std::string_view script) {
    int lines = 1;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '\n' || (script[i] == '\r' && (i + 1 == script.size() || script[i + 1] != '\n'))) ++lines;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::ScriptParser::parse(script);
    const int lines = lineCount(script);
    if (parsed.error) {
        if (!parsed.commands.empty() || parsed.error->line < 1 || parsed.error->line > lines) std::abort();
        if (parsed.error->message.empty()) std::abort();
    }
    for (const auto& command : parsed.commands) {
        if (command.line < 1 || command.line > lines) std::abort();
        if (command.kind == engine::ScriptCommand::Kind::Shot && command.text.find('/') != std::string::npos)
            std::abort();
    }
    return 0;
}
