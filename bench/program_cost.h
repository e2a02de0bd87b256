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

/// Fills the form with the data in a batch run, and then has qpdf read and rewrite what it saved: ours, then theirs.
struct Rewritten {
    Cost ours, theirs;
};
Rewritten FillAndRewrite(const std::string& form, const std::string& data);

}  // namespace folivo::bench
