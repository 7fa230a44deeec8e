/*
 * Carries a sheet's row into the database, or into a JSON file beside the sheet from which it can
 * be read back and inserted later. keepBeside writes what toJson gives; readBeside checks the file
 * and hands its text to fromJson. Reading goes through FieldReader, which records the first fault,
 * so a run of fields can be read and checked once at the end. Textbook inserts share a map from
 * pass to record that lives as long as the process. insert leaves the kept file in place; taking
 * it away needs a separate call to removeBeside.
 */
#include "data/SheetRow.h"

#include "common/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using Json = nlohmann::json;

// fromJson accepts exactly this number, so changing it makes rows already kept on disk unreadable
// unless the reader learns both.
constexpr int kFormat = 1;
constexpr const char* kTextbook = "textbook";
constexpr const char* kSearch = "search";

// Reads the fields of one JSON object, keeping the first fault.
class FieldReader {
public:
    // The object and the error text are held by reference and must outlive the reader. A value
    // that is not an object is faulted here, which stops find from looking up keys in it.
    FieldReader(const Json& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {
        if (!object_.is_object()) fault("is not an object");
    }

    bool ok() const { return ok_; }

    // Both limits are inclusive. After a fault this returns 0, which is also a valid value for
    // many fields, so the result means nothing until ok() is checked. A number written as 3.0 is a
    // float to the JSON library and is refused.
    int integer(const char* key, int minimum, int maximum) {
        const Json* value = find(key);
        if (!value) return 0;
        if (!value->is_number_integer() || value->get<long long>() < minimum || value->get<long long>() > maximum) {
            fault(std::string(key) + " is not a whole number from " + std::to_string(minimum) + " to " +
                  std::to_string(maximum));
            return 0;
        }
        return value->get<int>();
    }

    std::string text(const char* key) {
        const Json* value = find(key);
        if (!value) return {};
        if (!value->is_string()) {
            fault(std::string(key) + " is not text");
            return {};
        }
        return value->get<std::string>();
    }

private:
    // The pointer leads into the JSON object itself, so nothing is copied. Once a fault is
    // recorded each lookup gives null, which makes the remaining reads of that object do nothing.
    const Json* find(const char* key) {
        if (!ok_) return nullptr;
        const auto it = object_.find(key);
        if (it == object_.end()) {
            fault(std::string("has no ") + key);
            return nullptr;
        }
        return &*it;
    }

    void fault(const std::string& what) {
        if (!ok_) return;
        ok_ = false;
        error_ = where_ + " " + what;
    }

    const Json& object_;
    std::string where_;
    std::string& error_;
    bool ok_ = true;
};

// The records made in this run for passes whose first sheets were kept
// without one, so that the pass's later sheets join them.
std::map<std::string, int>& recordsMadeForPasses() {
    // Held in memory only, so a restart forgets it. An entry may also outlive its record, which is
    // why insert checks that the record still exists before using it.
    static std::map<std::string, int> made;
    return made;
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The length test comes first because the fixed positions after it need ten characters. Only the
// shape is checked, not the calendar: "2024-13-40" passes.
bool isDayShape(std::string_view day) {
    return day.size() == 10 && day[4] == '-' && day[7] == '-' && allDigits(day.substr(0, 4)) &&
           allDigits(day.substr(5, 2)) && allDigits(day.substr(8, 2));
}

// Fills a local grade and moves it into the row only when each field was good, so a fault cannot
// leave a half-read grade behind.
bool readGrade(const Json& json, SheetRow& row, std::string& error) {
    FieldReader fields(json, "grade", error);
    SqliteManager::SheetGrade grade;
    grade.font = fields.text("font");
    grade.stars = fields.integer("stars", 0, 3);
    grade.strokes = fields.text("strokes");
    if (fields.ok()) row.grade = std::move(grade);
    return fields.ok();
}

bool readAnswer(const Json& json, SheetRow& row, std::string& error) {
    FieldReader fields(json, "write_card", error);
    SheetRow::WriteCardAnswer answer;
    answer.character = fields.text("character");
    answer.bookNo = fields.integer("book_no", 0, INT_MAX);
    answer.bookType = fields.integer("book_type", 0, INT_MAX);
    answer.catalogIndex = fields.integer("catalog_index", 0, INT_MAX);
    answer.fontIndex = fields.integer("font_index", 0, INT_MAX);
    answer.stars = fields.integer("stars", 0, 3);
    answer.day = fields.text("day");
    // Checked only while no field has failed, so this message does not replace an earlier and more
    // exact one.
    if (fields.ok() && !isDayShape(answer.day)) {
        error = "write_card day is not YYYY-MM-DD";
        return false;
    }
    if (fields.ok()) row.answer = std::move(answer);
    return fields.ok();
}

// The sheet tables are made by the screens that lead to the pads. A kept row
// recorded at start-up can come before any of them ran since the folder was
// made (the disk was full then), so the insert makes its tables when missing
// rather than leaving the row waiting for a visit to that screen.
bool makeTablesFor(SqliteManager& records, SheetRow::Table table) {
    if (table == SheetRow::Table::Search) return records.createTable_writefont_game626();
    // A textbook sheet needs two tables, the practice records and the sheets that refer to them by
    // id; the second is not tried when the first cannot be made.
    if (!records.hasTable("t_record_game560") && !records.createTable_record_game560()) return false;
    return records.hasTable("t_font_game560") || records.createTable_font_game560();
}

} // namespace

bool SheetRow::isSheetName(std::string_view name) {
    constexpr std::string_view prefix = "image_";
    constexpr std::string_view suffix = ".png";
    // The length test guards the subtractions below. With ten fixed characters, the shortest name
    // that can pass is thirteen long, such as "image_1_2.png".
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return false;
    const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t underscore = middle.find('_');
    return underscore != std::string_view::npos && allDigits(middle.substr(0, underscore)) &&
           allDigits(middle.substr(underscore + 1));
}

std::string SheetRow::sidecarPath(const std::string& sheetPath) {
    return sheetPath + std::string(kSidecarSuffix);
}

std::string SheetRow::sheetNameOfSidecar(std::string_view fileName) {
    // A name that is only the suffix is refused as well, and the length test keeps the subtraction
    // after it from wrapping.
    if (fileName.size() <= kSidecarSuffix.size() ||
        fileName.substr(fileName.size() - kSidecarSuffix.size()) != kSidecarSuffix)
        return {};
    const std::string_view sheet = fileName.substr(0, fileName.size() - kSidecarSuffix.size());
    return isSheetName(sheet) ? std::string(sheet) : std::string();
}

// Works in steps for a textbook row: confirm the known record, else reuse the one made for the
// pass, else make one, then insert the sheet under that id. Each database failure returns false at
// once, so the row can be tried again later. A search row has no practice record and goes straight
// to its insert.
bool SheetRow::insert(SqliteManager& records, const std::string& sheetPath) {
    if (!makeTablesFor(records, table)) return false;
    if (table == Table::Search) {
        return grade ? records.insertTable_writefontGraded_game626(searchfontId, searchfontFont, fontTitle, sheetPath,
                                                                   *grade)
                     : records.insertTable_writefont_game626(searchfontId, searchfontFont, fontTitle, sheetPath);
    }
    // A record that is gone (deleted, or another database since) is made
    // again from its name and place rather than leaving a row without one.
    if (record.id > 0 && records.recordExists_game560(record.id) != 1) {
        // An answer other than 1 can mean a missing record or a failed query, and the result code
        // tells them apart. Without this test a busy database would look like a deleted record,
        // and a second one would be made.
        if (records.getLastResultCode() != SQLITE_OK) return false;
        record.id = -1;
    }
    if (record.id <= 0) {
        // An empty pass is not stored in the map, so rows without a pass do not share a record
        // through it.
        const auto made = recordsMadeForPasses().find(record.pass);
        if (!record.pass.empty() && made != recordsMadeForPasses().end()) {
            const int exists = records.recordExists_game560(made->second);
            if (exists < 0) return false;
            // If the first kept sheet of a pass made record 12, the next one arrives with id -1
            // and takes 12 here. When record 12 is gone the id stays -1, and the step below makes
            // a new record and replaces the map entry.
            if (exists == 1) record.id = made->second;
        }
    }
    if (record.id <= 0) {
        const int id =
            records.insertRecordReturningId_game560(record.name, record.bookNo, record.bookType, record.catalogIndex);
        if (id <= 0) return false;
        // Set, and noted for the pass, before the sheet's own insert, so a retry after a failure
        // there finds this record instead of making another.
        record.id = id;
        if (!record.pass.empty()) recordsMadeForPasses()[record.pass] = id;
    }
    return grade ? records.insertFontGraded_game560(record.id, fontIndex, sheetPath, *grade)
                 : records.insertFont_game560(record.id, fontIndex, sheetPath);
}

// Writes only the fields of the row's own table, and leaves out the grade and answer keys when
// there is none; fromJson takes a missing key as not judged or no answer. A field added here must
// be added there too.
std::string SheetRow::toJson(const std::string& sheetName) const {
    Json json = {{"format", kFormat}, {"sheet", sheetName}};
    if (table == Table::Textbook) {
        json["table"] = kTextbook;
        json["record"] = {
            {"id", record.id},          {"pass", record.pass},          {"name", record.name},
            {"book_no", record.bookNo}, {"book_type", record.bookType}, {"catalog_index", record.catalogIndex}};
        json["font_index"] = fontIndex;
    } else {
        json["table"] = kSearch;
        json["searchfont_id"] = searchfontId;
        json["searchfont_font"] = searchfontFont;
        json["font_title"] = fontTitle;
    }
    if (grade) json["grade"] = {{"font", grade->font}, {"stars", grade->stars}, {"strokes", grade->strokes}};
    if (answer) {
        json["write_card"] = {{"character", answer->character},
                              {"book_no", answer->bookNo},
                              {"book_type", answer->bookType},
                              {"catalog_index", answer->catalogIndex},
                              {"font_index", answer->fontIndex},
                              {"stars", answer->stars},
                              {"day", answer->day}};
    }
    // Invalid UTF-8 in a name becomes U+FFFD rather than an exception.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<SheetRow> SheetRow::fromJson(std::string_view text, const std::string& sheetName, std::string& error) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value that the
    // next test catches.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    FieldReader fields(json, "the row", error);
    SheetRow row;
    // The lower and upper limit are the same, so another format number is reported as out of range
    // by the reader itself.
    if (fields.integer("format", kFormat, kFormat) != kFormat || !fields.ok()) return std::nullopt;
    if (fields.text("sheet") != sheetName) {
        // A missing or non-text field also comes back as empty and differs from the name; the test
        // keeps the reader's own message in that case.
        if (fields.ok()) error = "the row is for another sheet";
        return std::nullopt;
    }
    const std::string table = fields.text("table");
    if (!fields.ok()) return std::nullopt;
    if (table == kTextbook) {
        row.table = Table::Textbook;
        row.fontIndex = fields.integer("font_index", 0, INT_MAX);
        if (!fields.ok()) return std::nullopt;
        // value() throws on anything but an object, which the checks above have ruled out. A
        // missing record becomes null, and the reader below then reports that it is not an object.
        const Json recordJson = json.value("record", Json());
        FieldReader record(recordJson, "record", error);
        // The lower limit is -1 because a row may be kept before its record could be inserted;
        // insert then makes or finds one.
        row.record.id = record.integer("id", -1, INT_MAX);
        row.record.pass = record.text("pass");
        row.record.name = record.text("name");
        row.record.bookNo = record.integer("book_no", 0, INT_MAX);
        row.record.bookType = record.integer("book_type", 0, INT_MAX);
        row.record.catalogIndex = record.integer("catalog_index", 0, INT_MAX);
        if (!record.ok()) return std::nullopt;
    } else if (table == kSearch) {
        row.table = Table::Search;
        row.searchfontId = fields.integer("searchfont_id", INT_MIN, INT_MAX);
        row.searchfontFont = fields.text("searchfont_font");
        row.fontTitle = fields.text("font_title");
        if (!fields.ok()) return std::nullopt;
    } else {
        error = "the row names an unknown table \"" + table + "\"";
        return std::nullopt;
    }
    // Both parts are optional, but one that is present and malformed rejects the whole row instead
    // of being dropped.
    if (json.contains("grade") && !readGrade(json["grade"], row, error)) return std::nullopt;
    if (json.contains("write_card") && !readAnswer(json["write_card"], row, error)) return std::nullopt;
    return row;
}

// The JSON holds the bare file name, not the path, so the pair can move to another folder together
// and still match when read back.
bool SheetRow::keepBeside(const std::string& sheetPath, std::string& error) const {
    return common::AtomicFile::writeWhole(sidecarPath(sheetPath),
                                          toJson(std::filesystem::path(sheetPath).filename().string()), error);
}

bool SheetRow::removeBeside(const std::string& sheetPath, std::string& error) {
    const std::string path = sidecarPath(sheetPath);
    std::error_code ec;
    // Removing a file that does not exist is not an error for this call, so a row that was already
    // gone counts as success.
    std::filesystem::remove(path, ec);
    if (!ec) return true;
    error = path + ": cannot be removed: " + ec.message();
    return false;
}

std::optional<SheetRow> SheetRow::readBeside(const std::string& sheetPath, std::string& error) {
    const std::string path = sidecarPath(sheetPath);
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link is refused even when it leads to a
    // regular file.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        error = path + ": not a regular file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before the text is read, so an oversized file is not loaded into memory:
    // 65536 bytes are accepted, 65537 are not.
    if (ec || size > kMaximumSidecarBytes) {
        error = path + (ec ? ": " + ec.message() : ": larger than a kept row can be");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened also yields an empty text, so this test is what separates a
    // read failure from a file that is not JSON.
    if (!in.is_open() || in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    auto row = fromJson(text, std::filesystem::path(sheetPath).filename().string(), error);
    // fromJson knows nothing of the file, so its path is put in front of the message here.
    if (!row) error = path + ": " + error;
    return row;
}
