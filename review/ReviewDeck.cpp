/*
 * Keeps the cards in SQLite and decides when each is due. noteStudied and noteWritten bring cards
 * in, session picks the due ones, and both answer and noteWritten end in Connection::schedule,
 * which computes the new memory, updates the card and appends a log row. The log feeds back into
 * session, as the daily limit is counted from it. Card and log change in one transaction, so they
 * stay in step. Days come from the caller, who must use the same calendar throughout.
 */
#include "review/ReviewDeck.h"

#include "review/FsrsScheduler.h"

#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"

#include <algorithm>
#include <ctime>

namespace review {

namespace {

// Answers given in the review scene count against the daily limit; a sheet
// saved in the textbook answers its write card too, but is not a review.
constexpr int kFromReview = 1;
constexpr int kFromSheet = 2;

// The unique pair of character and kind is what lets insertCard ignore a repeat. Each statement is
// conditional, so running this with one of the tables present adds just what is lacking.
constexpr const char* kSchema = R"sql(
create table if not exists t_review_card (
    id integer primary key autoincrement,
    character text not null,
    kind integer not null,
    book_no integer not null,
    book_type integer not null,
    catalog_index integer not null,
    font_index integer not null,
    stability real not null default 0,
    difficulty real not null default 0,
    reps integer not null default 0,
    lapses integer not null default 0,
    last_day integer,
    due_day integer not null,
    created integer not null,
    unique (character, kind));
create index if not exists t_review_card_due on t_review_card (reps, due_day);
create table if not exists t_review_log (
    id integer primary key autoincrement,
    card_id integer not null references t_review_card (id),
    time integer not null,
    day integer not null,
    rating integer not null,
    interval integer not null,
    stability real not null,
    difficulty real not null,
    source integer not null);
create index if not exists t_review_log_day on t_review_log (day, source);
)sql";

// readCard takes these columns by position, so the two must change together. The table name is
// included, so a where clause can follow directly.
constexpr const char* kCardColumns =
    "id, character, kind, book_no, book_type, catalog_index, font_index, reps, due_day from t_review_card";

Card readCard(const SqliteStatement& row) {
    Card card;
    card.id = row.columnInt(0);
    card.character = row.columnText(1);
    card.kind = row.columnInt(2) == static_cast<int>(CardKind::Write) ? CardKind::Write : CardKind::Recognise;
    card.place = {static_cast<int>(row.columnInt(3)), static_cast<int>(row.columnInt(4)),
                  static_cast<int>(row.columnInt(5)), static_cast<int>(row.columnInt(6))};
    // No answers yet means new; session splits due cards from new ones by the same column.
    card.isNew = row.columnInt(7) == 0;
    card.due = ReviewDay{row.columnInt(8)};
    return card;
}

bool validStars(int stars) {
    return stars >= 0 && stars <= 3;
}

// An enum can hold a number outside its named values through a cast, so a rating of 7 is turned
// away here before it reaches the scheduler or the log.
bool validRating(Rating rating) {
    const int value = static_cast<int>(rating);
    return value >= static_cast<int>(Rating::Again) && value <= static_cast<int>(Rating::Easy);
}

} // namespace

struct ReviewDeck::Connection {
    SqliteConnection connection;
    FsrsScheduler scheduler;

    sqlite3* db() const { return connection.get(); }

    /// Runs `body` in one write transaction; everything or nothing.
    template <typename Body>
    bool inTransaction(Body&& body) {
        SqliteTransaction transaction(connection);
        // The order matters: the body runs only once the transaction has begun, and the commit
        // comes only after the body succeeded.
        return transaction.ok() && body() && transaction.commit();
    }

