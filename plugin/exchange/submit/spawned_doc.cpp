#include "plugin/exchange/submit/spawned_doc.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/exchange/fdf/fdf_export.h"
#include "plugin/exchange/fdf/fdf_import.h"
#include "plugin/exchange/fdf/network_docs.h"
#include "plugin/exchange/fdf/pending_files.h"
#include "plugin/exchange/submit/addresses.h"
#include "plugin/exchange/submit/browser_data.h"
#include "sdk/link.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

/// Resets the form, and answers the values that it had; null without a form.
OwnedObjDoc TakeValues(ModelDoc doc) {
    if (!FormDictIsValid(FormDictGet(doc))) return {};
    // The values go nowhere but back into this document, so every field is taken, those that are not to be exported
    // too, with its strings as the document holds them.
    OwnedObjDoc values{FDFExportFields({.doc = doc, .onlyListed = true, .encoding = key::PDFDocEncoding}, nullptr,
                                       NoExportFields::Take)};
    FormResetFields(doc, {}, true);
    return values;
}

void Discard(ModelDoc doc) {
    FieldIndexDropDoc(doc);
    ModelDocClose(doc);
}

}  // namespace

ViewDoc WindowShowSpawnedDoc(ModelDoc doc) {
    ViewDoc window;
    const OnFailure discard{[&] {
        if (!window) Discard(doc);
    }};
    const OwnedObjDoc values = TakeValues(doc);
    window = ViewOpenDoc(doc);
    if (values) FDFImport(nullptr, doc, values);
    return window;
}

void BrowserShowSpawnedDoc(ModelDoc doc) {
    std::string address;
    {
        const ScopeExit discard{[&] { Discard(doc); }};
        TemporaryFile file{TempFileWithExt('p')};
        address = PathToFileURL(file.path());
        // Made of what came from the network, as one shown in the viewer's own window is, and so run where those are:
        // the address of a temporary file, which no document has again, is no origin to keep a realm for.
        FileNoteFromNetwork(address, "");
        OwnedObjDoc values = TakeValues(doc);
        ModelDocSave(doc, file.path());
        PendingDeleteAdd(std::move(file));
        if (values) BrowserDataRemember(address, std::move(values));
    }
    LinkOpenURL(nullptr, address);
}

}  // namespace folivo::forms
