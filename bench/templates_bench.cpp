/*
 * Times how long one script call takes to spawn a given number of pages from a template beside 20
 * text fields; opening the document and running a first small script come before the stopwatch, so
 * neither is counted.
 */
#include "bench/ratio.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

const Ratio kSpawn{
    "spawn pages of a template with 20 fields", 20, 200, 15, [](int size, Stopwatch& stopwatch) {
        test::Form form;
        form.PageContent(0, "0 0 9 9 re f").CatalogEntries("/Names<</Pages<</Names[(T)200 0 R]>>>>");
        for (int i = 0; i < 20; ++i) form.Text("field" + std::to_string(i), {.defaultValue = "Some value"});
        test::Doc doc = test::SharedViewer().Open(form);
        doc.Eval("1");
        stopwatch.Time(
            [&] { doc.Eval("for (var i = 0; i < " + std::to_string(size) + "; i++) spawnPageFromTemplate('T')"); });
        doc.Close();
    }};

}  // namespace
}  // namespace folivo::bench
