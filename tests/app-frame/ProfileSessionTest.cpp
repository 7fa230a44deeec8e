// Entering a child: its records folder becomes the writable one and its
// settings its own; the folder is readied once a run; a child's folder whose
// restore was cut short beyond repair is not entered, and nothing of the
// running child changes.
#include "app/ProfileSession.h"
#include "common/RestoreJournal.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ProfileSessionTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Files::instance().setWritablePath(top_.path());
        engine::Settings::instance().load(top_.path());
        session().setPreparation([this](const std::string& folder) { prepared_.push_back(folder); });
        std::string error;
        ASSERT_TRUE(session().open(top_.path(), error)) << error;
        const auto second = session().add("小红", "fox", error);
        ASSERT_TRUE(second) << error;
        secondId_ = second->id;
        secondFolder_ = session().recordsFolderOf(*second);
    }
    void TearDown() override {
        session().setPreparation({});
        session().reset();
    }
    static ProfileSession& session() { return ProfileSession::instance(); }

    TemporaryFolder top_{"profile-session"};
    std::vector<std::string> prepared_;
    int secondId_ = 0;
    std::string secondFolder_;
};

TEST_F(ProfileSessionTest, AChildsFolderAndSettingsAreItsOwnAndReadiedOnce) {
    EXPECT_TRUE(fs::exists(top_.file("profiles.txt"))) << "the first start writes the list";
    EXPECT_FALSE(session().enterTheOnlyChild()) << "two children: the picker chooses";
    std::string error;
    ASSERT_TRUE(session().enter(secondId_, error)) << error;
    auto& files = engine::Files::instance();
    EXPECT_EQ(files.getWritablePath(), secondFolder_);
    EXPECT_EQ(files.getSharedWritablePath(), top_.path());
    engine::Settings::instance().setIntegerForKey("gif_speed_percent", 50);
    engine::Settings::instance().setIntegerForKey("window_x", 7);
    EXPECT_TRUE(fs::exists(secondFolder_ + "settings.json"));
    EXPECT_EQ(session().current()->name, "小红");

    // A kill's leftover in her folder goes the first time only: the second
    // time a sheet of this run may be on its way.
    ASSERT_TRUE(session().enter(1, error)) << error;
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("gif_speed_percent", 100), 100);
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("window_x"), 7);
    top_.write("profiles/" + std::to_string(secondId_) + "/image_1_1.png.tmp-Ab12Cd", "on its way");
    ASSERT_TRUE(session().enter(secondId_, error)) << error;
    EXPECT_TRUE(fs::exists(secondFolder_ + "image_1_1.png.tmp-Ab12Cd"));
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("gif_speed_percent"), 50);
    EXPECT_EQ(prepared_, (std::vector<std::string>{secondFolder_, top_.path()}));
}

TEST_F(ProfileSessionTest, AChildWhoseRestoreCannotBeSortedOutIsNotEntered) {
    std::string error;
    ASSERT_TRUE(session().enter(1, error)) << error;
    top_.write("profiles/" + std::to_string(secondId_) + "/" + common::RestoreJournal::kFileName, "{ damaged");
    EXPECT_FALSE(session().enter(secondId_, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(engine::Files::instance().getWritablePath(), top_.path()) << "the running child stays";
    EXPECT_EQ(session().current()->id, 1);
    EXPECT_TRUE(fs::exists(secondFolder_ + common::RestoreJournal::kFileName)) << "left for a person to look at";
    EXPECT_FALSE(session().enter(99, error));
}

} // namespace
