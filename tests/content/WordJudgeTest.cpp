// Which dictionary words the catalogue may show a child, over a small
// dictionary fixture in the CC-CEDICT line form.

#include "tools/curriculum/WordJudge.h"
#include "tools/contentlib/AdultRegister.h"
#include "tools/contentlib/Cedict.h"
#include "tools/contentlib/Fitness.h"
#include "tools/contentlib/TextFile.h"
#include "tools/curriculum/CurriculumRules.h"

#include <gtest/gtest.h>

namespace {

using Kind = content::WordJudge::Kind;

const char* kDictionary =
    "上帝 上帝 [Shang4 di4] /God/\n"
    "舔屁股 舔屁股 [tian3 pi4 gu5] /to kiss sb's ass (vulgar)/\n"
    "卧底 卧底 [wo4 di3] /to hide (as an undercover agent)/an insider (in a gang of thieves)/\n"
    "解釋 解释 [jie3 shi4] /explanation/to explain/to interpret/\n"
    "打飛機 打飞机 [da3 fei1 ji1] /(slang) to masturbate/\n"
    "分手 分手 [fen1 shou3] /to part company/to split up/to break up/\n"
    "幹掉 干掉 [gan4 diao4] /to get rid of/\n"
    "上吊 上吊 [shang4 diao4] /to hang oneself/\n"
    "雜交 杂交 [za2 jiao1] /to hybridize/to crossbreed/promiscuity/\n"
    "龜頭 龟头 [gui1 tou2] /head of a turtle/glans penis/\n"
    "撒囈掙 撒呓挣 [sa1 yi4 zheng1] /somniloquy/to talk or act in one's sleep/sleep-walking/\n"
    "傷俘 伤俘 [shang1 fu2] /wounded and captured/\n"
    "吳邦國 吴邦国 [Wu2 Bang1 guo2] /Wu Bangguo (1941-), PRC electrical engineer and politician/\n"
    "李白 李白 [Li3 Bai2] /Li Bai (701-762), Tang dynasty poet/\n"
    "莫言 莫言 [Mo4 Yan2] /Mo Yan (born 1955), novelist/\n"
    "她瑪 她玛 [Ta1 ma3] /Tamir (mother of Perez and Zerah)/\n"
    "羅馬 罗马 [Luo2 ma3] /Rome, capital of Italy/\n"
    "以色列 以色列 [Yi3 se4 lie4] /Israel/\n"
    "法拉利 法拉利 [Fa3 la1 li4] /Ferrari/\n"
    "中國 中国 [Zhong1 guo2] /China/\n"
    "長城 长城 [Chang2 cheng2] /the Great Wall/\n"
    "春節 春节 [Chun1 jie2] /Spring Festival (Chinese New Year)/\n"
    "卡拉 卡拉 [Ka3 la1] /Kara, city in northern Togo/Cara, Karla etc (name)/\n"
    "卡拉 卡拉 [ka3 la1] /karaoke/\n"
    "馬上 马上 [ma3 shang4] /at once/right away/\n"
    "穩定 稳定 [wen3 ding4] /steady/stable/\n"
    "餃子 饺子 [jiao3 zi5] /dumpling/\n"
    "睡覺 睡觉 [shui4 jiao4] /to go to bed/to sleep/\n"
    "戰爭 战争 [zhan4 zheng1] /war/conflict/\n"
    "小熊 小熊 [xiao3 xiong2] /bear cub/\n"
    "熄滅 熄灭 [xi1 mie4] /to stop burning/to go out (of fire)/to die out/extinguished/\n"
    "死心 死心 [si3 xin1] /to give up/to die out (of hope)/to die for/\n"
    "咖啡 咖啡 [ka1 fei1] /coffee (loanword)/CL:杯[bei1]/\n"
    "菊花 菊花 [ju2 hua1] /chrysanthemum/(slang) anus/\n"
    "太陽 太阳 [tai4 yang2] /sun/CL:個|个[ge4]/abbr. for 太陽穴|太阳穴[tai4 yang2 xue2]/\n"
    "同性戀 同性恋 [tong2 xing4 lian4] /homosexuality/gay person/gay love/\n"
    "溫暖 温暖 [wen1 nuan3] /warm/\n"
    "出租車 出租车 [chu1 zu1 che1] /taxi/\n"
    "貸款 贷款 [dai4 kuan3] /a loan/to provide a loan/\n"
    "愛情 爱情 [ai4 qing2] /romance/love (romantic)/\n"
    "表演 表演 [biao3 yan3] /play/show/performance/to demonstrate/\n"
    "悄悄 悄悄 [qiao1 qiao1] /quietly/secretly/stealthily/\n"
    "戰時 战时 [zhan4 shi2] /wartime/\n"
    "閉嘴 闭嘴 [bi4 zui3] /Shut up!/\n";

content::CurriculumRules rules() {
    const std::string text =
        std::string(content::TextFile::load(std::string(QUILLORA_SOURCE_DIR) + "/package/curriculum/rules.txt").text());
    return content::CurriculumRules::parse(content::TextFile::fromText("rules.txt", text));
}

TEST(WordJudge, ClassifiesWordsByAllTheirEntries) {
    content::Cedict cedict;
    cedict.parse(kDictionary, "fixture", 1);
    const auto r = rules(); // the rules the catalogue is really built with
    const auto fitness = content::Fitness::parse(
        content::TextFile::load(std::string(QUILLORA_SOURCE_DIR) + "/package/lexicon/unfit-topics.txt"));
    const content::WordJudge judge(cedict, r, fitness);
    const struct {
        const char* word;
        Kind kind;
    } cases[] = {
        {"上帝", Kind::Avoided},
        {"分手", Kind::Avoided},
        {"干掉", Kind::Avoided},
        {"上吊", Kind::Avoided},
        {"杂交", Kind::Avoided},
        {"龟头", Kind::Avoided},
        {"撒呓挣", Kind::Avoided},
        {"伤俘", Kind::Avoided},
        {"战争", Kind::Avoided},
        {"吴邦国", Kind::Avoided}, // a politician: of an unfit topic before being a person
        {"李白", Kind::Person},
        {"莫言", Kind::Person},
        {"她玛", Kind::Person},
        {"罗马", Kind::Avoided}, // places abroad a child learns no character by
        {"以色列", Kind::Avoided},
        {"法拉利", Kind::OtherName},
        {"咖啡", Kind::OtherName},
        {"中国", Kind::HomeName},
        {"长城", Kind::HomeName},
        {"春节", Kind::HomeName},
        // A lower-case entry makes a word ordinary even beside a name.
        {"卡拉", Kind::Ordinary},
        // Markers match at the start of a word only: "stable", "dumpling"
        // and "to sleep" are no avoided senses.
        {"马上", Kind::Ordinary},
        {"稳定", Kind::Ordinary},
        {"饺子", Kind::Ordinary},
        {"睡觉", Kind::Ordinary},
        {"小熊", Kind::Ordinary},
        // A harmless phrase ("to die out") is no avoided sense, but does not
        // hide another one in the same entry ("to die for").
        {"熄灭", Kind::Ordinary},
        {"死心", Kind::Avoided},
        // Judged sense by sense: a slang or abbreviated sense neither keeps
        // nor condemns a word; a standard one of an unfit topic does.
        {"菊花", Kind::Ordinary},
        {"太阳", Kind::Ordinary},
        {"同性恋", Kind::Avoided},
        {"贷款", Kind::Avoided},
        {"爱情", Kind::Avoided},
        // A vulgar sense is how the word is really used; "thieves" is a
        // plural the marker "thief" does not begin; "to interpret" hides no marker.
        {"舔屁股", Kind::Avoided},
        {"卧底", Kind::Avoided},
        {"解释", Kind::Ordinary},
        // A word with no standard sense is what its slang says.
        {"打飞机", Kind::Avoided},
        // A marker is a whole word: "war" and "tax" are no "warm" and
        // "taxi", "demon" and "steal" no "demonstrate" and "stealthily";
        // whatever its case ("Shut up!").
        {"温暖", Kind::Ordinary},
        {"出租车", Kind::Ordinary},
        {"表演", Kind::Ordinary},
        {"悄悄", Kind::Ordinary},
        {"战时", Kind::Avoided},
        {"闭嘴", Kind::Avoided},
        // Not in the dictionary at all ("姓曹" is composed): not a name.
        {"姓曹", Kind::Ordinary},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judge.classify(c.word), c.kind) << c.word;
    }
}

