#include "plugin/core/templates/page_parts.h"

#include <algorithm>
#include <optional>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/fields/handler/widget_placement.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

using Objects = std::vector<ObjHandle>;

PageGeometry GeometryOf(ObjHandle page) {
    return {.box = TryOr(FixedRect{}, [&] { return ObjArrayGetRect(PageDictGetShownBox(page)); }),
            .rotation = PageDictGetRotate(page) % 360};
}

Objects ContentStreams(ObjHandle contents) { return ObjIsStream(contents) ? Objects{contents} : ObjElements(contents); }

/// Always a new array: other pages may share the present one.
void PutLayered(ObjHandle page, Atom key, const Objects& present, const Objects& added, Layer layer) {
    const ObjHandle array = ObjNewArray(ObjGetDoc(page), Storage::Indirect);
    for (const ObjHandle object : layer == Layer::OnTop ? present : added) ObjArrayAppend(array, object);
    for (const ObjHandle object : layer == Layer::OnTop ? added : present) ObjArrayAppend(array, object);
    ObjDictPut(page, key, array);
}

void AddAnnots(ObjHandle page, const Objects& added, Layer layer) {
    PutLayered(page, key::Annots, ObjElements(ObjDictGet(page, key::Annots)), added, layer);
}

std::string PdfNameWrite(std::string_view name) {
    constexpr std::string_view kDelimiters = "#%()/<>[]{}", kDigits = "0123456789ABCDEF";
    std::string syntax = "/";
    for (const unsigned char byte : name) {
        if (byte > ' ' && byte <= '~' && kDelimiters.find(static_cast<char>(byte)) == kDelimiters.npos) {
            syntax += static_cast<char>(byte);
        } else {
            syntax += {'#', kDigits[byte >> 4], kDigits[byte & 0xF]};
        }
    }
    return syntax;
}

/// From the page to a space in which it is centred on the origin and upright as the page is shown. A template's form
/// has this as its Matrix.
Matrix Upright(const PageGeometry& page) {
    const FixedRect& box = page.box;
    return MatrixRotate(MatrixTranslate({}, -(box.left + box.right) / 2, -(box.bottom + box.top) / 2), page.rotation);
}

/// Back from that space to the page, in the whole points that an overlay's content writes.
Matrix Placement(const PageGeometry& page) {
    const auto [a, b, c, d, h, v] = SupMatrixInvert(Upright(page));
    const auto whole = [](Fixed number) { return Fixed::FromInt(number.Round()); };
    return {whole(a), whole(b), whole(c), whole(d), whole(h), whole(v)};
}

/// Paints a form that is centred on the origin in the middle of the page, upright as the page is shown.
std::string OverlayContent(const PageGeometry& page, std::string_view name) {
    const auto [a, b, c, d, h, v] = Placement(page);
    return StrFormat("q %d %d %d %d %d %d cm %s Do Q",
                     {a.Round(), b.Round(), c.Round(), d.Round(), h.Round(), v.Round(), PdfNameWrite(name)});
}

ObjHandle ShallowCopy(ObjDoc doc, ObjHandle dict, Storage storage) {
    const ObjHandle copy = ObjNewDict(doc, storage);
    for (const auto& [key, value] : ObjEntries(dict)) ObjDictPut(copy, key, ObjCopyToDoc(doc, value, Sharing::Share));
    return copy;
}

/// The page's own XObject resources. A page that inherits its resources gets its own, with the same entries.
ObjHandle OwnXObjects(ObjHandle page) {
    const ObjDoc doc = ObjGetDoc(page);
    if (!ObjIsDict(ObjDictGet(page, key::Resources))) {
        const ObjHandle resources = ShallowCopy(doc, ObjDictGetInheritedKey(page, key::Resources), Storage::Indirect);
        ObjDictPut(resources, key::XObject, ShallowCopy(doc, ObjDictGet(resources, key::XObject), Storage::Direct));
        ObjDictPut(page, key::Resources, resources);
    }
    return ObjDictGetDirectDict(ObjDictGet(page, key::Resources), key::XObject);
}

}  // namespace

void PageDictCopyInherited(ObjHandle source, std::initializer_list<Atom> keys, ObjHandle target) {
    for (const Atom key : keys) {
        const ObjHandle value = ObjDictGetInheritedKey(source, key);
        if (!ObjIsNull(value)) ObjDictPut(target, key, ObjCopyToDoc(ObjGetDoc(target), value, Sharing::Share));
    }
}

