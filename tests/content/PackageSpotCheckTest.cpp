// Spot checks of the built package (label "content"): the characters a
// child meets first, polyphones and ü, as a teacher would check them by eye.
// QUILLORA_PACKAGE_DIR is the package the build just made.

#include "catalogue/Walk.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/Utf8.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Compiled in by the build. Tests append a slash and a relative path to it, and a Position's file
// is relative to it too.
const std::string kPackage = QUILLORA_PACKAGE_DIR;
// The data set's recordings in the source tree. They are only tested for existence, because a
// recording in the package may have been levelled and then differs in its bytes.
const std::string kVoice = std::string(QUILLORA_SOURCE_DIR) + "/package/node_modules/cnchar-data/voice";

// Names a character's stroke animation by its first code point, in at least four upper-case hex
// digits: 一 is U+4E00, so its picture is bihua/4E00.gif. Further characters in ch are ignored, and
// no decoded code point at all gives "0000".
std::string hex4(const std::string& ch) {
    std::vector<char32_t> cps;
    content::Utf8::decode(ch, cps);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04X", cps.empty() ? 0u : static_cast<unsigned>(cps[0]));
    return buffer;
}

// What a lookup hands to the checks: the place in the catalogue, from which entry() builds its
// keys, and the sound path of that place, which expectRecordingOf() opens under kPackage.
struct Position {
    catalogue::TablePosition at;
    std::string file; // "fayin/b1_szb3_12.mp3"
};

// Gives the tests one shared catalogue and the steps of a check. A find function walks the
// catalogue to a Position, entry() and words() read the fields there, and expectRecordingOf()
// follows it to the sound file. The dictionary is separate: dictionaryRow() opens the database
// anew for each call and needs no Position.
class PackageSpotCheck : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the book list is parsed a single time. The
    // tests only read it, which keeps them independent of their order.
    static void SetUpTestSuite() {
        catalogue_ = std::make_unique<content::FlatPlist>(content::FlatPlist::load(kPackage + "/books.plist", "dict"));
    }
    static void TearDownTestSuite() { catalogue_.reset(); }

    // The first position of character ch in the recognise tables of `books`, or nothing.
    static std::optional<Position> findIn(catalogue::BookRange books, const std::string& ch) {
        std::optional<Position> found;
        catalogue::Walk walk;
        // The walk is not stopped at a hit. The test of found keeps the first match in walk order
        // and makes later positions of the same character fall through.
        walk.position = [&](const catalogue::TablePosition& at) {
            if (!found && at.type == catalogue::kRecogniseTable &&
                catalogue_->text(at.entryKey(catalogue::Field::Character)) == ch) {
                found = Position{at, at.pronunciationPath()};
            }
        };
        catalogue::forEachPosition(*catalogue_, books, walk);
        return found;
    }

    static std::optional<Position> findInBook(int book, const std::string& ch) {
        return findIn(catalogue::BookRange::only(book), ch);
    }

    // For tests that do not care which book teaches the character. Where it has several positions,
    // the checks that follow see the first one in walk order.
    static std::optional<Position> findAnywhere(const std::string& ch) {
        return findIn(catalogue::BookRange::upTo(12), ch);
    }

    static std::string entry(const Position& p, catalogue::Field field) {
        return catalogue_->text(p.at.entryKey(field));
    }

    // Splits the Words field at spaces. The last word has no space after it, so find() gives npos
    // and min() cuts that to the size: in "太阳 太空" (13 bytes) the words are bytes 0 to 5 and 7 to
    // 12. Repeated spaces add no empty word, and an empty field gives an empty list. A space byte
    // never occurs inside a UTF-8 character, so none is cut in two.
    static std::vector<std::string> words(const Position& p) {
        std::vector<std::string> out;
        std::string all = entry(p, catalogue::Field::Words);
        size_t start = 0;
        while (start < all.size()) {
            const size_t end = std::min(all.find(' ', start), all.size());
            if (end > start) {
                out.push_back(all.substr(start, end - start));
            }
            start = end + 1;
        }
        return out;
    }

    // A file that cannot be opened reads as an empty string, not as an error, so callers must rule
    // out emptiness before they compare two files.
    static std::string fileBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The position speaks the package's recording of its reading (the data
    // set's, levelled to the others' loudness where it was off).
    static void expectRecordingOf(const Position& p, const std::string& syllable) {
        const std::string spoken = fileBytes(kPackage + "/" + p.file);
        // Without this, two missing files would compare equal and pass. A failed ASSERT leaves
        // only this helper; the calling test goes on with its next case.
        ASSERT_FALSE(spoken.empty()) << p.file;
        EXPECT_EQ(spoken, fileBytes(kPackage + "/fayin/syllables/" + syllable + ".mp3"))
            << p.file << " is not " << syllable;
        EXPECT_TRUE(fs::exists(kVoice + "/" + syllable + ".mp3")) << syllable << " is no recording of the data set";
    }

    // Returns the row keyed by column name, with SQL NULL as an empty string. A database that does
    // not open, a statement that does not prepare and a character without a row all give an empty
    // map, on which at() throws; callers that want a readable failure assert that the row is not
    // empty first.
    static std::map<std::string, std::string> dictionaryRow(const std::string& ch) {
        std::map<std::string, std::string> row;
        sqlite3* db = nullptr;
        // Opened read-only so that a missing file is a failure; the default mode would create an
        // empty database in the package.
        if (sqlite3_open_v2((kPackage + "/zidian_v3.db3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db, "SELECT PinYin_2, BuShou, BiHua, WuBi, Content FROM WordDictionary WHERE Word = ?",
                               -1, &q, nullptr);
            sqlite3_bind_text(q, 1, ch.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) {
                // The bound is the number of columns in the SELECT above and must change with it.
                // Result columns count from 0, while the bound parameter counts from 1.
                for (int i = 0; i < 5; ++i) {
                    const auto* text = sqlite3_column_text(q, i);
                    // SQLite's text pointer lasts only until the statement is stepped or
                    // finalized, so it is copied into the map here.
                    row[sqlite3_column_name(q, i)] = text ? reinterpret_cast<const char*>(text) : "";
                }
            }
            sqlite3_finalize(q);
        }
        // Also reached when opening failed, since SQLite may hand back a handle even then and it
        // has to be released.
        sqlite3_close(db);
        return row;
    }

    static std::unique_ptr<content::FlatPlist> catalogue_;
};

