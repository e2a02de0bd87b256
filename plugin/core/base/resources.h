// The texts and other resources of the user interface. A language library is a string table in the form of
// plugin/resources/strings.txt, beside the plug-in's file and named like it with the language's code as its
// extension: foliform.DEU. What it lacks comes from the plug-in itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/text_str.h"

namespace folivo::forms {

/// A text's number in the string table.
enum class StringId : int32_t {};

}  // namespace folivo::forms

#include "plugin/resources/string_ids.h"

namespace folivo::forms {

/// Loads the library of the "Language" setting, or else of the viewer's language. False when the plug-in's own
/// file name is not known.
bool ResLibraryLoad();
/// Whether the plug-in has texts in that language: "ENU" always.
bool ResLanguageExists(std::string_view code);
/// The viewer's language code, unless the "Language" setting names another.
std::string PrefGetLanguage();
/// Whether the viewer's language is "JPN".
bool AppLanguageIsJapanese();

/// In the host encoding; empty for an id that no table holds.
std::string StringLoad(StringId id);
/// The same for a window, which takes UTF-8.
std::string StringLoadUtf8(StringId id);
inline TextStr TextStrNewFromId(StringId id) { return {StringLoad(id), Encoding::Host}; }

/// The built-in resource "<folder>/<id>-<any name>", such as dialog 1005 in "dialogs".
std::optional<std::string_view> ResourceFind(std::string_view folder, int32_t id);

}  // namespace folivo::forms
