#pragma once
// The console report, plus a record of every run's time and counters so the
// program can print ratios against baselines measured in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    /// Real time per iteration in nanoseconds of the run whose name starts with prefix (0 if none).
    double nsPerIteration(const std::string& prefix) const;
    /// A counter of that run (0 if none).
    double counter(const std::string& prefix, const std::string& name) const;

private:
    struct Captured {
        double nsPerIteration = 0;
        std::map<std::string, double> counters;
    };
    const Captured* find(const std::string& prefix) const;

    std::map<std::string, Captured> runs_;
};
