// Which documents came from the network. Whatever they hold was written by a server, which must not get at the
// user's files through them.
#pragma once

#include <optional>
#include <string>

#include "plugin/core/base/temporary_file.h"
#include "sdk/document.h"

namespace folivo::forms {

/// Notes that the file at `path` was downloaded from `address`, so that a document opened from it counts as that
/// address's from the start, until that document closes.
void FileNoteFromNetwork(std::string_view path, std::string_view address);
/// The same for a temporary file that only that document reads: it goes as the document closes. Answers its path.
std::string FileNoteFromNetwork(TemporaryFile file, std::string_view address);
/// Forgets the file at `path`, from which no document could be opened, and removes it when it is kept above.
void FileForgetFromNetwork(std::string_view path);
/// Forgets them all, as the plug-in unloads.
void NetworkFilesFreeAll();
/// Notes that `doc`, which has no address of its own, was made from what came from the network, until it closes.
void DocNoteFromNetwork(ModelDoc doc);
/// For a document that came from the network (downloaded, made from a download, or shown by a browser), the address
/// that it came from, empty when it has none. Nothing for a document from the user's own disk.
std::optional<std::string> DocNetworkAddress(ModelDoc doc);

}  // namespace folivo::forms
