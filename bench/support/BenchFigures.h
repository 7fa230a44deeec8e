#pragma once
// What the benchmarks share to turn Google Benchmark runs into the ratios and
// memory figures they print: a reporter that keeps each benchmark's time, and
// the process's resident memory.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

/// Prints as the console reporter does and keeps each benchmark's time per
/// iteration (in the benchmark's own unit) and its counters for the ratios
/// and tables printed afterwards.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            for (const auto& [name, value] : run.counters) counters_[run.benchmark_name()][name] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// The time of the benchmark `name`, or 0 when it did not run.
    double time(const std::string& name) const {
        const auto it = times_.find(name);
        return it != times_.end() ? it->second : 0.0;
    }

    /// The counter `counter` of the benchmark `name`, or -1 when there is none.
    double counter(const std::string& name, const std::string& counter) const {
        const auto run = counters_.find(name);
        if (run == counters_.end()) return -1;
        const auto it = run->second.find(counter);
        return it != run->second.end() ? static_cast<double>(it->second) : -1;
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, std::map<std::string, double>> counters_;
};

/// Resident memory in KiB. Freed memory the allocator still holds is handed
/// back first, so the figure follows what is alive rather than how the heap
/// happens to be cut up.
inline long residentKiB() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace bench
