/*
 * Holds a file's text together with its path, which the errors name, and offers ways to cut the
 * text up. load reads the bytes and unpacks them when the path ends in .bz2. Settings are built on
 * rows and rows on lines, so line numbers in errors match the text as loaded. Template and JSON
 * literals are returned as views into the stored text, so the TextFile must outlive them.
 */
#include "tools/contentlib/TextFile.h"

#include "tools/contentlib/ContentError.h"

#include <bzlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace content {
namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string readRaw(const std::string& path) {
    // Binary mode keeps compressed data intact; forEachLine deals with the carriage returns this
    // leaves in text files.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(path, std::string("cannot open: ") + std::strerror(errno));
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only bad() is tested because an empty file is no error: copying nothing sets the fail flag
    // on buffer, not on in, and the result is an empty string.
    if (in.bad()) {
        throw ContentError(path, "read error");
    }
    return buffer.str();
}

struct BzStreamCloser {
    void operator()(bz_stream* s) const {
        BZ2_bzDecompressEnd(s);
        delete s;
    }
};

std::string decompressBz2(const std::string& path, const std::string& packed) {
    auto* raw = new bz_stream{};
    if (BZ2_bzDecompressInit(raw, 0, 0) != BZ_OK) {
        // A stream that failed to initialise has no decompressor state to end, so it is deleted
        // directly. The closer takes over only after a successful start.
        delete raw;
        throw ContentError(path, "cannot start bzip2 decompression");
    }
    std::unique_ptr<bz_stream, BzStreamCloser> stream(raw);
    std::string out;
    std::string chunk(1 << 20, '\0');
    // The library's input pointer is not const, but decompression only reads from it.
    stream->next_in = const_cast<char*>(packed.data());
    stream->avail_in = static_cast<unsigned>(packed.size());
    for (;;) {
        stream->next_out = chunk.data();
        stream->avail_out = static_cast<unsigned>(chunk.size());
        const int rc = BZ2_bzDecompress(stream.get());
        // avail_out is what remains unused of the chunk, so the difference is what this call
        // produced.
        out.append(chunk.data(), chunk.size() - stream->avail_out);
        if (rc == BZ_STREAM_END) {
            return out;
        }
        if (rc != BZ_OK) {
            throw ContentError(path, "corrupt bzip2 data (code " + std::to_string(rc) + ")");
        }
        // Input used up with room left in the chunk means no more output can come, yet the end
        // marker was not seen. A full chunk may still have output waiting, so the loop goes round
        // again.
        if (stream->avail_in == 0 && stream->avail_out != 0) {
            throw ContentError(path, "truncated bzip2 data");
        }
    }
}

} // namespace

TextFile TextFile::load(const std::string& path) {
    std::string raw = readRaw(path);
    if (endsWith(path, ".bz2")) {
        raw = decompressBz2(path, raw);
    }
    return fromText(path, std::move(raw));
}

TextFile TextFile::fromText(std::string path, std::string text) {
    TextFile file;
    file.path_ = std::move(path);
    file.text_ = std::move(text);
    return file;
}

std::string_view TextFile::templateLiteral(size_t* firstLine) const {
    const size_t open = text_.find('`');
    // When there is no opening backtick, close takes over its npos, and one test covers both
    // cases.
    const size_t close = open == std::string::npos ? open : text_.find('`', open + 1);
    if (close == std::string::npos) {
        throw ContentError(path_, "no template literal with the data in this module");
    }
    if (firstLine) {
        size_t lines = 1;
        for (size_t i = 0; i < open; ++i) {
            lines += text_[i] == '\n';
        }
        *firstLine = lines;
    }
    return std::string_view(text_).substr(open + 1, close - open - 1);
}

// Blank lines are passed on and counted. A newline at the very end adds no extra empty line, and
// empty text makes no calls.
void TextFile::forEachLine(std::string_view text, size_t firstLine,
                           const std::function<void(std::string_view, size_t)>& fn) {
    size_t number = firstLine;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        fn(line, number);
        ++number;
        start = end + 1;
    }
}

std::string_view TextFile::trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

void TextFile::forEachRow(const std::function<void(std::string_view, size_t)>& fn) const {
    forEachLine(text_, 1, [&](std::string_view raw, size_t line) {
        // A # starts a comment wherever it stands in the line, so a value cannot contain one.
        // Without a #, substr takes the whole line.
        const std::string_view text = trim(raw.substr(0, raw.find('#')));
        if (!text.empty()) {
            fn(text, line);
        }
    });
}

void TextFile::forEachSetting(const std::string& expected,
                              const std::function<void(std::string_view, std::string_view, size_t)>& fn) const {
    forEachRow([&](std::string_view text, size_t line) {
        // The first = splits the row, so "a = b=c" gives "a" and "b=c". Either side may arrive
        // empty, which is left for fn to judge.
        const size_t eq = text.find('=');
        if (eq == std::string_view::npos) {
            throw ContentError(path_, line, expected);
        }
        fn(trim(text.substr(0, eq)), trim(text.substr(eq + 1)), line);
    });
}

// Trims items and drops empty ones: "a, ,b," split at the comma gives "a" and "b".
std::vector<std::string> TextFile::splitList(std::string_view value, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= value.size()) {
        // Capping npos at the size lets the last item end at the end of the text; start then moves
        // past the size and the loop stops.
        const size_t end = std::min(value.find(separator, start), value.size());
        const std::string_view item = trim(value.substr(start, end - start));
        if (!item.empty()) {
            out.emplace_back(item);
        }
        start = end + 1;
    }
    return out;
}

std::vector<std::string> TextFile::splitWords(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Unlike splitList it keeps empty pieces and spaces: "a--b--" split on "--" gives "a", "b" and "".
// The separator must not be empty, or start would never advance.
std::vector<std::string> TextFile::splitOn(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t at = std::min(text.find(separator, start), text.size());
        out.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return out;
}

std::vector<std::string_view> TextFile::jsonParseLiterals() const {
    static constexpr std::string_view kOpen = "JSON.parse('";
    std::vector<std::string_view> out;
    const std::string_view text = text_;
    for (size_t at = text.find(kOpen); at != std::string_view::npos; at = text.find(kOpen, at)) {
        const size_t begin = at + kOpen.size();
        size_t end = begin;
        // A quote after a backslash belongs to the data. For an empty literal the character before
        // is the opening quote, so it ends at once. The text is returned with its escapes still in
        // place.
        while (end < text.size() && !(text[end] == '\'' && text[end - 1] != '\\')) {
            ++end;
        }
        if (end >= text.size()) {
            break; // unterminated: the caller finds too few tables
        }
        out.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return out;
}

} // namespace content
