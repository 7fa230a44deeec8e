/*
 * Builds printable PDF sheets of Chinese character practice: one lesson of a book, a list of
 * characters, or a stored record with its written sheets and stars. The first two turn each
 * character into a Block of reading and strokes and share printBlocks for layout and page breaks,
 * while a record is read from the database into a RecordContent and laid out two sheets to a row.
 * Each of the three paths checks that the PdfSheet is ok before drawing, then finishes it and
 * hands the bytes to save, which picks a file name if none was given. Failures travel back as an
 * empty optional with the reason in `error`. Folder paths are joined to file names by plain
 * concatenation, so the package and data folders must end in a slash.
 */
#include "tools/quillora-print/PracticePrint.h"

#include "catalogue/Reader.h"
#include "charts/PageFonts.h"
#include "common/OutputFile.h"
#include "common/RecordName.h"
#include "common/SheetName.h"
#include "common/Utf8.h"
#include "data/ResourcesDbSqliteManager.h"
#include "data/SheetPath.h"
#include "engine/base/Plist.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "strokes/MedianFile.h"
#include "tools/contentlib/FlatPlist.h"
#include "tools/quillora-print/PdfSheet.h"

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program; posix_spawnp is given it so the child process
// inherits the environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Height of the strip above a block's first row of cells, where the pinyin stands.
constexpr double kPinyinBand = 15;
// The header's last baseline is at 82, so content starting below this line clears it; blocks begin
// at 100 and record entries at 104.
constexpr double kHeaderBottom = 92;
// Cells after the model that show the character in light grey for tracing. drawBlock also
// subtracts this from the cell index to get the stroke count.
constexpr int kTraceCells = 2;
// Blank cells kept at the end of each block even when the strokes fill a row exactly; rounding up
// to whole rows can add more.
constexpr int kLeastEmptyCells = 2;

// Empty optional only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The catalogue of the package; nothing (and why in `error`) when it cannot be read.
std::optional<catalogue::Reader> readCatalogue(const std::string& packageDir, std::string& error) {
    // Both loading the plist and building the reader sit inside the try, so an exception from
    // either becomes a message in `error` and does not leave this function.
    try {
        return catalogue::Reader(
            std::make_shared<const content::FlatPlist>(content::FlatPlist::load(packageDir + "books.plist", "dict")));
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Looks a key up under the "data" dictionary of strings.plist. A missing file, a parse failure, no
// "data" entry and an unknown key all give an empty string, and the parser's message is dropped,
// so a missing label never stops a print. The file is read and parsed again on each call.
std::string uiText(const std::string& packageDir, const std::string& key) {
    const auto bytes = readFile(packageDir + "strings.plist");
    std::string ignored;
    const auto top = bytes ? engine::Plist::parseDictionary(bytes->data(), bytes->size(), ignored) : std::nullopt;
    if (!top || top->count("data") == 0) return {};
    const engine::ValueMap& texts = top->at("data").asValueMap();
    const auto found = texts.find(key);
    return found != texts.end() ? found->second.asString() : std::string();
}

} // namespace

// Writes the finished PDF and returns the path used. With `out` given, that exact path is written;
// otherwise the file goes to the documents folder under `base`, with a number added if the name is
// taken.
std::optional<std::string> PracticePrint::save(const std::string& bytes, const std::string& out,
                                               const std::string& base, std::string& error) {
    // Handled first so that a caller who names the file does not start the process that looks up
    // the documents folder.
    if (!out.empty()) {
        if (!common::OutputFile::writeWhole(out, bytes, error)) return std::nullopt;
        return out;
    }
    const std::string folder = PracticePrint::documentsFolder();
    // One temporary name per kind of sheet, so the next print removes what a killed one left.
    common::OutputFile file(folder + base + ".pdf", common::OutputFile::Placement::UnderNewName);
    if (!file.isOpen() || !file.write(bytes.data(), bytes.size())) {
        error = file.error();
        return std::nullopt;
    }
    // freeName only looks, so another program can take the name before the commit. Each retry
    // searches again and gets the next free number; a failure for another reason would not be
    // cured by a new name and ends the loop at once.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string target = PracticePrint::freeName(folder, base);
        if (file.commitAsNew(target)) return target;
        if (!file.nameTaken()) break;
    }
    // Reached after five lost races or one other failure; nameTaken tells the two apart, since a
    // taken name needs a message of its own.
    error = file.nameTaken() ? folder + ": no free file name" : file.error();
    return std::nullopt;
}

