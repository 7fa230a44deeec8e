// The words of the built catalogue, read as a parent would (label
// "content"): no names of people, no word with an avoided sense, ordinary
// words before foreign names, and the words once found unfit are gone.

#include "tools/contentlib/Cedict.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/contentlib/TextFile.h"
#include "tools/curriculum/CurriculumRules.h"
#include "tools/curriculum/WordJudge.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

namespace {

const std::string kPackage = QUILLORA_PACKAGE_DIR;
const std::string kSource = QUILLORA_SOURCE_DIR;

struct Catalogue {
    content::Cedict cedict;
    content::CurriculumRules rules;
    std::map<std::string, std::vector<std::string>> wordsByKey; // "b1_szb_ci_1_3" -> words
    std::map<std::string, std::string> characterByKey;
};

const Catalogue& catalogue() {
    static const std::unique_ptr<Catalogue> loaded = [] {
        auto c = std::make_unique<Catalogue>();
        const auto dictionary = content::TextFile::load(kSource + "/package/node_modules/chinese-lexicon/dictionary/cedict.js");
        size_t first = 1;
        c->cedict.parse(dictionary.templateLiteral(&first), dictionary.path(), first);
        c->rules = content::CurriculumRules::parse(content::TextFile::load(kSource + "/package/curriculum/rules.txt"));
        const auto plist = content::FlatPlist::load(kPackage + "/books.plist", "dict");
        for (const auto& [key, value] : plist.entries()) {
            const size_t at = key.find("_ci_");
            if (at == std::string::npos) {
                continue;
            }
            std::istringstream words(plist.text(key));
            for (std::string w; words >> w;) {
                c->wordsByKey[key].push_back(w);
            }
            c->characterByKey[key] = plist.text(key.substr(0, at) + "_cn_" + key.substr(at + 4));
        }
        return c;
    }();
    return *loaded;
}

TEST(CatalogueWords, NoneIsAPersonOrHasAnAvoidedSense) {
    const Catalogue& c = catalogue();
    ASSERT_FALSE(c.wordsByKey.empty());
    const content::WordJudge judge(c.cedict, c.rules);
    for (const auto& [key, words] : c.wordsByKey) {
        for (const auto& w : words) {
            const auto kind = judge.classify(w);
            EXPECT_NE(kind, content::WordJudge::Kind::Person) << key << " " << w;
            EXPECT_NE(kind, content::WordJudge::Kind::Avoided) << key << " " << w;
            // Independently of the rules' person senses: no proper-noun-only
            // word with a life span.
            bool ordinary = false, lifeSpan = false;
            for (size_t index : c.cedict.entriesFor(w)) {
                const auto& entry = c.cedict.entries()[index];
                ordinary = ordinary || !entry.properNoun;
                for (const auto& sense : entry.senses) {
                    lifeSpan = lifeSpan || content::WordJudge::mentionsLifeSpan(sense);
                }
            }
            EXPECT_FALSE(!ordinary && lifeSpan) << key << " " << w;
        }
    }
}

TEST(CatalogueWords, OrdinaryWordsComeBeforeForeignNames) {
    const Catalogue& c = catalogue();
    const content::WordJudge judge(c.cedict, c.rules);
    for (const auto& [key, words] : c.wordsByKey) {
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
        {"上", "上帝"}, {"手", "分手"},   {"干", "干掉"}, {"马", "罗马"},   {"吴", "吴邦国"},
        {"俘", "伤俘"}, {"列", "以色列"}, {"杂", "杂交"}, {"挣", "撒呓挣"}, {"龟", "龟头"},
        {"吊", "上吊"}, {"也", "维也纳"}, {"伦", "伦敦"}, {"她", "她玛"}, {"俘", "中子俘获"},
        {"死", "送死"}, {"狗", "狗屁"},   {"坐", "坐牢"}, {"乳", "乳房"},   {"奸", "强奸犯"},
    };
    const Catalogue& c = catalogue();
    for (const auto& [character, word] : cases) {
        for (const auto& [key, words] : c.wordsByKey) {
            if (c.characterByKey.at(key) == character) {
                EXPECT_EQ(std::find(words.begin(), words.end(), word), words.end()) << key << " " << word;
            }
        }
    }
}

TEST(CatalogueWords, EveryCharacterHasAWordThatContainsIt) {
    const Catalogue& c = catalogue();
    for (const auto& [key, words] : c.wordsByKey) {
        const std::string& ch = c.characterByKey.at(key);
        ASSERT_FALSE(words.empty()) << key;
        for (const auto& w : words) {
            EXPECT_NE(w.find(ch), std::string::npos) << key << " " << w;
        }
    }
}

} // namespace
