// How the engine starts.
#include <algorithm>
#include <string_view>

#include "plugin/script/engine/self_hosted.h"
#include "tests/plugin/script/script_fixture.h"

namespace folivo::test {
namespace {

using EngineStart = ScriptTest;

TEST_F(EngineStart, TakesItsOwnScriptsAsTheEngineThatRunsCompiledThemForThisBuild) {
    JS::BuildIdCharVector id;
    ASSERT_TRUE(forms::js::EngineBuildId(&id));
    const std::string_view name{id.begin(), id.length()};
    // The library's own identifier, not a stand-in that any engine would share.
    EXPECT_TRUE(name.starts_with("folivo-"));
    EXPECT_GE(name.size(), std::string_view{"folivo-"}.size() + 32);

    // The compiled scripts open with the identifier of the engine that compiled them, which the engine compares with
    // its own before it takes them: a copy of another engine's would be compiled afresh at each start.
    const JS::SelfHostedCache code = forms::js::SelfHostedCode();
    const std::string_view opening{reinterpret_cast<const char*>(code.data()), std::min<size_t>(code.size(), 256)};
    EXPECT_NE(opening.find(name), std::string_view::npos);
    EXPECT_GT(code.size(), 100'000u);

    // Started from them, the engine's own functions work.
    EXPECT_EQ(Open(Form()).Eval("event.value = [3, 1, 2].sort().map(n => n * 2).join()"), "2,4,6");
}

}  // namespace
}  // namespace folivo::test
