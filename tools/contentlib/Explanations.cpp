/*
 * Loads word explanations and turns a stored sense into text fit for display. loadFolder reads the
 * files in parallel, then passes them one by one to addJson, which fills the word map and the
 * per-file word lists that the lookups read. presentable and separateExamples use none of that
 * state: the first cleans or rejects a sense, and ends by calling the second to set the definition
 * apart from its examples.
 */
#include "tools/contentlib/Explanations.h"

#include "tools/contentlib/ContentError.h"
#include "tools/contentlib/TextFile.h"
#include "tools/contentlib/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

namespace content {
namespace {

size_t lineOfByte(const std::string& text, size_t byte) {
    const size_t end = std::min(byte, text.size());
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
}

std::string trimSense(std::string s) {
    // Senses are written "1.text" ; the number is layout, not content.
    size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
    }
    // The digits go only together with a dot right after them: "12.走" becomes "走", while "3天"
    // keeps its number.
    if (i > 0 && i < s.size() && s[i] == '.') {
        s.erase(0, i + 1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) {
        s.pop_back();
    }
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n')) {
        s.erase(0, 1);
    }
    return s;
}

} // namespace

void Explanations::addJson(const std::string& text, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file, lineOfByte(text, e.byte), std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object()) {
        throw ContentError(file, 1, "expected an object from word to explanation");
    }
    const std::string stem = std::filesystem::path(file).stem().string();
    // The list is keyed by the file's name without extension, not by the words' own first
    // character. It exists even when the file adds no word.
    auto& list = byFirst_[stem];
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string()) {
            throw ContentError(file, 1, "explanation of " + it.key() + " is not a text");
        }
        const std::string& all = it.value().get_ref<const std::string&>();
        // Without a newline, find gives npos and substr takes the whole text.
        const size_t lineEnd = all.find('\n');
        std::string sense = trimSense(all.substr(0, lineEnd));
        if (sense.empty() || Utf8::length(it.key()) < 1) {
            continue;
        }
        // The first explanation of a word wins. A later duplicate changes neither the sense nor
        // the list of its own file, so the order in which files are added matters.
        if (senses_.emplace(it.key(), std::move(sense)).second) {
            list.push_back(it.key());
        }
    }
    ++files_;
}

void Explanations::loadFolder(const std::string& dir, unsigned threads) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".json") {
            paths.push_back(entry.path().string());
        }
    }
    // A folder that cannot be opened yields an end iterator, so the loop above is skipped and the
    // failure is reported here.
    if (ec) {
        throw ContentError(dir, "cannot list the folder: " + ec.message());
    }
    // Directory order is unspecified. Sorting makes the winner among duplicate words the same on
    // every run.
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> texts(paths.size());
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    std::string firstError;
    auto worker = [&] {
        // The atomic counter hands each index to one worker, which writes only that slot of texts.
        // No lock is needed there, only for the shared firstError.
        for (size_t i = next++; i < paths.size(); i = next++) {
            try {
                texts[i] = std::string(TextFile::load(paths[i]).text());
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorMutex);
                if (firstError.empty()) {
                    firstError = e.what();
                }
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, threads); ++t) {
        pool.emplace_back(worker);
    }
    for (auto& t : pool) {
        t.join();
    }
    if (!firstError.empty()) {
        throw ContentError(dir, firstError);
    }
    // Parsing stays on the calling thread because addJson changes the maps without a lock.
    for (size_t i = 0; i < paths.size(); ++i) {
        addJson(texts[i], paths[i]);
    }
}

std::string Explanations::presentable(const std::string& word, const std::string& sense) {
    std::vector<char32_t> cps;
    if (!Utf8::decode(sense, cps)) {
        return {};
    }
    std::string out;
    size_t start = 0;
    // A leading circled number is skipped and a later one ends the text: "①走路②离开" gives "走路".
    if (!cps.empty() && cps[0] >= U'①' && cps[0] <= U'⑳') {
        start = 1;
    }
    for (size_t i = start; i < cps.size(); ++i) {
        const char32_t cp = cps[i];
        if (cp >= U'①' && cp <= U'⑳') {
            break; // the next sense: one is enough for a child
        }
        // One such character rejects the whole sense. "ㄧ" lies inside the last range but is
        // exempt, since it is turned into a separator below.
        const bool garbled = (cp >= 0x0100 && cp <= 0x024F) || (cp >= 0xFF21 && cp <= 0xFF5A) || cp == 0xFF40 ||
                             (cp >= 0xE000 && cp <= 0xF8FF) || cp == 0xFFFD || (cp >= 0x2500 && cp <= 0x257F) ||
                             (cp >= 0x3105 && cp <= 0x312F && cp != U'ㄧ');
        if (garbled) {
            return {};
        }
        if (cp == U'～' || cp == U'~') {
            out += word;
        } else if (cp == U'ㄧ' || cp == U'丨') {
            out += "｜";
        } else {
            out += Utf8::encode(cp);
        }
    }
    for (const char* crossReference : {"亦作", "见\"", "见“", "同\"", "同“", "参见"}) {
        if (out.compare(0, std::char_traits<char>::length(crossReference), crossReference) == 0) {
            return {};
        }
    }
    // The marks are removed from a copy used only for this test. For the word 好, the sense "“好。”"
    // shrinks to the word itself and is rejected, while out keeps its punctuation.
    std::string bare = out;
    for (const char* mark : {"。", "\"", "“", "”", "，", " "}) {
        for (size_t at = bare.find(mark); at != std::string::npos; at = bare.find(mark)) {
            bare.erase(at, std::char_traits<char>::length(mark));
        }
    }
    if (bare.empty() || bare == word) {
        return {};
    }
    return separateExamples(word, out);
}