TEST(WordJudge, RecognisesLifeSpans) {
    const struct {
        const char* sense;
        bool lifeSpan;
    } cases[] = {
        {"Wu Bangguo (1941-), politician", true},
        {"Li Bai (701-762), poet", true},
        {"Mo Yan (born 1955), novelist", true},
        {"Confucius (c. 551-479 BC)", true},
        {"Spring Festival (Chinese New Year)", false},
        {"Boeing 747", false},
        {"(1)", false},
        {"unfinished (19", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(content::WordJudge::mentionsLifeSpan(c.sense), c.lifeSpan) << c.sense;
    }
}

TEST(WordJudge, ScoresWordsCommonInBothCorporaExplainedAndReadableFirst) {
    content::Cedict cedict;
    auto r = rules();
    r.wordsTaughtBoost = 4;
    r.wordsExplainedBoost = 2;
    const auto fitness = content::Fitness::parse(
        content::TextFile::load(std::string(QUILLORA_SOURCE_DIR) + "/package/lexicon/unfit-topics.txt"));
    const content::WordJudge judge(cedict, r, fitness);
    auto word = [](double book, double film, const char* explanation) {
        content::WordChoice w;
        w.bookPerMillion = book;
        w.filmPerMillion = film;
        w.perMillion = (book + film) / 2;
        w.explanation = explanation;
        return w;
    };
    // Same mean frequency: the one common in both corpora wins.
    EXPECT_GT(judge.score(word(10, 10, ""), false), judge.score(word(20, 0, ""), false));
    // An explained word beats an unexplained one as common.
    EXPECT_GT(judge.score(word(5, 5, "释义"), false), judge.score(word(5, 5, ""), false));
    // A word of taught characters beats a somewhat more common one.
    EXPECT_GT(judge.score(word(5, 5, ""), true), judge.score(word(15, 15, ""), false));
}

TEST(WordJudge, FindsTheWordsOfGrownUpsRegistersButLeavesEverydayOnes) {
    content::Cedict cedict;
    cedict.parse("寬赦 宽赦 [kuan1 she4] /to forgive/\n"
                 "賬戶 账户 [zhang4 hu4] /bank account/online account/\n"
                 "朝廷 朝廷 [chao2 ting2] /court/imperial household/dynasty/\n"
                 "埋藏 埋藏 [mai2 cang2] /to bury/to hide by burying/hidden/\n"
                 "下葬 下葬 [xia4 zang4] /to bury/to inter/\n"
                 "咸與維新 咸与维新 [xian2 yu4 wei2 xin1] /everyone participates in reforms (idiom)/\n"
                 "縣政府 县政府 [xian4 zheng4 fu3] /county administration/county regional government/\n"
                 "剝削 剥削 [bo1 xue1] /to exploit/exploitation/\n"
                 "利用 利用 [li4 yong4] /to exploit/to make use of/to use/\n"
                 "個股 个股 [ge4 gu3] /share (in a listed company)/\n"
                 "分享 分享 [fen1 xiang3] /to share (let others have some of sth good)/\n"
                 "前鋒 前锋 [qian2 feng1] /vanguard/forward (in sports)/striker/\n"
                 "寬容 宽容 [kuan1 rong2] /lenient/tolerant/to forgive/\n"
                 "鄉紳 乡绅 [xiang1 shen1] /a village gentleman/squire/\n",
                 "fixture", 1);
    const auto r = rules();
    const std::string lexicon = std::string(QUILLORA_SOURCE_DIR) + "/package/lexicon/";
    const auto fitness = content::Fitness::parse(content::TextFile::load(lexicon + "unfit-topics.txt"));
    const auto adult = content::AdultRegister::parse(content::TextFile::load(lexicon + "adult-register.txt"));
    const content::WordJudge judge(cedict, r, fitness, &adult);
    const struct {
        const char* word;
        const char* character;
        bool adult;
    } cases[] = {
        {"宽赦", "宽", true},     // a court's word by its other character
        {"宽赦", "赦", false},    // 赦 has no words but such ones
        {"下葬", "下", true},     // a burial
        {"账户", "账", true},     // a bank's
        {"个股", "个", true},     // a stock market's
        {"朝廷", "朝", true},     // the old imperial court's
        {"县政府", "县", true},   // the government's
        {"咸与维新", "与", true}, // an old idiom of political reform
        {"剥削", "剥", true},     // exploitation
        {"利用", "利", false},    // "to exploit" is everyday here: "to make use of"
        {"埋藏", "埋", false},    // buried treasure is no burial
        {"分享", "分", false},    // to share is no share of a company
        {"前锋", "前", false},    // a striker is no strike
        {"宽容", "宽", false},    {"乡绅", "乡", true},
        {"乡绅", "绅", false}, // 绅 is itself of the register: its words say what it means
    };
    for (const auto& c : cases) {
        EXPECT_EQ(judge.adult(c.word, c.character), c.adult)
            << c.word << " under " << c.character << ": " << judge.adultMarker(c.word, c.character);
    }
    // Without a register nothing is of one.
    const content::WordJudge plain(cedict, r, fitness);
    EXPECT_FALSE(plain.adult("账户", "账"));
}

} // namespace
