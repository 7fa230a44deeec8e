#pragma once
// Where things go on the lesson cards of the lesson selection: a card holds
// up to twenty characters in four columns by five rows, each slot a character
// button with its character, pinyin and play button at fixed percentages of
// the card. A lesson with more characters continues on further cards rather
// than drawing over its first row. Counts read from the catalogue are kept
// within limits far above any textbook, so a malformed count cannot make the
// scene build without end.

#include <vector>

class LessonGrid {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;
    static constexpr int kPerCard = kColumns * kRows;
    /// Upper limits for the lesson count of a table and the character count of a lesson.
    static constexpr int kMaxLessons = 200;
    static constexpr int kMaxCharacters = 200;

    /// A point in percent of the card's width and height.
    struct Percent {
        float x = 0;
        float y = 0;
    };
    /// Everything of one character slot.
    struct Slot {
        int column = 1;
        int row = 1;
        Percent button;
        Percent character;
        Percent pinyin;
        Percent play;
    };
    /// One card of the strip: a lesson, or the continuation of a long one.
    struct Card {
        int lesson = 1;
        /// 0 for a lesson's first card, 1 for its first continuation...
        int part = 0;
        /// How many cards the lesson takes.
        int parts = 1;
        /// Characters firstFont .. lastFont (lastFont < firstFont: none).
        int firstFont = 1;
        int lastFont = 0;
    };

    /// Horizontal position of a column: 2 -> 36, 3 -> 60, 4 -> 84, anything else -> 12.
    static float colPercent(int column);
    /// Vertical position of a row: 2 -> 60.5, 3 -> 44, 4 -> 27.5, 5 -> 11, anything else -> 77.
    static float rowPercent(int row);
    /// The slot of the 1-based character `font` on its card.
    static Slot slotOf(int font);

    /// A count from the catalogue within 0..limit (negative counts are 0).
    static int clampCount(int count, int limit);
    /// The cards of a table: `characterCounts[i]` is lesson i + 1's count.
    /// Every lesson has at least one card, an empty one too.
    static std::vector<Card> cards(const std::vector<int>& characterCounts);
    /// Index of a lesson's first card, or -1 when the lesson is not on the strip.
    static long firstCardOf(const std::vector<Card>& cards, int lesson);
};
