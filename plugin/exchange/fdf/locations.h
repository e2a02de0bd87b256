// Where documents and the files that they name are. Paths and addresses are bytes, never converted.
#pragma once

#include <optional>
#include <string>

#include "sdk/document.h"

namespace folivo::forms {

/// Whether it begins with "http:", "https:", "ftp:" or "file:", in capitals or small letters.
bool URLHasScheme(std::string_view text);
/// The Base of the catalog's URI dictionary.
std::optional<std::string> DocGetBaseURI(ModelDoc doc);
/// The path or address of the document's file; empty without a document or a file.
std::string DocGetFileText(ModelDoc doc);
/// A string's text, or a dictionary's F or else its DOS; empty for anything else.
std::string FileSpecGetText(ObjHandle fileSpec);
/// "scheme://host:port" in small letters, the port given even where it is the scheme's own; empty for an address
/// without a host, and for one that could be read in more than one way.
std::string URLOrigin(std::string_view address);
/// Without the user name, the password and the fragment that an address with a host may have; anything else as it
/// is.
std::string URLWithoutSecrets(std::string_view address);
/// What follows the last "/", or all of it.
std::string_view PathLastPart(std::string_view text);

}  // namespace folivo::forms
