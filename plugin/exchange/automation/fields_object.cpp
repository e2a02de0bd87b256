/*
 * Serves the automation class "Fields": a map from full names to "Field" objects, plus calls that
 * concern the whole document. The constructor fills the map once, and afterwards Add and Remove
 * change it along with the document, while Find translates a client's name into a key. Export,
 * import and script calls are free functions that get the window from subject() and don't touch
 * the map. Calls pass through Run, which turns them away once the window's document has closed.
 */
#include "plugin/exchange/automation/fields_object.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/exchange/automation/conversions.h"
#include "plugin/exchange/automation/field_object.h"
#include "plugin/exchange/fdf/form_data.h"
#include "plugin/script/events/doc_scripts.h"
#include "plugin/script/events/run_script.h"
#include "plugin/script/upcalls.h"
#include "sdk/fdf_export_params.h"
#include "sdk/owned.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using automation::Optional;

/// The null object, which means all fields, only for an omitted list.
ObjHandle VariantToFieldList(ModelDoc doc, const Optional& names) {
    // The name list is made of objects in the user's own document, hence the guard, which lasts
    // until the return value is complete.
    const KeepModifiedFlag unmodified{doc};
    return names ? FieldNamesToObj(ModelDocGetObjDoc(doc), VariantToTextArray(*names)) : ObjNewNull();
}

void ExportAsFDF(ViewDoc window, const Bstr& file, const Bstr& button, bool includeEmpty, const Optional& names) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    const ObjHandle fields = VariantToFieldList(doc, names);
    // Runs on a failed Require as well. The locals go in reverse order, so the FDF is closed
    // before the list it was made from is destroyed.
    const ScopeExit destroy{[&] { ObjDestroy(fields); }};
    const std::string path = BstrToPath(file);
    // Without a list, push buttons and signature fields stay out of the FDF, apart from the submit
    // button named here; a list with names in it can bring them in. The target path is passed so
    // that the FDF can refer to the form relative to its own place.
    const OwnedObjDoc fdf{FDFExportFields({.view = window,
                                           .doc = doc,
                                           .fields = fields,
                                           .onlyListed = true,
                                           .includeEmpty = includeEmpty,
                                           .encoding = key::PDFDocEncoding,
                                           .relativeTo = path,
                                           .submitButton = TextStrToPdfDocOrEmpty(BstrToTextStr(button))},
                                          nullptr)};
    Require(static_cast<bool>(fdf), HResult::Fail);
    // The save hands back an open file, which is closed at once so that the client can read it
    // when the call returns.
    SupFileClose(FDFSaveToFile(fdf, path));
}

void ExportAsHtml(ViewDoc window, const Bstr& file, const Bstr& button, bool includeEmpty, const Optional& names) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    const ObjHandle fields = VariantToFieldList(doc, names);
    const ScopeExit destroy{[&] { ObjDestroy(fields); }};
    const OwnedFile output{SupFileOpen(BstrToPath(file), FileModes{FileMode::Write} | FileMode::Create)};
    Require(static_cast<bool>(output), HResult::Fail);
    // Ends an edit under way before the values are read. ExportAsFDF needs no such call, since
    // FDFExportFields makes it. Coming after the file is opened, it leaves the edit alone when the
    // path can't be written.
    DocEndEdit(window);
    FormDataExport(doc, fields, true, includeEmpty, output, TextStrToPdfDocOrEmpty(BstrToTextStr(button)));
}

void ImportAnFDF(ViewDoc window, const Bstr& file) {
    FDFOpenAndImport(nullptr, ViewDocGetModelDoc(window), BstrToPath(file));
}

Bstr ExecuteThisJavascript(ViewDoc window, const Bstr& script) {
    const auto value = JSRunScriptGetResult(ViewDocGetModelDoc(window), BstrToTextStr(script));
    // A script without a result to give is a failed call, which a client can tell from one that
    // gives an empty text.
    Require(value.has_value(), HResult::Fail);
    return TextStrToBstr(*value);
}

void AddDocJavascript(ViewDoc window, const Bstr& scriptName, const Bstr& script) {
    const std::string name = TextStrToPdfDocOrEmpty(BstrToTextStr(scriptName));
    // The test is on the converted name, so a name that the conversion reduces to nothing is
    // refused like an empty one, before the document is changed.
    Require(!name.empty() && !script.empty(), HResult::InvalidArg);
    const ModelDoc doc = ViewDocGetModelDoc(window);
    const ObjDoc objects = ModelDocGetObjDoc(doc);
    const Action action = JSActionNew(objects, BstrToTextStr(script));
    ModelNameTreePut(ModelDocCreateNameTree(doc, key::JavaScript), ObjNewString(objects, Storage::Direct, name),
                     ModelActionGetObj(action));
    // Comes last, because the new script has to be in the name tree when the scripts are read
    // again.
    DocScriptsReload(window);
}

}  // namespace

