#include "plugin/exchange/fdf/network_docs.h"

#include <map>
#include <set>

#include "plugin/core/model/view_helpers.h"
#include "plugin/exchange/fdf/locations.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

struct Downloaded {
    std::string address;
    /// None for a file that another list removes.
    TemporaryFile file{""};
};

/// By path. Each is a temporary file of the plug-in's, whose name is never given again, and which is forgotten as the
/// document opened from it closes.
std::map<std::string, Downloaded, std::less<>> gDownloadedFiles;
std::set<ModelDoc> gMadeDocs;

void ForgetDoc(ModelDoc doc, void*) {
    gMadeDocs.erase(doc);
    FileForgetFromNetwork(DocGetFileText(doc));
}

void ListenForClosing() {
    static bool listening = false;
    if (!std::exchange(listening, true)) Listen(notification::DocWillClose, Callback(ForgetDoc));
}

}  // namespace

void FileNoteFromNetwork(std::string_view path, std::string_view address) {
    ListenForClosing();
    gDownloadedFiles.insert_or_assign(std::string{path}, Downloaded{std::string{address}});
}

std::string FileNoteFromNetwork(TemporaryFile file, std::string_view address) {
    ListenForClosing();
    std::string path = file.path();
    gDownloadedFiles.insert_or_assign(path, Downloaded{std::string{address}, std::move(file)});
    return path;
}

void FileForgetFromNetwork(std::string_view path) {
    if (const auto file = gDownloadedFiles.find(path); file != gDownloadedFiles.end()) gDownloadedFiles.erase(file);
}

void NetworkFilesFreeAll() { gDownloadedFiles.clear(); }

void DocNoteFromNetwork(ModelDoc doc) {
    ListenForClosing();
    gMadeDocs.insert(doc);
}

std::optional<std::string> DocNetworkAddress(ModelDoc doc) {
    if (gMadeDocs.contains(doc)) return "";
    std::string path = DocGetFileText(doc);
    if (const auto file = gDownloadedFiles.find(path); file != gDownloadedFiles.end()) return file->second.address;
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
    return origin.empty() ? "network " + *address : origin;
}

}  // namespace folivo::forms
