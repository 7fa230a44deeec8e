#include "app/ReviewAccess.h"

#include "common/Log.h"
#include "data/SqliteManager.h"
#include "engine/platform/Application.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"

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

int reviewDailyLimit() {
    const int limit = engine::Settings::instance().getIntegerForKey(review::ReviewDeck::kDailyLimitKey,
                                                                    review::ReviewDeck::kDefaultDailyLimit);
    return limit < 1 ? review::ReviewDeck::kDefaultDailyLimit : limit;
}
