#pragma once
// The one list of topics a child is not shown (package/lexicon/unfit-topics.txt),
// applied alike to lesson titles, catalogue words and dictionary
// explanations. English dictionary senses are matched as whole words with
// their regular endings, whatever the case ("war" catches "War" and "wars",
// not "warm" or "award"); a marker ending in '*' is a stem that matches the
// start of a word ("strangl*"); an acronym ("AIDS") keeps its case. Chinese
// text is matched by substring.

#include "tools/contentlib/TextFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace content {

class Fitness {
public:
    /// Reads "topic = marker; marker" lines; a topic ending in ".zh" holds
    /// Chinese markers, "harmless" and "harmless.zh" hold phrases that look
    /// unfit but are not ("die out"). Throws ContentError naming the line of
    /// a line without '=' or a topic without markers.
    static Fitness parse(const TextFile& file);
    /// A list built in code (tests).
    Fitness(std::vector<std::string> english, std::vector<std::string> chinese, std::vector<std::string> harmless = {});
    Fitness() = default;

    /// The marker an English sense matches, empty when the sense is fit.
    std::string unfitMarker(const std::string& sense) const;
    /// The marker a Chinese text contains, empty when the text is fit.
    std::string unfitChineseMarker(std::string_view text) const;
    bool unfitSense(const std::string& sense) const { return !unfitMarker(sense).empty(); }
    bool unfitChinese(std::string_view text) const { return !unfitChineseMarker(text).empty(); }

    /// True when the sense is labelled as no standard sense of the word
    /// ("(slang)", "abbr. for", "variant of"): it neither recommends nor
    /// condemns the word, it is simply not shown.
    static bool nonStandardSense(const std::string& sense);
    /// The senses a word is judged by: its standard ones, or all of them
    /// when it has no standard sense (then it is what its slang says).
    static std::vector<const std::string*> tellingSenses(const std::vector<std::string>& senses);
    /// True when the English text holds the marker as a word, by the rule
    /// above (whole words and their endings, '*' stems, acronyms by case).
    static bool mentionsWord(std::string_view text, std::string_view marker);

private:
    std::string withoutHarmless(std::string text, const std::vector<std::string>& harmless) const;

    std::vector<std::string> english_;
    std::vector<std::string> chinese_;
    std::vector<std::string> harmless_;
    std::vector<std::string> harmlessChinese_;
};

} // namespace content
