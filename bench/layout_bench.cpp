// Commands on all the widgets of a page take time in step with their number.
#include "bench/ratio.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

constexpr int kFew = 200, kMany = 2'000;

/// Under the form tool, with two widgets to each field.
test::Doc CrowdedPage(int widgets) {
    test::Form form;
    // The fields stand in 25 columns 24 apart and in rows 19 apart. Each rectangle is 22 by 17,
    // which leaves gaps of 2. Field 27 starts at x = 48, y = 19, and the last of 1,000 fields ends
    // at x = 598, y = 758.
    for (int i = 0; i < widgets / 2; ++i) {
        const int x = i % 25 * 24, y = i / 25 * 19;
        const std::string rect =
            std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(x + 22) + ' ' + std::to_string(y + 17);
        form.Text("f" + std::to_string(i), {.page = 0, .rect = rect, .widgets = 2});
    }
    const test::Doc doc = test::SharedViewer().Open(form);
    ViewPageViewZoomTo(doc.view(), ZoomType::FitPage, 0_fx);
    test::SharedViewer().app().Execute("FoliForm:WidgetTool");
    return doc;
}

// The tool belongs to the viewer that all scenarios share, so it is switched back before the
// document closes and doesn't carry over to the next one.
void Finish(test::Doc& doc) {
    test::SharedViewer().app().Execute("Hand");
    doc.Close();
}

void SelectAll(int size, Stopwatch& stopwatch) {
    test::Doc doc = CrowdedPage(size);
    stopwatch.Time([] { test::SharedViewer().app().Execute("SelectAll"); });
    Finish(doc);
}

void DeleteByName(int size, Stopwatch& stopwatch) {
    test::Doc doc = CrowdedPage(size);
    // Selecting is needed for Clear but has its own Ratio, so it stays outside the timing.
    test::SharedViewer().app().Execute("SelectAll");
    stopwatch.Time([] { test::SharedViewer().app().Execute("Clear"); });
    Finish(doc);
}

const Ratio kSelectAll{"select all widgets and repaint", kFew, kMany, 15, SelectAll};
const Ratio kDeleteByName{"delete widgets by name", kFew, kMany, 15, DeleteByName};

}  // namespace
}  // namespace folivo::bench
