/*
 * Checks the SQLite wrappers for connections, statements and transactions on real files. A
 * connection must be open before the other two can use it, and a transaction takes effect only
 * through an explicit commit. Besides plain use, the tests bring about what is hard to meet by
 * chance: a reader that holds its lock while another connection commits, and a process that dies
 * in the middle of a write.
 */
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/SqliteTransaction.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class RecordStore : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(db_.open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        ASSERT_EQ(db_.execute("create table t(id integer primary key, name text, score real)"), SQLITE_OK);
    }
    // Gives -1 when the query fails, so that an error cannot pass for an empty table.
    long long count() {
        SqliteStatement statement(db_.get(), "select count(*) from t");
        return statement.step() == SQLITE_ROW ? statement.columnInt(0) : -1;
    }

    // The order of these members matters: the path is made from the folder, and the connection,
    // declared last, is closed before the folder object is destroyed.
    TemporaryFolder dir_{"record-store"};
    std::string path_ = dir_.file("records.db3");
    SqliteConnection db_;
};

// Another connection's read transaction (a backup's snapshot, the review
// tool) only delays a write: it is waited for, not failed with "locked".
TEST_F(RecordStore, AWriteWaitsForAReaderThatLetsGo) {
    std::atomic<bool> reading{false};
    std::thread reader([&] {
        SqliteConnection other;
        ASSERT_EQ(other.open(path_, SQLITE_OPEN_READONLY), SQLITE_OK);
        ASSERT_EQ(other.execute("begin"), SQLITE_OK);
        SqliteStatement hold(other.get(), "select count(*) from t");
        ASSERT_EQ(hold.step(), SQLITE_ROW); // the shared lock is held from here
        // Set only once the step holds the lock; any earlier, the writer could commit before there
        // was anything to wait for.
        reading = true;
        std::this_thread::sleep_for(400ms);
        // An unfinished select would keep the shared lock even after the commit, so the statement
        // is reset first.
        hold.reset();
        other.execute("commit");
    });
    while (!reading) std::this_thread::sleep_for(1ms);
    const auto start = std::chrono::steady_clock::now();
    SqliteTransaction transaction(db_);
    ASSERT_TRUE(transaction.ok());
    EXPECT_EQ(db_.execute("insert into t(name) values('sheet')"), SQLITE_OK);
    // With a rollback journal the reader's shared lock lets the insert through but not the commit,
    // so the wait happens here.
    EXPECT_TRUE(transaction.commit()) << db_.errorMessage();
    reader.join();
    // The reader sleeps 400 ms, but its sleep may begin a little before the clock is read; 300 ms
    // leaves room for that.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms); // it did wait for the commit
    EXPECT_EQ(count(), 1);
}

TEST_F(RecordStore, ATransactionLeftWithoutCommitLeavesNothing) {
    {
        // Its destructor rolls back at the end of the block, as no commit was called.
        SqliteTransaction transaction(db_);
        ASSERT_TRUE(transaction.ok());
        ASSERT_EQ(db_.execute("insert into t(name) values('a')"), SQLITE_OK);
    }
    EXPECT_EQ(count(), 0);
    {
        SqliteTransaction transaction(db_);
        // A failing statement inside: the rest is rolled back with it.
        ASSERT_EQ(db_.execute("insert into t(name) values('b')"), SQLITE_OK);
        // SQLite undoes only the failing statement and keeps the transaction open, so the row
        // inserted before it is removed by the rollback below.
        EXPECT_NE(db_.execute("insert into missing values(1)"), SQLITE_OK);
        transaction.rollback();
        EXPECT_FALSE(transaction.commit());
    }
    EXPECT_EQ(count(), 0);
    EXPECT_NE(sqlite3_get_autocommit(db_.get()), 0) << "no transaction may stay open";
    SqliteConnection closed;
    SqliteTransaction none(closed);
    EXPECT_FALSE(none.ok());
}

