/*
 * Times one request for the automation server's Fields while a form of 1,000 or 10,000 text fields
 * is open. Building, opening and closing the form stay outside the stopwatch.
 */
#include "bench/ratio.h"
#include "tests/support/automation_client.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

const Ratio kFields{"read the automation server's Fields", 1'000, 10'000, 15, [](int size, Stopwatch& stopwatch) {
                        test::Form form;
                        for (int field = 0; field < size; ++field) form.Text("field" + std::to_string(field));
                        test::Doc doc = test::SharedViewer().Open(form);
                        stopwatch.Time([] { test::Client::App().Child("Fields"); });
                        doc.Close();
                    }};

}  // namespace
}  // namespace folivo::bench