const automation::Class& FieldsObject::Description() {
    using Is = automation::Describe<FieldsObject>;
    // Entries given as &FieldsObject:: members work on the map, the others on the window.
    // "_NewEnum" is the name by which COM clients look for the enumerator behind a For Each loop.
    static const automation::Class kClass{
        "Fields",
        "{3E9A71C4-5B20-4F86-9D13-C84A06F2B720}",
        {"IFields",
         "{3E9A71C4-5B20-4F86-9D13-C84A06F2B721}",
         {
             Is::Getter("Item", &FieldsObject::Item, {"bstrFieldName"}),
             Is::Getter("Count", &FieldsObject::Count),
             Is::Method("Add", &FieldsObject::Add,
                        {"bstrFieldName", "bstrFieldType", "pageNum", "left", "top", "right", "bottom"}),
             Is::Method("Remove", &FieldsObject::Remove, {"bstrFieldName"}),
             Is::Method("ExportAsFDF", ExportAsFDF, {"bstrFullPath", "bstrSubmitButton", "bEmptyFields", "arrFields"}),
             Is::Method("ImportAnFDF", ImportAnFDF, {"bstrFullPath"}),
             Is::Method("ExportAsHtml", ExportAsHtml,
                        {"bstrFullPath", "bstrSubmitButton", "bEmptyFields", "arrFields"}),
             Is::Method("ExecuteThisJavascript", ExecuteThisJavascript, {"bstrTheScript", "pbstrResult"}),
             Is::Method("AddDocJavascript", AddDocJavascript, {"bstrScriptName", "bstrTheScript"}),
             Is::Getter("_NewEnum", &FieldsObject::NewEnum),
         }}};
    return kClass;
}

// Enter reads window_, which is set by the time the body runs. Widgets that share a name count
// once here.
FieldsObject::FieldsObject(ViewDoc window) : AutomationObject(Description()), window_(window) {
    for (const FieldNode node : FieldList(ViewDocGetModelDoc(window), {.firstOfNameOnly = true})) Enter(node);
}

// An existing entry wins: emplace then drops the new object and returns the one that clients may
// already hold. The key and the object each keep their own copy of the name, so neither depends on
// the node's life.
automation::Ref FieldsObject::Enter(FieldNode node) {
    const std::string_view name = FieldNodeGetName(node);
    return fields_.emplace(name, std::make_shared<FieldObject>(ViewDocGetModelDoc(window_), name)).first->second;
}

// Tests the window ahead of the member, so that Add, Remove and the free functions can go straight
// to its document.
void FieldsObject::Run(const std::function<void()>& member) {
    Require(ViewDocIsValid(window_), HResult::Fail);
    AutomationObject::Run(member);
}

// Tries the name's bytes as a key first, then asks the document and uses the bytes of the node it
// finds. Say the file holds "A" as FE FF 00 41: the text "A" misses the map, the document finds
// the node, and its own name hits the entry. A field that came into the document some other way
// after this object was made is found by the document but has no entry, and so gives
// ElementNotFound.
FieldsObject::Map::const_iterator FieldsObject::Find(const Bstr& name) const {
    Require(!name.empty(), HResult::ElementNotFound);
    // A file may hold a name in another encoding; the document's look-up knows them all.
    const std::string text{TextStrConvert(BstrToTextStr(name), Encoding::PdfText).bytes()};
    auto entry = fields_.find(text);
    if (entry == fields_.end() && ViewDocIsValid(window_)) {
        if (const FieldNode node = FieldFindByName(ViewDocGetModelDoc(window_), text))
            entry = fields_.find(FieldNodeGetName(node));
    }
    Require(entry != fields_.end(), HResult::ElementNotFound);
    return entry;
}

automation::Ref FieldsObject::Item(const Bstr& name) const { return Find(name)->second; }

// Counts entries, not fields in the document: one deleted by the user still counts until Remove is
// called for it.
int32_t FieldsObject::Count() const { return static_cast<int32_t>(fields_.size()); }

// The enumerator gets its own list of shared references, so a loop that calls Add or Remove
// doesn't upset it. The order is that of the names' bytes, with "B" before "a".
automation::Enumerator FieldsObject::NewEnum() const {
    std::vector<automation::Ref> objects;
    for (const auto& [name, field] : fields_) objects.push_back(field);
    return automation::Enumerator{std::move(objects)};
}

// Creates a widget with the corners given, then enters its name. If the name is in the map
// already, the client gets the object it had before and Count stays the same.
automation::Ref FieldsObject::Add(const Bstr& fieldName, const Bstr& type, int16_t page, float left, float top,
                                  float right, float bottom) {
    const std::string name = TextStrToPdfDocOrEmpty(BstrToTextStr(fieldName));
    Require(!name.empty(), HResult::InvalidArg);
    const FieldNode widget =
        FieldCreate(ViewDocGetModelDoc(window_), {name, Encoding::PdfDoc}, BstrToAnsi(type), page,
                    {FloatToFixed(left), FloatToFixed(top)}, {FloatToFixed(right), FloatToFixed(bottom)});
    Require(FieldNodeIsValid(widget), HResult::Fail);
    return Enter(widget);
}

void FieldsObject::Remove(const Bstr& name) {
    // Taking the entry out first makes an unknown name fail with the document untouched. The
    // extracted entry keeps the key alive for the next line, which thus removes by the field's own
    // bytes rather than by the client's spelling. A "Field" that a client still holds lives on,
    // and its members fail once the name is gone.
    const auto removed = fields_.extract(Find(name));
    FieldRemoveWidgets(ViewDocGetModelDoc(window_), {removed.key(), Encoding::PdfText});
}

}  // namespace folivo::forms
