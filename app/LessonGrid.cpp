/*
 * Splits lessons into cards of at most kPerCard characters and places each character on its card.
 * Positions are percentages of the card, found from the column and row of the character's number.
 * Both cards and slotOf count by kPerCard, so a number's slot agrees with the card that lists it.
 */
#include "app/LessonGrid.h"

#include <algorithm>

namespace {

// Offsets of the labels and the play button from the character button, in
// percent of the card: the character sits a little low, the pinyin above it,
// the play button at the button's right end.
constexpr LessonGrid::Percent kCharacterOffset{-0.5f, -2.5f};
constexpr LessonGrid::Percent kPinyinOffset{-0.5f, 3.0f};
constexpr LessonGrid::Percent kPlayOffset{8.5f, -0.5f};

LessonGrid::Percent shifted(LessonGrid::Percent at, LessonGrid::Percent by) {
    return {at.x + by.x, at.y + by.y};
}

} // namespace

float LessonGrid::colPercent(int column) {
    // Columns are 24 apart, from 12 to 84; a number outside 1 to 4 falls back to column 1.
    switch (column) {
    case 2: return 36;
    case 3: return 60;
    case 4: return 84;
    default: return 12;
    }
}

float LessonGrid::rowPercent(int row) {
    // Rows step down by 16.5, from 77 to 11.
    switch (row) {
    case 2: return 60.5f;
    case 3: return 44;
    case 4: return 27.5f;
    case 5: return 11;
    default: return 77;
    }
}

LessonGrid::Slot LessonGrid::slotOf(int font) {
    // Slots restart on each card, so kPerCard + 1 lands where 1 does; a number below 1 uses the
    // first slot.
    const int onCard = font >= 1 ? (font - 1) % kPerCard : 0;
    Slot slot;
    slot.column = onCard % kColumns + 1;
    slot.row = onCard / kColumns + 1;
    slot.button = {colPercent(slot.column), rowPercent(slot.row)};
    slot.character = shifted(slot.button, kCharacterOffset);
    slot.pinyin = shifted(slot.button, kPinyinOffset);
    slot.play = shifted(slot.button, kPlayOffset);
    return slot;
}

int LessonGrid::clampCount(int count, int limit) {
    return std::clamp(count, 0, limit);
}

std::vector<LessonGrid::Card> LessonGrid::cards(const std::vector<int>& characterCounts) {
    std::vector<Card> result;
    for (size_t i = 0; i < characterCounts.size(); ++i) {
        const int count = clampCount(characterCounts[i], kMaxCharacters);
        // Rounds up, so kPerCard + 1 characters need two cards. An empty lesson still gets one
        // card, with firstFont 1 and lastFont 0, an empty range.
        const int parts = std::max(1, (count + kPerCard - 1) / kPerCard);
        for (int part = 0; part < parts; ++part) {
            Card card;
            card.lesson = static_cast<int>(i) + 1;
            card.part = part;
            card.parts = parts;
            card.firstFont = part * kPerCard + 1;
            card.lastFont = std::min(count, (part + 1) * kPerCard);
            result.push_back(card);
        }
    }
    return result;
}

long LessonGrid::firstCardOf(const std::vector<Card>& cards, int lesson) {
    for (size_t i = 0; i < cards.size(); ++i) {
        // In a list built by cards, part 0 of a lesson precedes its other parts, so the first
        // match is its opening card.
        if (cards[i].lesson == lesson) return static_cast<long>(i);
    }
    return -1;
}
