/*
 * Turns a list of backup archives into one class summary, class.csv and class.pdf. The entry point
 * run() calls read(), where several threads take archive indexes from a shared counter and each
 * result goes into the slot of its archive; the slots are then split, in archive order, into
 * children and refusals. Each archive passes the restore's check, its database is written to a
 * numbered scratch subfolder, and the figures are computed from there. A refused archive loses
 * only its own row, but it still makes the exit status kFailed.
 */
#include "tools/quillora-db/ClassReport.h"

#include "charts/PageFonts.h"
#include "charts/PdfDocument.h"
#include "common/Log.h"
#include "common/OutputFile.h"
#include "common/Profiles.h"
#include "common/Utf8.h"
#include "progress/FiguresReader.h"
#include "tools/quillora-db/DbTool.h"
#include "tools/quillora-db/RestoreCheck.h"
#include "tools/quillora-db/ScratchFolder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Archives read at once: each holds one database in memory.
constexpr unsigned kMostReaders = 4;

/// One archive's figures, or why it was refused.
struct Result {
    // Set only when the records were read to the end; read() tells a child from a refusal by this,
    // not by `reason`.
    std::optional<progress::Figures> figures;
    // May begin with the archive's path and ": ", which read() cuts off again.
    std::string reason;
    /// Whose records, as the backup names the child; empty when it does not.
    std::string childName;
};

// Runs on several threads at once, each call with a scratch folder of its own. `scratch` must
// exist and end in '/', as the file name is simply appended to it.
Result readOne(const std::string& archive, const std::string& scratch, int64_t today) {
    Result result;
    std::string error;
    // The folder the check rebases the sheet paths into; nothing is restored
    // there, and no sheet is put anywhere, so their pictures are held to
    // their hashes but not decoded.
    const auto contents = RestoreCheck::run(archive, scratch, error, RestoreCheck::Depth::Records);
    if (!contents) {
        result.reason = error;
        return result;
    }
    result.childName = contents->childName;
    const std::string database = scratch + "user_record.db3";
    {
        // The inner block closes the file before the reader opens it by its path.
        std::ofstream file(database, std::ios::binary);
        file.write(contents->database.data(), static_cast<std::streamsize>(contents->database.size()));
        // The stream buffers, so a full disk may show only at the flush. The stream's error state
        // sticks, so this one test also catches a failed open or write.
        if (!file.flush()) {
            result.reason = scratch + ": cannot write the records to read them";
            return result;
        }
    }
    result.figures = progress::FiguresReader::read(scratch, today, 1, error);
    if (!result.figures) result.reason = archive + ": " + error;
    std::error_code ec;
    // Dropped as soon as the figures are in memory, so the databases of a long list do not pile up
    // on the disk. A failure here is ignored, because the result no longer depends on the folder.
    fs::remove_all(scratch, ec);
    return result;
}

std::string percent(const std::optional<double>& share) {
    // A share of 0.875 becomes "88" (87.5 rounded away from zero). No share gives an empty cell,
    // which a reader of the table can tell from a real 0.
    return share ? std::to_string(static_cast<int>(std::lround(*share * 100))) : std::string();
}

} // namespace

std::string ClassReport::childName(const std::string& archivePath) {
    std::string name = fs::path(archivePath).filename().string();
    for (const char* ending : {".tar.gz", ".tgz", ".tar"}) {
        const std::string suffix = ending;
        // The strict comparison keeps a file called just ".tar" from ending up with an empty name.
        // "anna.tar.gz" loses its last 7 characters and becomes "anna"; after one match no further
        // ending is cut.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            name.resize(name.size() - suffix.size());
            break;
        }
    }
    // An archive of a family's backup, "child-<id>", is named by the copy of
    // the family's list of children beside it.
    const std::string family = fs::path(archivePath).parent_path().string() + "/";
    std::error_code ec;
    // Sizes 7 to 11 mean one to five digits after the 6 characters of "child-", so the number is
    // at most 99999 and std::stoi below can neither throw nor overflow. "child-12" looks up id 12.
    if (name.rfind("child-", 0) == 0 && name.size() > 6 && name.size() < 12 &&
        name.find_first_not_of("0123456789", 6) == std::string::npos &&
        fs::is_regular_file(family + std::string(common::Profiles::kListName), ec)) {
        std::string error;
        // A list that cannot be opened, an unknown id or a child without a name leaves the file's
        // own name in use; `error` is not passed on.
        const auto children = common::Profiles::open(family, error, common::Profiles::Access::ReadOnly);
        const common::Profiles::Profile* child = children ? children->findById(std::stoi(name.substr(6))) : nullptr;
        if (child != nullptr && !child->name.empty()) name = child->name;
    }
    return common::Utf8::printable(name, 40);
}

