#pragma once
// Printing from the scenes: runs the quillora-print program installed beside
// the app (argument vector, no shell) on a worker thread of the engine's
// background work, then, on the main thread, opens the written PDF with the
// browser service and hands the outcome to the scene. The scene that asked
// may be gone by then: the outcome goes through a weak reference.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PracticePrinter {
public:
    struct Outcome {
        bool written = false;
        std::string path;  ///< the PDF, when written
        std::string error; ///< what the program said, when not
    };
    using Done = std::function<void(const Outcome&)>;

    /// Prints a lesson's practice sheet (type 1 recognise, 2 write table).
    /// False when no worker could be started (nothing will be reported).
    static bool printLesson(int book, int type, int lesson, const std::weak_ptr<void>& owner, Done done);
    /// Prints a practice record: a textbook record's id, or with `search` a
    /// search-history entry's id, headed with the running child's name.
    static bool printRecord(bool search, int id, const std::weak_ptr<void>& owner, Done done);

    /// Prints the weekly report of the last `weeks` weeks, headed with `childName` (may be empty).
    static bool printReport(int weeks, const std::string& childName, const std::weak_ptr<void>& owner, Done done);
    /// Prints a practice sheet of exactly `characters` (UTF-8, in order) under `title`.
    static bool printCharacters(const std::string& characters, const std::string& title,
                                const std::weak_ptr<void>& owner, Done done);

    /// The program's arguments for a lesson, with the package and data folders.
    static std::vector<std::string> lessonArguments(int book, int type, int lesson);
    /// The same for a record of the child called `childName` (may be empty).
    static std::vector<std::string> recordArguments(bool search, int id, const std::string& childName);
    /// The same for a report; today is the review's today (--today in tests).
    static std::vector<std::string> reportArguments(int weeks, const std::string& childName);
    /// The same for a sheet of chosen characters.
    static std::vector<std::string> charactersArguments(const std::string& characters, const std::string& title);
    /// The short message a scene shows: where the PDF went, or that it could
    /// not be written.
    static std::string notice(const Outcome& outcome);
    /// The written file's path as the notice shows it: whole ("/root/x.pdf")
    /// while it is short, else "…/FOLDER/FILE".
    static std::string shownPath(const std::string& path);
    /// Runs the program; blocking. The outcome from its exit status and output.
    static Outcome run(const std::vector<std::string>& arguments);

private:
    static bool start(std::vector<std::string> arguments, const std::weak_ptr<void>& owner, Done done);
};
