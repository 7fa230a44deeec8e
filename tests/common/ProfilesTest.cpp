/*
 * Exercises the list of children kept in a data folder: profiles.txt holds the entries, the first
 * child's records stay in the folder itself, and later children get folders under profiles/. Most
 * cases change the list through one Profiles object and then open the folder again, so that memory
 * and disk are both checked. Others start from damaged or incomplete folders, make the write fail,
 * or kill a forked process between two steps, and then expect the next opening to find the
 * children without losing or doubling one.
 */
#include "common/Profiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using common::Profiles;

// What a folder written before there were profiles holds.
void writeOldFolder(const TemporaryFolder& dir) {
    dir.write("user_record.db3", "records of the only child");
    dir.write("image_1700000000_7.png", "a sheet");
    dir.write("image_1700000000_7.png.row.json", "{\"kept\":1}");
    dir.write("thumbnails/image_1700000000_7.png", "small");
    dir.write("settings.json", "{\"window_x\": 3}");
}

// Throws on failure, since gtest's ASSERT macros cannot be used in a function that returns a
// value. It opens with the default access, which may move a bad list aside, unlike ReadOnly.
Profiles openOrFail(const std::string& folder) {
    std::string error;
    auto profiles = Profiles::open(folder, error);
    if (!profiles) throw std::runtime_error(error);
    return *profiles;
}

// Drops each name that starts with profiles.txt, thus also a list kept aside or a temporary named
// after it, so that the children's own files can be compared. rfind with position 0 tests only the
// start of the name, and erase returns the next iterator, which keeps the loop valid.
std::map<std::string, std::string> withoutList(std::map<std::string, std::string> files) {
    for (auto it = files.begin(); it != files.end();)
        it = it->first.rfind("profiles.txt", 0) == 0 ? files.erase(it) : std::next(it);
    return files;
}

TEST(Profiles, AnOldFolderIsTheFirstChildWithNothingMoved) {
    TemporaryFolder dir("profiles");
    writeOldFolder(dir);
    const auto before = dir.contents();

    Profiles profiles = openOrFail(dir.path());
    ASSERT_EQ(profiles.all().size(), 1u);
    EXPECT_EQ(profiles.first().id, Profiles::kFirstId);
    EXPECT_EQ(profiles.first().name, "");
    EXPECT_EQ(profiles.folderOf(profiles.first()), dir.path());
    EXPECT_FALSE(fs::exists(dir.file("profiles.txt"))) << "opening alone writes nothing";

    std::string error;
    // Opening only assumes the first child in memory; this call is what puts the list on disk, and
    // it must add nothing else to the folder.
    ASSERT_TRUE(profiles.writeWhenMissing(error)) << error;
    EXPECT_EQ(withoutList(dir.contents()), before);
    EXPECT_EQ(openOrFail(dir.path()).all().size(), 1u);
}

TEST(Profiles, EachChildHasItsOwnFolderAndKeepsItsNameAndFace) {
    TemporaryFolder dir("profiles");
    Profiles profiles = openOrFail(dir.path());
    std::string error;
    const auto second = profiles.add("  小红 ", "fox", error);
    ASSERT_TRUE(second) << error;
    const auto third = profiles.add("Lili", "panda", error);
    ASSERT_TRUE(third) << error;
    // The spaces around the name are trimmed before it is stored, and below findByName trims what
    // it is asked for as well.
    EXPECT_EQ(second->name, "小红");
    EXPECT_NE(second->id, third->id);
    EXPECT_NE(profiles.folderOf(*second), profiles.folderOf(*third));
    EXPECT_TRUE(fs::is_directory(profiles.folderOf(*second)));
    ASSERT_TRUE(profiles.update(Profiles::kFirstId, "小明", "tiger", error)) << error;

    const Profiles again = openOrFail(dir.path());
    ASSERT_EQ(again.all().size(), 3u);
    EXPECT_EQ(again.all()[0].name, "小明");
    EXPECT_EQ(again.all()[0].face, "tiger");
    EXPECT_EQ(again.all()[1].name, "小红");
    EXPECT_EQ(again.all()[1].face, "fox");
    EXPECT_EQ(again.findByName("小红 ")->id, second->id);
    // tiger, fox and panda are taken by now, so the suggestion has to pass over them.
    EXPECT_EQ(again.unusedFace(), "rabbit");
}