// Works on code points, so that indexes count characters. For 行动 in "走路；走动行动不便", the word is found
// at index 5, the definition is the five characters before it, and "。例：" goes between. Doubtful
// cases return the sense unchanged.
std::string Explanations::separateExamples(const std::string& word, const std::string& sense) {
    std::vector<char32_t> text, w;
    if (!Utf8::decode(sense, text) || !Utf8::decode(word, w) || w.empty() || text.size() <= w.size()) {
        return sense;
    }
    auto isOneOf = [](char32_t cp, std::u32string_view set) { return set.find(cp) != std::u32string_view::npos; };
    int bracketDepth = 0;
    // 0 means "not found". It cannot clash with a real position, because a use at index 0 has no
    // definition before it and is skipped.
    size_t use = 0;
    for (size_t i = 0; i + w.size() <= text.size() && use == 0; ++i) {
        const char32_t cp = text[i];
        if (cp == U'。' || cp == U'！' || cp == U'？') {
            return sense; // the definition is already a sentence of its own
        }
        bracketDepth += isOneOf(cp, U"（(〈《") ? 1 : isOneOf(cp, U"）)〉》") ? -1 : 0;
        if (i == 0 || bracketDepth > 0 || !std::equal(w.begin(), w.end(), text.begin() + static_cast<long>(i))) {
            continue;
        }
        const size_t after = i + w.size();
        // A quote mark on either side is enough to count the word as quoted.
        const bool quoted = isOneOf(text[i - 1], U"“\"'‘") || (after < text.size() && isOneOf(text[after], U"”\"'’"));
        if (!quoted) {
            use = i;
        }
    }
    if (use == 0) {
        return sense;
    }
    // Where the word ends its example ("孩子活泼可爱"), the example's start
    // cannot be told from the text; only a word that starts one is used.
    const size_t after = use + w.size();
    const bool startsExample = after < text.size() && !isOneOf(text[after], U"。，、；：｜！？”\"）)");
    // The example starts at the word, or after a closing bracket that ends
    // the definition's remark ("颜色鲜艳多彩（指装饰）穿着过于花哨").
    size_t split = startsExample ? use : 0;
    // Walks back from the word to the nearest closing bracket, giving up at a separator. In
    // "颜色鲜艳多彩（指装饰）穿着过于花哨" the word 花哨 is at 15 and ends the text, so split starts at 0. The
    // bracket closes at 10 and opens at 6, so split becomes 11 and the example is "穿着过于花哨".
    for (size_t j = use; j-- > 0;) {
        if (isOneOf(text[j], U"）)")) {
            // A bracket that opens the sense ("（～儿）…") is a remark on the
            // word, not the end of a definition.
            size_t open = j;
            while (open > 0 && !isOneOf(text[open], U"（(")) {
                --open;
            }
            if (open >= 2) {
                split = j + 1;
            }
            break;
        }
        if (isOneOf(text[j], U"，、；：“”\"")) {
            break;
        }
    }
    // Separators before the example are dropped, otherwise the inserted "。" would follow a comma.
    size_t definitionEnd = split;
    while (definitionEnd > 0 && isOneOf(text[definitionEnd - 1], U"，、；：")) {
        --definitionEnd;
    }
    if (split == 0 || definitionEnd < 2) {
        return sense;
    }
    // A definition cannot end on a word that wants what follows ("令人",
    // "很", "的"): the example began before the word (尊敬佩服｜令人钦佩的品质),
    // and where it began cannot be told, so the sense stays as it is.
    static const std::u32string_view kWantsMore[] = {U"令人", U"使人", U"让人", U"叫人", U"的", U"地", U"得", U"很",
                                                     U"十分", U"非常", U"把",   U"被",   U"对", U"向", U"给", U"和",
                                                     U"与",   U"在",   U"为",   U"是",   U"最", U"更"};
    const std::u32string_view definition(text.data(), definitionEnd);
    for (const auto& tail : kWantsMore) {
        if (definition.size() >= tail.size() && definition.substr(definition.size() - tail.size()) == tail) {
            return sense;
        }
    }
    std::string out;
    for (size_t i = 0; i < definitionEnd; ++i) {
        out += Utf8::encode(text[i]);
    }
    out += "。例：";
    for (size_t i = split; i < text.size(); ++i) {
        out += Utf8::encode(text[i]);
    }
    return out;
}

std::string Explanations::firstSense(const std::string& word) const {
    const auto it = senses_.find(word);
    return it == senses_.end() ? std::string() : it->second;
}

const std::vector<std::string>& Explanations::wordsStartingWith(const std::string& character) const {
    // The method returns a reference, so the empty list for an unknown character must outlive the
    // call.
    static const std::vector<std::string> kNone;
    const auto it = byFirst_.find(character);
    return it == byFirst_.end() ? kNone : it->second;
}

} // namespace content
