/*
 * Times a single change to one input field in a form where 1,000 or 10,000 other fields have a
 * calculate script that reads it.
 */
#include "bench/ratio.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

const Ratio kRecalculate{"recalculate every field", 1'000, 10'000, 15, [](int size, Stopwatch& stopwatch) {
                             test::Form form;
                             form.Text("input", {.value = "0"});
                             for (int index = 0; index < size; ++index) {
                                 form.Text("f" + std::to_string(index),
                                           {.calculate = "event.value = getField('input').value + 1"});
                             }
                             test::Doc doc = test::SharedViewer().Open(form);
                             // The initial value is 0, so setting 1 is a real change. Opening the
                             // document is left out of the timing.
                             stopwatch.Time([&] { doc.Set("input", "1"); });
                             doc.Close();
                         }};

}  // namespace
}  // namespace folivo::bench
