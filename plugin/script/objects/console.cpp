// `console`.
#include "plugin/script/context/console.h"

#include "platform/text/code_page.h"
#include "plugin/script/objects/objects.h"

namespace folivo::forms {
namespace {

// The flag of hide counts only when it is the sole argument, so hide() passes false to
// ConsoleClose. Since println adds its newline after the conversion, an empty text still makes a
// line.
const js::Method kMethods[] = {
    {"show", 0, ConsoleOpen},
    {"hide", 1, [](const js::Call& call) { ConsoleClose(call.count() == 1 && call[0].boolean()); }},
    {"println", 1, [](const js::Value& text) { ConsoleAppendUtf8(platform::ToUtf8(text.utf16()) + "\n"); }},
    {"clear", 0, ConsoleClear},
};

const js::Class kConsoleClass{.name = "JSConsole", .methods = kMethods};

}  // namespace

void ConsoleDefine() { js::DefineOnRoot("console", js::NewSingleObject(kConsoleClass), js::Enumerable::Yes); }

}  // namespace folivo::forms
