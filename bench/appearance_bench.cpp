/*
 * Times rebuilding the appearances of text fields, once over many fields with a short value and
 * once over a single field whose text grows. Both scenarios build a form and pass it to one
 * helper, which opens it, lists its fields and puts nothing but the rebuild loop under the
 * stopwatch. Ten times the size may cost up to 15 times as much.
 */
#include "bench/ratio.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_value.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

void TimeRebuilding(const test::Form& form, Stopwatch& stopwatch) {
    test::Doc doc = test::SharedViewer().Open(form);
    // Listed before the stopwatch starts, so that collecting the fields isn't counted.
    const std::vector<FieldNode> fields = forms::FieldList(doc.model(), {.leavesOnly = true});
    stopwatch.Time([&] {
        for (const FieldNode field : fields) forms::FieldRefreshAppearance(field);
    });
    doc.Close();
}

const Ratio kRebuild{"rebuild the appearance of every text field", 1'000, 10'000, 15,
                     [](int size, Stopwatch& stopwatch) {
                         test::Form form;
                         for (int i = 0; i < size; ++i) form.Text("field" + std::to_string(i), {.value = "Some value"});
                         TimeRebuilding(form, stopwatch);
                     }};

const Ratio kLayout{"fit and lay out a text of so many words", 1'000, 10'000, 15, [](int size, Stopwatch& stopwatch) {
                        // The font size 0 in /DA means automatic size in PDF, which brings in the
                        // fitting. At size 10,000 the value has 50,000 characters.
                        std::string text;
                        for (int i = 0; i < size; ++i) text += "word ";
                        // High enough for every line to be written.
                        TimeRebuilding(test::Form().Text("text", {.value = text,
                                                                  .flags = FieldFlag::Multiline,
                                                                  .rect = "0 0 600 14000",
                                                                  .entries = "/DA(/Helv 0 Tf 0 g)"}),
                                       stopwatch);
                    }};

}  // namespace
}  // namespace folivo::bench
