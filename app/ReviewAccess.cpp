/*
 * Connects the app to the daily review without keeping any state of its own between calls. Each
 * answered card opens the deck afresh, and a failure comes back as an empty or false result with a
 * warning in the log.
 */
#include "app/ReviewAccess.h"

#include "common/Log.h"
#include "data/SqliteManager.h"
#include "engine/platform/Application.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"

// A text that does not parse, or no Application at all, falls through to the local date.
review::ReviewDay reviewToday() {
    if (const engine::Application* application = engine::Application::getInstance()) {
        // The command line was checked to name a real day when it was parsed.
        if (auto day = review::ReviewDay::parse(application->getOptions().today)) return *day;
    }
    return review::ReviewDay::localToday();
}

std::optional<review::ReviewDeck> openReviewDeck() {
    std::string error;
    auto deck = review::ReviewDeck::open(engine::Files::instance().writablePathFor(SqliteManager::kFileName), error);
    if (!deck) common::logWarning("review") << "the review cards cannot be read: " << error;
    return deck;
}

// The day is parsed before the deck is opened, so a bad day leaves the database alone. A missing
// deck logs two warnings: the reason from openReviewDeck, then the character here.
bool answerWriteCard(const SheetRow::WriteCardAnswer& answer) {
    const auto day = review::ReviewDay::parse(answer.day);
    if (!day) {
        common::logWarning("review") << "the review card of " << answer.character << " has no day: " << answer.day;
        return false;
    }
    auto deck = openReviewDeck();
    const review::CardPlace place{answer.bookNo, answer.bookType, answer.catalogIndex, answer.fontIndex};
    if (deck && deck->noteWritten(answer.character, place, answer.stars, *day)) return true;
    common::logWarning("review") << "the review card of " << answer.character << " was not answered";
    return false;
}

int reviewDailyLimit() {
    const int limit = engine::Settings::instance().getIntegerForKey(review::ReviewDeck::kDailyLimitKey,
                                                                    review::ReviewDeck::kDefaultDailyLimit);
    // A stored 0 or -5 gives the default, not 1.
    return limit < 1 ? review::ReviewDeck::kDefaultDailyLimit : limit;
}
