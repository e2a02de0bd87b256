// The files of the plug-in's "JavaScripts" folder.
#pragma once

#include <filesystem>
#include <optional>

#include "sdk/errors.h"

namespace folivo::forms {

/// Makes the application's files due to be loaded, for a new engine.
void JSScriptFilesReset();
/// Runs the strings file, "Zelvo.js" and all the others but "config.js", unless that has been done, in the realm of
/// the local documents.
void JSLoadAppScripts();
/// Runs the strings file and "Zelvo.js" in the realm in which code now works, a new one of an origin on the network,
/// and makes the names that they leave on its root read-only and permanent for its documents.
void JSLoadShippedScripts();
/// Runs "config.js". The caller then takes away the methods that are for it alone.
void JSLoadConfig();

/// Where the persistent globals go; nothing when a file is there whose variables this run does not have.
std::optional<std::filesystem::path> JSPersistentFile();

/// Whether the application's files or a document's scripts are being loaded.
bool JSScriptsLoading();
/// They are, for as long as the answer lives.
ScopedValue<bool> JSLoadingScripts();

}  // namespace folivo::forms