void PageDictCopyOthers(ObjHandle source, ObjHandle target, Atom except) {
    const Atom leftOut[] = {key::B, key::Annots, key::Parent, key::Contents, key::Resources, except};
    for (const ObjEntry& entry : ObjEntries(source)) {
        if (std::ranges::count(leftOut, entry.key) == 0 && !ObjDictHasKey(target, entry.key)) {
            ObjCopyDictEntry(source, entry.key, target, Sharing::Share);
        }
    }
}

void TemplateCopyContents(ObjHandle source, ObjHandle target, Layer layer) {
    if (!ObjDictHasKey(source, key::Contents)) return;
    const Objects present = ContentStreams(ObjDictGet(target, key::Contents));
    ObjCopyDictEntry(source, key::Contents, target, Sharing::Share);
    if (!present.empty())
        PutLayered(target, key::Contents, present, ContentStreams(ObjDictGet(target, key::Contents)), layer);
    PageDictCopyInherited(source, {key::Resources}, target);
}

void TemplateOverlayXObject(ObjHandle source, ObjHandle page, std::string_view name, Layer layer) {
    const ObjDoc doc = ObjGetDoc(page);
    const ObjHandle form = FormXObjectFromPageObj(doc, source);
    if (ObjIsNull(form)) return;
    const Atom formName = CoreAtomFromString(name);
    ObjDictPutName(ObjStreamGetDict(form), key::Name, formName);
    ObjDictPut(OwnXObjects(page), formName, form);

    const auto stream = [doc](std::string_view content) {
        return ObjNewStreamFromBytes(doc, content, ObjNewDict(doc, Storage::Direct), /*encode=*/false);
    };
    const ObjHandle overlay = stream(OverlayContent(GeometryOf(page), name));
    Objects present = ContentStreams(ObjDictGet(page, key::Contents));
    if (present.empty()) return ObjDictPut(page, key::Contents, overlay);
    if (layer == Layer::OnTop) {
        // Whatever state the page's content leaves behind must not reach the overlay.
        present.insert(present.begin(), stream("q"));
        present.push_back(stream("Q"));
    }
    PutLayered(page, key::Contents, present, {overlay}, layer);
}

void TemplateCopyAnnots(ObjHandle source, ObjHandle target, Layer layer) {
    const Objects originals = ObjElements(ObjDictGet(source, key::Annots));
    if (originals.empty()) return;
    const ModelDoc sourceDoc = ObjGetModelDoc(source), targetDoc = ObjGetModelDoc(target);
    const NameList orderBefore = sourceDoc != targetDoc ? CalcOrderGet(targetDoc) : NameList{};
    const WindowlessView sourceView{sourceDoc}, targetView{targetDoc};
    const PageGeometry from = GeometryOf(source), to = GeometryOf(target);
    // The template's page is drawn centred on the target, so on a page of another box or turn its fields go where
    // their boxes are drawn. On a page like it they stay where they were.
    const std::optional<Matrix> placing =
        from == to ? std::nullopt : std::optional{SupMatrixConcat(Placement(to), Upright(from))};

    Objects copies;
    for (const ObjHandle original : originals) {
        const ModelAnnot copy =
            TryOr({}, [&] { return ViewCopyAnnot(sourceView, ModelAnnotFromObj(original), targetView); });
        if (!ModelAnnotIsValid(copy)) continue;
        const ObjHandle dict = copies.emplace_back(ModelAnnotGetObj(copy));
        if (ObjDictGetName(target, key::Type) == key::Page) ObjDictPut(dict, key::P, target);
        const FixedRect rect = ModelAnnotGetRect(copy);
        ObjDictSetRect(dict, key::Rect, placing ? SupMatrixTransformRect(*placing, rect) : rect);
        WidgetCopyAppearanceTurned(original, dict, rect, from, to);
    }
    if (sourceDoc != targetDoc) CalcOrderMergeInserted(sourceDoc, targetDoc, orderBefore);
    AddAnnots(target, copies, layer);
}

void TemplateTakeAnnots(ObjHandle source, ObjHandle target, Layer layer) {
    const Objects annots = ObjElements(ObjDictGet(source, key::Annots));
    if (!annots.empty()) AddAnnots(target, annots, layer);
}

}  // namespace folivo::forms
