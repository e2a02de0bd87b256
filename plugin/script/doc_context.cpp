#include "plugin/script/context/doc_context.h"

#include <vector>

#include "plugin/script/context/script_files.h"
#include "plugin/script/events/doc_scripts.h"
#include "plugin/script/layer.h"
#include "plugin/script/objects/objects.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

std::unordered_map<ModelDoc, DocJSContext> gRecords;

/// Drops the record of `doc`, and the subscriptions that its Doc object made to global.
void Forget(ModelDoc doc) {
    const auto found = gRecords.find(doc);
    if (found == gRecords.end()) return;
    GlobalDropDocSubscriptions(found->second.docObject);
    gRecords.erase(found);
}

/// A document without a window has no DocJSClose: its record goes as the document closes. (One with a window has lost
/// its record by then, as the window closed.)
void DropRecord(ModelDoc doc, void*) { Forget(doc); }

}  // namespace

DocJSContext* DocJSContextFind(ModelDoc doc) {
    const auto found = gRecords.find(doc);
    return found != gRecords.end() ? &found->second : nullptr;
}

DocJSContext& DocJSContextGet(ModelDoc doc) {
    JSLoadAppScripts();
    if (DocJSContext* known = DocJSContextFind(doc)) return *known;
    if (!ModelDocIsValid(doc)) Raise(kErrBadArgument);

    static bool listening = false;
    if (!std::exchange(listening, true)) Listen(notification::DocWillClose, Callback(DropRecord));
    // A record made while its document was being closed, after the notice, is not told of the end.
    std::vector<ModelDoc> ended;
    for (const auto& [known, record] : gRecords)
        if (!ModelDocIsValid(known)) ended.push_back(known);
    for (const ModelDoc known : ended) Forget(known);
    DocJSContext& record = gRecords.try_emplace(doc, doc, DocOrigin(doc).value_or("")).first->second;
    if (!js::EngineIsStarted()) return record;
    const ScriptRealm realm{record.realm};
    record.docObject = js::Attempt([&] { return DocNewObject(record); });
    return record;
}

bool DocJSTakeRebuildFlag(ModelDoc doc) {
    return ModelDocIsValid(doc) && std::exchange(DocJSContextGet(doc).indexStale, false);
}

void DocJSOpen(ViewDoc window) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    DocJSContextGet(doc).view = window;
    DocScriptsRun(doc);
}

void DocJSClose(ViewDoc window, bool storeOrder) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    const DocJSContext* record = DocJSContextFind(doc);
    if (!record) return;

    const ScopeExit drop{[doc] {
        gRecords.erase(doc);
        // The texts that come again are a document's, at every key, format and pass: with the last one closed, the
        // scripts kept for them would only hold memory until the next document pushed them out.
        if (gRecords.empty()) js::ForgetCompiledTexts();
        if (js::EngineIsStarted()) js::CollectGarbage();
    }};
    GlobalDropDocSubscriptions(record->docObject);
    // No later record would know that drawing is held back.
    if (record->delay) ViewPageViewResumeDraw(ViewDocGetPageView(window));
    if (storeOrder && record->calcOrder) CalcOrderStore(doc, *record->calcOrder);
}

void DocJSFollowOrigin(ModelDoc doc) {
    const DocJSContext* record = DocJSContextFind(doc);
    if (!record || record->realm == DocOrigin(doc).value_or("")) return;
    if (const ViewDoc window = record->view) {
        DocJSClose(window, true);
        return DocJSOpen(window);
    }
    Forget(doc);
}

ViewDoc DocJSGetView(ModelDoc doc) {
    const DocJSContext* record = DocJSContextFind(doc);
    return record ? record->view : nullptr;
}

}  // namespace folivo::forms