TEST_F(RecordStore, TypedBindsRoundTripAndAFailedBindStopsTheStep) {
    SqliteStatement insert(db_.get(), "insert into t(id, name, score) values(?, ?, ?)");
    // The text is six bytes: a three-byte character, a quote, a zero byte and an x. The length is
    // given because a C string would end at the zero.
    ASSERT_TRUE(insert.bind(1, 7).bind(2, std::string("\xE5\xAD\x97'\0x", 6)).bind(3, 2.5).run());
    SqliteStatement read(db_.get(), "select id, name, score, null from t");
    ASSERT_EQ(read.step(), SQLITE_ROW);
    EXPECT_EQ(read.columnInt(0), 7);
    EXPECT_EQ(read.columnText(1), std::string("\xE5\xAD\x97'\0x", 6));
    EXPECT_DOUBLE_EQ(read.columnDouble(2), 2.5);
    EXPECT_TRUE(read.columnIsNull(3));

    // Parameter 4 does not exist: the statement must not run half bound.
    SqliteStatement bad(db_.get(), "insert into t(id, name) values(?, ?)");
    // The error from the second bind must survive the valid third one, so that the step returns it
    // instead of running.
    EXPECT_EQ(bad.bind(1, 8).bind(4, "x").bind(2, "y").step(), SQLITE_RANGE);
    EXPECT_EQ(count(), 1);
}

// A crash in the middle of a big write leaves its journal hot: a read-only
// connection cannot read the file then, a reader's open rolls the write back.
TEST_F(RecordStore, AReaderAfterACrashInAWriteSeesTheLastCommit) {
    ASSERT_EQ(db_.execute("insert into t(name) values('kept')"), SQLITE_OK);
    // A SQLite connection must not be carried across a fork, so it is closed first.
    db_.close();
    const pid_t child = ::fork();
    if (child == 0) {
        SqliteConnection writer;
        writer.open(path_, SQLITE_OPEN_READWRITE);
        // With almost no cache, changed pages spill into the database file before any commit,
        // which is what makes the journal necessary for recovery. The child then leaves through
        // _exit, so no destructor can roll the write back.
        writer.execute("pragma cache_size=1");
        writer.execute("begin");
        for (int i = 0; i < 3000; ++i) writer.execute("insert into t(name) values('lost')");
        ::_exit(0);
    }
    // Once the child has ended its locks are gone, and the journal it left counts as hot.
    int status = 0;
    ::waitpid(child, &status, 0);
    SqliteConnection plain;
    ASSERT_EQ(plain.open(path_, SQLITE_OPEN_READONLY), SQLITE_OK);
    // Opening succeeds because SQLite first looks at the file when a statement runs. The mask
    // reduces an extended result code to its primary one.
    EXPECT_EQ(plain.execute("select count(*) from t") & 0xff, SQLITE_READONLY);
    plain.close();
    SqliteConnection reader;
    ASSERT_EQ(reader.openForReading(path_), SQLITE_OK);
    int rc = SQLITE_OK;
    const ResultRows rows = reader.query("select name from t", {}, rc);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().at("name"), "kept");
    EXPECT_NE(reader.execute("insert into t(name) values('x')"), SQLITE_OK); // still only a reader
}

TEST(RecordStoreOpen, FailedOpenSaysWhyAndMovedConnectionsKeepOneOwner) {
    TemporaryFolder dir;
    SqliteConnection missing;
    EXPECT_NE(missing.open(dir.file("none/records.db3"), SQLITE_OPEN_READONLY), SQLITE_OK);
    EXPECT_FALSE(missing.isOpen());
    // The reason has to outlive the failed open, although no connection is left to ask.
    EXPECT_FALSE(missing.errorMessage().empty());

    SqliteConnection first;
    ASSERT_EQ(first.open(":memory:", SQLITE_OPEN_READWRITE), SQLITE_OK);
    // The handle moves to the new object; the old one must report itself closed, or both would
    // close the same handle.
    SqliteConnection second = std::move(first);
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(second.execute("select 1"), SQLITE_OK);
}

} // namespace
