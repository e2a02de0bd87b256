// Runs every Ratio and prints one table. Takes Google Benchmark's options, such as --benchmark_filter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/ratio.h"

namespace folivo::bench {
namespace {

constexpr int kRepetitions = 5;

struct Goal {
    int small, large;
    double limit;
    Scenario scenario;
    /// The fastest run of each size: noise only ever adds time.
    std::map<int, double> best;
};

std::map<std::string, Goal>& Goals() {
    static std::map<std::string, Goal> goals;
    return goals;
}

void Measure(benchmark::State& state, Goal* goal) {
    const auto size = static_cast<int>(state.range());
    while (state.KeepRunning()) {
        Stopwatch stopwatch;
        goal->scenario(size, stopwatch);
        state.SetIterationTime(stopwatch.seconds());
        double& best = goal->best.try_emplace(size, stopwatch.seconds()).first->second;
        best = std::min(best, stopwatch.seconds());
    }
}

void PrintTable() {
    std::printf("| work | sizes | times (ms) | ratio | goal |\n|---|---|---|---|---|\n");
    for (auto& [name, goal] : Goals()) {
        if (goal.best.size() < 2) continue;
        const double small = goal.best[goal.small];
        const double large = goal.best[goal.large];
        std::printf("| %s | %d, %d | %.2f, %.2f | %.1f | %g%s |\n", name.c_str(), goal.small, goal.large, small * 1e3,
                    large * 1e3, large / small, goal.limit, large / small > goal.limit ? " **missed**" : "");
    }
}

}  // namespace

void Stopwatch::Time(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Ratio::Ratio(std::string name, int small, int large, double limit, Scenario scenario) {
    Goals().emplace(std::move(name), Goal{small, large, limit, std::move(scenario)});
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
    benchmark::ConsoleReporter progress{benchmark::ConsoleReporter::OO_None};
    progress.SetOutputStream(&progress.GetErrorStream());
    benchmark::RunSpecifiedBenchmarks(&progress);
    PrintTable();
}
