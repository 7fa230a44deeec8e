// The content tools size their worker pools from the CPUs they may use, so a
// 2-core container does not start one thread per core of the host.
#include "tools/contentlib/CommandLine.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace {

// Restricts the calling thread to the given number of its allowed CPUs and
// restores the old mask when it goes.
class AffinityLimit {
public:
    explicit AffinityLimit(int cpus) {
        ok_ = sched_getaffinity(0, sizeof old_, &old_) == 0;
        cpu_set_t limited;
        CPU_ZERO(&limited);
        int kept = 0;
        for (int cpu = 0; ok_ && cpu < CPU_SETSIZE && kept < cpus; ++cpu) {
            if (CPU_ISSET(cpu, &old_)) {
                CPU_SET(cpu, &limited);
                ++kept;
            }
        }
        ok_ = ok_ && kept == cpus && sched_setaffinity(0, sizeof limited, &limited) == 0;
    }
    ~AffinityLimit() { sched_setaffinity(0, sizeof old_, &old_); }
    AffinityLimit(const AffinityLimit&) = delete;
    AffinityLimit& operator=(const AffinityLimit&) = delete;
    bool ok() const { return ok_; }

private:
    cpu_set_t old_;
    bool ok_ = false;
};

char arg0[] = "tool";

} // namespace

TEST(CpuCount, ThreadsFollowTheAffinityMask) {
    for (int cpus : {1, 2}) {
        AffinityLimit limit(cpus);
        if (!limit.ok()) GTEST_SKIP() << "cannot limit this process to " << cpus << " CPUs";
        EXPECT_EQ(content::availableCpus(), static_cast<unsigned>(cpus));
        char* argv[] = {arg0};
        EXPECT_EQ(content::CommandLine(1, argv).threads(), static_cast<unsigned>(cpus));
    }
}

TEST(CpuCount, ExplicitThreadsWin) {
    AffinityLimit limit(1);
    char opt[] = "--threads";
    char value[] = "3";
    char* argv[] = {arg0, opt, value};
    EXPECT_EQ(content::CommandLine(3, argv).threads(), 3u);
}
