// The start and the end of the data exchange.
#pragma once

namespace folivo::forms {

/// Asks for the tables of the siblings that carry form data.
void ExchangeTablesImport();
/// Registers the menu items, the actions, the takers of FDF and the error codes. False fails the plug-in's start.
bool WebInit();
/// Removes every temporary file that is still kept.
void PendingFilesCleanup();

}  // namespace folivo::forms