std::unique_ptr<content::FlatPlist> PackageSpotCheck::catalogue_;

// Expected values of one character. The stroke count is text because the catalogue field is
// compared as text. The reading appears twice, with its tone mark as shown to the child and with a
// tone number as the recording is named.
struct FirstCharacter {
    const char* character;
    const char* pinyin;
    const char* radical;
    const char* strokes;
    const char* syllable;
};

// The syllables are written out here and not derived with Pinyin::toNumbered, so the recording
// check for these characters does not depend on that conversion.
constexpr FirstCharacter kBookOne[] = {
    {"一", "yī", "一", "1", "yi1"},       {"二", "èr", "二", "2", "er4"},       {"人", "rén", "人", "2", "ren2"},
    {"大", "dà", "大", "3", "da4"},       {"小", "xiǎo", "小", "3", "xiao3"},   {"日", "rì", "日", "4", "ri4"},
    {"月", "yuè", "月", "4", "yue4"},     {"水", "shuǐ", "水", "4", "shui3"},   {"火", "huǒ", "火", "4", "huo3"},
    {"山", "shān", "山", "3", "shan1"},   {"上", "shàng", "一", "3", "shang4"}, {"下", "xià", "一", "3", "xia4"},
    {"中", "zhōng", "丨", "4", "zhong1"}, {"口", "kǒu", "口", "3", "kou3"},     {"手", "shǒu", "手", "4", "shou3"},
};

