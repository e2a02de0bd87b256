#include "plugin/exchange/submit/browser_data.h"

#include <algorithm>
#include <list>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/exchange/fdf/fdf_import.h"
#include "plugin/exchange/fdf/locations.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

struct Entry {
    std::string address;
    WaitingFdf data;
};

/// Oldest first.
std::list<Entry> gWaiting;

/// Out of the list, because an import runs scripts, which may close or show any document.
std::list<Entry> TakeEntries(std::string_view address) {
    std::list<Entry> taken;
    for (auto entry = gWaiting.begin(); entry != gWaiting.end();) {
        const auto current = entry++;
        if (StrEqualNoCase(current->address, address)) taken.splice(taken.end(), gWaiting, current);
    }
    return taken;
}

/// Answers whether the data is used up, as is data that cannot be imported.
bool BrowserDataImport(ViewDoc window, ModelDoc doc, WaitingFdf& data) {
    if (const auto* values = std::get_if<OwnedObjDoc>(&data)) return FDFImport(window, doc, *values);
    const auto* reply = std::get_if<TemporaryFile>(&data);
    const OwnedObjDoc fdf{ObjDocOpen(reply ? reply->path() : std::get<std::string>(data))};
    std::string copy;
    const ScopeExit keepCopy{[&] {
        if (!copy.empty()) data = TemporaryFile{copy};
    }};
    return FDFImport(window, doc, fdf, &copy);
}

}  // namespace

void BrowserDataRemember(std::string_view address, WaitingFdf data) {
    gWaiting.push_back({std::string{address}, std::move(data)});
}

void BrowserDataRestore(ViewDoc window) {
    // Not in a browser alone: the link table shows what is at an address in a window of the viewer's own.
    if (gWaiting.empty() || !ViewDocIsValid(window)) return;
    const ModelDoc doc = ViewDocGetModelDoc(window);
    const std::string address = DocGetFileText(doc);
    if (!ViewDocIsExternal(window) && !URLHasScheme(address)) return;

    std::list<Entry> entries = TakeEntries(address);
    entries.remove_if(
        [&](Entry& entry) { return TryOr(true, [&] { return BrowserDataImport(window, doc, entry.data); }); });
    gWaiting.splice(gWaiting.begin(), entries);
}

void BrowserDataSave(ViewDoc window) {
    if (!ViewDocIsExternal(window)) return;
    const ModelDoc doc = ViewDocGetModelDoc(window);
    // The edit ends first: what is being typed has not modified the document yet, and would be left out.
    DocEndEdit(window);
    if (!DocHasFormDict(doc) || !ModelDocGetFlags(doc).has(DocFlag::Modified)) return;

    const ObjHandle allFields = FDFFieldListAllWithFlags(ModelDocGetObjDoc(doc));
    const ScopeExit destroy{[&] { ObjDestroy(allFields); }};
    const FDFExportParams params{
        .view = window, .doc = doc, .fields = allFields, .onlyListed = true, .encoding = key::PDFDocEncoding};
    BrowserDataRemember(DocGetFileText(doc), OwnedObjDoc{FDFExportFields(params, nullptr)});
}

void BrowserDataFreeAll() { gWaiting.clear(); }

}  // namespace folivo::forms
