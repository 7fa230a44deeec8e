#pragma once
// The fields of the Unicode Han database the content is built from, read
// from Debian's Unihan_*.txt(.bz2) files. Only the fields used here are kept.

#include "tools/contentlib/TextFile.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace content {

struct HanInfo {
    std::vector<std::string> mandarin;              ///< kMandarin, tone marks, zh-Hans first
    std::vector<std::pair<std::string, int>> pinlu; ///< kHanyuPinlu: reading and its count
    std::vector<std::string> modernReadings;        ///< kXHC1983 then kTGHZ2013 readings
    std::vector<std::string> standardReadings;      ///< kTGHZ2013 readings alone
    std::vector<std::string> historicReadings;      ///< kHanyuPinyin readings
    std::string definition;                         ///< kDefinition
    std::string radicalStroke;                      ///< first kRSUnicode value, e.g. "120'.8"
    int totalStrokes = 0;                           ///< first kTotalStrokes value (zh-Hans)
    int standardIndex = 0;                          ///< kTGH position in the 2013 standard list, 0 = not listed
    int gradeLevel = 0;                             ///< kGradeLevel, 0 = none
    std::vector<char32_t> traditional;              ///< kTraditionalVariant
};

class Unihan {
public:
    /// Adds the fields of one Unihan file. Throws ContentError naming the file
    /// and line for a line that is not "U+XXXX<TAB>kField<TAB>value" or a
    /// used field whose value cannot be read.
    void addFile(const TextFile& file);

    /// The entry of a code point, null when Unihan has none.
    const HanInfo* find(char32_t cp) const;
    /// Every entry, by code point.
    const std::map<char32_t, HanInfo>& all() const { return entries_; }

    /// Readings in tone marks, most common first, without repeats: kMandarin,
    /// then kHanyuPinlu by count, then the modern dictionaries; the historic
    /// readings only when nothing modern is known.
    static std::vector<std::string> orderedReadings(const HanInfo& info);

private:
    void addField(HanInfo& info, std::string_view field, std::string_view value, const std::string& file, size_t line);

    std::map<char32_t, HanInfo> entries_;
};

} // namespace content