namespace {

// What one character needs on a practice sheet. The size of `medians` is the stroke count that
// sets the number of cells, and blockOf keeps `outlines` either empty or of the same size.
struct Block {
    std::string character, pinyin;
    strokes::CharacterMedians medians;
    strokes::CharacterMedians outlines; ///< empty when the package has none for it
};

// The cells of a sheet: as many a row as the children's grade writes.
struct Grid {
    int perRow;
    double cell;
    explicit Grid(int cellsPerRow)
        : perRow(cellsPerRow), cell((PdfSheet::kPageWidth - 2 * PdfSheet::kMargin) / cellsPerRow) {}
};

// Cells needed, rounded up to whole rows. A character of 8 strokes needs 1 + 2 + 8 + 2 = 13 cells;
// at 8 a row, (13 + 7) / 8 gives 2 rows. printBlocks uses the same result to reserve the height,
// so drawing and page breaks agree.
int rowsOf(const Block& block, const Grid& grid) {
    const int cells = 1 + kTraceCells + static_cast<int>(block.medians.size()) + kLeastEmptyCells;
    return (cells + grid.perRow - 1) / grid.perRow;
}

// Draws every cell of the block's rows, left to right and then down. For 8 strokes at 8 a row,
// cell 0 holds the black model, cells 1 and 2 the grey ones, cells 3 to 10 the growing stroke
// order, and cells 11 to 15 stay blank for writing.
void drawBlock(PdfSheet& pdf, const Block& block, const Grid& grid, double top) {
    const int rows = rowsOf(block, grid);
    const double side = grid.cell;
    for (int i = 0; i < rows * grid.perRow; ++i) {
        // The remainder is the column and the quotient the row: with 8 a row, cell 10 is in column
        // 2 of row 1, counting both from 0.
        const double x = PdfSheet::kMargin + (i % grid.perRow) * side;
        const double y = top + kPinyinBand + (i / grid.perRow) * side;
        pdf.cell(x, y, side);
        const int stroke = i - kTraceCells; // cells 3.. add one stroke each
        // The order of these tests matters. `stroke` is zero or negative for the model and tracing
        // cells, so they must be caught before it is compared with the stroke counts. Outlines
        // come before medians, and as they are either absent or equally many, one block never
        // mixes the two ways of drawing.
        if (i == 0)
            pdf.character(block.character, x, y, side, 0);
        else if (i <= kTraceCells)
            pdf.character(block.character, x, y, side, 0.80);
        else if (stroke <= static_cast<int>(block.outlines.size()))
            pdf.strokeOutlines(block.outlines, stroke, x, y, side);
        else if (stroke <= static_cast<int>(block.medians.size()))
            pdf.strokeLines(block.medians, stroke, x, y, side);
    }
    // Centred over the first cell only, its baseline 3 above the cell's top edge.
    pdf.centredText(block.pinyin, PdfSheet::kMargin + side / 2, top + kPinyinBand - 3, 11);
}

// The blanks a teacher fills in: a name unless the sheet is a known child's,
// and a date unless the sheet has one.
void drawHeader(PdfSheet& pdf, const std::string& title, const std::string& subtitle, bool dateBlank = true,
                const std::string& childName = "") {
    pdf.text(title, PdfSheet::kMargin, 62, 20);
    pdf.text(subtitle, PdfSheet::kMargin, 82, 11, 0.35);
    // Name and date are joined into one string so that they can be measured and set against the
    // right margin together.
    const std::string name =
        "姓名 " + (childName.empty() ? std::string("________") : childName) + (dateBlank ? "    日期 ________" : "");
    // The width has to be measured at the same size the text is drawn in, here 11, or the line
    // would not end at the margin.
    pdf.text(name, PdfSheet::kPageWidth - PdfSheet::kMargin - pdf.textWidth(name, 11), 82, 11, 0.35);
}

std::string sheetFont(const PracticePrint::Sources& sources) {
    return sources.packageDir + charts::PageFonts::kCharacterFile;
}

// Empty bytes are the sign of failure, so `error` is touched only then and callers test the
// returned string.
std::string finishPdf(PdfSheet& pdf, std::string& error) {
    std::string bytes = pdf.finish();
    if (bytes.empty()) error = pdf.error();
    return bytes;
}

// The package's strokes: the medians, and the outlines a sheet fills (a
// package made before the outlines draws its strokes along the medians).
struct StrokeFiles {
    std::optional<strokes::MedianFile> medians, outlines;
};

// Medians are required, as they give the stroke count; without them there is no result. Outlines
// are optional, and their failure goes into a separate string so that `error` stays clear when the
// print can go on.
std::optional<StrokeFiles> openStrokeFiles(const std::string& packageDir, std::string& error) {
    StrokeFiles files;
    files.medians = strokes::MedianFile::open(packageDir + strokes::MedianFile::kPackagePath, error);
    if (!files.medians) return std::nullopt;
    std::string noOutlines;
    files.outlines = strokes::MedianFile::open(packageDir + strokes::MedianFile::kOutlinePackagePath, noOutlines);
    return files;
}

// Collects one character's strokes. Text that is not exactly one code point, or a character the
// stroke file does not have, still gives a block, only without strokes: it prints as the model,
// two tracing cells and blanks.
Block blockOf(const std::string& character, const std::string& pinyin, const StrokeFiles& files) {
    Block block{character, pinyin, {}, {}};
    std::u32string codePoints;
    std::string missing;
    if (!common::Utf8::decode(character, codePoints) || codePoints.size() != 1) return block;
    if (auto medians = files.medians->find(codePoints[0], missing)) block.medians = std::move(*medians);
    // When no medians were found their size is 0, so the comparison below also drops outlines that
    // have nothing to be matched with.
    auto outlines = files.outlines ? files.outlines->find(codePoints[0], missing) : std::nullopt;
    // Drawn from the outlines only when they are the same strokes as the medians.
    if (outlines && outlines->size() == block.medians.size()) block.outlines = std::move(*outlines);
    return block;
}

struct Heading {
    std::string title, subtitle;
};

// The blocks one after another, a new page with the same heading when one is full.
std::optional<std::string> printBlocks(const PracticePrint::Sources& sources, const Heading& heading, const Grid& grid,
                                       const std::vector<Block>& blocks, const std::string& out,
                                       const std::string& base, std::string& error) {
    // The font is loaded here, so a failure is reported before anything is drawn or any file is
    // created.
    PdfSheet pdf(sheetFont(sources));
    if (!pdf.ok()) {
        error = pdf.error();
        return std::nullopt;
    }
    double top = kHeaderBottom + 8;
    drawHeader(pdf, heading.title, heading.subtitle);
    for (const Block& block : blocks) {
        // The pinyin strip, the rows of cells and a gap of 6 before the next block. It must cover
        // all that drawBlock draws, or neighbouring blocks would overlap.
        const double height = kPinyinBand + rowsOf(block, grid) * grid.cell + 6;
        // The test is made before drawing and for the whole block, so a character's rows move to
        // the next page together and are not split.
        if (top + height > PdfSheet::kPageHeight - PdfSheet::kMargin) {
            pdf.nextPage();
            drawHeader(pdf, heading.title, heading.subtitle);
            top = kHeaderBottom + 8;
        }
        drawBlock(pdf, block, grid, top);
        top += height;
    }
    const std::string bytes = finishPdf(pdf, error);
    if (bytes.empty()) return std::nullopt;
    return PracticePrint::save(bytes, out, base, error);
}

} // namespace

