/*
 * Stores the time and counters of each successful run under its benchmark name, then hands all
 * runs to the console reporter. Lookups go by name prefix and give 0 when nothing matches.
 */
#include "bench/gif/FigureReporter.h"

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.iterations <= 0 || run.error_occurred) continue;
        Captured captured;
        // The accumulated time is in seconds over all iterations: 0.5 s over 1000 iterations gives
        // 500,000 ns.
        captured.nsPerIteration = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
        for (const auto& [name, value] : run.counters) captured.counters[name] = value.value;
        runs_[run.benchmark_name()] = captured;
    }
    ConsoleReporter::ReportRuns(runs);
}

const FigureReporter::Captured* FigureReporter::find(const std::string& prefix) const {
    // The map is sorted, so the first matching name in alphabetical order wins.
    for (const auto& [name, captured] : runs_)
        if (name.starts_with(prefix)) return &captured;
    return nullptr;
}

double FigureReporter::nsPerIteration(const std::string& prefix) const {
    const Captured* c = find(prefix);
    return c ? c->nsPerIteration : 0;
}

double FigureReporter::counter(const std::string& prefix, const std::string& name) const {
    const Captured* c = find(prefix);
    if (!c) return 0;
    const auto it = c->counters.find(name);
    return it == c->counters.end() ? 0 : it->second;
}
