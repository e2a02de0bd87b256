// Scripts at their top level against the same code in a function, where the engine can keep names in slots.
#include "bench/ratio.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

constexpr int kSummed = 100;

/// Milliseconds of one run of the script in the document, which must not fail.
double TimeRun(const test::Doc& doc, const std::string& script) {
    Stopwatch stopwatch;
    stopwatch.Time([&] {
        if (doc.Eval(script) == "(failed)") std::abort();
    });
    return stopwatch.seconds() * 1000;
}

std::string InAFunction(const std::string& body) { return "(function () {\n" + body + "\n}).call(this)"; }

// The document's scripts run in its Doc object, whose names the engine looks up one by one: shown, with no goal.
const Comparison kTopLevelLoop{"a loop at the top level of a script, against one in a function (ms)", kNoGoal, [] {
                                   const std::string loop = "var t = 0; for (var i = 0; i < 3e6; i++) t += i;";
                                   test::Doc doc = test::SharedViewer().Open(test::Form());
                                   const Versus times{TimeRun(doc, loop), TimeRun(doc, InAFunction(loop))};
                                   doc.Close();
                                   return times;
                               }};

/// Milliseconds of changing the first field so many times, which runs the calculate script of "sum" each time.
double TimeCalculation(const std::string& calculate) {
    constexpr int kChanges = 20;
    test::Form form;
    for (int index = 0; index < kSummed; ++index) form.Text("f" + std::to_string(index), {.value = "1"});
    form.Text("sum", {.calculate = calculate});
    test::Doc doc = test::SharedViewer().Open(form);
    Stopwatch stopwatch;
    stopwatch.Time([&] {
        for (int change = 0; change < kChanges; ++change) doc.Set("f0", std::to_string(change));
    });
    if (doc.Value("sum") != std::to_string(kSummed - 1 + kChanges - 1)) std::abort();
    doc.Close();
    return stopwatch.seconds() * 1000;
}

const Comparison kCalculateSum{
    "a calculate script that sums 100 fields by name, against its body in a function (ms)", 1.2, [] {
        const std::string sum = "var total = 0;\nfor (var n = 0; n < " + std::to_string(kSummed) +
                                "; n++) total += Number(getField('f' + n).value);\n"
                                "event.value = total;";
        return Versus{TimeCalculation(sum), TimeCalculation(InAFunction(sum))};
    }};

}  // namespace
}  // namespace folivo::bench