// Books 1 to 4 get 8 cells a row, 5 to 8 get 9, and any other number gets 10. characters() relies
// on that last case by passing 0, having no book. More cells a row means smaller cells, since Grid
// divides a fixed width.
int PracticePrint::cellsPerRow(int book) {
    if (book >= 1 && book <= 4) return 8;
    if (book >= 5 && book <= 8) return 9;
    return 10;
}

// Asks xdg-user-dir for the documents folder and reads the answer through a pipe. If the program
// cannot be started, prints nothing or names something that is not a directory, HOME is used, and
// the current directory when HOME is unset or empty. The result ends in a slash so that callers
// can append a file name.
std::string PracticePrint::documentsFolder() {
    int out[2];
    std::string folder;
    if (::pipe(out) == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, standard output becomes the pipe's write end, the read end is closed, and
        // error messages are discarded so that they do not reach the user's terminal.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // Writable arrays because argv takes pointers to non-const char, which string literals do
        // not convert to.
        char program[] = "xdg-user-dir", what[] = "DOCUMENTS";
        char* argv[] = {program, what, nullptr};
        pid_t child = -1;
        const bool spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The parent has closed its own write end by now. While it stayed open, read would wait
        // for more data after the child had exited instead of reporting the end.
        char buffer[4096];
        ssize_t got;
        while (spawned && (got = ::read(out[0], buffer, sizeof buffer)) > 0)
            folder.append(buffer, static_cast<size_t>(got));
        ::close(out[0]);
        int status = 0;
        // Collects the child so that it does not remain as a zombie. Its exit status is not looked
        // at; the directory check below decides whether the answer is usable.
        if (spawned) ::waitpid(child, &status, 0);
        while (!folder.empty() && (folder.back() == '\n' || folder.back() == '/')) folder.pop_back();
    }
    std::error_code ec;
    // Trailing newlines and slashes are stripped before this, so an answer of just "/" is empty
    // here and falls back to HOME as well.
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        const char* home = std::getenv("HOME");
        folder = home != nullptr && *home != '\0' ? home : ".";
    }
    return folder + "/";
}

