/*
 * Times four operations on the document model: building the field index, finding fields by name,
 * creating fields and deep-copying a form. WithFields opens the document, passes it to the
 * scenario's work and closes it afterwards, while the work itself decides what goes under the
 * stopwatch.
 */
#include "bench/ratio.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/object_copy.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

using namespace forms;

std::string Name(int number) { return "field" + std::to_string(number); }

/// Runs `work` on a form of so many text fields.
void WithFields(int count, const std::function<void(const test::Doc&)>& work, const std::string& formEntries = "") {
    test::Form form;
    for (int i = 0; i < count; ++i) form.Text(Name(i));
    // The 200 pages are for kCreate, which puts 50 fields on a page: its last field, 9,999, goes
    // to page index 199. A larger size there needs more pages here.
    test::Doc doc = test::SharedViewer().Open(form.FormEntries(formEntries).Pages(200));
    work(doc);
    doc.Close();
}

const Ratio kBuild{"build the field index", 1'000, 10'000, 15, [](int size, Stopwatch& stopwatch) {
                       // With this entry each field is also checked against the names listed before it.
                       WithFields(
                           size, [&](const test::Doc& doc) { stopwatch.Time([&] { FieldIndexBuild(doc.model()); }); },
                           "/NeedAppearances false");
                   }};

const Ratio kFind{"find every field by name", 1'000, 10'000, 15, [](int size, Stopwatch& stopwatch) {
                      WithFields(size, [&](const test::Doc& doc) {
                          const ModelDoc model = doc.model();
                          // Built before the stopwatch starts, so that the lookups alone are
                          // counted.
                          FieldIndexBuild(model);
                          stopwatch.Time([&] {
                              for (int i = 0; i < size; ++i) FieldFindByName(model, Name(i));
                          });
                      });
                  }};

const Ratio kCreate{
    "create fields", 1'000, 10'000, 15, [](int size, Stopwatch& stopwatch) {
        // Starts from a form without fields, so the size is the number of fields created, and the
        // cost of adding to an ever larger form shows in the ratio.
        WithFields(0, [&](const test::Doc& doc) {
            stopwatch.Time([&] {
                for (int i = 0; i < size; ++i) {
                    FieldCreate(doc.model(), {Name(i), Encoding::Host}, "text", i / 50, {0_fx, 0_fx}, {100_fx, 20_fx});
                }
            });
        });
    }};

const Ratio kCopy{"deep-copy a form", 1'000, 10'000, 15, [](int size, Stopwatch& stopwatch) {
                      WithFields(size, [&](const test::Doc& doc) {
                          stopwatch.Time([&] { ObjCopyToDoc(doc.objects(), doc.FormDict(), Sharing::Copy); });
                      });
                  }};

}  // namespace
}  // namespace folivo::bench
