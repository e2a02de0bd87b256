// The host's side of the viewer's three tables, and what all of the viewer shares.
#pragma once

#include <functional>
#include <string>

#include "host/document/document.h"
#include "host/viewer/window_size.h"
#include "platform/ui/dialogs.h"
#include "sdk/viewer_scopes.h"
#include "sdk/viewer_ui.h"
#include "sdk/windows.h"

namespace folivo::host {

#define TABLE_OPS "sdk/ops/viewer.def"
#define TABLE_VISIT VisitViewerTable
#include "sdk/serve_table.inc"

#define TABLE_OPS "sdk/ops/windows.def"
#define TABLE_VISIT VisitWindowsTable
#include "sdk/serve_table.inc"

#define TABLE_OPS "sdk/ops/viewer_ui.def"
#define TABLE_VISIT VisitViewerUITable
#include "sdk/serve_table.inc"

inline constexpr std::string_view kProductName = "Folivo";

/// Whether a person is at the viewer.
inline bool gAttended = false;
/// Whether page views draw what pages and faces show. The batch form draws it only for a step that shows a page, so
/// that a page that takes long to draw costs nothing elsewhere.
inline bool gDrawsPageContent = true;

/// Nobody looks at the windows, as in a batch run: they have no menu bar, toolbars or status line, which only cost the
/// start its time, and their pages are not painted while gPaintsHeld. Their shortcuts work as a window's do.
inline bool gUnseen = false;
inline bool gPaintsHeld = false;

/// How large a document's window opens. A person's screen may make it smaller.
inline WindowSize gWindowSize;

/// The folder that holds bin/, lib/ and share/, judging by where the program is.
std::filesystem::path InstallationFolder();

/// Shows a UTF-8 text over the front window.
ui::Answer Alert(std::string text, ui::Icon icon = ui::Icon::Stop, ui::Buttons buttons = ui::Buttons::Ok);
/// In UTF-8.
std::string ErrorText(ErrorCode code);
/// Runs `body`, and shows what it raises to the user.
void Reporting(const std::function<void()>& body);

/// Has the desktop open an address or a file, and answers whether that could be started.
bool OpenOnDesktop(std::string_view target);

}  // namespace folivo::host
