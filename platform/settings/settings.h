// The user's settings: texts under keys such as "Software/Quillant/Folivo/4.0/FoliForm/4.0/Grid/size", kept in
// folivo/settings.ini under XDG_CONFIG_HOME. What cannot be read is absent, and what cannot be written is dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace folivo::platform {

std::optional<std::string> SettingRead(std::string_view key);
void SettingWrite(std::string_view key, std::string_view bytes);

}  // namespace folivo::platform
