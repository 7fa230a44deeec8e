/*
 * Runs script text through ScriptParser::parse and checks the commands, their arguments, line
 * numbers and errors. The parser returns a command list together with an optional error, and the
 * tests hold it to one or the other: a script with a bad line yields no commands at all, even for
 * the good lines before it. Valid one-line scripts go through single(), while scripts of several
 * lines and those meant to fail call parse() directly. No command is executed, so the names and
 * coordinates need not match any scene.
 */
#include "engine/headless/ScriptParser.h"

#include <gtest/gtest.h>

using engine::ScriptCommand;
using engine::ScriptParser;
using engine::ScriptTarget;
using Kind = ScriptCommand::Kind;

namespace {

// Expects exactly one command and no error. These checks do not stop the test, so an empty list
// gives a default command instead of calling front() on nothing.
ScriptCommand single(const std::string& line) {
    auto parsed = ScriptParser::parse(line);
    EXPECT_FALSE(parsed.error) << line << ": " << (parsed.error ? parsed.error->message : "");
    EXPECT_EQ(parsed.commands.size(), 1u) << line;
    return parsed.commands.empty() ? ScriptCommand{} : parsed.commands.front();
}

TEST(ScriptParserTest, ValidLines) {
    struct Case {
        std::string line;
        Kind kind;
    };
    // Besides one line per form, these cover the edges: 0 and 100 are both valid coordinates, a
    // wait of 0 is allowed, blanks and tabs around a command are ignored, and a carriage return at
    // the end does not become part of the word.
    const Case cases[] = {
        {"wait 1.5", Kind::Wait},
        {"settle", Kind::Settle},
        {"pause 0.5", Kind::Pause},
        {"tap 50 22", Kind::Tap},
        {"down 0 100", Kind::Down},
        {"move 10.5 20", Kind::Move},
        {"up 3 4", Kind::Up},
        {"drag 10 50 90 50", Kind::Drag},
        {"wheel 70 30 -3", Kind::Wheel},
        {"key back", Kind::Key},
        {"key backspace", Kind::Key},
        {"key enter", Kind::Key},
        {"type 字", Kind::Type},
        {"shot menu-1", Kind::Shot},
        {"dump", Kind::Dump},
        {"print scene", Kind::Print},
        {"print audio", Kind::Print},
        {"print settings", Kind::Print},
        {"print host", Kind::Print},
        {"print texts", Kind::Print},
        {"print browser", Kind::Print},
        {"expect scene MenuSence", Kind::Expect},
        {"background", Kind::Background},
        {"foreground", Kind::Foreground},
        {"quit", Kind::Quit},
        {"  \twait 0  ", Kind::Wait},
        {"wait 2 # two seconds", Kind::Wait},
        {"quit\r", Kind::Quit},
    };
    for (const auto& c : cases) EXPECT_EQ(single(c.line).kind, c.kind) << c.line;
}

TEST(ScriptParserTest, ArgumentsAreKept) {
    auto wait = single("wait 0.25");
    EXPECT_DOUBLE_EQ(wait.seconds, 0.25);

    auto tap = single("tap 12.5 80");
    EXPECT_EQ(tap.target.kind, ScriptTarget::Kind::Point);
    EXPECT_FLOAT_EQ(tap.target.point.x, 12.5f);
    EXPECT_FLOAT_EQ(tap.target.point.y, 80);

    auto drag = single("drag 10 20 30 40");
    // Without a fifth number a drag takes 10 steps.
    EXPECT_EQ(drag.steps, 10);
    EXPECT_FLOAT_EQ(drag.to.y, 40);
    EXPECT_EQ(single("drag 10 20 30 40 3").steps, 3);

    auto wheel = single("wheel 70 30 -2.5");
    EXPECT_FLOAT_EQ(wheel.target.point.x, 70);
    // Notches may be negative and fractional, unlike steps, which must be whole and at least 1.
    EXPECT_FLOAT_EQ(wheel.notches, -2.5f);
    // A named target takes the place of both coordinates, so the notches follow it directly.
    EXPECT_EQ(single("wheel img:game626_listbg.png 1").target.value, "game626_listbg.png");

    auto byTag = single("tap #6");
    EXPECT_EQ(byTag.target.kind, ScriptTarget::Kind::Tag);
    EXPECT_EQ(byTag.target.tag, 6);
    // The first "#" has a number right behind it and marks a tag; the second, after a blank,
    // starts a comment.
    EXPECT_EQ(single("up #-2 # negative tag").target.tag, -2);

    auto byImage = single("tap img:btn_start1.png");
    EXPECT_EQ(byImage.target.kind, ScriptTarget::Kind::Image);
    // The "img:" prefix selects the kind and is not part of the value.
    EXPECT_EQ(byImage.target.value, "btn_start1.png");

    auto shot = single("shot first_start.dialog");
    // A dot inside a shot name is allowed; a leading one is refused below.
    EXPECT_EQ(shot.text, "first_start.dialog");

    auto expectImg = single("expect no-img yszc_bg.png");
    EXPECT_EQ(expectImg.expectation, ScriptCommand::Expectation::NoImage);
    EXPECT_EQ(expectImg.text, "yszc_bg.png");
}

TEST(ScriptParserTest, QuotedTexts) {
    struct Case {
        std::string line;
        std::string text;
    };
    // Inside quotes a backslash protects a quote or another backslash, and "#" is plain text. A
    // comment can start only after the closing quote, as in the last case. Empty quotes are a
    // valid text target, whereas "img:" with nothing after it is an error.
    const Case cases[] = {
        {R"(tap "开始")", "开始"},
        {R"(tap "two words")", "two words"},
        {R"(tap "say \"hi\"")", R"(say "hi")"},
        {R"(tap "back\\slash")", R"(back\slash)"},
        {R"(tap "# not a comment")", "# not a comment"},
        {R"(tap "")", ""},
        {R"(tap "50%" # comment)", "50%"},
    };
    for (const auto& c : cases) {
        auto command = single(c.line);
        EXPECT_EQ(command.target.kind, ScriptTarget::Kind::Text) << c.line;
        EXPECT_EQ(command.target.value, c.text) << c.line;
    }
    auto expectText = single(R"(expect text "加载中")");
    EXPECT_EQ(expectText.expectation, ScriptCommand::Expectation::Text);
    EXPECT_EQ(expectText.text, "加载中");
    EXPECT_EQ(single(R"(expect no-text "同意")").expectation, ScriptCommand::Expectation::NoText);
}

TEST(ScriptParserTest, TypeTakesTheRestOfTheLineExactly) {
    EXPECT_EQ(single("type 你好").text, "你好");
    // Only the single blank after "type" is dropped. The second blank stays at the front of the
    // text, and "#" starts no comment here, just as quotes below are kept as typed.
    EXPECT_EQ(single("type  two  blanks # kept").text, " two  blanks # kept");
    EXPECT_EQ(single("type \"q\"").text, "\"q\"");
}

TEST(ScriptParserTest, LineEndsOfEveryKindSplitLines) {
    struct Case {
        const char* name;
        const char* script;
    };
    // The same four lines each time, one of them a comment, so three commands are expected
    // whatever ends the lines.
    const Case cases[] = {
        {"LF", "wait 1\n# note\nwait 0.5\nquit\n"},
        {"CR LF", "wait 1\r\n# note\r\nwait 0.5\r\nquit\r\n"},
        {"CR only", "wait 1\r# note\rwait 0.5\rquit\r"},
        {"mixed, no final end", "wait 1\r\n# note\rwait 0.5\nquit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = ScriptParser::parse(c.script);
        ASSERT_FALSE(parsed.error) << parsed.error->message;
        ASSERT_EQ(parsed.commands.size(), 3u);
        EXPECT_DOUBLE_EQ(parsed.commands[1].seconds, 0.5);
        EXPECT_EQ(parsed.commands[1].line, 3);
        EXPECT_EQ(parsed.commands[2].kind, Kind::Quit);
    }
    EXPECT_EQ(single("wait 2.").seconds, 2.0);
    EXPECT_EQ(single("wait .25").seconds, 0.25);
    // A leading zero does not mean octal, which would give 8. The lines above show that digits may
    // be missing on one side of the point; a lone point is refused below.
    EXPECT_EQ(single("wait 010").seconds, 10.0);
}

TEST(ScriptParserTest, CommentsAndBlankLinesRunNothingAndKeepLineNumbers) {
    auto parsed = ScriptParser::parse("# header\n\n   # indented comment\nwait 1\n\t\nquit # done\n");
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].line, 4);
    EXPECT_EQ(parsed.commands[1].line, 6);
    // An empty script is valid and simply does nothing.
    EXPECT_TRUE(ScriptParser::parse("").commands.empty());
    EXPECT_FALSE(ScriptParser::parse("").error);
}

TEST(ScriptParserTest, ErrorsNameTheLineAndDropEverything) {
    struct Case {
        std::string script;
        int line;
    };
    const Case cases[] = {
        {"jump 1 2", 1},
        {"wait", 1},
        {"wait soon", 1},
        {"wait -1", 1},
        {"wait 7200", 1},
        {"pause", 1},
        {"pause 11", 1},
        {"pause -1", 1},
        {"wait nan", 1},
        {"wait 0x10", 1},
        {"wait 1e1", 1},
        {"wait inf", 1},
        {"wait .", 1},
        {"tap 0x10 5", 1},
        {"drag 1 2 3 4 0x5", 1},
        {"wait 1 2", 1},
        {"tap", 1},
        {"tap 50", 1},
        {"tap 50 101", 1},
        {"tap -1 5", 1},
        {"tap 5 5 5", 1},
        {"tap #", 1},
        {"tap #abc", 1},
        {"tap #99999999999", 1},
        {"tap img:", 1},
        {"tap \"open", 1},
        {"tap \"a\"b", 1},
        {"tap a\"b\"", 1},
        {"drag 1 2 3", 1},
        {"drag 1 2 3 4 0", 1},
        {"drag 1 2 3 4 2.5", 1},
        {"wheel 50 50", 1},
        {"wheel 50 50 0", 1},
        {"wheel 50 50 101", 1},
        {"wheel 50 50 -1 2", 1},
        {"wheel 50 150 1", 1},
        {"key escape", 1},
        {"key", 1},
        {"type", 1},
        {"type ", 1},
        {"shot", 1},
        {"shot ../escape", 1},
        {"shot a/b", 1},
        {"shot .hidden", 1},
        {"print", 1},
        {"print everything", 1},
        {"expect", 1},
        {"expect scene", 1},
        {"expect text unquoted", 1},
        {"expect colour red", 1},
        {"dump now", 1},
        {"quit now", 1},
        {"wait 1\nsettle\nbogus\nquit", 3},
        {"# c\n\nwait 1\ntap 1", 4},
        {"wait 1\rsettle\rbogus", 3},
        {"wait 1\r\nsettle\r\n\r\nbogus", 4},
        {std::string("wait 1\nwa\0it 1", 14), 2},
    };
    for (const auto& c : cases) {
        auto parsed = ScriptParser::parse(c.script);
        ASSERT_TRUE(parsed.error) << c.script;
        EXPECT_EQ(parsed.error->line, c.line) << c.script;
        EXPECT_FALSE(parsed.error->message.empty()) << c.script;
        // In the script ending in "bogus" and "quit", the valid wait and settle before the error
        // are dropped as well, so a caller never gets half a script.
        EXPECT_TRUE(parsed.commands.empty()) << c.script;
    }
}

} // namespace