TEST_F(PackageSpotCheck, BookOneTeachesTheFirstCharactersRight) {
    for (const auto& c : kBookOne) {
        const auto p = findInBook(1, c.character);
        // A missing character ends the whole test, as there is no position to read from. The
        // EXPECT checks below let the remaining characters run.
        ASSERT_TRUE(p) << c.character << " is not in book 1";
        EXPECT_EQ(entry(*p, catalogue::Field::Pinyin), c.pinyin) << c.character;
        EXPECT_EQ(entry(*p, catalogue::Field::Radical), c.radical) << c.character;
        EXPECT_EQ(entry(*p, catalogue::Field::Strokes), c.strokes) << c.character;
        const auto ws = words(*p);
        EXPECT_GE(ws.size(), 2u) << c.character;
        EXPECT_LE(ws.size(), 3u) << c.character;
        for (const auto& w : ws) {
            EXPECT_NE(w.find(c.character), std::string::npos) << w << " lacks " << c.character;
        }
        expectRecordingOf(*p, c.syllable);
        EXPECT_TRUE(fs::exists(kPackage + "/bihua/" + hex4(c.character) + ".gif")) << c.character;
    }
}

struct Polyphone {
    const char* character;
    const char* reading;                 // the catalogue's reading
    std::vector<const char*> otherWords; // words of another reading that must not be shown with it
};

// The book is left open, because only the agreement of reading, words and recording matters here.
// Words are compared whole, so a longer word that contains a listed one is not caught.
TEST_F(PackageSpotCheck, PolyphonesShowWordsOfTheTaughtReading) {
    const Polyphone cases[] = {
        {"行", "xíng", {"银行", "行业", "一行"}},
        {"乐", "lè", {"音乐", "乐队", "乐器"}},
    };
    for (const auto& c : cases) {
        const auto p = findAnywhere(c.character);
        ASSERT_TRUE(p) << c.character;
        EXPECT_EQ(entry(*p, catalogue::Field::Pinyin), c.reading) << c.character;
        for (const auto& w : words(*p)) {
            for (const char* other : c.otherWords) {
                EXPECT_NE(w, other) << c.character;
            }
        }
        // The conversion must give the spelling used in file names, a plain syllable with a tone
        // digit like shui3 in kBookOne; otherwise no recording is found.
        expectRecordingOf(*p, content::Pinyin::toNumbered(c.reading));
    }
    // 长: either reading is taught in schools; its words must then agree with it.
    const auto p = findAnywhere("长");
    ASSERT_TRUE(p);
    const std::string reading = entry(*p, catalogue::Field::Pinyin);
    // Must stop on any third reading, since the choice below takes everything other than zhǎng to
    // be cháng.
    ASSERT_TRUE(reading == "zhǎng" || reading == "cháng") << reading;
    // The list holds words of the reading that is not taught: with zhǎng in the catalogue, 长城
    // fails because it is read cháng.
    const std::vector<std::string> wrong = reading == "zhǎng"
                                               ? std::vector<std::string>{"长期", "长城", "很长", "长短"}
                                               : std::vector<std::string>{"长大", "校长", "成长", "家长"};
    for (const auto& w : words(*p)) {
        EXPECT_EQ(std::find(wrong.begin(), wrong.end(), w), wrong.end()) << w << " is not read " << reading;
    }
    expectRecordingOf(*p, content::Pinyin::toNumbered(reading));
}

// File names write ü as v. A conversion that lost the dots would turn nǚ into nu3, another
// syllable, so the expected names are spelled out here instead of being computed.
TEST_F(PackageSpotCheck, UmlautReadingsUseTheirOwnRecordings) {
    const std::tuple<const char*, const char*, const char*> cases[] = {{"女", "nǚ", "nv3"}, {"绿", "lǜ", "lv4"}};
    for (const auto& [ch, reading, syllable] : cases) {
        const auto p = findAnywhere(ch);
        ASSERT_TRUE(p) << ch;
        EXPECT_EQ(entry(*p, catalogue::Field::Pinyin), reading) << ch;
        expectRecordingOf(*p, syllable);
    }
}

