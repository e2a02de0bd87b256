#include "bench/program_cost.h"

#include <stdexcept>

#include "bench/ratio.h"
#include "tests/support/viewer.h"

namespace folivo::bench {

Cost CostOf(std::vector<std::string> command) {
    // A child of this large process would report its peak memory as its own, so a small program starts it.
    command.insert(command.begin(), {"time", "--format=%M"});
    Stopwatch stopwatch;
    test::Finished run;
    stopwatch.Time([&] { run = test::RunProgram(command); });
    if (run.status != 0) throw std::runtime_error{run.err};
    return {stopwatch.seconds() * 1e3, std::stod(run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1)) / 1024};
}

Rewritten FillAndRewrite(const std::string& form, const std::string& data) {
    const std::string filled = form + ".filled";
    const Cost ours = CostOf({test::BuildPath("bin/folivo"), "--batch", form, "--import", data, "--save", filled});
    return {ours, CostOf({"qpdf", filled, form + ".rewritten"})};
}

}  // namespace folivo::bench
