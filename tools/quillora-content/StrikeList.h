#pragma once
// A teacher's hand-written list of what is struck out of a child's book
// (tests/content/data/teacher-strikes.txt), read on its own: it shares no
// list or rule with the builder, so a fault of the builder's judgement shows
// here instead of being repeated.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace content {

class StrikeList {
public:
    struct Strike {
        std::string term;  ///< the struck term found
        std::string topic; ///< its topic ("violence and war")
    };

    /// Reads the list; throws ContentError naming the file and line when a
    /// line is malformed (a term before any topic, an empty topic).
    static StrikeList load(const std::string& path);
    /// The same from text; `source` names it in errors.
    static StrikeList parse(const std::string& text, const std::string& source);

    /// The first struck term a running text (a definition, an example)
    /// holds, with the allowed words taken out first.
    std::optional<Strike> inText(const std::string& text) const;
    /// The same for a whole word or title: also the terms struck only as
    /// whole words.
    std::optional<Strike> inWord(const std::string& word) const;

    size_t size() const { return terms_.size() + wholeWords_.size(); }

private:
    struct Term {
        std::string text, topic;
    };
    std::string withoutAllowed(const std::string& text) const;

    std::vector<Term> terms_;
    std::vector<Term> wholeWords_;
    std::vector<std::string> allowed_;
};

} // namespace content
