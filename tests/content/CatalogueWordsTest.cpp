// The words of the built catalogue, read as a parent would (label
// "content"): no names of people, no word or title of an unfit topic,
// no grown-ups' words, no title that names nothing, ordinary words before
// foreign names, and the words once found unfit are gone.

#include "tools/contentlib/Cedict.h"
#include "tools/contentlib/ChildLexicon.h"
#include "tools/contentlib/Fitness.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/contentlib/Pinyin.h"
#include "tools/contentlib/TextFile.h"
#include "tools/contentlib/Utf8.h"
#include "tools/curriculum/CurriculumRules.h"
#include "tools/curriculum/WordJudge.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>
#include <sstream>

namespace {

// Both paths are compile-time macros. The package holds the built books.plist under test; the
// source tree holds the dictionary, rules and word lists it is judged by.
const std::string kPackage = QUILLORA_PACKAGE_DIR;
const std::string kSource = QUILLORA_SOURCE_DIR;

// The three maps use the same "_ci_" key. A key found in wordsByKey is also in the other two, so
// the tests may call at(key) on them while looping over the words.
struct Catalogue {
    content::Cedict cedict;
    content::CurriculumRules rules;
    content::Fitness fitness;
    std::vector<std::string> titles;
    std::map<std::string, std::string> readingByKey;            // "b1_szb_ci_1_3" -> its character's reading
    std::map<std::string, std::vector<std::string>> wordsByKey; // "b1_szb_ci_1_3" -> words
    std::map<std::string, std::string> characterByKey;
};

// Loads on the first call and keeps the result for the life of the process, so the tests share one
// parse of the dictionary. They get a const reference and cannot disturb each other through it.
const Catalogue& catalogue() {
    static const std::unique_ptr<Catalogue> loaded = [] {
        auto c = std::make_unique<Catalogue>();
        const auto dictionary =
            content::TextFile::load(kSource + "/package/node_modules/chinese-lexicon/dictionary/cedict.js");
        size_t first = 1;
        c->cedict.parse(dictionary.templateLiteral(&first), dictionary.path(), first);
        c->rules = content::CurriculumRules::parse(content::TextFile::load(kSource + "/package/curriculum/rules.txt"));
        c->fitness = content::Fitness::parse(content::TextFile::load(kSource + "/package/lexicon/unfit-topics.txt"));
        const auto plist = content::FlatPlist::load(kPackage + "/books.plist", "dict");
        // The plist is flat, so the key's text alone tells what a value is: a "_name" ending marks
        // a title, "_ci_" inside marks a word list, and other keys are passed over.
        for (const auto& [key, value] : plist.entries()) {
            // The size is checked first because key.size() - 5 is unsigned and would wrap round
            // for a shorter key.
            if (key.size() > 5 && key.compare(key.size() - 5, 5, "_name") == 0) {
                c->titles.push_back(plist.text(key));
            }
            const size_t at = key.find("_ci_");
            if (at == std::string::npos) {
                continue;
            }
            // Reading with >> splits on whitespace and skips runs of it, so no empty word gets
            // into the list.
            std::istringstream words(plist.text(key));
            for (std::string w; words >> w;) {
                c->wordsByKey[key].push_back(w);
            }
            // The sibling keys are built by swapping the middle part, where 4 is the length of
            // "_ci_". For "b1_szb_ci_1_3", at is 6, so "b1_szb" and "1_3" give "b1_szb_cn_1_3" for
            // the character and "b1_szb_py_1_3" for its reading.
            c->characterByKey[key] = plist.text(key.substr(0, at) + "_cn_" + key.substr(at + 4));
            c->readingByKey[key] = plist.text(key.substr(0, at) + "_py_" + key.substr(at + 4));
        }
        return c;
    }();
    return *loaded;
}

TEST(CatalogueWords, NoneIsAPersonOrHasAnAvoidedSense) {
    const Catalogue& c = catalogue();
    // With no words the loops below would not run and the test would pass without checking
    // anything.
    ASSERT_FALSE(c.wordsByKey.empty());
    const content::WordJudge judge(c.cedict, c.rules, c.fitness);
    const auto children = content::ChildLexicon::load(kSource + "/package/lexicon");
    for (const auto& [key, words] : c.wordsByKey) {
        for (const auto& w : words) {
            const auto kind = judge.classify(w);
            // May be null when the character has no word line, hence the test before it is
            // dereferenced. The line belongs to this key's character, so a word listed for one
            // character is not excused by it under another.
            const auto* hand = children.cardWords(c.characterByKey.at(key));
            if (children.find(w) || (hand && std::find(hand->begin(), hand->end(), w) != hand->end())) {
                // Our reviewed vocabulary and word lines: 大山 is a big mountain, 孙悟空 a
                // story's hero, 宋朝 a dynasty and 小鸟 a bird whatever an English gloss knows.
                EXPECT_FALSE(judge.childWordAvoided(w)) << key << " " << w;
                continue;
            }
            EXPECT_NE(kind, content::WordJudge::Kind::Avoided) << key << " " << w;
            EXPECT_NE(kind, content::WordJudge::Kind::Person) << key << " " << w;
            // Independently of the rules' person senses: no proper-noun-only
            // word with a life span.
            bool ordinary = false, lifeSpan = false;
            // Looks through the dictionary entries of the word: ordinary turns true if one of them
            // is not a proper noun, lifeSpan if one sense of one entry mentions a life span.
            for (size_t index : c.cedict.entriesFor(w)) {
                const auto& entry = c.cedict.entries()[index];
                ordinary = ordinary || !entry.properNoun;
                for (const auto& sense : entry.senses) {
                    lifeSpan = lifeSpan || content::WordJudge::mentionsLifeSpan(sense);
                }
            }
            // One ordinary entry is enough to excuse a word that is also somebody's name. A word
            // without dictionary entries leaves both flags false and passes.
            EXPECT_FALSE(!ordinary && lifeSpan) << key << " " << w;
        }
    }
}

TEST(CatalogueWords, NoneBesideOurVocabularyIsOfAGrownUpsRegister) {
    // Where a character had only such words, our vocabulary gives it better ones.
    const Catalogue& c = catalogue();
    const auto children = content::ChildLexicon::load(kSource + "/package/lexicon");
    // The judge is handed the address of a register that belongs to children, so children is
    // declared first and outlives it.
    const content::WordJudge judge(c.cedict, c.rules, c.fitness, &children.adultRegister());
    for (const auto& [key, words] : c.wordsByKey) {
        for (const auto& w : words) {
            if (!children.find(w)) {
                // The verdict is asked for the word together with the character it is shown under,
                // and the message asks for the marker with the same pair.
                EXPECT_FALSE(judge.adult(w, c.characterByKey.at(key)))
                    << key << " " << w << " (" << judge.adultMarker(w, c.characterByKey.at(key)) << ")";
            }
        }
    }
}

TEST(CatalogueWords, OrdinaryWordsComeBeforeForeignNames) {
    const Catalogue& c = catalogue();
    const content::WordJudge judge(c.cedict, c.rules, c.fitness);
    for (const auto& [key, words] : c.wordsByKey) {
        // Starts afresh for each character, so the order is judged within one word list. Ordinary,
        // foreign, ordinary fails at the third word; a list of nothing but foreign names passes.
        bool foreignSeen = false;
        for (const auto& w : words) {
            const bool foreign = judge.classify(w) == content::WordJudge::Kind::OtherName;
            EXPECT_FALSE(foreignSeen && !foreign) << key << ": " << w << " after a foreign name";
            foreignSeen = foreignSeen || foreign;
        }
    }
}

TEST(CatalogueWords, WordsOnceFoundUnfitAreGone) {
    // Character and a word a parent found shown with it.
    const std::pair<const char*, const char*> cases[] = {
        {"上", "上帝"},
        {"手", "分手"},
        {"干", "干掉"},
        {"马", "罗马"},
        {"吴", "吴邦国"},
        {"俘", "伤俘"},
        {"列", "以色列"},
        {"杂", "杂交"},
        {"挣", "撒呓挣"},
        {"龟", "龟头"},
        {"吊", "上吊"},
        {"也", "维也纳"},
        {"伦", "伦敦"},
        {"她", "她玛"},
        {"俘", "中子俘获"},
        {"死", "送死"},
        {"狗", "狗屁"},
        {"坐", "坐牢"},
        {"乳", "乳房"},
        {"奸", "强奸犯"},
        {"杀", "杀人狂"},
        {"宫", "子宫"},
        {"尸", "验尸"},
        {"僵", "僵尸"},
        {"癌", "致癌物"},
        {"弹", "弹药"},
        {"醉", "麻醉剂"},
        {"匕", "匕首"},
        {"公", "老公"},
        {"白", "白人"},
        {"告", "被告人"},
        {"恋", "同性恋"},
        {"谁", "爱谁谁"},
        {"省", "省省吧"},
        {"管", "管他呢"},
        {"都", "骨都都"},
        {"很", "很人"},
        {"很", "很傲"},
        // Grown-ups' words of courts, banks, government and burials.
        {"宽", "宽赦"},
        {"埋", "埋葬"},
        {"葬", "下葬"},
        {"奴", "奴隶"},
        {"隶", "奴隶"},
        {"廷", "朝廷"},
        {"股", "股份"},
        {"股", "入股"},
        {"账", "账户"},
        {"与", "咸与维新"},
        {"县", "县政府"},
        {"县", "县长"},
        {"款", "条款"},
        {"款", "存款"},
        {"控", "控诉"},
        {"申", "申诉"},
        {"罢", "罢工"},
        {"裁", "总裁"},
        {"执", "执法"},
        {"剥", "剥削"},
        {"君", "暴君"},
        {"君", "君主"},
        {"阁", "内阁"},
        {"革", "改革"},
        {"盟", "联盟"},
        {"府", "政府"},
        {"官", "法官"},
        {"薪", "薪水"},
        {"拨", "拨款"},
        {"钦", "钦差"},
        {"绅", "乡绅"},
        {"胧", "朦胧诗"},
        {"啥", "呒啥"},
    };
    const Catalogue& c = catalogue();
    for (const auto& [character, word] : cases) {
        for (const auto& [key, words] : c.wordsByKey) {
            // A pair is checked only under its own character, in whichever books that character
            // occurs. That is why 奴隶 stands in the table twice, under 奴 and under 隶. A character
            // that is not in the catalogue passes.
            if (c.characterByKey.at(key) == character) {
                EXPECT_EQ(std::find(words.begin(), words.end(), word), words.end()) << key << " " << word;
            }
        }
    }
}

TEST(CatalogueWords, NoTitleIsUnfitAnAdultWordOrAFragment) {
    const Catalogue& c = catalogue();
    ASSERT_FALSE(c.titles.empty());
    const content::WordJudge judge(c.cedict, c.rules, c.fitness);
    const auto children = content::ChildLexicon::load(kSource + "/package/lexicon");
    // These are compared with the whole title word, so a longer title that merely contains one of
    // them is not caught by this list.
    const char* adult[] = {"爱情", "失业", "彩票", "贷款", "怀孕", "逮捕", "战略", "政策", "企业", "盈余"};
    // Replies, small words and fragments of a sentence name no lesson.
    const char* fragments[] = {"是的", "累了", "我们", "什么", "一个", "怎样", "哪里", "它们", "如果", "应该", "而且"};
    for (const auto& title : c.titles) {
        const size_t space = title.find(' ');
        // A title is a lesson number, a space and the word, as in "第1课 爱情". Without a space, npos
        // + 1 would wrap to 0 and the whole title would be taken for the word, so the test stops
        // here.
        ASSERT_NE(space, std::string::npos) << title;
        const std::string word = title.substr(space + 1);
        // Words of our own vocabulary get the narrower check, as in the test of the word lists
        // above.
        if (children.find(word)) {
            EXPECT_FALSE(judge.childWordAvoided(word)) << title; // 小鸟 is a bird, whatever slang says
        } else {
            EXPECT_NE(judge.classify(word), content::WordJudge::Kind::Avoided) << title;
        }
        for (const char* a : adult) {
            EXPECT_NE(word, a) << title;
        }
        for (const char* f : fragments) {
            EXPECT_NE(word, f) << title;
        }
    }
}

TEST(CatalogueWords, EveryShownWordReadsTheCharacterTheWayTheCatalogueDoes) {
    // 头发 under 发 fā, 拍打 under 打 dá, 身上 under 上 shǎng: each was shown once.
    const Catalogue& c = catalogue();
    const auto children = content::ChildLexicon::load(kSource + "/package/lexicon");
    for (const auto& [key, words] : c.wordsByKey) {
        const std::string& ch = c.characterByKey.at(key);
        // The catalogue writes readings with tone marks, while the dictionary writes numbers, such
        // as fa5. Both sides are brought to the numbered form before they are compared.
        const std::string reading = content::Pinyin::toNumbered(c.readingByKey.at(key));
        for (const auto& w : words) {
            // Split into characters, not bytes, so that index i means the same place here and in
            // the syllables.
            const auto chars = content::Utf8::characters(w);
            bool known = false;
            bool readsSo = false;
            // Each occurrence of the character must read as taught; the first that differs
            // decides. The loop stops at the shorter of the two lists.
            auto agree = [&](const std::vector<std::string>& syllables) {
                for (size_t i = 0; i < chars.size() && i < syllables.size(); ++i) {
                    if (chars[i] == ch) {
                        // With fā taught, fa5 in tou2 fa5 differs from fa1 but has tone 5 and the
                        // same base, so it is accepted. For fà the syllable is fa4, which is not
                        // neutral, and the word is refused.
                        const std::string s = content::Pinyin::normaliseNumbered(syllables[i]);
                        // A neutral tone may stand for the taught tone of the same syllable.
                        if (s != reading && !(content::Pinyin::tone(s) == 5 &&
                                              content::Pinyin::base(s) == content::Pinyin::base(reading))) {
                            return false;
                        }
                    }
                }
                return true;
            };
            // A reading fixed in our lexicon settles the matter alone, and the dictionary is not
            // asked. It is written with tone marks, so it is converted first.
            if (const auto* fixed = children.wordReading(w)) {
                std::vector<std::string> numbered;
                for (const auto& r : *fixed) {
                    numbered.push_back(content::Pinyin::toNumbered(r));
                }
                known = true;
                readsSo = agree(numbered);
            } else {
                for (size_t index : c.cedict.entriesFor(w)) {
                    const auto& entry = c.cedict.entries()[index];
                    // Entries with more or fewer syllables than characters cannot be paired by
                    // index, and names may read a character in their own way, so neither counts as
                    // evidence.
                    if (entry.syllables.size() == chars.size() && !entry.properNoun) {
                        known = true;
                        // One agreeing entry is enough, because a word may be listed with several
                        // readings.
                        readsSo = readsSo || agree(entry.syllables);
                    }
                }
            }
            // A word with no usable reading in either source passes, since nothing contradicts the
            // catalogue.
            EXPECT_TRUE(!known || readsSo) << key << ": " << w << " does not read " << ch << " as " << reading;
        }
    }
}

TEST(CatalogueWords, EveryCharacterHasTwoRealWordsThatContainIt) {
    const Catalogue& c = catalogue();
    for (const auto& [key, words] : c.wordsByKey) {
        const std::string& ch = c.characterByKey.at(key);
        EXPECT_GE(words.size(), 2u) << key;
        for (const auto& w : words) {
            // Searching bytes is sound here: in UTF-8 a whole character cannot match from the
            // middle of another.
            EXPECT_NE(w.find(ch), std::string::npos) << key << " " << w;
            // 姓 followed by the character, such as 姓王 for 王, counts as a word only if the
            // dictionary has an entry for it.
            EXPECT_FALSE(w == "姓" + ch && c.cedict.entriesFor(w).empty()) << key << ": a surname is no word";
        }
    }
}

} // namespace
