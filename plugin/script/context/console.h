// The window that shows what scripts print, and their errors. Where it cannot be made, nothing happens.
#pragma once

#include <string_view>

namespace folivo::forms {

void ConsoleOpen();
/// Hides it. Destroying it also drops its text.
void ConsoleClose(bool destroy);
/// Adds a text in UTF-8, such as a script's, which may hold any character, at the end, without showing the window.
void ConsoleAppendUtf8(std::string_view utf8);
void ConsoleClear();

}  // namespace folivo::forms