// Turns a name into a piece of a file name: control characters are dropped, slashes become
// hyphens, dots, spaces, slashes and hyphens are removed from the front, and spaces and hyphens
// from the end. "../a/b " becomes "a-b". The result can be empty, which childBase handles.
std::string PracticePrint::fileNamePart(const std::string& name) {
    // A name this long still leaves the file's name readable in a list.
    constexpr size_t kLongestNamePart = 40;
    std::string part;
    size_t kept = 0;
    // The limit counts characters kept, not bytes, so a multi-byte character is never cut in half;
    // dropped characters do not count towards it.
    for (size_t at = 0; at < name.size() && kept < kLongestNamePart;) {
        const auto character = common::Utf8::decodeAt(name, at);
        if (!character) { // a malformed byte is dropped, the rest kept
            ++at;
            continue;
        }
        const char32_t c = character->codePoint;
        const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0);
        // Tested against the result so far, not the position in the name, so a whole run of such
        // characters is skipped. This keeps the part from starting with a dot, which would hide a
        // file, or with a hyphen.
        const bool leading = part.empty() && (c == '.' || c == ' ' || c == '/' || c == '-');
        if (!leading && !control) {
            if (c == '/')
                part += '-';
            else
                part.append(name, at, character->length);
            ++kept;
        }
        // Advances past dropped characters too; without that the loop would stay on the same byte.
        at += character->length;
    }
    while (!part.empty() && (part.back() == ' ' || part.back() == '-')) part.pop_back();
    return part;
}

// Nothing usable in the name leaves the kind alone, without a dangling hyphen.
std::string PracticePrint::childBase(const std::string& kind, const std::string& childName) {
    const std::string part = fileNamePart(childName);
    return part.empty() ? kind : kind + "-" + part;
}

// Tries base.pdf, then base-2.pdf, base-3.pdf and so on. The name is free only at the moment of
// the check and nothing reserves it, which is why save calls this again when the commit finds it
// taken.
std::string PracticePrint::freeName(const std::string& folder, const std::string& base) {
    std::error_code ec;
    std::string name = folder + base + ".pdf";
    // symlink_status looks at the link itself, so a link whose target is gone still counts as a
    // taken name.
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
        name = folder + base + "-" + std::to_string(n) + ".pdf";
    return name;
}