TEST_F(PackageSpotCheck, CharactersAreTaughtInTheReadingSchoolsUse) {
    // Neutral-tone particles keep it; a suffix or a word part takes its toned
    // reading; the 2013 standard wins over older readings.
    const std::pair<const char*, const char*> cases[] = {
        {"的", "de"}, {"了", "le"}, {"吗", "ma"}, {"呀", "ya"}, {"吧", "ba"},  {"地", "dì"},
        {"子", "zǐ"}, {"迹", "jì"}, {"绩", "jì"}, {"咳", "ké"}, {"都", "dōu"}, {"着", "zhe"},
    };
    for (const auto& [ch, reading] : cases) {
        const auto p = findAnywhere(ch);
        ASSERT_TRUE(p) << ch;
        EXPECT_EQ(entry(*p, catalogue::Field::Pinyin), reading) << ch;
        // A neutral reading such as de carries no tone mark, yet its converted name must still
        // match a recording both in the package and in the data set.
        expectRecordingOf(*p, content::Pinyin::toNumbered(reading));
    }
}

// The reading is compared as a prefix and contentHas as a substring; radical, strokes and wubi
// must match exactly.
struct DictionaryCase {
    const char* character;
    const char* pinyinStart;
    const char* radical;
    const char* strokes;
    const char* wubi;
    const char* contentHas;
};

TEST_F(PackageSpotCheck, DictionaryRowsOfTheSpotCharacters) {
    const DictionaryCase cases[] = {
        {"行", "xíng, háng", "行", "6", "TFHH", "银行"}, {"长", "cháng, zhǎng", "长", "4", "TAYI", "长短"},
        {"乐", "lè, yuè", "丿", "5", "QII", "音乐"},     {"女", "nǚ", "女", "3", "VVVV", "女儿"},
        {"绿", "lǜ", "纟", "11", "XVIY", "绿色"},        {"水", "shuǐ", "水", "4", "IIII", "河水"},
    };
    for (const auto& c : cases) {
        const auto row = dictionaryRow(c.character);
        ASSERT_FALSE(row.empty()) << c.character;
        // rfind with position 0 tries only the start of the text, so this is a prefix test. The
        // order of the listed readings therefore counts: 行 must begin with xíng and then háng,
        // while further readings may follow.
        EXPECT_EQ(row.at("PinYin_2").rfind(c.pinyinStart, 0), 0u) << c.character << ": " << row.at("PinYin_2");
        EXPECT_EQ(row.at("BuShou"), c.radical) << c.character;
        EXPECT_EQ(row.at("BiHua"), c.strokes) << c.character;
        EXPECT_EQ(row.at("WuBi"), c.wubi) << c.character;
        EXPECT_NE(row.at("Content").find(c.contentHas), std::string::npos) << c.character;
        EXPECT_EQ(row.at("Content").find('\n'), std::string::npos) << c.character << ": paragraphs are <br>";
    }
}

// What a teacher checks first: child words, the reading of a shown word,
// the radical as primary-school dictionaries print it, a child's definition.
struct TeacherCase {
    const char* character;
    const char* reading;               // expected catalogue reading, "" = not checked
    const char* radical;               // expected radical, "" = not checked
    std::vector<const char*> words;    // among the catalogue words
    std::vector<const char*> notWords; // never among them
};

