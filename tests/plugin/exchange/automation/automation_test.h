/*
 * Gives the automation tests their expected error codes as text, the field collection of the front
 * window, and paths in the test folder as the UTF-16 strings that methods take.
 */
#pragma once

#include "tests/support/automation_client.h"
#include "tests/support/fixture.h"

namespace folivo::test {

// kOk has no initialiser and so is empty, which is what a call that succeeds without a result
// compares equal to.
inline constexpr std::string_view kOk, kFail = "0x80004005", kInvalidArg = "0x80070057", kNotFound = "0x8002802B",
                                       kNotTerminal = "0x80040202", kWrongType = "0x80040203";

class AutomationTest : public ViewerTest {
protected:
    /// The collection of the front window.
    static Client Fields() { return Client::App().Child("Fields"); }
    automation::Bstr PathOf(std::string_view name) const { return (folder() / name).u16string(); }
};

}  // namespace folivo::test
