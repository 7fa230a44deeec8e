// The teacher's review of a built package over a tiny one: every kind of
// gap is named (an unfit title or word, a word read otherwise, a radical no
// primary-school dictionary prints, a missing basic or definition, a text
// cut off), and a sound package passes the checks that do not need twelve books.

#include "tools/quillora-content/ChildContentReview.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/contentlib/FlatPlist.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace {

content::ChildLexicon lexicon() {
    return content::ChildLexicon::fromTexts({
        {"words/body.txt", "头发 1\n"},
        {"unfit-topics.txt", "romance = romance\nromance.zh = 爱情\n"},
        {"adult-register.txt", "money = bank account\nmoney.zh = 账户; 赦\n"},
        {"basics.txt", "头 发\n"},
        {"radicals.txt", "琴 王\n"},
        {"readings.txt", "头发 = tóu fà\n"},
        {"definitions/b01.txt", "头 tóu | 身体最上面的部分〔点头〕\n"},
    });
}

struct Entry {
    const char *character, *reading, *radical, *words;
};

void writePackage(const TemporaryFolder& dir, const std::string& title, const std::vector<Entry>& entries,
                  const std::string& content) {
    content::FlatPlist plist;
    plist.setInteger("b1_szb_catalog_num", 1);
    plist.setInteger("b1_szb_catalog_1_num", static_cast<long long>(entries.size()));
    plist.setText("b1_szb_catalog_1_name", title);
    for (size_t f = 0; f < entries.size(); ++f) {
        const std::string at = "1_" + std::to_string(f + 1);
        plist.setText("b1_szb_cn_" + at, entries[f].character);
        plist.setText("b1_szb_py_" + at, entries[f].reading);
        plist.setText("b1_szb_bs_" + at, entries[f].radical);
        plist.setText("b1_szb_bh_" + at, "5");
        plist.setText("b1_szb_ci_" + at, entries[f].words);
    }
    plist.save(dir.file("books.plist"), "dict");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("zidian_v3.db3").c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE WordDictionary (Word TEXT, Content TEXT);"
                            "INSERT INTO WordDictionary VALUES ('头', '" +
                            content + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

bool mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const auto& p : problems) {
        if (p.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ChildContentReview, NamesEveryKindOfGap) {
    const TemporaryFolder dir("child-review");
    writePackage(dir, "第1课 爱情",
                 {{"头", "tóu", "页", "头发 爱情"}, {"发", "fā", "又", "头发"}, {"琴", "qín", "玉", "钢琴 琴声"}},
                 "读音：tóu<br>【头脑】思考的能力…");
    content::Cedict cedict;
    cedict.parse("頭髮 头发 [tou2 fa5] /hair/\n鋼琴 钢琴 [gang1 qin2] /piano/\n", "cedict", 1);
    const auto lex = lexicon();
    content::ChildContentReview review(dir.path(), lex, 1, &cedict);
    EXPECT_FALSE(review.run());
    const auto& p = review.problems();
    const char* expected[] = {
        "title 第1课 爱情 is of an unfit topic",    // the title
        "word 爱情 is of an unfit topic",           // a word
        "shows fewer than two words for 发",        // two real words each
        "shows 头发, which does not read 发 as fā", // 头发 reads fà
        "gives 琴 the radical 玉, the radical table says 王",
        "after book 4", // the stages
        "the explanation of 头 is cut off",
        "no children's definition of 发",
        "no children's definition of 琴",
    };
    for (const char* e : expected) {
        EXPECT_TRUE(mentions(p, e)) << "no gap mentions: " << e;
    }
    // 头发 is read tóu as 头 is taught, and 头 is defined: no gap for those.
    EXPECT_FALSE(mentions(p, "does not read 头"));
    EXPECT_FALSE(mentions(p, "definition of 头"));
    EXPECT_FALSE(mentions(p, "basic"));
}

TEST(ChildContentReview, TheFirstGradeBasicsMustBeInBooksOneAndTwo) {
    const TemporaryFolder dir("child-review-basics");
    writePackage(dir, "第1课 头发", {{"头", "tóu", "大", "头发 点头"}}, "读音：tóu");
    const auto lex = lexicon();
    content::ChildContentReview review(dir.path(), lex, 0);
    review.run();
    EXPECT_TRUE(mentions(review.problems(), "the first-grade basic 发 is not taught in book 1 or 2"));
    EXPECT_FALSE(mentions(review.problems(), "basic 头"));
}

TEST(ChildContentReview, NamesTitlesThatNameNothingAndWordsOfGrownUpsRegisters) {
    const TemporaryFolder dir("child-review-register");
    writePackage(dir, "第1课 好吗",
                 {{"账", "zhàng", "贝", "账户 账本"},
                  {"宽", "kuān", "宀", "宽赦 宽大"},
                  {"赦", "shè", "赤", "宽赦 大赦"},
                  {"折", "zhé", "扌", "存折 折纸"},
                  {"头", "tóu", "大", "头发 账户头"}},
                 "读音：tóu");
    content::Cedict cedict;
    cedict.parse("存摺 存折 [cun2 zhe2] /bank account passbook/\n賬本 账本 [zhang4 ben3] /account book/\n", "cedict",
                 1);
    const auto lex = lexicon();
    content::ChildContentReview review(dir.path(), lex, 0, &cedict);
    review.run();
    const auto& p = review.problems();
    const char* expected[] = {
        "title 第1课 好吗 names nothing", // a question, no lesson's name
        "word 账户 of 账 is of a grown-ups' register (账户)", "word 宽赦 of 宽 is of a grown-ups' register (赦)",
        "word 存折 of 折 is of a grown-ups' register (bank account)", // by its dictionary sense
    };
    for (const char* e : expected) {
        EXPECT_TRUE(mentions(p, e)) << "no gap mentions: " << e;
    }
    EXPECT_FALSE(mentions(p, "of 赦 is")); // 赦 is itself of the register: its words say what it means
    EXPECT_FALSE(mentions(p, "账本"));
    EXPECT_FALSE(mentions(p, "头发")); // our own vocabulary
}

} // namespace

TEST(ChildContentReview, EverydayCharactersTheBooksDoNotTeachAreHeldToTheSameRule) {
    // 恋 and 爱 are not taught by the tiny book, but 恋 is on the everyday
    // list a child looks up most; the rare 㤅 is not, so its entry is not judged.
    const TemporaryFolder dir("child-review-everyday");
    writePackage(dir, "第1课 头发", {{"头", "tóu", "大", "头发 点头"}}, "读音：tóu");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("zidian_v3.db3").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "INSERT INTO WordDictionary VALUES ('恋', '组词：爱情、留恋'), ('爱', '组词：爱心'),"
                           " ('㤅', '组词：爱情');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::filesystem::create_directories(dir.file("strokes"));
    std::ofstream(dir.file("strokes/preferred.txt")) << "头\n恋\n爱\n";
    const auto lex = lexicon();
    content::ChildContentReview review(dir.path(), lex, 0);
    review.run();
    EXPECT_TRUE(mentions(review.problems(), "the explanation of 恋 is of an unfit topic (爱情)"));
    EXPECT_FALSE(mentions(review.problems(), "explanation of 爱"));
    EXPECT_FALSE(mentions(review.problems(), "explanation of 㤅"));
}
