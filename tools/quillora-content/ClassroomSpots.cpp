// The spot-check table of the classroom check: what a first-grade teacher
// looks for first in a character book, written out by hand, one row each.

#include "tools/quillora-content/ClassroomCheck.h"

#include "tools/contentlib/Utf8.h"

#include <algorithm>
#include <functional>

namespace content {
namespace {

// Matches whole items only: 小鸟 is not found in a list that has just 小鸟儿.
bool holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The values 1, 1, 3 mean book 1, lessons 1 to 3. The lower bound must be at least 1, because
// lessonOf answers 0 for a character it does not find, and that has to fall outside the range.
struct Lessons {
    int book;
    int from, to; ///< recognise lessons, 1-based, inclusive
};

} // namespace

// Builds small questions over the cards, titles and rows, then a table pairing each expectation
// with a test made from them, and runs the table at the end. Questions that look for something
// fail when the character has no card or row; questions that something is absent then pass.
void ClassroomCheck::checkSpots(ClassroomFigures& f) const {
    // Any card of the character will do, from any book and either table.
    auto onLine = [&](const std::string& character, const std::string& word) {
        return std::any_of(cards_.begin(), cards_.end(),
                           [&](const ShownCard& c) { return c.character == character && holds(c.words, word); });
    };
    // Looks only under the one reading, so 觉得 filed under de does not answer for dé. No row means
    // false, and a negated test then passes.
    auto filed = [&](const std::string& character, const std::string& reading, const std::string& word) {
        const ShownRow* r = row(character);
        if (!r) return false;
        const auto it = r->words.find(reading);
        return it != r->words.end() && holds(it->second, word);
    };
    auto defined = [&](const std::string& character, const std::string& reading) {
        const ShownRow* r = row(character);
        return r && std::any_of(r->senses.begin(), r->senses.end(),
                                [&](const ShownRow::Sense& s) { return s.reading == reading; });
    };
    // A character without a row shows no reading at all, so this holds, the opposite of filed and
    // defined.
    auto noReading = [&](const std::string& character, const std::string& reading) {
        const ShownRow* r = row(character);
        return !r || !holds(r->readings, reading);
    };
    // Searches for a part of the text, not a whole word, so a longer word that contains it counts
    // as well.
    auto nowhere = [&](const std::string& text) {
        for (const auto& [lesson, title] : titles_) {
            if (title.find(text) != std::string::npos) return false;
        }
        for (const auto& card : cards_) {
            for (const auto& w : card.words) {
                if (w.find(text) != std::string::npos) return false;
            }
        }
        for (const auto& [ch, r] : rows_) {
            // The raw row is searched, so definitions, examples and labels count alike, and so do
            // rows of characters the catalogue does not teach.
            if (r.content.find(text) != std::string::npos) return false;
        }
        return true;
    };
    // For book 1 and _szb_ the prefix is b1_szb_catalog_, and the lesson b1_szb_catalog_3 gives 3.
    // The underscore after the number keeps book 1 from matching book 12. What follows the prefix
    // must start with a number, or std::stoi throws. The first card found decides, and 0 means
    // none.
    auto lessonOf = [&](const std::string& character, int book, const char* table) {
        const std::string prefix = "b" + std::to_string(book) + table + "catalog_";
        for (const auto& card : cards_) {
            if (card.character == character && card.lesson.rfind(prefix, 0) == 0) {
                return std::stoi(card.lesson.substr(prefix.size()));
            }
        }
        return 0;
    };
    auto taughtIn = [&](const std::string& characters, Lessons l) {
        for (const auto& ch : Utf8::characters(characters)) {
            const int at = lessonOf(ch, l.book, "_szb_");
            // A character missing from the book comes back as 0 and fails the lower bound, so one
            // absent character fails the whole row.
            if (at < l.from || at > l.to) return false;
        }
        return true;
    };
    // With wanted true every character must have a write card in books 1 to lastBook; with false
    // none may. The false form is therefore stricter than negating the true one, which a single
    // unwritten character would satisfy.
    auto writtenBy = [&](const std::string& characters, int lastBook, bool wanted) {
        for (const auto& ch : Utf8::characters(characters)) {
            bool written = false;
            for (int b = 1; b <= lastBook; ++b) {
                written = written || lessonOf(ch, b, "_xzb_") > 0;
            }
            if (written != wanted) return false;
        }
        return true;
    };

    // The first word of the character's recognise card in a book: the one a
    // child reads first and the teacher judges the line by.
    auto firstWordIn = [&](const std::string& character, int book, const std::vector<std::string>& good) {
        const std::string prefix = "b" + std::to_string(book) + "_szb_";
        // One fitting card is enough when the character has several in the book. Only the first
        // word is tested: a line 面粉 面条 fails for 面, though 面条 is on it.
        return std::any_of(cards_.begin(), cards_.end(), [&](const ShownCard& c) {
            return c.character == character && c.key.rfind(prefix, 0) == 0 && !c.words.empty() &&
                   holds(good, c.words.front());
        });
    };
    // Covers every book and both tables, but only the character's own cards: 鸭子 may stand on the
    // line of 鸭 and still not on that of 子.
    auto lineLacks = [&](const std::string& character, const std::vector<std::string>& bad) {
        return std::none_of(cards_.begin(), cards_.end(), [&](const ShownCard& c) {
            return c.character == character &&
                   std::any_of(bad.begin(), bad.end(), [&](const std::string& w) { return holds(c.words, w); });
        });
    };

    // The text is what a failing row reports, so it has to state the expectation by itself. The
    // tests capture the questions above by reference and run only in the loop below, within this
    // call.
    const std::vector<std::pair<std::string, std::function<bool()>>> rows = {
        // Everyday words an English gloss must not hide.
        {"小鸟 on 鸟's word line", [&] { return onLine("鸟", "小鸟"); }},
        {"奶奶 on 奶's word line", [&] { return onLine("奶", "奶奶"); }},
        {"上学 on 上's or 学's word line", [&] { return onLine("上", "上学") || onLine("学", "上学"); }},
        {"生日 on 生's or 日's word line", [&] { return onLine("生", "生日") || onLine("日", "生日"); }},
        // Particles in their neutral reading, words under the reading they use.
        {"得 de with 跑得快", [&] { return filed("得", "de", "跑得快"); }},
        {"得 de with 写得好", [&] { return filed("得", "de", "写得好"); }},
        {"觉得 not under 得 dé", [&] { return !filed("得", "dé", "觉得"); }},
        {"明朝 under 朝 cháo", [&] { return filed("朝", "cháo", "明朝"); }},
        {"朝着 under 朝 cháo", [&] { return filed("朝", "cháo", "朝着"); }},
        {"面朝 under 朝 cháo", [&] { return filed("朝", "cháo", "面朝"); }},
        {"朝 cháo explained", [&] { return defined("朝", "cháo"); }},
        {"还 huán explained", [&] { return defined("还", "huán"); }},
        {"乐 yuè explained", [&] { return defined("乐", "yuè"); }},
        {"为 wéi explained", [&] { return defined("为", "wéi"); }},
        {"好 hào explained", [&] { return defined("好", "hào"); }},
        // Readings not used on the mainland.
        {"甸 not read diān", [&] { return noReading("甸", "diān"); }},
        {"驯 not read xún", [&] { return noReading("驯", "xún"); }},
        {"堕 not read huī", [&] { return noReading("堕", "huī"); }},
        {"了 not read liào", [&] { return noReading("了", "liào"); }},
        {"行 not read héng", [&] { return noReading("行", "héng"); }},
        {"行 not read hàng", [&] { return noReading("行", "hàng"); }},
        // Standard forms only.
        {"气球, never 汽球", [&] { return nowhere("汽球"); }},
        {"噩梦, never 恶梦", [&] { return nowhere("恶梦"); }},
        {"唯一, never 惟一", [&] { return nowhere("惟一"); }},
        {"其他, never 其它", [&] { return nowhere("其它"); }},
        {"no 佛吉尼亚", [&] { return nowhere("佛吉尼亚"); }},
        {"囟门, never 囱门", [&] { return nowhere("囱门"); }},
        // Book 1 opens where school opens.
        {"book 1 lesson 1 teaches 天地人你我他",
         [&] {
             return taughtIn("天地人你我他", {1, 1, 1});
         }},
        {"book 1 lessons 1-3 teach 金木水火土",
         [&] {
             // The lesson ranges all open at 1 and widen row by row to 3, 4, 5 and 8, so a
             // character moved to an earlier lesson still passes while one moved beyond the end
             // fails.
             return taughtIn("金木水火土", {1, 1, 3});
         }},
        {"book 1 lessons 1-4 teach 一二三四五",
         [&] {
             return taughtIn("一二三四五", {1, 1, 4});
         }},
        {"book 1 lessons 1-5 teach 口耳目日月山石田禾",
         [&] {
             return taughtIn("口耳目日月山石田禾", {1, 1, 5});
         }},
        {"book 1 lessons 1-8 teach 云雨风花鸟虫上中下大小多少",
         [&] {
             return taughtIn("云雨风花鸟虫上中下大小多少", {1, 1, 8});
         }},
        {"books 1-2 write 猫狗鸟鱼草树河春秋", [&] { return writtenBy("猫狗鸟鱼草树河春秋", 2, true); }},
        {"books 1-2 do not write 而于如因经现", [&] { return writtenBy("而于如因经现", 2, false); }},
        // A first word a six-year-old knows, of the lesson's theme where it can be.
        {"面 in book 1 (the food lesson) first shows 面条 or 面包",
         [&] {
             return firstWordIn("面", 1, {"面条", "面包"});
         }},
        {"和 in book 1 first shows 和 as \"and\" or 和好",
         [&] {
             return firstWordIn("和", 1, {"我和你", "你和我", "和好"});
         }},
        {"牙 in book 1 first shows 牙齿 or 刷牙",
         [&] {
             return firstWordIn("牙", 1, {"牙齿", "刷牙", "牙刷"});
         }},
        {"男 in book 1 first shows 男孩 or 男生",
         [&] {
             return firstWordIn("男", 1, {"男孩", "男生"});
         }},
        {"目 in book 1 (the body lesson) first shows 目光 or 耳目",
         [&] {
             return firstWordIn("目", 1, {"目光", "耳目"});
         }},
        {"足 in book 1 (the body lesson) first shows 足球 or 手足",
         [&] {
             return firstWordIn("足", 1, {"足球", "手足"});
         }},
        {"他 shows no 吉他", [&] { return lineLacks("他", {"吉他"}); }},
        {"子 zǐ shows no word of the neutral zi",
         [&] {
             return lineLacks("子", {"鸭子", "兔子", "虫子", "儿子", "孩子", "桌子"});
         }},
        {"卜 shows no 未卜 or 预卜 alone",
         [&] {
             return lineLacks("卜", {"未卜", "预卜"});
         }},
        // Grown-ups' words a ten-year-old does not meet in reading, as books 5-12 showed them.
        {"no word line or dictionary row shows a grown-up's word of books 5-12",
         [&] {
             // A list of pairs and not a map by character, since 股 and 副 each come with two words.
             const std::vector<std::pair<std::string, std::string>> adult = {
                 {"侨", "侨民"},   {"倚", "倚重"},     {"俄", "俄而"},   {"凛", "凛遵"},   {"莱", "莱芜"},
                 {"埠", "埠头"},   {"堕", "堕云雾中"}, {"宪", "宪章"},   {"裸", "裸麦"},   {"弗", "无远弗届"},
                 {"虏", "亡国虏"}, {"曼", "柔曼"},     {"戈", "戈船"},   {"翰", "杨百翰"}, {"股", "股动脉"},
                 {"股", "八股"},   {"副", "副院长"},   {"副", "副主任"}, {"教", "教书匠"}, {"棵", "发棵"},
                 {"俩", "公母俩"}, {"哄", "哄抬"},     {"玛", "玛卡"},   {"睬", "瞅睬"},   {"煽", "煽阴风"},
                 {"诽", "诽闻"},   {"吕", "吕布戟"},   {"脯", "脯氨酸"}, {"藐", "藐孤"},   {"箫", "鼻箫"},
             };
             // Looks through the words of every reading, as the word is unwanted wherever it is
             // filed; definitions and examples are not searched.
             auto rowLacks = [&](const std::string& character, const std::string& word) {
                 const ShownRow* r = row(character);
                 return !r || std::none_of(r->words.begin(), r->words.end(),
                                           [&](const auto& reading) { return holds(reading.second, word); });
             };
             // Both places must be free of the word. The first pair that fails ends the search,
             // and the finding carries the row's text, not the word.
             return std::all_of(adult.begin(), adult.end(), [&](const auto& a) {
                 return lineLacks(a.first, {a.second}) && rowLacks(a.first, a.second);
             });
         }},
    };
    // Counts passed and failed rows alike, so the number of failures can be set against it.
    f.spotRows = rows.size();
    for (const auto& [what, ok] : rows) {
        if (!ok()) {
            f.spotChecks.push_back(what);
        }
    }
}

} // namespace content
