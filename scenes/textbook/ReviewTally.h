#pragma once
// How one review session went, card by card, and how that is told to the
// child at its end; also the small rule the cards share: a written
// character's words with the character hidden. (A sheet's stars as an answer
// is the deck's own rule, review::ratingForStars.)

#include "review/ReviewDeck.h"

#include <string>
#include <vector>

class ReviewTally {
public:
    /// `words` with every `character` in them shown as □, so the words hint at
    /// the character without giving it away.
    static std::string blankedWords(const std::string& words, const std::string& character);
    /// `pattern` with "{n}" replaced by `n` and "{m}" by `m`.
    static std::string fill(const std::string& pattern, int n, int m = 0);

    /// One answer as the child gave it: a recognise card known or not, or a
    /// write card with its stars.
    struct Answer {
        bool written = false;
        bool known = false;
        int stars = 0;
    };
    /// A recognise card's answer.
    static Answer recognisedAnswer(bool known) { return {false, known, 0}; }
    /// A write card's answer with `stars` (0 to 3).
    static Answer writtenAnswer(int stars) { return {true, false, stars}; }

    /// An answer the review log kept: it counts in the summary.
    void addKept(const Answer& answer);
    /// An answer the review log could not keep: it counts only as not kept,
    /// so the summary never claims a review the deck does not know of.
    void addNotKept() { ++notKept_; }

    int answered() const { return recognised_ + written_; }
    int notKept() const { return notKept_; }
    int known() const { return known_; }
    int recognised() const { return recognised_; }
    int written() const { return written_; }
    int stars() const { return stars_; }

    /// The summary in words a child reads: how many characters, then how
    /// well (characters known, stars earned), then how many answers were not
    /// kept, then a cheer. Texts come from the UI text table.
    std::vector<std::string> summaryLines() const;

private:
    int recognised_ = 0;
    int known_ = 0;
    int written_ = 0;
    int stars_ = 0;
    int notKept_ = 0;
};
