// The end of a process that keeps one viewer for its whole run, as the benchmarks and the examples do.
#include <gmock/gmock.h>

#include <cstdlib>

#include "tests/support/viewer.h"

namespace folivo::test {
namespace {

using testing::HasSubstr;

TEST(ProcessEnd, ComesCleanlyWithADocumentStillOpen) {
    // The shared viewer ends after main, so the test runs itself again to see that end.
    if (!std::getenv("FOLIVO_TEST_END")) {
        const Finished run = RunProgram({"env", "FOLIVO_TEST_END=1", std::filesystem::read_symlink("/proc/self/exe"),
                                         "--gtest_filter=ProcessEnd.ComesCleanlyWithADocumentStillOpen"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr("PASSED  ] 1 test"));
        return;
    }
    const Doc doc = SharedViewer().Open(Form().Text("name", {.value = "Ada"}));
    EXPECT_EQ(doc.Value("name"), "Ada");
}

TEST(ProcessEnd, ComesCleanlyWithADocumentThatAPlugInLeftOpenWithoutAWindow) {
    if (!std::getenv("FOLIVO_TEST_END")) {
        const Finished run =
            RunProgram({"env", "FOLIVO_TEST_END=1", std::filesystem::read_symlink("/proc/self/exe"),
                        "--gtest_filter=ProcessEnd.ComesCleanlyWithADocumentThatAPlugInLeftOpenWithoutAWindow"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr("PASSED  ] 1 test"));
        return;
    }
    Viewer viewer;
    viewer.app();
    const auto path = viewer.Write("form.pdf", Form().Text("name", {.value = "Ada"}).Bytes());
    const ModelDoc doc = ModelDocOpen(SupPathFromPlatformName(path.string()).view());
    EXPECT_EQ(ModelDocGetPageCount(doc), 1);
    viewer.Quit();
}

}  // namespace
}  // namespace folivo::test
