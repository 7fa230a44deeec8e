// The package's own pages read as blocks of text, without a web engine.
#include "app/HtmlText.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

// Failures show the block, not its bytes.
void PrintTo(const HtmlText::Block& block, std::ostream* out) {
    *out << "{kind " << static_cast<int>(block.kind) << ", \"" << block.text << "\"}";
}

namespace {

using Block = HtmlText::Block;
using Kind = Block::Kind;

std::vector<Block> read(const std::string& html) {
    return HtmlText::blocks(html);
}

// Tag names count in either case, and text inside b and a stays in the block around it. The title
// element, style, script and comment contents give no block, even where they hold a paragraph tag
// of their own. The > inside the quoted title attribute must not end its tag.
TEST(HtmlText, PageStructureBecomesBlocks) {
    const std::string page = "<!DOCTYPE html><html><head><meta charset=utf-8><title>Tab title</title>"
                             "<style>h1 { color: red; } p > b { x: '</p>' }</style></head>\n"
                             "<body><main><H1>隐私政策</H1>\n<p class=\"date\">适用于\n  电脑版</p>"
                             "<h2>一、我们保存什么</h2><ul>\n<li><b>设置</b>：打开的次数</li>\n<li>练习图片</li></ul>"
                             "<p>第一行<br>第二行<br/></p><script>document.write('<p>no</p>')</script>"
                             "<!-- <p>a comment</p> --><p>见<a href=\"../yhxy/x.html\" title=\"a>b\">用户协议</a>。</p>"
                             "</main></body></html>";
    // A line break in the source folds to one space, as in the date, while a br becomes a newline.
    // The br just before the end of its paragraph leaves nothing behind.
    const std::vector<Block> expected = {{Kind::Title, "隐私政策"},           {Kind::Paragraph, "适用于 电脑版"},
                                         {Kind::Heading, "一、我们保存什么"}, {Kind::ListItem, "设置：打开的次数"},
                                         {Kind::ListItem, "练习图片"},        {Kind::Paragraph, "第一行\n第二行"},
                                         {Kind::Paragraph, "见用户协议。"}};
    EXPECT_EQ(read(page), expected);
    EXPECT_EQ(HtmlText::title(read(page)), "隐私政策");
    // Without a Title block the result is empty; a paragraph does not stand in for it.
    EXPECT_EQ(HtmlText::title(read("<p>no title</p>")), "");
}

// References are decoded in a single pass, so an escaped ampersand followed by "lt;" stays as
// text. Unknown names, zero, surrogates, numbers above 10FFFF and malformed digits stand exactly
// as written; 10FFFF itself is the last one decoded. White space folds to one space, and breaks at
// the start of a block are dropped.
TEST(HtmlText, CharacterReferencesAndWhiteSpace) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;</p>", "a & b <c> \"d\" 'e'"},
        {"<p>&amp;lt; stays one step decoded</p>", "&lt; stays one step decoded"},
        {"<p>&#20320;&#x597D;&#X4F60;</p>", "你好你"},
        {"<p>&bogus; &#0; &#xD800; &#x110000; &#12a; & alone &</p>",
         "&bogus; &#0; &#xD800; &#x110000; &#12a; & alone &"},
        {"<p>&#x10FFFF;</p>", "\U0010FFFF"},
        {"<p>  spread \t over\r\n   lines  </p>", "spread over lines"},
        {"<p>a<br>  <br>b</p>", "a\n\nb"},
        {"<p><br>leading break</p>", "leading break"},
    };
    for (const auto& c : cases) {
        const auto blocks = read(c.html);
        // Stops here on a wrong count, because the next line reads the first block.
        ASSERT_EQ(blocks.size(), 1u) << c.html;
        EXPECT_EQ(blocks[0].text, c.text) << c.html;
    }
}

// An unclosed tag, comment, style or quoted attribute swallows the rest of the page, but blocks
// finished before it are kept. A < that opens no tag is plain text, as in "1 < 2" or at the very
// end. Blocks with nothing but white space are left out.
TEST(HtmlText, BrokenMarkupKeepsTheTextBeforeIt) {
    const struct {
        const char* html;
        std::vector<Block> blocks;
    } cases[] = {
        {"<p>kept</p><p unterminated", {{Kind::Paragraph, "kept"}}},
        {"<p>kept</p><!-- never closed <p>lost</p>", {{Kind::Paragraph, "kept"}}},
        {"<p>kept</p><style>never closed", {{Kind::Paragraph, "kept"}}},
        {"<p>kept</p><a title=\"never closed>text", {{Kind::Paragraph, "kept"}}},
        {"plain text, no tags", {{Kind::Paragraph, "plain text, no tags"}}},
        {"1 < 2 and 3 > 2, a <= b", {{Kind::Paragraph, "1 < 2 and 3 > 2, a <= b"}}},
        {"<p>kept</p>trailing <", {{Kind::Paragraph, "kept"}, {Kind::Paragraph, "trailing <"}}},
        {"", {}},
        {"<p></p><p>   </p><ul><li></li></ul>", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.html), c.blocks) << c.html;
}

TEST(HtmlText, ReadsNoFurtherThanItsLimit) {
    // The opening tag takes three bytes, so the run of x ends exactly on the limit. The closing
    // tag lies beyond it, so a paragraph still open at the cut must be returned whole.
    std::string page = "<p>" + std::string(HtmlText::kMaxPageBytes - 3, 'x') + "</p><p>past the limit</p>";
    const auto blocks = read(page);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].text.size(), HtmlText::kMaxPageBytes - 3);
}

// The two pages the program ships, as a parent reads them in it: a title,
// their seven numbered headings, and nothing of the markup or the styles.
TEST(HtmlText, ShippedPagesReadCleanly) {
    // Each path starts with a slash because it is appended directly to the source folder.
    const struct {
        const char* path;
        const char* title;
    } pages[] = {{"/package/html/yszc/yszc_quilloratrace.html", "隐私政策"},
                 {"/package/html/yhxy/yhxy_quilloratrace.html", "用户协议"}};
    for (const auto& page : pages) {
        std::ifstream in(std::string(QUILLORA_SOURCE_DIR) + page.path, std::ios::binary);
        ASSERT_TRUE(in) << page.path;
        std::stringstream text;
        text << in.rdbuf();
        const auto blocks = read(text.str());
        EXPECT_EQ(HtmlText::title(blocks), page.title);
        int headings = 0;
        for (const auto& block : blocks) {
            // The comparison adds 1 for a heading and 0 for any other block.
            headings += block.kind == Kind::Heading;
            // Braces and "px" would come from style rules, "href" from an attribute and "&" from
            // an undecoded reference. The pages therefore can't use any of these in their visible
            // wording either.
            for (const char* markup : {"<", ">", "{", "}", "&", "href", "px"})
                EXPECT_EQ(block.text.find(markup), std::string::npos) << page.path << ": " << block.text;
        }
        EXPECT_EQ(headings, 7) << page.path;
    }
}

} // namespace
