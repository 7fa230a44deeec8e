/*
 * Turns an HTML page into plain text blocks, each with a kind, in one forward pass. Reader moves
 * at_ through the page and hands what it finds there to markup, reference or text; characters
 * gather in current_, while white space is held back in pendingSpace_. The tag of a block element,
 * opening or closing, makes flush store the gathered text under kind_ and start afresh. Inline
 * tags drop out and their content joins the text around them.
 */
#include "app/HtmlText.h"

#include "common/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace {

using Kind = HtmlText::Block::Kind;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
    // of UTF-8 text can have as char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Elements whose content is not text to read.
bool isSkippedElement(const std::string& name) {
    return name == "head" || name == "style" || name == "script" || name == "title" || name == "template" ||
           name == "noscript";
}

// Elements that start and end a block, and the kind of the block they open.
bool isBlockElement(const std::string& name, Kind& kind) {
    static constexpr std::array<const char*, 14> kParagraphs = {"p",      "div",    "main",       "section", "article",
                                                                "header", "footer", "blockquote", "ul",      "ol",
                                                                "table",  "tr",     "body",       "html"};
    if (name == "h1") {
        kind = Kind::Title;
    } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '2' && name[1] <= '6') {
        kind = Kind::Heading;
    } else if (name == "li" || name == "dt" || name == "dd") {
        kind = Kind::ListItem;
    } else if (std::find(kParagraphs.begin(), kParagraphs.end(), name) != kParagraphs.end()) {
        kind = Kind::Paragraph;
    } else {
        return false;
    }
    return true;
}

