// Runs every Ratio and Comparison and prints their tables. Takes Google Benchmark's options, such as
// --benchmark_filter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "bench/ratio.h"

namespace folivo::bench {
namespace {

constexpr int kRepetitions = 5;

// What a Ratio registers, together with the times that Measure collects for it.
struct Goal {
    int small, large;
    double limit;
    Scenario scenario;
    /// The fastest run of each size: noise only ever adds time.
    std::map<int, double> best;
};

// A local static is built on first use, so the Ratio objects of other source files can register
// before main, in whatever order they are constructed. Elements of a std::map keep their
// addresses, which main relies on when it hands out pointers to them.
std::map<std::string, Goal>& Goals() {
    static std::map<std::string, Goal> goals;
    return goals;
}

// Reports the stopwatch's seconds as the iteration's time, so the preparation in a scenario
// doesn't count. This needs UseManualTime at the registration.
void Measure(benchmark::State& state, Goal* goal) {
    const auto size = static_cast<int>(state.range());
    while (state.KeepRunning()) {
        Stopwatch stopwatch;
        goal->scenario(size, stopwatch);
        state.SetIterationTime(stopwatch.seconds());
        // The first run sets the entry, and later ones can only lower it: 12, 10 and 11 ms leave
        // 10.
        double& best = goal->best.try_emplace(size, stopwatch.seconds()).first->second;
        best = std::min(best, stopwatch.seconds());
    }
}

struct Contest {
    double limit;
    std::function<Versus()> measure;
    /// The least of each side.
    std::optional<Versus> best;
};

std::map<std::string, Contest>& Contests() {
    static std::map<std::string, Contest> contests;
    return contests;
}

// Takes the least of each side separately, so the two may come from different runs: 30 against 50,
// then 35 against 40, leave 30 against 40. The first run is compared with itself.
void Compare(benchmark::State& state, Contest* contest) {
    while (state.KeepRunning()) {
        const Versus run = contest->measure();
        const Versus best = contest->best.value_or(run);
        contest->best = {std::min(run.ours, best.ours), std::min(run.theirs, best.theirs)};
    }
}

void PrintVerdict(double ratio, double limit) {
    if (limit == kNoGoal) {
        std::printf(" %.1f | none |\n", ratio);
        return;
    }
    // A ratio equal to the limit still meets it. The test uses the unrounded value, so 15.04
    // prints as 15.0 and counts as missed.
    std::printf(" %.1f | %g%s |\n", ratio, limit, ratio > limit ? " **missed**" : "");
}

void PrintTable() {
    std::printf("| work | sizes | times (ms) | ratio | goal |\n|---|---|---|---|---|\n");
    for (auto& [name, goal] : Goals()) {
        // A filter can leave out a case or one of its sizes, and without both there is no ratio.
        if (goal.best.size() < 2) continue;
        const double small = goal.best[goal.small];
        const double large = goal.best[goal.large];
        std::printf("| %s | %d, %d | %.2f, %.2f |", name.c_str(), goal.small, goal.large, small * 1e3, large * 1e3);
        PrintVerdict(large / small, goal.limit);
    }
    std::printf("\n| work | ours | theirs | ratio | goal |\n|---|---|---|---|---|\n");
    for (const auto& [name, contest] : Contests()) {
        if (!contest.best) continue;
        std::printf("| %s | %.0f | %.0f |", name.c_str(), contest.best->ours, contest.best->theirs);
        PrintVerdict(contest.best->ours / contest.best->theirs, contest.limit);
    }
}

}  // namespace

// Adds to what earlier calls measured, so a scenario may time its work in several pieces.
void Stopwatch::Time(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The name is the key, and emplace keeps the first entry of a name, so each Ratio needs a name of
// its own.
Ratio::Ratio(std::string name, int small, int large, double limit, Scenario scenario) {
    Goals().emplace(std::move(name), Goal{small, large, limit, std::move(scenario)});
}

Comparison::Comparison(std::string name, double limit, std::function<Versus()> measure) {
    Contests().emplace(std::move(name), Contest{limit, std::move(measure)});
}

}  // namespace folivo::bench

int main(int argc, char** argv) {
    using namespace folivo::bench;
    benchmark::Initialize(&argc, argv);
    for (auto& [name, goal] : Goals()) {
        benchmark::RegisterBenchmark(name.c_str(), Measure, &goal)
            ->Arg(goal.small)
            ->Arg(goal.large)
            ->Iterations(kRepetitions)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (auto& [name, contest] : Contests()) {
        benchmark::RegisterBenchmark(name.c_str(), Compare, &contest)->Iterations(kRepetitions);
    }
    benchmark::ConsoleReporter progress{benchmark::ConsoleReporter::OO_None};
    // Progress goes to the error stream, so that standard output can be kept for the tables.
    progress.SetOutputStream(&progress.GetErrorStream());
    benchmark::RunSpecifiedBenchmarks(&progress);
    PrintTable();
}
