// Grown-ups' words in a character's word lines: which words the register
// marks, and which of a line's words are shown.

#include "tools/dictbuild/RegisterFilter.h"

#include <gtest/gtest.h>

namespace {

const content::AdultRegister kRegister({"bank account", "to inter", "prosecut*"}, {"账户", "股份", "葬", "税"});

TEST(RegisterFilter, MarksWordsByTheirCharactersAndTheirSenses) {
    struct Case {
        const char* word;
        const char* character;
        std::vector<std::string> senses;
        const char* marker;
    };
    const Case cases[] = {
        {"账户", "账", {"account"}, "账户"},                                // the word is a marker
        {"账本", "账", {"account book"}, ""},                               // an everyday word of the same character
        {"账号", "账", {"account number", "bank account"}, "bank account"}, // a sense marks it
        {"起诉", "起", {"to sue", "to prosecute"}, "prosecut*"},            // a marker stem
        {"埋葬", "埋", {"to bury"}, "葬"},                                  // a marker character inside the word
        {"埋葬", "葬", {"to bury"}, ""}, // the character's own words say what it means
        {"纳税", "纳", {}, "税"},
        {"纳税", "税", {}, ""},
        {"开户", "开", {"to open an account", "(slang) bank account"}, ""}, // a slang sense is no sense of the word
        {"某词", "某", {"(slang) bank account"}, "bank account"},           // unless it is the only kind the word has
        {"股票", "股", {"stock"}, ""},
    };
    const content::RegisterFilter filter(kRegister);
    for (const auto& c : cases) {
        EXPECT_EQ(filter.marker(c.word, c.character, c.senses), c.marker) << c.word << " under " << c.character;
    }
}

TEST(RegisterFilter, KeepsGrownUpsWordsOnlyWhereEverydayOnesAreTooFew) {
    struct Case {
        std::vector<bool> marked;
        size_t limit;
        std::vector<size_t> kept;
    };
    const Case cases[] = {
        {{}, 5, {}},
        {{false, false, false}, 5, {0, 1, 2}},
        {{true, false, true, false, false}, 5, {1, 3, 4}}, // enough everyday words: none marked
        {{false, true, true, false, false, false, false, false}, 5, {0, 3, 4, 5, 6}}, // the limit still holds
        {{false, true, true, true}, 5, {0, 1, 2}}, // one everyday word: filled up to enough
        {{true, false, true}, 5, {0, 1, 2}},       // in the line's order
        {{true, true, true, true}, 5, {0, 1, 2}},  // all marked: still words to show
        {{true, true, true, true}, 2, {0, 1}},     // a short line fills no further
        {{false, false, false, false}, 2, {0, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(content::RegisterFilter::keep(c.marked, c.limit), c.kept)
            << ::testing::PrintToString(c.marked) << " limit " << c.limit;
    }
}

} // namespace
