// The files of the plug-in's "JavaScripts" folder.
#pragma once

#include <filesystem>
#include <optional>

#include "sdk/errors.h"

namespace folivo::forms {

/// Makes the application's files due to be loaded, for a new engine.
void JSScriptFilesReset();
/// Runs the strings file, "Zelvo.js" and all the others but "config.js", unless that has been done.
void JSLoadAppScripts();
/// Runs "config.js". The caller then takes away the methods that are for it alone.
void JSLoadConfig();

/// Where the persistent globals go; nothing when a file is there whose variables this run does not have.
std::optional<std::filesystem::path> JSPersistentFile();

/// Whether the application's files or a document's scripts are being loaded.
bool JSScriptsLoading();
/// They are, for as long as the answer lives.
ScopedValue<bool> JSLoadingScripts();

}  // namespace folivo::forms
