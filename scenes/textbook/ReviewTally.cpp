/*
 * Counts a review session's kept answers in separate recognise and write tallies, and turns them
 * into lines of text. Each line's pattern comes from the UI text table and is filled with its
 * numbers.
 */
#include "scenes/textbook/ReviewTally.h"

#include "app/GameUtil.h"
#include "common/ReplaceAll.h"

#include <algorithm>

std::string ReviewTally::blankedWords(const std::string& words, const std::string& character) {
    return common::replaceAll(words, character, "□");
}

std::string ReviewTally::fill(const std::string& pattern, int n, int m) {
    return common::replaceAll(common::replaceAll(pattern, "{n}", std::to_string(n)), "{m}", std::to_string(m));
}

void ReviewTally::addKept(const Answer& answer) {
    if (answer.written) {
        ++written_;
        // The clamp keeps one answer from moving the total by more than three stars or lowering
        // it.
        stars_ += std::clamp(answer.stars, 0, 3);
        return;
    }
    ++recognised_;
    if (answer.known) ++known_;
}

std::vector<std::string> ReviewTally::summaryLines() const {
    std::vector<std::string> lines;
    lines.push_back(fill(GameUtil::getText("review_done_count"), answered()));
    if (recognised_ > 0) lines.push_back(fill(GameUtil::getText("review_done_known"), recognised_, known_));
    if (written_ > 0) lines.push_back(fill(GameUtil::getText("review_done_stars"), written_, stars_));
    if (notKept_ > 0) lines.push_back(fill(GameUtil::getText("review_done_not_kept"), notKept_));
    // An empty tally meets its condition trivially (0 == 0, 0 >= 0), so a session of one card kind
    // is judged on that kind alone. Three written sheets need at least 6 stars.
    const bool great = answered() > 0 && known_ == recognised_ && stars_ >= written_ * 2;
    lines.push_back(GameUtil::getText(great ? "review_done_cheer_great" : "review_done_cheer"));
    return lines;
}
