// Arbitrary bytes as a searched character, through the search path: the
// stroke-order file name, the dictionary lookup, the search-history insert,
// read-back and delete. The text must come back byte for byte and no other
// row may change.

#include "app/GameUtil.h"
#include "data/ResourcesDbSqliteManager.h"
#include "data/SqliteManager.h"
#include "engine/services/Files.h"
#include "store/SqliteConnection.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Ordered by id so that the rows saved in Setup and the rows read after each input can be compared
// as whole results.
const char* kOtherRows = "select id, font from t_searchfont_game626 order by id";

// Prefers /dev/shm where it exists. mkdtemp writes the final name over the X's in pattern's own
// buffer, and the slash is added because callers append file names directly.
std::string scratchDirectory() {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quillora-search-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern + "/";
}

// Built once, on the first input, and shared by all later ones. dir is initialised before the
// constructor body runs, which already needs the folder.
struct Setup {
    std::string dir = scratchDirectory();
    ResultRows otherRows;

    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    Setup() {
        engine::Files::instance().setWritablePath(dir);
        SqliteConnection dict;
        // In the last insert, '''' is the SQL literal for a single apostrophe, so quoting is
        // exercised by a real match. Each Word occurs once, which the lookup's limit of one row
        // relies on.
        if (dict.open(dir + "zidian_v3.db3", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK ||
            dict.execute("create table WordDictionary(Word text, PinYin_2 text, BuShou text, "
                         "BiHua text, WuBi text, Content text);"
                         "insert into WordDictionary values('\xE5\xAD\x97','z\xC3\xAC','\xE5\xAD\x90','6','PBF','c');"
                         "insert into WordDictionary values('''','q','','','','quote');") != SQLITE_OK)
            std::abort();
        SqliteManager db(dir);
        if (!db.openOrCreateSqliteDatebase() || !db.createTable_searchfont_game626() ||
            !db.insertTable_searchfont_game626("\xE4\xB8\x80") || !db.insertTable_searchfont_game626("'"))
            std::abort();
        // Taken after both inserts, so it holds the two rows that must survive each input.
        otherRows = db.searchData(kOtherRows);
    }
};

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "search fuzzer: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string code = GameUtil::getFontUnicode16Str(text);
    check(code.empty() || code.size() == 4, "code is not four digits");
    std::vector<unsigned char> units(2 * size + 2);
    // c_str() ends at the first NUL for the callee, so the bound uses the cut text: for the three
    // bytes a, NUL, b it allows 2 bytes, while units has 8.
    const std::string terminated = text.substr(0, text.find('\0'));
    const int written = GameUtil::Utf8ToUnicode(terminated.c_str(), units.data());
    check(written >= -1 && written <= static_cast<int>(2 * terminated.size()), "bad unit count");

    ResourcesDbSqliteManager dict(engine::Files::instance().getWritablePath());
    if (dict.openSqliteDatebase("zidian_v3.db3")) {
        // The text is passed as a parameter, so a quote in it stays data.
        const ResultRows rows =
            dict.searchData("select PinYin_2,BuShou,BiHua,WuBi,Content from WordDictionary where Word=?", {text});
        check(rows.size() <= 1, "lookup matched more than the text");
        dict.closeDataBase();
    }

    SqliteManager db(engine::Files::instance().getWritablePath());
    check(db.openOrCreateSqliteDatebase(), "open failed");
    db.searchData("pragma synchronous=off");
    check(db.createTable_searchfont_game626(), "create failed");
    const int id = db.insertSearchfontReturningId_game626(text);
    check(id >= 1, "insert failed");
    check(db.getSearchfontLastId() == id, "last id differs from the inserted id");
    // Selects by id, which keeps the arbitrary bytes out of the SQL.
    const ResultRows back =
        db.searchData("select font from t_searchfont_game626 where id=" + SqliteManager::changeIntToString(id));
    check(back.size() == 1 && back[0].at("font") == text, "text not stored byte for byte");
    // The database outlives this call, so the inserted row must go before the comparison below and
    // before the next input.
    check(db.deleteTable_searchfont_game626(id), "delete failed");
    check(db.searchData(kOtherRows) == setup.otherRows, "other rows changed");
    db.closeDataBase();
    return 0;
}
