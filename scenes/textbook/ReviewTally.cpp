/*
 * Counts the answers of a session and turns them into ratings and summary text. The two add
 * methods feed separate pairs of counters, which summaryLines reads at the end, filling text
 * patterns with them. The static helpers touch no counters.
 */
#include "scenes/textbook/ReviewTally.h"

#include "app/GameUtil.h"

#include <algorithm>

review::Rating ReviewTally::ratingForStars(int stars) {
    if (stars >= 3) return review::Rating::Good;
    if (stars == 2) return review::Rating::Hard;
    return review::Rating::Again;
}

std::string ReviewTally::blankedWords(const std::string& words, const std::string& character) {
    // An empty search string matches at every position, so the loop below would insert blanks
    // without end.
    if (character.empty()) return words;
    static const std::string kBlank = "□";
    std::string shown = words;
    // The search resumes after the inserted blank, so replaced text is not scanned again.
    for (size_t at = shown.find(character); at != std::string::npos; at = shown.find(character, at + kBlank.size())) {
        shown.replace(at, character.size(), kBlank);
    }
    return shown;
}

std::string ReviewTally::fill(const std::string& pattern, int n, int m) {
    std::string text = pattern;
    for (const auto& [mark, value] : {std::pair{std::string("{n}"), n}, std::pair{std::string("{m}"), m}}) {
        const std::string digits = std::to_string(value);
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + digits.size())) {
            text.replace(at, mark.size(), digits);
        }
    }
    return text;
}

void ReviewTally::addRecognised(bool known) {
    ++recognised_;
    if (known) ++known_;
}

void ReviewTally::addWritten(int stars) {
    ++written_;
    // Clamping keeps the total between 0 and three per written card.
    stars_ += std::clamp(stars, 0, 3);
}

std::vector<std::string> ReviewTally::summaryLines() const {
    std::vector<std::string> lines;
    lines.push_back(fill(GameUtil::getText("review_done_count"), answered()));
    if (recognised_ > 0) lines.push_back(fill(GameUtil::getText("review_done_known"), recognised_, known_));
    if (written_ > 0) lines.push_back(fill(GameUtil::getText("review_done_stars"), written_, stars_));
    // The great cheer needs every recognise card known and an average of two stars: three written
    // cards need 6 stars. A kind with no cards passes its test as zero against zero.
    lines.push_back(GameUtil::getText(known_ == recognised_ && stars_ >= written_ * 2 ? "review_done_cheer_great"
                                                                                      : "review_done_cheer"));
    return lines;
}
