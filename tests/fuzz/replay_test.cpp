#include "fuzz/targets.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using FuzzInputs = ViewerTest;

TEST_F(FuzzInputs, LeaveAViewerThatWorks) {
    for (const auto& folder : std::filesystem::directory_iterator{SourcePath("fuzz/inputs")}) {
        const fuzz::Target target = fuzz::FindTarget(folder.path().filename().string());
        ASSERT_TRUE(target) << folder;
        for (const auto& input : std::filesystem::directory_iterator{folder}) {
            fuzz::RunInput(target, *this, ReadFile(input));
            Doc doc = Open(Form().Text("a"));
            EXPECT_EQ(doc.Click("a").Keys("x\n").Value("a"), "x") << input;
            doc.Close();
        }
    }
}

}  // namespace
}  // namespace folivo::test