    // An existing card of this character and kind is left as it is, with its first place, due day
    // and history.
    bool insertCard(const std::string& character, CardKind kind, const CardPlace& place, ReviewDay due) {
        SqliteStatement insert(db(), "insert or ignore into t_review_card (character, kind, book_no, book_type, "
                                     "catalog_index, font_index, due_day, created) values (?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, character)
            .bind(2, int64_t{static_cast<int>(kind)})
            .bind(3, int64_t{place.bookNo})
            .bind(4, int64_t{place.bookType})
            .bind(5, int64_t{place.catalogIndex})
            .bind(6, int64_t{place.fontIndex})
            .bind(7, due.number)
            .bind(8, static_cast<int64_t>(std::time(nullptr)));
        return insert.run();
    }

    /// The card's id, 0 when there is none, -1 on a failure.
    int64_t cardId(const std::string& character, CardKind kind) {
        SqliteStatement find(db(), "select id from t_review_card where character = ? and kind = ?");
        find.bind(1, character).bind(2, int64_t{static_cast<int>(kind)});
        const int rc = find.step();
        if (rc == SQLITE_ROW) return find.columnInt(0);
        // Finding no row is a normal answer and must stay apart from a failure, since noteStudied
        // inserts on the one and gives up on the other.
        return rc == SQLITE_DONE ? 0 : -1;
    }

    /// Schedules the card by `rating` and logs it; call inside a transaction.
    bool schedule(int64_t id, Rating rating, ReviewDay today, int source) {
        SqliteStatement read(db(), "select stability, difficulty, reps, last_day from t_review_card where id = ?");
        read.bind(1, id);
        // An unknown id ends here with false, so the transaction around it is not committed.
        if (read.step() != SQLITE_ROW) return false;
        std::optional<MemoryState> memory;
        int64_t elapsed = 0;
        const int64_t reps = read.columnInt(2);
        // Without earlier answers the memory stays empty and the scheduler starts the card afresh;
        // the zeros stored as column defaults are not a real memory.
        if (reps > 0) {
            memory = MemoryState{read.columnDouble(0), read.columnDouble(1)};
            // If the clock was set back, the last answer may lie ahead of today. Last day 20005
            // with today 20003 then counts as 0 days, the same day, not as -2.
            if (!read.columnIsNull(3)) elapsed = std::max<int64_t>(0, today.number - read.columnInt(3));
        }
        const MemoryState after = scheduler.next(memory, elapsed, rating);
        const int days = scheduler.interval(after.stability);

        SqliteStatement update(db(), "update t_review_card set stability = ?, difficulty = ?, reps = reps + 1, "
                                     "lapses = lapses + ?, last_day = ?, due_day = ? where id = ?");
        update.bind(1, after.stability)
            .bind(2, after.difficulty)
            .bind(3, int64_t{rating == Rating::Again && reps > 0 ? 1 : 0})
            .bind(4, today.number)
            .bind(5, today.number + days)
            .bind(6, id);
        if (!update.run()) return false;
        SqliteStatement log(db(),
                            "insert into t_review_log (card_id, time, day, rating, interval, stability, difficulty, "
                            "source) values (?, ?, ?, ?, ?, ?, ?, ?)");
        // The log keeps the interval and memory after the answer, the same values just written to
        // the card.
        log.bind(1, id)
            .bind(2, static_cast<int64_t>(std::time(nullptr)))
            .bind(3, today.number)
            .bind(4, int64_t{static_cast<int>(rating)})
            .bind(5, int64_t{days})
            .bind(6, after.stability)
            .bind(7, after.difficulty)
            .bind(8, int64_t{source});
        return log.run();
    }
};

std::optional<ReviewDeck> ReviewDeck::open(const std::string& databasePath, std::string& error) {
    auto connection = std::make_unique<Connection>();
    if (connection->connection.open(databasePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
        error = "cannot open " + databasePath + ": " + connection->connection.errorMessage();
        return std::nullopt;
    }
    // Reading the schema first keeps an opened deck from writing anything
    // when its tables are already there.
    SqliteStatement present(connection->db(), "select count(*) from sqlite_master where type = 'table' and name in "
                                              "('t_review_card', 't_review_log')");
    // SQLite reads the file only when first asked for something, so a file that is no database can
    // open well and fail here.
    if (present.step() != SQLITE_ROW) {
        error = databasePath + " is not a readable database: " + connection->connection.errorMessage();
        return std::nullopt;
    }
    // Any count but 2 means a table is missing. Creating them in one transaction avoids leaving
    // one without the other.
    if (present.columnInt(0) != 2 &&
        !connection->inTransaction([&] { return connection->connection.execute(kSchema) == SQLITE_OK; })) {
        error = "cannot create the review tables in " + databasePath + ": " + connection->connection.errorMessage();
        return std::nullopt;
    }
    return ReviewDeck(std::move(connection));
}

// These members are defined here because unique_ptr needs the complete Connection to destroy it,
// and Connection is defined in this source.
ReviewDeck::ReviewDeck(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
ReviewDeck::ReviewDeck(ReviewDeck&&) noexcept = default;
ReviewDeck& ReviewDeck::operator=(ReviewDeck&&) noexcept = default;
ReviewDeck::~ReviewDeck() = default;

bool ReviewDeck::noteStudied(const std::string& character, const CardPlace& place, ReviewDay today) {
    if (!connection_ || character.empty()) return false;
    // Studying steps through characters that mostly have their card already
    // (from this book or another): an indexed look-up then, which takes no
    // write lock and syncs nothing. A bare insert-or-ignore would still
    // rewrite the id sequence and sync the file on every step.
    const int64_t id = connection_->cardId(character, CardKind::Recognise);
    // A positive id means the card exists and nothing is left to do. A failed look-up gives -1 and
    // returns false without trying to insert.
    if (id != 0) return id > 0;
    // Due tomorrow, so a character studied today is not asked in today's session.
    return connection_->insertCard(character, CardKind::Recognise, place, ReviewDay{today.number + 1});
}

bool ReviewDeck::noteWritten(const std::string& character, const CardPlace& place, int stars, ReviewDay today) {
    if (!connection_ || character.empty() || !validStars(stars)) return false;
    return connection_->inTransaction([&] {
        // The card is inserted as due today, but the answer below moves that day within the same
        // transaction, so no write card is left without its first answer.
        if (!connection_->insertCard(character, CardKind::Write, place, today)) return false;
        // The id is looked up because the insert may have been ignored for a card already there.
        const int64_t id = connection_->cardId(character, CardKind::Write);
        return id > 0 && connection_->schedule(id, ratingForStars(stars), today, kFromSheet);
    });
}

std::vector<Card> ReviewDeck::session(ReviewDay today, int dailyLimit) const {
    std::vector<Card> cards;
    if (!connection_) return cards;
    const int answered = answeredToday(today);
    if (answered < 0) return cards;
    // A limit of 20 with 5 cards answered leaves room for 15; if 12 cards are due, 3 new ones may
    // follow. A limit lowered below the number answered gives 0.
    const int64_t room = std::max(0, dailyLimit - answered);
    if (room == 0) return cards;
    // Up to `limit` more cards due by today that pass `which` (a where clause
    // and an order, with the day and the limit to bind).
    const auto append = [&](const char* which, int64_t limit) {
        const std::string sql = std::string("select ") + kCardColumns + which;
        SqliteStatement statement(connection_->db(), sql);
        // Both clauses must hold the day as their first placeholder and the limit as their second.
        statement.bind(1, today.number).bind(2, limit);
        while (statement.step() == SQLITE_ROW) cards.push_back(readCard(statement));
    };
    // Cards already learned go before new ones, the longest overdue first, so a backlog uses up
    // the room before anything new is added. The id settles equal days.
    append(" where reps > 0 and due_day <= ? order by due_day, id limit ?", room);
    const int64_t left = room - static_cast<int64_t>(cards.size());
    if (left > 0) append(" where reps = 0 and due_day <= ? order by created, id limit ?", left);
    return cards;
}

int ReviewDeck::dueCount(ReviewDay today, int dailyLimit) const {
    // Counting the real session keeps this number equal to what session would hand out, limit
    // included.
    return static_cast<int>(session(today, dailyLimit).size());
}

bool ReviewDeck::answer(int64_t cardId, Rating rating, ReviewDay today) {
    if (!connection_ || !validRating(rating)) return false;
    return connection_->inTransaction([&] { return connection_->schedule(cardId, rating, today, kFromReview); });
}

int ReviewDeck::answeredToday(ReviewDay today) const {
    if (!connection_) return -1;
    SqliteStatement count(connection_->db(),
                          "select count(distinct card_id) from t_review_log where day = ? and source = ?");
    count.bind(1, today.number).bind(2, int64_t{kFromReview});
    // The -1 keeps a failure apart from a day without answers; session then offers no cards, as
    // the room left is unknown.
    if (count.step() != SQLITE_ROW) return -1;
    return static_cast<int>(count.columnInt(0));
}

} // namespace review
