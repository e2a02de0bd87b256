// The viewer's own menus and toolbar buttons.
#pragma once

#include <filesystem>

namespace folivo::host {

void CommandsInstall();

/// Opens a file, or tells the user why not.
void OpenWithUser(const std::filesystem::path& path);

}  // namespace folivo::host
