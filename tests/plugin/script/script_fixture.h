#pragma once

#include "platform/ui/stand_in.h"
#include "tests/support/fixture.h"

namespace folivo::test {

/// An expression, and its value as a string.
struct Case {
    std::string expression, expected;
};

class ScriptTest : public ViewerTest {
protected:
    /// What was printed since the last call.
    std::string TakeConsole() { return std::exchange(console, {}); }

    /// Puts a file into the plug-in's scripts folder.
    std::filesystem::path Install(std::string_view name, std::string_view script) const {
        return Write(PlugInFolder() / "JavaScripts" / name, script);
    }

    static std::string ValueOf(const Doc& doc, const std::string& expression) {
        return doc.Eval("event.value = String(" + expression + ")");
    }

    void ExpectValues(const Doc& doc, const std::vector<Case>& cases) {
        for (const auto& [expression, expected] : cases) {
            EXPECT_EQ(ValueOf(doc, expression), expected) << expression << "\n" << TakeConsole();
        }
    }

    /// Each script must end with that message.
    void ExpectErrors(const Doc& doc, const std::vector<Case>& cases) {
        for (const auto& [script, message] : cases) {
            EXPECT_EQ(doc.Eval(script), "(failed)") << script;
            EXPECT_THAT(TakeConsole(), HasSubstr(message)) << script;
        }
    }
};

}  // namespace folivo::test
