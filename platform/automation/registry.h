// The register of classes and type libraries: the settings under "Classes".
#pragma once

#include "platform/automation/type_library.h"

namespace folivo::automation {

/// Applies a registry script and enters the library. False, with nothing written, for a malformed script.
///
///     script = "HKCR" keys
///     keys   = "{" { ["NoRemove" | "ForceRemove"] name ["=" "s" 'default value'] [keys] } "}"
///
/// Words are set apart by white space. "ForceRemove" first deletes the key with all that is under it.
bool RegisterServer(std::string_view script, const TypeLibrary& library);

/// The default value of a key such as "CLSID/{...}/ProgID"; nothing when there is no such key.
std::optional<std::string> RegistryRead(std::string_view key);
/// Empty for a class without one.
std::string RegisteredProgId(Guid classId);

}  // namespace folivo::automation
