#include "tools/curriculum/WordJudge.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A year of two to four digits starting at `at`; returns the position after it.
size_t yearEnd(const std::string& s, size_t at) {
    size_t end = at;
    while (end < s.size() && isDigit(s[end])) {
        ++end;
    }
    return end - at >= 2 && end - at <= 4 ? end : std::string::npos;
}

} // namespace

WordJudge::WordJudge(const Cedict& cedict, const CurriculumRules& rules, const Fitness& fitness,
                     const AdultRegister* adult)
    : cedict_(cedict), rules_(rules), fitness_(fitness), adult_(adult) {}

bool WordJudge::mentionsLifeSpan(const std::string& sense) {
    for (size_t open = sense.find('('); open != std::string::npos; open = sense.find('(', open + 1)) {
        size_t at = open + 1;
        for (const char* lead : {"born ", "b. ", "c. ", "d. ", "died ", "died c. "}) {
            const std::string prefix(lead);
            if (sense.compare(at, prefix.size(), prefix) == 0) {
                at += prefix.size();
                break;
            }
        }
        const size_t end = yearEnd(sense, at);
        if (end == std::string::npos) {
            continue;
        }
        // "(1941-)", "(1900-1980)", "(born 1950)", "(c. 500 BC)", "(1826)"
        const char next = end < sense.size() ? sense[end] : '\0';
        if (next == '-' || next == ')' || next == ' ' || next == ',') {
            return true;
        }
    }
    return false;
}

bool WordJudge::mentionsAny(const CedictEntry& entry, const std::vector<std::string>& markers) const {
    for (const auto& sense : entry.senses) {
        for (const auto& marker : markers) {
            if (Lexicon::senseMentions(sense, marker)) {
                return true;
            }
        }
    }
    return false;
}

bool WordJudge::isPerson(const CedictEntry& entry) const {
    if (!entry.properNoun) {
        return false;
    }
    for (const auto& sense : entry.senses) {
        if (mentionsLifeSpan(sense)) {
            return true;
        }
    }
    return mentionsAny(entry, rules_.personSenses);
}

bool WordJudge::avoided(const CedictEntry& entry) const {
    // A standard sense of an unfit topic keeps the whole word away.
    // Judged sense by sense: a slang or abbreviated sense is no sense of
    // the word for a child (菊花 stays a flower).
    const auto senses = Fitness::tellingSenses(entry.senses);
    return std::any_of(senses.begin(), senses.end(), [&](const std::string* s) { return fitness_.unfitSense(*s); });
}

std::string WordJudge::adultMarker(const std::string& word, const std::string& character) const {
    if (!adult_) {
        return {};
    }
    std::vector<const std::string*> senses;
    for (size_t index : cedict_.entriesFor(word)) {
        const auto telling = Fitness::tellingSenses(cedict_.entries()[index].senses);
        senses.insert(senses.end(), telling.begin(), telling.end());
    }
    return adult_->wordMarker(word, character, senses); // 赦 and 葬 mark none of their own words
}

bool WordJudge::childWordAvoided(const std::string& word) const {
    return fitness_.unfitChinese(word);
}

WordJudge::Kind WordJudge::classify(const std::string& word) const {
    if (fitness_.unfitChinese(word)) {
        return Kind::Avoided; // 管他呢, 企业家: the word itself names the topic
    }
    bool ordinary = false;
    bool person = false;
    bool home = false;
    for (size_t index : cedict_.entriesFor(word)) {
        const CedictEntry& entry = cedict_.entries()[index];
        if (avoided(entry)) {
            return Kind::Avoided;
        }
        ordinary = ordinary || (!entry.properNoun && !mentionsAny(entry, rules_.transliterationSenses));
        person = person || isPerson(entry);
        home = home || (entry.properNoun && mentionsAny(entry, rules_.homeNameSenses));
    }
    if (ordinary || cedict_.entriesFor(word).empty()) {
        return Kind::Ordinary; // no entry says it is a name ("姓曹")
    }
    if (person) {
        return Kind::Person;
    }
    return home ? Kind::HomeName : Kind::OtherName;
}

double WordJudge::score(const WordChoice& word, bool allTaught) const {
    // A word missing from one corpus still counts a little there, so that a
    // bookish word common in print is not worth nothing.
    constexpr double kFloorPerMillion = 0.05;
    double s = std::sqrt((word.bookPerMillion + kFloorPerMillion) * (word.filmPerMillion + kFloorPerMillion));
    if (allTaught) {
        s *= rules_.wordsTaughtBoost;
    }
    if (!word.explanation.empty()) {
        s *= rules_.wordsExplainedBoost;
    }
    return s;
}

} // namespace content