// Each archive ends up in exactly one of `children` and `refused`, also when no scratch folder can
// be made. `childArchives` grows together with `children`, so one index means the same child in
// both.
ClassReport::Reading ClassReport::read(const std::vector<std::string>& archives, int64_t today) {
    Reading reading;
    const ScratchFolder scratch("quillora-class-");
    if (scratch.path().empty()) {
        for (const std::string& archive : archives)
            reading.refused.push_back({childName(archive), "no scratch folder to read it in"});
        return reading;
    }
    // Sized before any thread starts and not resized later: each thread writes only the slot whose
    // index it took, so no lock is needed.
    std::vector<Result> results(archives.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands out each index once. With 3 archives and 2 readers, 0, 1 and
        // 2 are work, while 3 and 4 end the two loops.
        for (size_t i; (i = next++) < archives.size();) {
            // The database has the same file name for every archive, so each index needs its own
            // folder.
            const std::string folder = scratch.path() + std::to_string(i) + "/";
            std::error_code ec;
            fs::create_directory(folder, ec);
            results[i] =
                ec ? Result{std::nullopt, folder + ": " + ec.message(), {}} : readOne(archives[i], folder, today);
        }
    };
    // Ten archives on 8 cores give 4 readers, two archives give 2. The inner maximum is there
    // because hardware_concurrency() may return 0 when the count is unknown.
    const unsigned readers = std::min<unsigned>({kMostReaders, std::max(1u, std::thread::hardware_concurrency()),
                                                 static_cast<unsigned>(std::max<size_t>(1, archives.size()))});
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread is a reader too, through its own work() below.
    for (unsigned i = 1; i < readers; ++i) {
        // A system out of threads is no reason to stop: this thread reads
        // what the others would have, one archive at a time.
        try {
            threads.emplace_back(work);
        } catch (const std::system_error& failure) {
            common::logWarning("quillora-db") << "reading the archives on " << threads.size() + 1
                                              << " thread(s) only: " << failure.what();
            break;
        }
    }
    work();
    // The threads use `results`, `next` and `scratch` by reference, so all must have ended before
    // the results are read or this function returns.
    for (std::thread& thread : threads) thread.join();
    // Going by index restores the order of the archives, whichever thread finished first.
    for (size_t i = 0; i < archives.size(); ++i) {
        if (results[i].figures) {
            // A family's backup names its archives child-1, child-2...: the
            // name the backup kept is the child's own.
            const std::string name = results[i].childName.empty() ? childName(archives[i]) : results[i].childName;
            reading.children.push_back({name, std::move(*results[i].figures)});
            reading.childArchives.push_back(archives[i]);
            continue;
        }
        // The check names the archive first; the page names it by the child.
        std::string reason = results[i].reason;
        // The 2 extra characters are the ": " after the path.
        if (reason.rfind(archives[i] + ": ", 0) == 0) reason.erase(0, archives[i].size() + 2);
        reading.refused.push_back({archives[i], reason});
    }
    return reading;
}

