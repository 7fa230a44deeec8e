#pragma once
// The app's way to the daily review: which day it is for the review, the
// deck in the user's record database and the daily limit from the settings.

#include "data/SheetRow.h"
#include "review/ReviewDay.h"
#include "review/ReviewDeck.h"

#include <optional>
#include <string>

/// Today for the review: --today YYYY-MM-DD when given (tests), otherwise the local date.
review::ReviewDay reviewToday();
/// The deck in the user's record database (the data folder's user_record.db3);
/// nothing, and the reason on stderr, when it cannot be opened.
std::optional<review::ReviewDeck> openReviewDeck();
/// Makes or answers the write card of a saved sheet, for the day the child
/// wrote it; false (and a line on stderr) when the deck cannot take it.
bool answerWriteCard(const SheetRow::WriteCardAnswer& answer);
/// Cards a day at most (settings key review_daily_limit, default 20, values below 1 count as 20).
int reviewDailyLimit();