TEST(Profiles, RefusedNamesAndFacesChangeNothing) {
    TemporaryFolder dir("profiles");
    Profiles profiles = openOrFail(dir.path());
    std::string error;
    ASSERT_TRUE(profiles.add("小红", "fox", error)) << error;
    const auto before = dir.contents();
    // The bytes E3 80 80 are the ideographic space, which is trimmed like a blank: alone it makes
    // an empty name, and around 小红 it makes a duplicate. C3 opens a two-byte UTF-8 sequence that
    // 28 cannot continue.
    const struct {
        std::string name, face, problem;
    } cases[] = {
        {"", "cat", "empty"},
        {" \t\xE3\x80\x80 ", "cat", "empty"},
        {"一二三四五六七八九十一二三", "cat", "longer than 12"},
        {"a\x01z", "cat", "control character"},
        {"\xC3\x28", "cat", "UTF-8"},
        {"小红", "cat", "already a child called 小红"},
        {" 小红\xE3\x80\x80", "cat", "already"},
        {"Dong", "unicorn", "unknown face"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(profiles.add(c.name, c.face, error)) << c.name;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.name << ": " << error;
    }
    // No child has the id 99, so an update must fail rather than create one.
    EXPECT_FALSE(profiles.update(99, "Dong", "cat", error));
    EXPECT_EQ(dir.contents(), before);
    EXPECT_EQ(profiles.all().size(), 2u);
    // The limit counts characters, not bytes: these twelve take 36 bytes in UTF-8.
    EXPECT_TRUE(Profiles::nameProblem("一二三四五六七八九十一二").empty()) << "twelve characters fit";
}

TEST(Profiles, AListThatCannotBeWrittenLeavesTheOldOne) {
    TemporaryFolder dir("profiles");
    Profiles profiles = openOrFail(dir.path());
    std::string error;
    ASSERT_TRUE(profiles.add("小红", "fox", error)) << error;
    const auto before = dir.contents();
    {
        // The limit lasts only for this block, so the checks below run without it. Eight bytes are
        // less than the list's header line alone.
        FileSizeLimit full(8); // as a full disk: the new list does not fit
        EXPECT_FALSE(profiles.add("小明", "cat", error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(profiles.update(2, "小兰", "rabbit", error));
    }
    EXPECT_EQ(profiles.all().size(), 2u) << "the list in memory is the one on disk";
    EXPECT_EQ(profiles.all()[1].name, "小红");
    auto after = dir.contents();
    EXPECT_EQ(after.count("profiles.txt") ? after["profiles.txt"] : "", before.at("profiles.txt"));
    EXPECT_EQ(openOrFail(dir.path()).all().size(), 2u);
}

TEST(Profiles, SixChildrenAtMost) {
    TemporaryFolder dir("profiles");
    Profiles profiles = openOrFail(dir.path());
    std::string error;
    // The first child is there from the start, so five adds, numbered 2 to 6, fill the list.
    for (int n = 2; n <= 6; ++n) ASSERT_TRUE(profiles.add("child " + std::to_string(n), "cat", error)) << error;
    EXPECT_TRUE(profiles.full());
    EXPECT_FALSE(profiles.add("child 7", "cat", error));
    EXPECT_NE(error.find("already 6 children"), std::string::npos) << error;
    EXPECT_EQ(openOrFail(dir.path()).all().size(), 6u);
}

TEST(Profiles, AFolderWithRecordsIsNeverHandedToANewChild) {
    TemporaryFolder dir("profiles");
    dir.write("profiles/2/user_record.db3", "a child whose list entry was lost");
    fs::create_directories(dir.file("profiles/3")); // an add cut short before the list
    Profiles profiles = openOrFail(dir.path());
    std::string error;
    const auto added = profiles.add("小红", "fox", error);
    ASSERT_TRUE(added) << error;
    // Folder 2 holds records although no list names it, so its id is passed over, or the new child
    // would inherit them. Folder 3 is empty and may be used.
    EXPECT_EQ(added->id, 3);
}

TEST(Profiles, ABadListIsKeptAsideAndTheChildrenFoundFromTheirFolders) {
    // In turn: a wrong header, an entry without its name field, an id that is not a number, and
    // the id 2 given twice. A single bad entry makes the whole list bad.
    const std::string lists[] = {"not our header\n", "quillora-profiles 1\n2\tfox\n",
                                 "quillora-profiles 1\nx\tfox\ty\n", "quillora-profiles 1\n2\tfox\ta\n2\tcat\tb\n"};
    for (const std::string& list : lists) {
        TemporaryFolder dir("profiles");
        dir.write("profiles.txt", list);
        dir.write("profiles/2/user_record.db3", "second child");
        dir.write("profiles/notanumber/x", "ignored");

        std::string error;
        // This has to come before the normal opening, which moves the bad list away and would
        // leave nothing for the read-only case to be tested on.
        const auto readOnly = Profiles::open(dir.path(), error, Profiles::Access::ReadOnly);
        ASSERT_TRUE(readOnly) << error;
        EXPECT_EQ(readOnly->all().size(), 2u) << list;
        EXPECT_TRUE(fs::exists(dir.file("profiles.txt"))) << "a tool that only reads moves nothing";

        const Profiles profiles = openOrFail(dir.path());
        ASSERT_EQ(profiles.all().size(), 2u) << list;
        // The child is known from the folder profiles/2 alone; notanumber is no id and adds no
        // child.
        EXPECT_EQ(profiles.all()[1].id, 2);
        EXPECT_FALSE(fs::exists(dir.file("profiles.txt")));
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dir.root()))
            kept += entry.path().filename().string().rfind("profiles.txt.bad-", 0) == 0;
        EXPECT_EQ(kept, 1) << list;
    }
}

TEST(Profiles, AListWithoutTheFirstChildStillHasIt) {
    TemporaryFolder dir("profiles");
    dir.write("profiles.txt", "quillora-profiles 1\n2\tfox\t小红\n");
    const Profiles profiles = openOrFail(dir.path());
    ASSERT_EQ(profiles.all().size(), 2u);
    // The list names only child 2, so the first child is supplied by the opening and placed ahead
    // of it.
    EXPECT_EQ(profiles.first().id, Profiles::kFirstId);
    EXPECT_EQ(profiles.all()[1].name, "小红");
}

TEST(Profiles, AToolFindsTheFolderByNameOrTheFirstChild) {
    TemporaryFolder dir("profiles");
    Profiles profiles = openOrFail(dir.path());
    std::string error;
    ASSERT_TRUE(profiles.update(Profiles::kFirstId, "小明", "cat", error)) << error;
    const auto second = profiles.add("小红", "fox", error);
    ASSERT_TRUE(second) << error;

    // A null name means that none was given, which selects the first child, whose records lie in
    // the data folder itself.
    EXPECT_EQ(Profiles::recordsFolder(dir.path(), nullptr, error), dir.path());
    const std::string name = "小红";
    EXPECT_EQ(Profiles::recordsFolder(dir.path(), &name, error), profiles.folderOf(*second));
    const std::string unknown = "小白";
    EXPECT_FALSE(Profiles::recordsFolder(dir.path(), &unknown, error));
    EXPECT_NE(error.find("no child called 小白"), std::string::npos) << error;
    // The message lists the known names in list order, so the user can see what to type.
    EXPECT_NE(error.find("小明, 小红"), std::string::npos) << error;
}

// Runs `change` in a child process that is killed with SIGKILL right after
// step `stopAt`; returns whether it got that far.
bool killedAfter(const std::string& stopAt, const std::function<void(const Profiles::StepHook&)>& change) {
    // The child shares no memory with the parent, so whatever the change did is visible afterwards
    // only through the files. If the hook never sees the step, the child exits with 0 and the
    // result is false, which keeps a misspelled step from passing unnoticed.
    const pid_t child = fork();
    if (child == 0) {
        change([&](std::string_view step) {
            if (step == stopAt) ::raise(SIGKILL);
        });
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WTERMSIG has a meaning only when WIFSIGNALED is true, hence the order.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(Profiles, AKillAtAnyStepLosesNothingAndDoublesNothing) {
    const struct {
        const char* what;
        const char* step;
    } stops[] = {{"upgrade", "list-temporary"},
                 {"upgrade", "list"},
                 {"add", "folder"},
                 {"add", "list-temporary"},
                 {"add", "list"}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(std::string(stop.what) + " killed after " + stop.step);
        TemporaryFolder dir("profiles");
        writeOldFolder(dir);
        const auto before = dir.contents();
        ASSERT_TRUE(killedAfter(stop.step, [&](const Profiles::StepHook& hook) {
            Profiles profiles = openOrFail(dir.path());
            std::string error;
            if (std::string(stop.what) == "upgrade")
                profiles.writeWhenMissing(error, hook);
            else
                profiles.add("小红", "fox", error, hook);
        }));

        // The first child's files are as they were, whatever the list says.
        auto after = withoutList(dir.contents());
        // A killed add may have left its new folder under profiles/, which is no file of the first
        // child and is taken out before comparing.
        for (auto it = after.begin(); it != after.end();)
            it = it->first.rfind("profiles/", 0) == 0 ? after.erase(it) : std::next(it);
        EXPECT_EQ(after, before);

        // The next start finishes what was meant, once.
        Profiles profiles = openOrFail(dir.path());
        std::string error;
        ASSERT_TRUE(profiles.writeWhenMissing(error)) << error;
        const bool addArrived = profiles.findByName("小红") != nullptr;
        // Only the kill after "list" comes once the new list is in place. After "folder" or
        // "list-temporary" the old state still counts, and the add has to be made again.
        EXPECT_EQ(addArrived, std::string(stop.what) == "add" && std::string(stop.step) == "list");
        if (!addArrived) {
            ASSERT_TRUE(profiles.add("小红", "fox", error)) << error;
        }
        EXPECT_FALSE(profiles.add("小红", "fox", error)) << "never two children of one name";
        const Profiles reread = openOrFail(dir.path());
        ASSERT_EQ(reread.all().size(), 2u);
        // Whether the add survived or was repeated, the id is 2: the folder left by the killed one
        // holds no records, so it does not push the new child on to 3.
        EXPECT_EQ(reread.all()[1].id, 2) << "the folder of the cut-short add is taken again";
    }
}

} // namespace
