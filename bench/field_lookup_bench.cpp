/*
 * Times two document scripts that walk a collection by index: the fields of a form, and the items
 * of one list field. A lookup that scanned the collection each time would make the walk grow with
 * the square of the size, about 100 times from 1,000 to 10,000, far over the limit of 15.
 */
#include "bench/ratio.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

const Ratio kWalk{
    "getField of each getNthFieldName", 1'000, 10'000, 15, [](int size, Stopwatch& stopwatch) {
        test::Form form;
        for (int field = 0; field < size; ++field) form.Text("field" + std::to_string(field));
        test::Doc doc = test::SharedViewer().Open(form);
        stopwatch.Time([&] { doc.Eval("for (let n = 0; n < numFields; ++n) getField(getNthFieldName(n))"); });
        doc.Close();
    }};

const Ratio kItems{"getItemAt of each of numItems", 1'000, 10'000, 15, [](int size, Stopwatch& stopwatch) {
                       std::vector<std::string> options;
                       for (int item = 0; item < size; ++item) {
                           const std::string text = std::to_string(item);
                           // Each option is a pair of export value and label: item 7 becomes
                           // [(e7)(Item 7)].
                           options.push_back("[(e" + text + ")(Item " + text + ")]");
                       }
                       test::Doc doc = test::SharedViewer().Open(test::Form().List("list", {.options = options}));
                       stopwatch.Time([&] {
                           doc.Eval("const f = getField('list'); for (let n = 0; n < f.numItems; ++n) f.getItemAt(n)");
                       });
                       doc.Close();
                   }};

}  // namespace
}  // namespace folivo::bench