TEST_F(PackageSpotCheck, ATeachersSpotChecks) {
    // Each row checks only what it fills in: 收 tests the radical alone. Several excluded words
    // belong to another reading of the character, as 干活 reads gàn while 干 is taught as gān.
    const TeacherCase cases[] = {
        {"太", "tài", "", {"太阳"}, {}},
        {"青", "qīng", "青", {"青蛙"}, {}},
        {"书", "shū", "", {"书包"}, {}},
        {"头", "tóu", "", {"头发"}, {}},
        {"发", "fā", "", {}, {"头发", "理发"}}, // 头发 reads fà, not fā
        {"很", "hěn", "", {"很多"}, {"很人", "很傲"}},
        {"收", "", "攵", {}, {}},
        {"礼", "", "礻", {}, {}},
        {"琴", "", "王", {}, {}},
        {"区", "", "匚", {}, {}},
        {"房", "", "户", {}, {}},
        {"静", "", "青", {}, {}},
        {"修", "", "亻", {}, {}},
        {"牧", "", "牜", {}, {}},
        {"考", "", "耂", {}, {}},
        {"腐", "", "肉", {}, {}},
        {"西", "", "覀", {}, {}},
        {"每", "", "母", {}, {}},
        {"化", "", "亻", {}, {}},
        {"最", "", "曰", {}, {}},
        {"卜", "bǔ", "", {}, {}},
        {"只", "zhī", "", {}, {"只有", "只要"}},
        {"干", "gān", "", {"干净"}, {"干活"}},
        {"了", "le", "", {}, {"知了", "了解"}},
    };
    for (const auto& c : cases) {
        const auto p = findAnywhere(c.character);
        ASSERT_TRUE(p) << c.character << " is in no book";
        // Looks at the first byte, which is the terminator for "", the mark for a value that is
        // not checked.
        if (*c.reading) {
            EXPECT_EQ(entry(*p, catalogue::Field::Pinyin), c.reading) << c.character;
        }
        if (*c.radical) {
            EXPECT_EQ(entry(*p, catalogue::Field::Radical), c.radical) << c.character;
        }
        const auto ws = words(*p);
        for (const char* w : c.words) {
            EXPECT_NE(std::find(ws.begin(), ws.end(), w), ws.end()) << c.character << " lacks " << w;
        }
        for (const char* w : c.notWords) {
            EXPECT_EQ(std::find(ws.begin(), ws.end(), w), ws.end()) << c.character << " shows " << w;
        }
    }
}

// Words a review of the catalogue found shown to children: the rules must
// keep them and their kind away wherever the character is taught.
TEST_F(PackageSpotCheck, AdultWordsAreShownNowhere) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"蒂", {"阴蒂"}},           {"莉", {"萝莉"}},   {"逗", {"挑逗"}},   {"魂", {"销魂"}},   {"贞", {"贞操"}},
        {"嘿", {"嘿咻"}},           {"尤", {"尤物"}},   {"拎", {"拎包党"}}, {"穆", {"穆黑"}},   {"扯", {"扯淡"}},
        {"卧", {"卧底"}},           {"腺", {"前列腺"}}, {"嫌", {"嫌疑人"}}, {"陪", {"陪审团"}}, {"释", {"假释"}},
        {"妻", {"前妻", "未婚妻"}}, {"丈", {"丈母娘"}}, {"便", {"便宜"}}, // 便宜 reads pián, 便 is taught biàn
    };
    for (const auto& [ch, unfit] : cases) {
        const auto p = findAnywhere(ch);
        if (!p) {
            continue; // not taught at all is fine too
        }
        const auto ws = words(*p);
        for (const char* w : unfit) {
            // Whole words are compared, so each unfit word has to be listed in full beside the
            // character whose entry could show it.
            EXPECT_EQ(std::find(ws.begin(), ws.end(), w), ws.end()) << ch << " shows " << w;
        }
    }
    // Characters all of whose words are unfit are not taught.
    for (const char* ch : {"舔", "肛", "棺", "癌"}) {
        EXPECT_FALSE(findAnywhere(ch)) << ch << " is taught";
    }
}

TEST_F(PackageSpotCheck, EverydayCharactersAreTaughtAsAChildMeetsThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"您", "nín"}, {"呢", "ne"},  {"啦", "la"},    {"祝", "zhù"},    {"辆", "liàng"},
        {"似", "sì"},  {"笨", "bèn"}, {"胸", "xiōng"}, {"幢", "zhuàng"},
    };
    for (const auto& [ch, reading] : cases) {
        const auto p = findAnywhere(ch);
        ASSERT_TRUE(p) << ch << " is in no book";
        EXPECT_EQ(entry(*p, catalogue::Field::Pinyin), reading) << ch;
        // Being present with the right reading is not enough: a character with fewer than two
        // words fails.
        EXPECT_GE(words(*p).size(), 2u) << ch;
    }
}

