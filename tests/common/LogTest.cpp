// The log line: its shape for each level, one whole line per message on the
// standard error or on a tool's own error stream, and values streamed into it
// as the message reads them (paths without quotes).
#include "common/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

TEST(Log, EachLevelHasItsLineShape) {
    const struct {
        common::LogLevel level;
        const char* line;
    } cases[] = {
        {common::LogLevel::Info, "files: 2 removed"},
        {common::LogLevel::Warning, "files: warning: 2 removed"},
        {common::LogLevel::Error, "files: error: 2 removed"},
    };
    for (const auto& c : cases) EXPECT_EQ(common::logLineText(c.level, "files", "2 removed"), c.line);
}

TEST(Log, StreamedMessageIsWrittenAsOneLineWhenTheStatementEnds) {
    ::testing::internal::CaptureStderr();
    common::logWarning("audio") << std::filesystem::path("/tmp/a b.mp3") << ": cannot load music: " << 3 << " tries";
    common::logError("quillora-gif") << "cannot write " << std::string("out.png");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "audio: warning: /tmp/a b.mp3: cannot load music: 3 tries\n"
                                                        "quillora-gif: error: cannot write out.png\n");
}

TEST(Log, AToolsOwnErrorStreamGetsTheSameLine) {
    std::ostringstream err;
    common::logError(err, "quillora-db") << "restore refused, nothing was changed: "
                                         << "no records";
    common::logWarning(err, "quillora-review") << std::filesystem::path("s.json") << " is not a settings file";
    EXPECT_EQ(err.str(), "quillora-db: error: restore refused, nothing was changed: no records\n"
                         "quillora-review: warning: s.json is not a settings file\n");
}

} // namespace
