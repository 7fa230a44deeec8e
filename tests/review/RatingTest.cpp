/*
 * Checks how stars become a review answer: four or three are good, two are hard, and one, none or
 * a negative number mean again.
 */
#include "review/Rating.h"

#include <gtest/gtest.h>

namespace {

TEST(RatingTest, StarsOfAWrittenCharacterAreItsAnswer) {
    struct Case {
        int stars;
        review::Rating rating;
    };
    const Case cases[] = {
        {4, review::Rating::Good},  {3, review::Rating::Good},  {2, review::Rating::Hard},
        {1, review::Rating::Again}, {0, review::Rating::Again}, {-1, review::Rating::Again},
    };
    for (const Case& c : cases) EXPECT_EQ(review::ratingForStars(c.stars), c.rating) << c.stars;
}

} // namespace