// The apostrophe goes in before the quoting, so it lands inside the quotes: =1,2 becomes "'=1,2".
// A quote within a quoted field is doubled.
std::string ClassReport::csvField(const std::string& text) {
    std::string field = common::Utf8::printable(text, 200);
    if (!field.empty() && std::string_view("=+-@").find(field.front()) != std::string_view::npos) field.insert(0, "'");
    if (field.find_first_of(",\"\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Archives are matched to children by index, so `childArchives` must follow the order of
// summary.children(); where it is shorter the cell stays empty.
std::string ClassReport::csv(const progress::ClassSummary& summary, const std::vector<std::string>& childArchives) {
    std::string text = "name,archive,characters_learned,studied,written_well,remembered,review_answers,"
                       "review_remembered,retention_percent";
    for (int book = 1; book <= charts::ClassPage::kBooks; ++book) text += ",book_" + std::to_string(book) + "_stars";
    text += ",most_lapsed\n";
    for (size_t i = 0; i < summary.children().size(); ++i) {
        const progress::ChildFigures& child = summary.children()[i];
        const progress::Totals& t = child.figures.totals;
        // One slot per book column of the header, so every row has the same width. Book n goes to
        // slot n - 1, a book without figures shows 0, and a number outside 1 to kBooks is skipped.
        std::vector<int> stars(charts::ClassPage::kBooks, 0);
        for (const progress::BookStars& book : child.figures.books)
            if (book.bookNo >= 1 && book.bookNo <= charts::ClassPage::kBooks)
                stars[static_cast<size_t>(book.bookNo - 1)] = progress::ClassSummary::starsOf(book);
        std::string lapsed;
        for (const progress::Lapsed& l : child.figures.mostLapsed) lapsed += l.character;
        text += csvField(child.name) + "," + csvField(i < childArchives.size() ? childArchives[i] : "") + "," +
                std::to_string(t.learned) + "," + std::to_string(t.studied) + "," + std::to_string(t.writtenWell) +
                "," + std::to_string(t.remembered) + "," + std::to_string(t.reviewAnswers) + "," +
                std::to_string(t.reviewRemembered) + "," + percent(t.retention());
        for (int s : stars) text += "," + std::to_string(s);
        text += "," + csvField(lapsed) + "\n";
    }
    return text;
}

// The output folder and the fonts are tested before the archives are read, so a wrong path is
// reported before the slow part begins.
int ClassReport::run(const std::vector<std::string>& archives, const std::string& outDir, const std::string& packageDir,
                     int64_t today, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec || !fs::is_directory(outDir, ec)) {
        common::logError(err, "quillora-db") << outDir << ": not a folder the summary can go in";
        return DbTool::kFailed;
    }
    const charts::PageFonts fonts(packageDir);
    if (!fonts.error().empty()) {
        common::logError(err, "quillora-db") << fonts.error();
        return DbTool::kFailed;
    }
    Reading reading = read(archives, today);
    for (const charts::ClassPage::Refused& refused : reading.refused)
        common::logError(err, "quillora-db") << "refused " << refused.name << ": " << refused.reason;
    if (reading.children.empty()) {
        common::logError(err, "quillora-db") << "no archive could be read; nothing was written";
        return DbTool::kFailed;
    }
    std::vector<charts::ClassPage::Refused> shown;
    for (const charts::ClassPage::Refused& refused : reading.refused)
        shown.push_back({fs::path(refused.name).filename().string(), refused.reason});
    const std::vector<std::string> childArchives = reading.childArchives;
    // The children are moved out here; of `reading`, only `refused` is still used below.
    const progress::ClassSummary summary(std::move(reading.children));
    charts::PdfDocument pdf(charts::PdfDocument::kA4Width, charts::PdfDocument::kA4Height, "班级学习情况");
    charts::ClassPage::draw(pdf.cr(), summary, shown, today, fonts.labels, fonts.characters);
    std::string error;
    const std::string bytes = pdf.finish(error);
    const std::string folder = (fs::path(outDir) / "").string();
    // The page was finished in memory before either file is written, so a page that fails leaves
    // both files as they were.
    if (bytes.empty() || !common::OutputFile::writeWhole(folder + "class.csv", csv(summary, childArchives), error) ||
        !common::OutputFile::writeWhole(folder + "class.pdf", bytes, error)) {
        common::logError(err, "quillora-db") << error;
        return DbTool::kFailed;
    }
    out << "class summary of " << summary.children().size() << " children written to " << folder << "class.csv and "
        << folder << "class.pdf\n";
    // The files are in place by now; only the status tells a partial summary from a whole one.
    if (reading.refused.empty()) return DbTool::kOk;
    common::logError(err, "quillora-db") << reading.refused.size() << " of " << archives.size()
                                         << " archives were refused and are not in the summary";
    return DbTool::kFailed;
}
