// What a run of another program costs, measured from outside it.
#pragma once

#include <string>
#include <vector>

namespace folivo::bench {

struct Cost {
    double milliseconds;
    /// At its peak.
    double megabytes;
};

/// Runs the command to its end, which must be a success.
Cost CostOf(std::vector<std::string> command);

}  // namespace folivo::bench
