#pragma once
// The one place where the catalogue's keys ("b1_szb_cn_3_12") and the package
// paths of a position's recording and a character's stroke-order GIF are
// composed. A book B, table type T (1 = recognise "szb", 2 = write "xzb"),
// lesson C and character F are 1-based and written in decimal without leading
// zeros; stored favourites and recordings keep these names.

#include <string>

namespace catalogue {

/// Which per-character entry of the catalogue.
enum class Field { Character, Pinyin, Radical, Strokes, Words };

/// The two tables of a book.
inline constexpr int kRecogniseTable = 1;
inline constexpr int kWriteTable = 2;

class Keys {
public:
    using Field = catalogue::Field;

    /// "xzb" for type 2, "szb" otherwise.
    static std::string tableTag(int type);
    /// "b" B "_" tag: the prefix of every key of a table.
    static std::string tablePrefix(int book, int type);
    static std::string lessonCountKey(int book, int type);
    /// "b" B "_" tag "_catalog_" C: the prefix of a lesson's count and name keys.
    static std::string lessonKey(int book, int type, int catalog);
    static std::string characterCountKey(int book, int type, int catalog);
    static std::string lessonNameKey(int book, int type, int catalog);
    static std::string entryKey(Field field, int book, int type, int catalog, int font);
    /// "b1_szb_3_12": how reports name a position.
    static std::string positionKey(int book, int type, int catalog, int font);
    /// The character key of a stored favourite from its row's decimal texts.
    static std::string favouriteCharacterKey(const std::string& book, const std::string& type,
                                             const std::string& catalog, const std::string& font);
    /// UI text key of a book's name: "book" B "_name".
    static std::string bookNameKey(int book);
    /// UI text key of a table's title: "shizibiao", "xiezibiao", or empty for another type.
    static std::string tableTitleKey(int type);
    /// "b" B "_" T C "_" F ".mp3": the recording's name in fayin/.
    static std::string pronunciationFileName(int book, int type, int catalog, int font);
    /// "fayin/" + pronunciationFileName.
    static std::string pronunciationPath(int book, int type, int catalog, int font);
    /// "bihua/" + the first character's code point in upper-case hex (at
    /// least four digits) + ".gif"; "bihua/.gif" for an empty or malformed text.
    static std::string strokeGifPath(const std::string& character);
};

} // namespace catalogue
