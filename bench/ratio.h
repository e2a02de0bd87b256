// A speed goal is a ratio of two measurements from one run, so it means the same on any machine.
#pragma once

#include <functional>
#include <string>

namespace folivo::bench {

/// Times the part of a scenario that counts.
class Stopwatch {
public:
    void Time(const std::function<void()>& work);
    double seconds() const { return seconds_; }

private:
    double seconds_ = 0;
};

/// Prepares a case of the given size, then hands the work to the stopwatch.
using Scenario = std::function<void(int size, Stopwatch& stopwatch)>;

/// The goal that a scenario of size `large` costs at most `limit` times as much as one of size `small`.
/// Define one at namespace scope.
struct Ratio {
    Ratio(std::string name, int small, int large, double limit, Scenario scenario);
};

/// One measurement of ours, and the same of another program.
struct Versus {
    double ours, theirs;
};

/// For a Comparison that only shows its ratio.
constexpr double kNoGoal = 0;

/// The goal that we take at most `limit` times as much as another program, in the unit that the name gives.
/// Define one at namespace scope.
struct Comparison {
    Comparison(std::string name, double limit, std::function<Versus()> measure);
};

}  // namespace folivo::bench
