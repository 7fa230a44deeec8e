/*
 * Checks that a data folder's lock has a single holder, within one process and across a fork, that
 * it travels with a move and frees the folder on release, and that an absent folder gives Failed
 * with a message naming it.
 */
#include "common/DataFolderLock.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Outcome = common::DataFolderLock::Outcome;

TEST(DataFolderLock, OneHolderAtATimeUntilItLetsGo) {
    TemporaryFolder dir("folder-lock");
    auto first = common::DataFolderLock::tryLock(dir.path());
    ASSERT_TRUE(first.held()) << first.error();
    EXPECT_EQ(common::DataFolderLock::tryLock(dir.path()).outcome(), Outcome::HeldElsewhere);

    // Another process sees the same lock.
    const pid_t child = fork();
    // _exit keeps the child out of the test runner and runs no destructors on its copies of the
    // parent's objects; the verdict travels back as the exit status.
    if (child == 0) _exit(common::DataFolderLock::tryLock(dir.path()).outcome() == Outcome::HeldElsewhere ? 0 : 1);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    common::DataFolderLock moved = std::move(first);
    EXPECT_FALSE(first.held());
    EXPECT_EQ(common::DataFolderLock::tryLock(dir.path()).outcome(), Outcome::HeldElsewhere);
    moved.release();
    EXPECT_TRUE(common::DataFolderLock::tryLock(dir.path()).held());
}

TEST(DataFolderLock, AMissingFolderFailsWithAReason) {
    TemporaryFolder dir("folder-lock");
    const auto lock = common::DataFolderLock::tryLock(dir.file("missing"));
    EXPECT_EQ(lock.outcome(), Outcome::Failed);
    EXPECT_NE(lock.error().find("missing"), std::string::npos) << lock.error();
}

} // namespace
