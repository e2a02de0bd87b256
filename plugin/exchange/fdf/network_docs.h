// Which documents came from the network. Whatever they hold was written by a server, which must not get at the
// user's files through them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/document.h"

namespace folivo::forms {

/// Notes that the file at `path` was downloaded from `address`, so that a document opened from it counts as that
/// address's from the start, and every later one too: the file stays on disk, and may be opened again. `path` is what
/// the document's file text will be: for a page that a browser shows, the address of its file.
void FileNoteFromNetwork(std::string_view path, std::string_view address);
/// Forgets the file at `path`, from which no document could be opened, or which is gone.
void FileForgetFromNetwork(std::string_view path);
/// The paths of the files noted above.
std::vector<std::string> NetworkFiles();
/// Forgets them all, as the plug-in unloads. The files stay.
void NetworkFilesFreeAll();
/// Notes that `doc`, which has no address of its own, was made from what came from the network, until it closes.
void DocNoteFromNetwork(ModelDoc doc);
/// For a document that came from the network (downloaded, made from a download, or shown by a browser), the address
/// that it came from, empty when it has none. Nothing for a document from the user's own disk.
std::optional<std::string> DocNetworkAddress(ModelDoc doc);

}  // namespace folivo::forms
