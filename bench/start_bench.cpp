// A small form costs little: what a start costs, next to a plain rewrite of the file.
#include <time.h>

#include <filesystem>
#include <stdexcept>

#include "bench/program_cost.h"
#include "bench/ratio.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

using test::SharedViewer;

/// Filling one field from a batch run, which is nearly all start, against qpdf's reading and rewriting of the result.
Versus FillOneAgainstRewrite(double Cost::*measure) {
    const std::string form = SharedViewer().Write("one.pdf", test::Form().Text("name").Bytes());
    const std::string data = SharedViewer().Write(
        "one.fdf", "%FDF-1.2\n1 0 obj <</FDF<</Fields[<</T(name)/V(Ada)>>]>> >> endobj\ntrailer <</Root 1 0 R>>\n");
    const Rewritten costs = FillAndRewrite(form, data);
    return {costs.ours.*measure, costs.theirs.*measure};
}

const Comparison kFillTime{"fill one field, against qpdf (ms)", 4,
                           [] { return FillOneAgainstRewrite(&Cost::milliseconds); }};
const Comparison kFillMemory{"fill one field, against qpdf (MB)", 4,
                             [] { return FillOneAgainstRewrite(&Cost::megabytes); }};

/// The plug-ins of the build, and beside them the one that ends the viewer at its first paint and tells its time.
std::filesystem::path PlugInsWithProbe() {
    namespace fs = std::filesystem;
    const fs::path folder = SharedViewer().folder() / "first-paint-plugins";
    if (fs::exists(folder)) return folder;
    const fs::path forms = test::BuildPath("lib/folivo/plugins/forms");
    fs::create_directories(folder / "forms");
    // The forms plug-in finds its scripts beside its own file.
    for (const char* name : {"foliform.so", "JavaScripts"}) fs::create_symlink(forms / name, folder / "forms" / name);
    fs::create_symlink(test::BuildPath("bench/first_paint/first_paint.so"), folder / "first_paint.so");
    return folder;
}

/// From the start of the viewer to its first paint of the example's page, in a window on a screen of Qt's own.
double FirstPaint(const std::string& example) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const test::Finished run =
        test::RunProgram({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=offscreen",
                          "FOLIVO_PLUGINS=" + PlugInsWithProbe().string(),
                          "FOLIVO_STARTED=" + std::to_string(now.tv_sec * 1'000'000'000LL + now.tv_nsec),
                          test::BuildPath("bin/folivo"), example});
    if (run.status != 0 || run.out.empty()) throw std::runtime_error{"no paint: " + run.err};
    return std::stod(run.out);
}

// The goal is the ratio that the first paint had before the start was made cheaper (7.5, at 129 ms): no later.
const Comparison kFirstPaint{"first paint of the example, against qpdf rewriting it (ms)", 7.5, [] {
                                 const std::string example = SharedViewer().Write(
                                     "order-form.pdf", test::ReadFile(test::SourcePath("examples/order-form.pdf")));
                                 const double ours = FirstPaint(example);
                                 return Versus{ours, CostOf({"qpdf", example, example + ".rewritten"}).milliseconds};
                             }};

}  // namespace
}  // namespace folivo::bench
