#pragma once
// The child's review cards, kept in the user's record database beside the
// tables the rest of the app writes (which it never alters): one card per
// character and table, made from what the child did, scheduled by FSRS, with
// a log of every answer so a later parameter change can be replayed.

#include "review/Rating.h"
#include "review/ReviewDay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace review {

/// Which table a card belongs to: reading the character or writing it.
enum class CardKind { Recognise = 1, Write = 2 };

/// Where a character was met, so a card can be shown with its book's words.
struct CardPlace {
    int bookNo = 0;
    int bookType = 0;
    int catalogIndex = 0;
    int fontIndex = 0;
};

/// A card as a review session sees it.
struct Card {
    int64_t id = 0;
    /// The character, UTF-8.
    std::string character;
    CardKind kind = CardKind::Recognise;
    CardPlace place;
    /// Never answered yet.
    bool isNew = true;
    ReviewDay due;
};

class ReviewDeck {
public:
    /// Settings key: cards a day at most (default 20).
    static constexpr const char* kDailyLimitKey = "review_daily_limit";
    static constexpr int kDefaultDailyLimit = 20;

    /// Opens the deck in the database at `databasePath`, creating its tables
    /// when missing. On failure returns nothing and sets `error`.
    static std::optional<ReviewDeck> open(const std::string& databasePath, std::string& error);

    ReviewDeck(ReviewDeck&&) noexcept;
    ReviewDeck& operator=(ReviewDeck&&) noexcept;
    ~ReviewDeck();

    /// The study scene showed `character`: makes its recognise card unless it
    /// has one (met in another book or before). False on a database failure.
    bool noteStudied(const std::string& character, const CardPlace& place, ReviewDay today);
    /// A sheet was saved for a write-table `character` with `stars` (0 to 3):
    /// makes its write card, answered from the stars (3 good, 2 hard, 0-1
    /// again), or answers the card it has. False on a database failure.
    bool noteWritten(const std::string& character, const CardPlace& place, int stars, ReviewDay today);

    /// Today's session: the due cards, most overdue first, then new cards
    /// (oldest first) in the places no due card needs, at most `dailyLimit`
    /// less the cards already answered in today's review. A new card waits
    /// until the day after it was made, so what was just studied is not
    /// asked at once.
    std::vector<Card> session(ReviewDay today, int dailyLimit) const;
    /// Cards `session` would give (the badge on the book selection).
    int dueCount(ReviewDay today, int dailyLimit) const;
    /// Schedules card `cardId` by `rating` and logs the answer. False when
    /// the card is unknown or the database failed.
    bool answer(int64_t cardId, Rating rating, ReviewDay today);
    /// Cards answered in today's review (sheets written in the textbook do
    /// not count); -1 on a database failure.
    int answeredToday(ReviewDay today) const;

private:
    struct Connection;
    explicit ReviewDeck(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

} // namespace review