// The day a sheet was saved, taken from its file name and given in local time as year-month-day.
// Empty when the name yields no time, in which case the header leaves a blank for the date.
std::string PracticePrint::sheetDate(const std::string& path) {
    const auto seconds = common::SheetName::savedAt(path);
    if (!seconds) return {};
    const std::time_t when = static_cast<std::time_t>(*seconds);
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Prints every character of one lesson in the catalogue's order. A lesson with no characters is
// reported as an error, so no sheet is made with only a heading.
std::optional<std::string> PracticePrint::lesson(const Sources& sources, int book, int type, int lessonNo,
                                                 const std::string& out, std::string& error) {
    const auto books = readCatalogue(sources.packageDir, error);
    if (!books) return std::nullopt;
    const auto characters = books->characters(book, type, lessonNo);
    if (characters.empty()) {
        error = "book " + std::to_string(book) + " " + catalogue::Keys::tableTag(type) + " has no lesson " +
                std::to_string(lessonNo);
        return std::nullopt;
    }
    const auto strokeFiles = openStrokeFiles(sources.packageDir, error);
    if (!strokeFiles) return std::nullopt;
    std::vector<Block> blocks;
    // A character without stroke data keeps its block; only failing to open the medians file stops
    // the lesson.
    for (const catalogue::Reader::Character& c : characters)
        blocks.push_back(
            blockOf(c.text, books->entry(catalogue::Field::Pinyin, book, type, lessonNo, c.font), *strokeFiles));
    const std::string title = uiText(sources.packageDir, catalogue::Keys::bookNameKey(book)) + " " +
                              uiText(sources.packageDir, catalogue::Keys::tableTitleKey(type));
    return printBlocks(sources, {title, books->lessonName(book, type, lessonNo)}, Grid(cellsPerRow(book)), blocks, out,
                       "lesson-b" + std::to_string(book) + "-" + catalogue::Keys::tableTag(type) + "-" +
                           std::to_string(lessonNo),
                       error);
}

namespace {

// The first reading the dictionary gives ("cháng, zhǎng" reads cháng); empty
// when the package's dictionary has no row for it.
std::string firstReading(ResourcesDbSqliteManager& dictionary, const std::string& character) {
    const ResultRows rows = dictionary.searchData("select PinYin_2 from WordDictionary where Word=?", {character});
    if (rows.empty()) return {};
    const std::string readings = rows.front().at("PinYin_2");
    // Without a comma, find returns npos and substr then gives the whole text, so a single reading
    // passes through unchanged.
    return readings.substr(0, readings.find(','));
}

} // namespace

std::optional<std::string> PracticePrint::characters(const Sources& sources, const std::vector<std::string>& list,
                                                     const std::string& title, const std::string& out,
                                                     std::string& error) {
    // The list's size and every entry are checked before any file is opened, so one bad entry
    // refuses the whole sheet.
    if (list.empty() || list.size() > kMostCharacters) {
        error = "a sheet takes 1 to " + std::to_string(kMostCharacters) + " characters";
        return std::nullopt;
    }
    for (const std::string& character : list) {
        std::u32string codePoints;
        // Exactly one code point is required because blockOf looks strokes up by a single code
        // point.
        if (!common::Utf8::decode(character, codePoints) || codePoints.size() != 1 ||
            !common::Utf8::isChineseCharacter(codePoints[0])) {
            error = "not a Chinese character: \"" + character + "\"";
            return std::nullopt;
        }
    }
    const auto strokeFiles = openStrokeFiles(sources.packageDir, error);
    if (!strokeFiles) return std::nullopt;
    ResourcesDbSqliteManager dictionary(sources.packageDir);
    dictionary.openSqliteDatebase(ResourcesDbSqliteManager::kFileName); // no readings without it, the cells stay
    std::vector<Block> blocks;
    std::string shown;
    // Blocks follow the order of the list, and a character given twice gets two blocks. The
    // subtitle gathers the same characters in the same order.
    for (const std::string& character : list) {
        blocks.push_back(blockOf(character, firstReading(dictionary, character), *strokeFiles));
        shown += character;
    }
    return printBlocks(sources, {title.empty() ? "练一练" : title, shown}, Grid(cellsPerRow(0)), blocks, out,
                       "characters", error);
}

namespace {

// One written sheet of a record: the character it was for, the stored path of its image, and its
// stars. A negative count draws no stars at all, while 0 draws three empty ones.
struct RecordSheet {
    std::string character, path;
    int stars = -1; // never graded
};

struct RecordContent {
    std::string title;
    std::vector<RecordSheet> sheets;
};

// The stars kept for a sheet; -1 when it was never graded (or the records
// predate grading).
int sheetStars(sqlite3* db, const std::string& path) {
    SqliteStatement statement(db, "select stars from t_sheet_grade where image_path=?");
    if (!statement.ok() || !statement.bindTexts({path}) || statement.step() != SQLITE_ROW) return -1;
    // SQLite reads a null as the integer 0, which would look like a sheet graded with no stars, so
    // the type is tested first.
    return sqlite3_column_type(statement.get(), 0) == SQLITE_NULL ? -1 : sqlite3_column_int(statement.get(), 0);
}

// Reads a textbook record's title and sheets. The book, type and lesson in the record's row are
// needed because a sheet's row holds only a font index, which the catalogue turns into a
// character.
std::optional<RecordContent> readTextbookRecord(sqlite3* db, const PracticePrint::Sources& sources, int id,
                                                std::string& error) {
    SqliteStatement record(db,
                           "select record_name,book_no,book_type,book_calalog_index from t_record_game560 where id=?");
    if (!record.ok() || !record.bindInt(1, id) || record.step() != SQLITE_ROW) {
        error = "no practice record " + std::to_string(id);
        return std::nullopt;
    }
    const auto books = readCatalogue(sources.packageDir, error);
    if (!books) return std::nullopt;
    const int book = sqlite3_column_int(record.get(), 1), type = sqlite3_column_int(record.get(), 2),
              lessonNo = sqlite3_column_int(record.get(), 3);
    RecordContent content{common::shownRecordName(record.columnText(0)), {}};
    // A sheet a catalogue change kept at its old place is printed with the
    // character it was written for, noted beside it.
    SqliteStatement keptTable(db, "select 1 from sqlite_master where type='table' and name='t_edition_kept'");
    // Naming a table that does not exist makes SQLite refuse the whole statement, so its presence
    // is checked before choosing the query.
    const bool anyKept = keptTable.ok() && keptTable.step() == SQLITE_ROW;
    // Both queries return the same three columns in the same order, so one loop serves them. The
    // left join keeps sheets without a kept entry, and coalesce gives those an empty character.
    // Ordering by index and then id keeps repeated sheets of one character together.
    SqliteStatement sheets(db, anyKept ? "select f.font_index,f.file_path,coalesce(k.font,'') from t_font_game560 f "
                                         "left join t_edition_kept k on k.kept_table='t_font_game560' and "
                                         "k.row_id=f.id where f.record_id=? order by f.font_index,f.id"
                                       : "select font_index,file_path,'' from t_font_game560 where record_id=? "
                                         "order by font_index,id");
    if (!sheets.ok() || !sheets.bindInt(1, id)) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    while (sheets.step() == SQLITE_ROW) {
        std::string character = sheets.columnText(2);
        // An empty third column means no kept character, so the catalogue is asked for the one at
        // this index.
        if (character.empty()) character = books->character(book, type, lessonNo, sqlite3_column_int(sheets.get(), 0));
        content.sheets.push_back({character, sheets.columnText(1), sheetStars(db, sheets.columnText(1))});
    }
    return content;
}

// Reads a search history entry and its sheets in id order. The character stands in each sheet's
// own row, so the catalogue is not needed here.
std::optional<RecordContent> readSearchRecord(sqlite3* db, const PracticePrint::Sources& sources, int id,
                                              std::string& error) {
    SqliteStatement entry(db, "select font from t_searchfont_game626 where id=?");
    if (!entry.ok() || !entry.bindInt(1, id) || entry.step() != SQLITE_ROW) {
        error = "no search history entry " + std::to_string(id);
        return std::nullopt;
    }
    // "查字练习：山": the stored titles repeat the date the header shows anyway.
    const std::string label = uiText(sources.packageDir, "write_record");
    // If the label is missing from strings.plist the colon goes with it, and the title is just the
    // searched text.
    RecordContent content{(label.empty() ? "" : label + "：") + entry.columnText(0), {}};
    SqliteStatement sheets(db, "select searchfont_font,font_title,file_path from t_writefont_game626 "
                               "where searchfont_id=? order by id");
    if (!sheets.ok() || !sheets.bindInt(1, id)) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    while (sheets.step() == SQLITE_ROW) {
        content.sheets.push_back({sheets.columnText(0), sheets.columnText(2), sheetStars(db, sheets.columnText(2))});
    }
    return content;
}

// Two entries share the width between the margins. Across, an entry takes 56 + 8 + 124 + 8 + 22 =
// 218, which must stay below this width or the stars would run into the next entry.
constexpr double kEntryWidth = (PdfSheet::kPageWidth - 2 * PdfSheet::kMargin) / 2;
// The writing cell is 124 high, which leaves 14 between one row of entries and the next.
constexpr double kEntryHeight = 138;
constexpr double kModelCell = 56;
constexpr double kWritingCell = 124;
constexpr double kGap = 8;
constexpr double kStar = 22;

// One sheet: the character as printed, the child's writing in a 田字格 of
// its own beside it, and its stars in a column beside that.
void drawRecordSheet(PdfSheet& pdf, const RecordSheet& sheet, const std::string& dataDir, double x, double y) {
    pdf.cell(x, y, kModelCell);
    pdf.character(sheet.character, x, y, kModelCell, 0);
    const double writingX = x + kModelCell + kGap;
    // Only a sheet's file directly in the data folder is drawn, found by its
    // name wherever the row's path points (a copied or moved folder).
    const std::string file = SheetPath::fileInFolder(dataDir, sheet.path);
    // PdfSheet::writing draws the cell itself, even when it fails, so the cell is drawn here only
    // when there is no file to pass it. The note in the next step then stands in an empty cell in
    // either case.
    if (file.empty()) pdf.cell(writingX, y, kWritingCell);
    if (file.empty() || !pdf.writing(file, writingX, y, kWritingCell))
        pdf.centredText("（这张纸找不到了）", writingX + kWritingCell / 2, y + kWritingCell * 0.75 + 4, 10, 0.55);
    if (sheet.stars < 0) return;
    // Three stars of 22, each with 4 below it, take 78 of the cell's 124, so the column starts 23
    // below the cell's top to stand about midway.
    const double starsX = writingX + kWritingCell + kGap, starsTop = y + (kWritingCell - 3 * (kStar + 4)) / 2;
    // Each call draws a single star because stars() lays them in a row and a column is wanted
    // here. With 2 stars the upper two are filled and the lowest is empty.
    for (int s = 0; s < 3; ++s) pdf.stars(s < sheet.stars ? 1 : 0, 1, starsX, starsTop + s * (kStar + 4), kStar);
}

} // namespace

// Prints one stored practice record or search history entry. The records are opened for reading
// only, and the module decides which tables are read and how the default file is named.
std::optional<std::string> PracticePrint::record(const Sources& sources, Module module, int id,
                                                 const std::string& childName, const std::string& out,
                                                 std::string& error) {
    SqliteConnection db;
    if (db.openForReading(sources.dataDir + "user_record.db3") != SQLITE_OK) {
        error = sources.dataDir + "user_record.db3: cannot open the records";
        return std::nullopt;
    }
    const auto content = module == Module::Textbook ? readTextbookRecord(db.get(), sources, id, error)
                                                    : readSearchRecord(db.get(), sources, id, error);
    if (!content) return std::nullopt;
    // A page that says "共 0 张" is no worksheet: say there is nothing yet.
    if (content->sheets.empty()) {
        error = std::string(module == Module::Textbook ? "practice record " : "search history entry ") +
                std::to_string(id) + " has no written sheets yet: nothing to print";
        return std::nullopt;
    }
    PdfSheet pdf(sheetFont(sources));
    if (!pdf.ok()) {
        error = pdf.error();
        return std::nullopt;
    }
    // The first sheet's date stands for the whole record. When it is known it goes into the
    // subtitle and the header drops its date blank.
    const std::string date = content->sheets.empty() ? "" : sheetDate(content->sheets.front().path);
    const std::string subtitle =
        (date.empty() ? "" : date + "    ") + "共 " + std::to_string(content->sheets.size()) + " 张";
    drawHeader(pdf, content->title, subtitle, date.empty(), childName);
    double top = kHeaderBottom + 12;
    for (size_t i = 0; i < content->sheets.size(); ++i) {
        // A new row starts at each even index after the first, so the position moves down only
        // once both entries of a pair are drawn.
        if (i % 2 == 0 && i > 0) top += kEntryHeight;
        // Checked only at the start of a row, so a pair stays on one page. With a page height of
        // 842, rows starting at 104 and 138 apart fit five times, ending at 794 against a limit of
        // 806, which makes ten sheets a page.
        if (i % 2 == 0 && top + kEntryHeight > PdfSheet::kPageHeight - PdfSheet::kMargin) {
            pdf.nextPage();
            drawHeader(pdf, content->title, subtitle, date.empty(), childName);
            top = kHeaderBottom + 12;
        }
        // Even indexes go in the left column and odd ones in the right.
        drawRecordSheet(pdf, content->sheets[i], sources.dataDir, PdfSheet::kMargin + (i % 2) * kEntryWidth, top);
    }
    const std::string bytes = finishPdf(pdf, error);
    if (bytes.empty()) return std::nullopt;
    // Whose record it is shows in the default name, beside the record's id.
    return save(bytes, out,
                childBase(module == Module::Textbook ? "record" : "search-record", childName) + "-" +
                    std::to_string(id),
                error);
}
