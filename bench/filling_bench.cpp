// Filling in costs the same in a large form as in a small one.
#include "bench/ratio.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

constexpr int kOnePage = 50, kManyPages = 10'000;
constexpr int kRounds = 40;

/// With the editor open in its first field.
test::Doc FormBeingFilled(int fields) {
    test::Form form;
    for (int i = 0; i < fields; ++i) form.Text("f" + std::to_string(i));
    test::Doc doc = test::SharedViewer().Open(form);
    doc.Click("f0").Keys("warm\n").Click("f0");
    return doc;
}

const Ratio kKeyPress{"press a key in a field", kOnePage, kManyPages, 2, [](int size, Stopwatch& stopwatch) {
                          test::Doc doc = FormBeingFilled(size);
                          stopwatch.Time([&] {
                              for (int i = 0; i < kRounds; ++i) doc.Keys("x\b");
                          });
                          doc.Close();
                      }};

const Ratio kCommit{"commit a field and repaint", kOnePage, kManyPages, 2, [](int size, Stopwatch& stopwatch) {
                        test::Doc doc = FormBeingFilled(size);
                        stopwatch.Time([&] {
                            for (int i = 0; i < kRounds; ++i) doc.Keys("x\t");
                        });
                        doc.Close();
                    }};

}  // namespace
}  // namespace folivo::bench
