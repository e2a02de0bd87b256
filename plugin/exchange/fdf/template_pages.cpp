/*
 * Builds the pages that an FDF describes and fills in their fields. For each entry of Pages, the
 * first template makes a new page at the end of the target and the later ones are laid over it.
 * After each template, the FDF's values for it are merged, and by default the fields it brought
 * are first moved under a prefix of their own, so that repeated templates do not share values.
 * FDFSpawnTemplates chooses the target and marks it as the network's when a template file came
 * from there.
 */
#include "plugin/exchange/fdf/template_pages.h"

#include <algorithm>
#include <ranges>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/cursors.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/action_rename.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_name.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/fdf_file.h"
#include "plugin/exchange/fdf/fetch.h"
#include "plugin/exchange/fdf/field_merge.h"
#include "plugin/exchange/fdf/network_docs.h"
#include "plugin/script/layer.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

constexpr SpawnFlags kAsOverlay{SpawnFlag::Contents, SpawnFlag::Annots, SpawnFlag::OnTop};
constexpr SpawnFlags kAsNewPage = kAsOverlay | SpawnFlag::Below;

/// An element of a page's Templates.
struct TemplateRequest {
    // Name must be a string, and Fields an array or absent; anything else raises InvalidFdf before
    // a page is touched for this template. An absent file means the source document, and an absent
    // Rename means true.
    explicit TemplateRequest(ObjHandle dict)
        : file(ObjDictFind(ObjDictFind(dict, key::TRef), key::F)), fields(ObjDictFind(dict, key::Fields)) {
        const ObjHandle string = ObjDictFind(ObjDictFind(dict, key::TRef), key::Name);
        if (!ObjIsString(string) || !(ObjIsNull(fields) || ObjIsArray(fields))) Raise(FdfError::InvalidFdf);
        name = TextStrFromObj(string);
        rename = ObjDictGetBoolean(dict, key::Rename).value_or(true);
    }

    TextStr name;
    ObjHandle file;
    ObjHandle fields;
    bool rename;
};

/// Such as "P2.order_1".
std::string RenamePrefix(int32_t pageIndex, TextStr templateName, int32_t templateIndex) {
    // The template's index is part of the name, so the same template used twice on one page gives
    // two prefixes, such as "P0.order_0" and "P0.order_1".
    TextStrAppend(templateName, {StrFormat("_%d", {templateIndex}), Encoding::PdfDoc});
    return FieldFullNameAppend(StrFormat("P%d", {pageIndex}), TextStrConvert(templateName, Encoding::PdfText).bytes());
}

/// The annotations that one template has added to a page.
class NewAnnots {
public:
    NewAnnots(const std::vector<ObjHandle>& annots, std::string prefix)
        : annots_(AnnotsWithActions(annots)), prefix_(std::move(prefix)) {
        // Only widgets can be moved to another field; other annotations matter here just for their
        // actions.
        for (const ObjHandle annot : annots) {
            if (ObjDictGetName(annot, key::Subtype) == key::Widget) widgets_.FirstVisit(annot);
        }
    }

    /// Moves those of the field's widgets that are new to a field of the prefixed name, and answers that field.
    /// Null when none of them is new.
    FieldNode FDFFindField(FieldNode field, std::string_view name) {
        // A field with children of its own has no widgets to move.
        if (!FieldNodeIsTerminal(field)) return nullptr;
        const ObjHandle dict = FieldNodeGetObj(field);
        const std::string newName = FieldFullNameAppend(prefix_, name);
        FieldNode moved;
        // A field with a single widget may be one dictionary with it; otherwise the widgets are
        // its Kids. Widgets from older pages or templates are not in the set and keep their field.
        for (const ObjHandle widget :
             FieldNodeIsWidget(field) ? std::vector{dict} : ObjElements(ObjDictGet(dict, key::Kids))) {
            if (!widgets_.contains(widget)) continue;
            // Once moved, a widget no longer counts as new, so a second lookup of the old name
            // does not move it again.
            widgets_.erase(widget);
            moved = FieldRename(FieldNodeFromDict(widget), newName);
        }
        if (!moved) return nullptr;
        // Actions in the new annotations name fields by their full names, and must follow the
        // move.
        ActionsRenameFields(annots_, name, newName);
        return FieldNodeGetField(moved);
    }

private:
    /// The new annotations that have actions, whose actions follow a field that is renamed.
    std::vector<ObjHandle> annots_;
    std::string prefix_;
    /// Those that still have their old names.
    ObjVisited widgets_;
};

class PageMaker {
public:
    PageMaker(ModelDoc given, ModelDoc target, ObjDoc fdf, std::string_view fdfPath)
        : files_{given, fdf, std::string{fdfPath}},
          context_{.doc = target, .source = given, .fdf = fdf, .files = &files_} {}
    // Not copyable, because context_ points to this object's own files_.
    PageMaker(const PageMaker&) = delete;
    PageMaker& operator=(const PageMaker&) = delete;

    bool fromWeb() const { return fromWeb_; }