// The character a reference such as "amp", "#38" or "#x26" stands for, or
// empty when it is none that is known.
std::string decodeReference(std::string_view name) {
    static constexpr std::array<std::pair<const char*, const char*>, 12> kNamed = {{{"amp", "&"},
                                                                                    {"lt", "<"},
                                                                                    {"gt", ">"},
                                                                                    {"quot", "\""},
                                                                                    {"apos", "'"},
                                                                                    {"nbsp", "\u00a0"},
                                                                                    {"middot", "\u00b7"},
                                                                                    {"hellip", "\u2026"},
                                                                                    {"mdash", "\u2014"},
                                                                                    {"ndash", "\u2013"},
                                                                                    {"ldquo", "\u201c"},
                                                                                    {"rdquo", "\u201d"}}};
    for (const auto& [key, value] : kNamed) {
        if (name == key) return value;
    }
    if (name.size() < 2 || name[0] != '#') return {};
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits(name.substr(hex ? 2 : 1));
    // Eight digits hold every code point with room for leading zeros, and even FFFFFFFF fits an
    // unsigned long.
    if (digits.empty() || digits.size() > 8) return {};
    char* end = nullptr;
    const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // The end check refuses leftovers such as "#12ab"; zero, surrogates and values above U+10FFFF
    // are no characters to encode. "#x26" passes as 38 and gives "&".
    if (*end != '\0' || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return common::Utf8::encode(static_cast<char32_t>(code));
}

class Reader {
public:
    // Keeps only a view, so the page's bytes must outlive the reader.
    explicit Reader(std::string_view html) : html_(html) {}

    std::vector<HtmlText::Block> read() {
        while (at_ < html_.size()) {
            const char c = html_[at_];
            if (c == '<') {
                markup();
            } else if (c == '&') {
                reference();
            } else {
                text(c);
                ++at_;
            }
        }
        flush();
        // Moves the blocks out, so a Reader serves for one read.
        return std::move(blocks_);
    }

private:
    void text(char c) {
        if (isSpace(c)) {
            // The space is only noted here and written once a visible character follows. Runs thus
            // shrink to one, and space at the start of a block or after a line break vanishes.
            pendingSpace_ = !current_.empty() && current_.back() != '\n';
            return;
        }
        if (pendingSpace_) current_ += ' ';
        pendingSpace_ = false;
        current_ += c;
    }

    void reference() {
        // The longest reference known is "&#x10FFFF;"; looking no further
        // keeps a page of bare '&' linear.
        const size_t length = html_.substr(at_ + 1, 10).find(';');
        if (length != std::string_view::npos) {
            const std::string decoded = decodeReference(html_.substr(at_ + 1, length));
            if (!decoded.empty()) {
                // Decoded bytes go through text and not back to markup, so "&lt;p&gt;" shows as
                // "<p>" and opens no block. A no-break space is not in isSpace and survives the
                // folding.
                for (char c : decoded) text(c);
                // The two extra are '&' and ';': for "&amp;" the length is 3 and the reader moves
                // on by 5.
                at_ += length + 2;
                return;
            }
        }
        // Takes the '&' alone; the rest of an unknown reference then follows as ordinary text.
        text('&');
        ++at_;
    }

    void markup() {
        // As in a browser, a '<' that starts no tag ("1 < 2") is text.
        const char next = at_ + 1 < html_.size() ? html_[at_ + 1] : ' ';
        if (!std::isalpha(static_cast<unsigned char>(next)) && next != '/' && next != '!' && next != '?') {
            text('<');
            ++at_;
            return;
        }
        // Comments come before tagEnd, because a '>' or a quote inside one would mislead it. One
        // that is never closed swallows the rest of the page.
        if (html_.compare(at_, 4, "<!--") == 0) {
            const size_t end = html_.find("-->", at_ + 4);
            at_ = end == std::string_view::npos ? html_.size() : end + 3;
            return;
        }
        const size_t close = tagEnd(at_ + 1);
        std::string_view inside = html_.substr(at_ + 1, close - at_ - 1);
        // A tag that never closes ends at the page's size, where the loop in read stops.
        at_ = close == html_.size() ? close : close + 1;
        const bool closing = !inside.empty() && inside[0] == '/';
        if (closing) inside.remove_prefix(1);
        // The name ends at the first character that is no letter or digit, so "br/" and "p class"
        // give "br" and "p".
        size_t nameLength = 0;
        while (nameLength < inside.size() && std::isalnum(static_cast<unsigned char>(inside[nameLength]))) ++nameLength;
        if (nameLength == 0) return; // <!DOCTYPE>, <?...?> and stray '<' carry no text
        const std::string name = lowered(inside.substr(0, nameLength));
        Kind kind = Kind::Paragraph;
        // Only an opening tag skips; a stray closing one such as "</style>" falls through and does
        // nothing.
        if (!closing && isSkippedElement(name)) {
            skipPast("</" + name);
        } else if (name == "br") {
            // A break at the start of a block is dropped. Clearing the pending space trims the
            // line before it: "a <br> b" gives "a", a line break, "b".
            if (!current_.empty()) current_ += '\n';
            pendingSpace_ = false;
        } else if (isBlockElement(name, kind)) {
            flush();
            // Kinds are not stacked: in "<li>a<p>b</p>c</li>" the "a" is a list item, while "b"
            // and "c" are paragraphs.
            kind_ = closing ? Kind::Paragraph : kind;
        }
    }

    // The '>' that ends the tag opened before `from`, outside quoted attribute values.
    size_t tagEnd(size_t from) const {
        char quote = 0;
        for (size_t i = from; i < html_.size(); ++i) {
            const char c = html_[i];
            if (quote) {
                // Only the quote that opened a value closes it, so an apostrophe within double
                // quotes leaves the value open and a '>' there does not end the tag.
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i;
            }
        }
        return html_.size();
    }

    // Past the closing tag that starts with `closing` (lower case; the page's
    // may be in any case), or to the end.
    void skipPast(const std::string& closing) {
        for (size_t i = html_.find("</", at_); i != std::string_view::npos; i = html_.find("</", i + 2)) {
            if (lowered(html_.substr(i, closing.size())) == closing) {
                // Without a '>' tagEnd gives the page's size, and adding one would pass the end;
                // min holds at_ there.
                at_ = std::min(html_.size(), tagEnd(i + 1) + 1);
                return;
            }
        }
        at_ = html_.size();
    }

    void flush() {
        while (!current_.empty() && (current_.back() == '\n' || current_.back() == ' ')) current_.pop_back();
        // Text that is empty after trimming stores nothing, so nested tags such as "<div><p>"
        // leave no blank blocks.
        if (!current_.empty()) blocks_.push_back({kind_, std::move(current_)});
        // A moved-from string has unspecified content, so it is emptied before the next block uses
        // it.
        current_.clear();
        pendingSpace_ = false;
    }

    std::string_view html_;
    size_t at_ = 0;
    std::string current_;
    bool pendingSpace_ = false;
    Kind kind_ = Kind::Paragraph;
    std::vector<HtmlText::Block> blocks_;
};

} // namespace

std::vector<HtmlText::Block> HtmlText::blocks(std::string_view html) {
    // Whatever the limit cuts open, such as a tag or a comment, is handled like one the page never
    // closed.
    return Reader(html.substr(0, std::min(html.size(), kMaxPageBytes))).read();
}

std::string HtmlText::title(const std::vector<Block>& blocks) {
    for (const auto& block : blocks) {
        // Title blocks come from h1; the head's title element is skipped while reading and cannot
        // appear here.
        if (block.kind == Block::Kind::Title) return block.text;
    }
    return {};
}
