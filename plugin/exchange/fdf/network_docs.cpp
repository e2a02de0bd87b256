/*
 * Keeps two records, one of downloaded files with their addresses and one of documents made from
 * network content. DocNetworkAddress consults these first, then the document's file text and
 * window, to decide where a document came from; DocIsFromNetwork and DocOrigin reshape its answer.
 * A file stays recorded until it is forgotten, a made document until it closes.
 */
#include "plugin/exchange/fdf/network_docs.h"

#include <map>
#include <set>
#include <vector>

#include "plugin/core/model/view_helpers.h"
#include "plugin/exchange/fdf/locations.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

/// By path. Each is a temporary file of the plug-in's, whose name is never given again.
std::map<std::string, std::string, std::less<>> gDownloadedFiles;
std::set<ModelDoc> gMadeDocs;

// A closed document must leave the set, or a later one that is given the same handle would pass
// for the network's.
void ForgetDoc(ModelDoc doc, void*) { gMadeDocs.erase(doc); }

}  // namespace

void FileNoteFromNetwork(std::string_view path, std::string_view address) {
    gDownloadedFiles.insert_or_assign(std::string{path}, std::string{address});
}

void FileForgetFromNetwork(std::string_view path) {
    if (const auto file = gDownloadedFiles.find(path); file != gDownloadedFiles.end()) gDownloadedFiles.erase(file);
}

std::vector<std::string> NetworkFiles() {
    std::vector<std::string> paths;
    for (const auto& [path, address] : gDownloadedFiles) paths.push_back(path);
    return paths;
}

void NetworkFilesFreeAll() { gDownloadedFiles.clear(); }

void DocNoteFromNetwork(ModelDoc doc) {
    static bool listening = false;
    // The listener is registered at the first call alone, however many documents are noted.
    if (!std::exchange(listening, true)) Listen(notification::DocWillClose, Callback(ForgetDoc));
    gMadeDocs.insert(doc);
}

std::optional<std::string> DocNetworkAddress(ModelDoc doc) {
    if (gMadeDocs.contains(doc)) return "";
    std::string path = DocGetFileText(doc);
    if (const auto file = gDownloadedFiles.find(path); file != gDownloadedFiles.end()) return file->second;
    // A text that does not begin with a slash is no absolute path, so it is taken for the address
    // itself.
    if (!path.empty() && !path.starts_with('/')) return path;
    const ViewDoc window = doc ? ViewFindForDoc(ModelDocGetObjDoc(doc)) : nullptr;
    if (window && ViewDocIsExternal(window)) return URLHasScheme(path) ? path : "";
    return std::nullopt;
}

bool DocIsFromNetwork(ModelDoc doc) { return DocNetworkAddress(doc).has_value(); }

std::optional<std::string> DocOrigin(ModelDoc doc) {
    std::optional<std::string> address = DocNetworkAddress(doc);
    if (!address) return std::nullopt;
    std::string origin = URLOrigin(*address);
    // An address without an origin still yields a non-empty text, which keeps it apart from the
    // nullopt of the user's own documents.
    return origin.empty() ? "network " + *address : origin;
}

}  // namespace folivo::forms
