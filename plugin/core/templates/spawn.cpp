#include "plugin/core/templates/spawn.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/action_rename.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/templates/page_parts.h"
#include "plugin/core/templates/templates.h"
#include "sdk/tools.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

constexpr SpawnFlags kNewPage{SpawnFlag::Below, SpawnFlag::OnTop};

/// A template is either copied, or gives up its own content streams and annotations.
enum class Mode { Copy, TakeOver };

void CopyPageActions(ObjHandle source, ObjHandle page) {
    if (!ObjDictHasKey(source, key::AA)) return;
    ActionCopyAA(WindowlessView{ObjGetModelDoc(source)}, source, WindowlessView{ObjGetModelDoc(page)}, page);
    if (!ObjDictHasKey(page, key::AA)) return;
    for (const Atom trigger : FieldTriggers()) {
        ObjCopyDictEntry(ObjDictGet(source, key::AA), trigger, ObjDictGet(page, key::AA), Sharing::Share);
    }
}

/// Inserts a page that is like the template but for content and annotations.
void InsertPageLike(ObjHandle source, ModelDoc doc, int32_t after) {
    const auto box = [&](Atom key) {
        return TryOr(FixedRect{}, [&] { return ObjArrayGetRect(ObjDictGetInheritedKey(source, key)); });
    };
    ModelPageRelease(ModelDocCreatePage(doc, after, box(key::MediaBox)));
    const AcquiredPage page{doc, after + 1};
    const ObjHandle dict = ModelPageGetObj(page);
    PageDictCopyInherited(source, {key::CropBox, key::Rotate, key::Hid, key::Dur, key::Trans}, dict);
    CopyPageActions(source, dict);
    PageDictCopyOthers(source, dict, key::AA);

    // The boxes and the rotation are set through the host, not written into the dictionary, so that its views of the
    // page hear of them.
    ModelPageSetMediaBox(page, box(key::MediaBox));
    if (!ObjIsNull(ObjDictGetInheritedKey(source, key::CropBox))) ModelPageSetCropBox(page, box(key::CropBox));
    const int32_t rotation = PageDictGetRotate(source);
    ModelPageSetRotate(page, rotation < 0 ? AngleNormalised(rotation) : rotation);
}

bool Spawn(ObjHandle source, Mode mode, ModelDoc doc, std::string_view name, int32_t index, SpawnFlags flags) {
    const bool newPage = flags.has(kNewPage);
    if (!flags.hasAny(kNewPage) || index < (newPage ? -1 : 0) || index >= ModelDocGetPageCount(doc)) return false;
    if (newPage) InsertPageLike(source, doc, index++);

    const AcquiredPage page{doc, index};
    const ObjHandle dict = ModelPageGetObj(page);
    const Layer layer = flags.has(SpawnFlag::OnTop) ? Layer::OnTop : Layer::Below;
    if (flags.has(SpawnFlag::Contents)) {
        mode == Mode::Copy ? TemplateOverlayXObject(source, dict, TemplateNameToPdf(name), layer)
                           : TemplateCopyContents(source, dict, layer);
    }
    if (flags.has(SpawnFlag::Annots))
        (mode == Mode::Copy ? TemplateCopyAnnots : TemplateTakeAnnots)(source, dict, layer);
    ModelPageNotifyContentsChanged(page);
    if (ToolsTable::IsPresent()) ToolsPageContentsChanged(page);
    return true;
}

void TemplateMakeFromPage(ModelDoc doc, ObjHandle page, std::string_view name) {
    const ObjHandle hidden = ObjNewDict(ObjGetDoc(page), Storage::Indirect);
    PageDictCopyInherited(page, {key::MediaBox, key::CropBox, key::Rotate, key::Hid, key::Dur, key::Trans, key::AA},
                          hidden);
    ObjDictPutName(hidden, key::Type, key::Template);
    PageDictCopyOthers(page, hidden);
    TemplateTreeRemove(doc, key::Pages, name);
    TemplateTreePut(doc, key::Templates, name, hidden);
    TemplateCopyContents(page, hidden, Layer::Below);
    TemplateCopyAnnots(page, hidden, Layer::Below);
}

}  // namespace

bool TemplateSpawn(ModelDoc source, ModelDoc target, std::string_view name, int32_t page, SpawnFlags flags) {
    const std::optional<Template> found = TemplateLookup(source ? source : target, name);
    return found && Spawn(found->dict, source ? Mode::Copy : Mode::TakeOver, target, name, page, flags);
}

void TemplateRenameFields(ModelDoc doc, std::string_view name, int32_t page, int32_t firstAnnot) {
    const std::vector<ObjHandle> all = ObjElements(ObjDictGet(ModelPageGetObj(AcquiredPage{doc, page}), key::Annots));
    const std::span annots = std::span{all}.subspan(std::clamp<ptrdiff_t>(firstAnnot, 0, std::ssize(all)));
    // Most widgets have no actions, and so can name no field: each rename looks at the others only.
    const std::vector<ObjHandle> acting = AnnotsWithActions(annots);
    TextStr prefix{StrFormat("P%d.", {page}), Encoding::PdfDoc};
    TextStrAppend(prefix, TextStrNew(name, StrIsMarked(name) ? Encoding::Utf16 : Encoding::Host));
    TextStrAppend(prefix, {".", Encoding::PdfDoc});
    for (const ObjHandle annot : annots) {
        if (ObjDictGetName(annot, key::Subtype) != key::Widget) continue;
        const FieldNode node = FieldNodeFromDict(annot);
        const TextStr oldName{FieldNodeGetName(node), Encoding::PdfText};
        TextStr newName = TextStrConvert(prefix, oldName.isUtf16() ? Encoding::Utf16 : Encoding::PdfText);
        TextStrAppend(newName, oldName);
        FieldRename(node, newName.bytes());
        ActionsRenameFields(acting, oldName.bytes(), newName.bytes());
    }
}

bool TemplateShow(ModelDoc doc, std::string_view name) {
    const ObjHandle hidden = TemplateTreeGet(doc, key::Templates, name);
    const int32_t count = ModelDocGetPageCount(doc);
    if (ObjDictGetName(hidden, key::Type) != key::Template) return false;
    if (!Spawn(hidden, Mode::TakeOver, doc, name, count - 1, kSpawnNewPage)) return false;
    TemplateTreeRemove(doc, key::Templates, name);
    TemplateTreePut(doc, key::Pages, name, ModelPageGetObj(AcquiredPage{doc, count}));
    return true;
}

bool TemplateHide(ModelDoc doc, std::string_view name) {
    const std::optional<Template> found = TemplateLookup(doc, name);
    const int32_t index = found && found->visible ? ModelPageNumFromObj(found->dict) : -1;
    if (index < 0 || ModelDocGetPageCount(doc) < 2) return false;
    TemplateMakeFromPage(doc, found->dict, name);
    ModelDocDeletePages(doc, index, index);
    return true;
}

}  // namespace folivo::forms