TEST_F(PackageSpotCheck, SandhiAndNeutralFormsAreNoReadings) {
    const std::pair<const char*, const char*> cases[] = {
        {"一", "yí"}, {"不", "bú"}, {"个", "gě"}, {"们", "mén"}, {"上", "shǎng"},
    };
    for (const auto& [ch, form] : cases) {
        const auto row = dictionaryRow(ch);
        ASSERT_FALSE(row.empty()) << ch;
        // Gives the first and last reading the same delimiters as those in the middle, so that the
        // search matches complete readings only. A list of just yī becomes ", yī,", and the
        // closing comma keeps gě from matching the start of gěi.
        const std::string readings = ", " + row.at("PinYin_2") + ",";
        EXPECT_EQ(readings.find(std::string(", ") + form + ","), std::string::npos) << ch << ": " << row.at("PinYin_2");
    }
    // 发 lists 头发 only under fà.
    const std::string content = dictionaryRow("发").at("Content");
    const size_t fa4 = content.find("fà");
    const size_t word = content.find("头发");
    ASSERT_NE(word, std::string::npos) << content;
    // Compares the first 头发 with the first fà. Had the word been listed under fā ahead of the fà
    // part, its offset would be the smaller one and the check would fail.
    EXPECT_TRUE(fa4 != std::string::npos && fa4 < word) << content;
}

TEST_F(PackageSpotCheck, ExplanationsGiveStructureAndStrokeNamesFirst) {
    // A fragment ending in <br> fixes the complete stroke list, as for 永. One ending in 、 fixes
    // only the first strokes and leaves the rest open, as for 家.
    const std::pair<const char*, const char*> cases[] = {
        {"永", "结构：独体结构<br>笔顺：点、横折钩、横撇、撇、捺<br>"},
        {"家", "结构：上下结构<br>笔顺：点、点、横钩、"},
        {"心", "笔顺：点、卧钩、点、点<br>"},
        {"阳", "笔顺：横撇弯钩、竖、竖、"},
        {"河", "结构：左右结构<br>笔顺：点、点、提、"},
    };
    for (const auto& [ch, expected] : cases) {
        const std::string content = dictionaryRow(ch).at("Content");
        EXPECT_NE(content.find(expected), std::string::npos) << ch << ": " << content;
        // Structure comes before definition. If 结构： is absent, find() gives npos, the largest
        // value, which is less than nothing, so the check fails.
        EXPECT_LT(content.find("结构："), content.find("释义：")) << ch;
    }
}

TEST_F(PackageSpotCheck, TheFirstCharactersAreDefinedAsAChildsDictionaryWould) {
    // character, words its definition must use: plain, about the thing itself.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"日", {"太阳", "日出"}}, {"月", {"月亮", "一年"}}, {"水", {"喝"}},       {"火", {"烧", "光"}},
        {"山", {"高", "山顶"}},   {"人", {"我们"}},         {"口", {"嘴", "吃"}}, {"手", {"拿东西"}},
    };
    for (const auto& [ch, mustHave] : cases) {
        const std::string content = dictionaryRow(ch).at("Content");
        const size_t definition = content.find("释义：");
        // The offset is the starting point of the searches below, which keeps the structure and
        // stroke lines from supplying a required word. With npos as the start they would all fail
        // without showing the real cause.
        ASSERT_NE(definition, std::string::npos) << ch << ": " << content;
        EXPECT_NE(content.find("例：", definition), std::string::npos) << ch;
        for (const char* word : mustHave) {
            // Searches to the end of the text, so a required word may stand in the definition or
            // in the example after it.
            EXPECT_NE(content.find(word, definition), std::string::npos) << ch << " lacks " << word << ": " << content;
        }
        // The English label ends in the same characters as the marker searched for above, so its
        // absence also shows that the marker found was the Chinese one.
        EXPECT_EQ(content.find("英文释义"), std::string::npos) << ch << ": no English beside a Chinese definition";
        EXPECT_EQ(content.find("…"), std::string::npos) << ch;
    }
}

} // namespace
