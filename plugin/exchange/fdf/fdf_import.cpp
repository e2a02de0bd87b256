#include "plugin/exchange/fdf/fdf_import.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/cursors.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/temporary_file.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/fdf_file.h"
#include "plugin/exchange/fdf/field_merge.h"
#include "plugin/exchange/fdf/template_pages.h"
#include "plugin/exchange/upcalls.h"
#include "plugin/script/events/calculation.h"
#include "sdk/owned.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

/// The word that the listeners of the two FDF lists answer in.
enum class AskFlag : uint32_t { GoOn = 0x1, ResultIsFalse = 0x10000 };

MergeOutcome MergeAndRecalculate(const ImportContext& context, ObjHandle fields) {
    if (!ObjIsArray(fields)) return {};
    const MergeOutcome outcome = [&] {
        const CalculationPause pause{context.doc};
        FetchedDocs files{context.source, context.fdf};
        ImportContext fetching = context;
        fetching.files = &files;
        return FDFMergeFields(fetching, fields);
    }();
    if (ModelDocIsValid(context.doc)) FormRecalculate(context.doc);
    return outcome;
}

void PostBack(ViewDoc window, ModelDoc doc, ObjHandle fields, ObjHandle target) {
    const FDFExportParams params{
        .view = window, .doc = doc, .fields = fields, .onlyListed = true, .includeEmpty = true};
    const OwnedObjDoc answer{FDFExportFields(params, nullptr)};
    const TemporaryFile temporary;
    const OwnedFile file{FDFSaveToFile(answer, temporary.path())};
    SupFileSetPos(file, 0);
    SubmitPostInBrowser(doc, target, file, kFdfMediaType);
}

void ShowTemplatePages(ModelDoc source, ObjDoc fdf, std::string_view path) {
    OwnedModelDoc spawned{FDFSpawnTemplates(source, fdf, false, path).doc};
    if (!spawned) return;
    ViewOpenDoc(spawned);
    const ModelDoc shown = spawned.release();
    if (ModelDocIsValid(shown)) FormRecalculate(shown);
}

}  // namespace

ImportVerdict BroadcastAskImport(Broadcast list, ModelDoc doc, ObjDoc fdf) {
    FieldEventData event{.doc = doc, .refusal = Flags{AskFlag::GoOn}.word(), .fdf = fdf};
    BroadcastFire(list, event);
    const auto answer = Flags<AskFlag>::FromWord(event.refusal);
    return {.goOn = answer.has(AskFlag::GoOn), .result = !answer.has(AskFlag::ResultIsFalse)};
}

bool FDFImport(ViewDoc window, ModelDoc doc, ObjDoc fdf, std::string* replyCopy) {
    const CursorScope waiting{CursorGet(CursorId::Wait)};
    if (replyCopy) replyCopy->clear();
    const ImportVerdict verdict = BroadcastAskImport(Broadcast::FdfWillImport, doc, fdf);
    if (!verdict.goOn) return verdict.result;

    const ObjHandle dict = FDFGetDict(fdf);
    const ImportContext context{.doc = doc, .source = doc, .fdf = fdf, .isReply = replyCopy != nullptr};
    const MergeOutcome outcome = MergeAndRecalculate(context, ObjDictGet(dict, key::Fields));

    const ObjHandle status = ObjDictGet(dict, key::Status);
    const bool hasStatus = ObjIsString(status);
    if (hasStatus) MsgBoxShow(window, ui::Icon::Information, ui::Buttons::Ok, TextStrToHost(TextStrFromObj(status)));

    const ObjHandle target = ObjDictGet(dict, key::AskFormURL);
    const bool postsBack = !ObjIsNull(outcome.postBack) && !ObjIsNull(target);
    if (postsBack) {
        if (const auto error = Try([&] { PostBack(window, doc, outcome.postBack, target); }))
            ErrorAlert(window, *error);
    }

    if (replyCopy && (hasStatus || postsBack)) {
        ObjDictRemove(dict, key::Status);
        ObjDictRemove(dict, key::AskFormURL);
        BestEffort([&] { *replyCopy = FDFSaveToTemporary(fdf); });
    }
    return verdict.result && outcome.valuesOnly;
}

bool FDFImportEntry(ModelDoc doc, ObjDoc fdf) { return FDFImport(nullptr, doc, fdf); }

void FDFOpenAndImport(ViewDoc window, ModelDoc doc, std::string_view path) {
    const auto error = Try([&] {
        const OwnedObjDoc fdf{ObjDocOpen(path)};
        if (FDFHasPages(fdf)) return ShowTemplatePages(doc, fdf, path);
        DocEndEdit(window);
        if (ModelDocIsValid(doc)) FDFImport(window, doc, fdf);
    });
    if (const auto unreported = error ? FDFErrorText(window, *error) : std::nullopt) Raise(*unreported);
}

}  // namespace folivo::forms
