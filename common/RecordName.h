#pragma once
// How a practice record's stored name is shown. Names are stored as the app
// always wrote them, ending in the time of the first sheet as
// "%d-%d-%d %d:%d" ("…2027-1-4 7:5"); backups, the tools and older copies
// rely on that form, so it never changes on disk. Every place that shows a
// name (the record lists, a record's page, the search sheet cards, a
// printout) shows the minutes with two digits ("…2027-1-4 7:05").

#include <string>
#include <string_view>

namespace common {

/// `stored` with a one-digit minute of its closing "Y-M-D h:m" time padded to
/// two digits; any other name (no such time at its end) shown unchanged.
std::string shownRecordName(std::string_view stored);

} // namespace common
