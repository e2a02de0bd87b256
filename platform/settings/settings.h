// The user's settings: texts under keys such as "Software/Quillant/Folivo/4.0/FoliForm/4.0/Grid/size", kept in
// folivo/settings.ini under XDG_CONFIG_HOME. What cannot be read is absent, and what cannot be written is dropped.
// A change is on disk when the call returns; one that leaves every value as it was does not touch the file. What
// another process writes there is seen by the next call.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folivo::platform {

std::optional<std::string> SettingRead(std::string_view key);
void SettingWrite(std::string_view key, std::string_view bytes);

struct SettingChanges {
    /// Keys that go, with all that is under them, before anything is written.
    std::vector<std::string> removals;
    std::map<std::string, std::string> writes;
};
/// Makes many changes with one write of the file.
void SettingsChange(const SettingChanges& changes);

}  // namespace folivo::platform
