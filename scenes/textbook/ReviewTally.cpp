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

void ReviewTally::addRecognised(bool known) {
    ++recognised_;
    if (known) ++known_;
}

void ReviewTally::addWritten(int stars) {
    ++written_;
    stars_ += std::clamp(stars, 0, 3);
}

std::vector<std::string> ReviewTally::summaryLines() const {
    std::vector<std::string> lines;
    lines.push_back(fill(GameUtil::getText("review_done_count"), answered()));
    if (recognised_ > 0) lines.push_back(fill(GameUtil::getText("review_done_known"), recognised_, known_));
    if (written_ > 0) lines.push_back(fill(GameUtil::getText("review_done_stars"), written_, stars_));
    lines.push_back(GameUtil::getText(known_ == recognised_ && stars_ >= written_ * 2 ? "review_done_cheer_great"
                                                                                      : "review_done_cheer"));
    return lines;
}