    /// False at the first template that cannot be spawned.
    bool MakeAll() {
        const std::vector<ObjHandle> pages = ObjElements(ObjDictGet(FDFGetDict(context_.fdf), key::Pages));
        for (int32_t index = 0; index < std::ssize(pages); ++index) {
            const ObjHandle templates = ObjDictFind(pages[index], key::Templates);
            if (!ObjIsArray(templates)) Raise(FdfError::InvalidFdf);
            if (!MakePage(index, ObjElements(templates))) return false;
        }
        return true;
    }

private:
    bool MakePage(int32_t pageIndex, const std::vector<ObjHandle>& templates) {
        // Taken before the first template is spawned, the page count is the index that the new
        // page will have. With 3 pages, the first template goes below page 2 and becomes page 3,
        // and the overlays then go onto page 3.
        const int32_t page = ModelDocGetPageCount(context_.doc);
        for (int32_t index = 0; index < std::ssize(templates); ++index) {
            const TemplateRequest request{templates[index]};
            const bool isNewPage = index == 0;
            // An overlay's annotations come after those already on the page, so the old count
            // tells where the new ones begin. With 4 before and 6 after, the last 2 are new.
            const size_t olderAnnots = isNewPage ? 0 : AnnotsFrom(page, 0).size();
            if (!Spawn(request, isNewPage ? page - 1 : page, isNewPage ? kAsNewPage : kAsOverlay)) return false;

            NewAnnots added{AnnotsFrom(page, olderAnnots), RenamePrefix(pageIndex, request.name, index)};
            // A copy for each template, so that the redirect, which points to the local `added`,
            // does not outlive it or reach the next template.
            ImportContext context = context_;
            if (request.rename) context.redirect = std::bind_front(&NewAnnots::FDFFindField, &added);
            FDFMergeFields(context, request.fields);
        }
        return true;
    }

    bool Spawn(const TemplateRequest& request, int32_t page, SpawnFlags flags) {
        const std::string name = TextStrToHostOrUtf16(request.name);
        if (ObjIsNull(request.file)) {
            if (!context_.source) Raise(kErrNoSourceDoc);
            return TemplateSpawn(context_.source, context_.doc, name, page, flags);
        }
        // For a template in another file, the scripts of that document are copied along after the
        // pages. Templates from the source document take the branch above and copy none.
        const FetchedDoc file = files_.Fetch(request.file);
        if (!file.doc) Raise(kErrNoSourceDoc);
        // Set before the spawning, so it holds even if that fails, and once set it stays set for
        // all later templates.
        fromWeb_ |= file.fromWeb;
        // The file's fields are indexed only while it is being spawned from; the scope exit drops
        // them on failure too.
        FieldIndexAddDoc(file.doc);
        const ScopeExit dropIndex{[&] { FieldIndexDropDoc(file.doc); }};
        if (!TemplateSpawn(file.doc, context_.doc, name, page, flags)) return false;
        DocScriptsCopy(file.doc, context_.doc);
        return true;
    }

    std::vector<ObjHandle> AnnotsFrom(int32_t page, size_t first) const {
        std::vector<ObjHandle> annots =
            ObjElements(ObjDictGet(ModelPageGetObj(AcquiredPage{context_.doc, page}), key::Annots));
        annots.erase(annots.begin(), annots.begin() + std::min(first, annots.size()));
        return annots;
    }

    // Declared before context_, which is initialised with its address.
    FetchedDocs files_;
    ImportContext context_;
    bool fromWeb_ = false;
};

}  // namespace

SpawnedPages FDFSpawnTemplates(ModelDoc doc, ObjDoc fdf, bool intoDoc, std::string_view fdfPath) {
    const CursorScope waiting{CursorGet(CursorId::Wait)};
    // No script runs while pages are only partly made and filled.
    const ScriptPause noScripts;
    if (doc && intoDoc) {
        PageMaker maker{doc, doc, fdf, fdfPath};
        const bool made = maker.MakeAll();
        // Checked even when MakeAll answered false, since templates before the failing one may
        // already have put pages into the document.
        if (maker.fromWeb()) {
            DocNoteFromNetwork(doc);
            // The pages' scripts are the server's, and run where its documents' do.
            DocJSFollowOrigin(doc);
        }
        return {.doc = doc, .fromWeb = made && maker.fromWeb()};
    }

    OwnedModelDoc created{ModelDocCreate()};
    FieldIndexAddDoc(created);
    // Runs before `created` is destroyed, so the index does not keep a closed document. On success
    // release() comes first, while the return value is built, and the new document keeps its
    // index.
    const ScopeExit dropUnlessHandedOver{[&] { FieldIndexDropDoc(created); }};
    PageMaker maker{doc, created, fdf, fdfPath};
    // An FDF without pages leaves the new document empty, and it is closed here like a failed one.
    if (!maker.MakeAll() || ModelDocGetPageCount(created) == 0) return {};
    // Marked before any window opens the document: the scripts that came with its pages were written by a server, and
    // must run as the network's from their first line.
    if (maker.fromWeb()) DocNoteFromNetwork(created);
    return {.doc = created.release(), .fromWeb = maker.fromWeb()};
}

ModelDoc FDFSpawnTemplatesEntry(ModelDoc doc, ObjDoc fdf, bool intoDoc) {
    return FDFSpawnTemplates(doc, fdf, intoDoc).doc;
}

}  // namespace folivo::forms
