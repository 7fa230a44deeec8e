#pragma once
// The readable text of one of the package's own web pages (the privacy
// policy, the user agreement) as blocks to lay out: the title, headings,
// paragraphs and list items, in page order. No web engine: tags are dropped,
// the head, styles and scripts skipped, character references decoded and
// white space collapsed as a browser would.

#include <string>
#include <string_view>
#include <vector>

class HtmlText {
public:
    /// The largest page read, in bytes; the package's pages are a few KB.
    static constexpr size_t kMaxPageBytes = 256 * 1024;

    struct Block {
        enum class Kind { Title, Heading, Paragraph, ListItem };
        Kind kind = Kind::Paragraph;
        std::string text; ///< UTF-8, no leading or trailing space; "\n" where the page has <br>
        bool operator==(const Block&) const = default;
    };

    /// The page's blocks; empty ones are left out. Never fails: markup it
    /// does not know is dropped, and an unknown character reference is kept
    /// as written.
    static std::vector<Block> blocks(std::string_view html);
    /// The text of the page's first title block (its <h1>), or empty.
    static std::string title(const std::vector<Block>& blocks);
};
