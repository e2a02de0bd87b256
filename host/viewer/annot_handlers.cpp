/*
 * Keeps a set of procedures per annotation type and uses them to find, order, draw and copy
 * annotations. HandlerOf gives an empty set where none is registered, so callers test the single
 * procedure and otherwise use their own default. AnnotsIn lists a page's annotations from the
 * lowest layer to the highest, and the hit test walks that list backwards.
 */
#include "host/viewer/annot_handlers.h"

#include <algorithm>
#include <ranges>
#include <unordered_map>

#include "host/document/rasteriser.h"
#include "host/objects/copier.h"
#include "host/viewer/viewport.h"

namespace folivo::host {
namespace {

std::unordered_map<Atom, AnnotHandlerProcs> gHandlers;

bool IsLeftOut(ModelAnnot annot, AnnotFlag flag) {
    // With ShowAllAnnots on, the flag counts for nothing.
    return ModelAnnotGetFlags(annot).has(flag) && !ViewGetPref(Pref::ShowAllAnnots);
}

bool Touches(const DevRect& a, const DevRect& b) {
    // Strict comparisons: rectangles that share only an edge do not touch, such as one that ends
    // at 10 and one that starts there.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Fixed LayerOf(ModelAnnot annot) {
    const auto getLayer = HandlerOf(annot).GetLayer;
    return getLayer ? getLayer() : 0_fx;
}

}  // namespace

const AnnotHandlerProcs& HandlerOf(ModelAnnot annot) {
    // Static, so that the returned reference outlives the call.
    static constexpr AnnotHandlerProcs kNone;
    const AnnotHandlerProcs* handler = ViewGetAnnotHandler(ModelAnnotGetSubtype(annot));
    return handler ? *handler : kNone;
}

std::vector<ModelAnnot> AnnotsIn(PageView view, const DevRect& area) {
    const Viewport& viewport = Viewport::From(view);
    const QTransform toDevice = viewport.ToDevice(viewport.page());
    std::vector<ModelAnnot> found;
    for (const ObjHandle object : ElementsOf(Lookup(ModelPageGetObj(viewport.page()), "Annots"_name))) {
        const ModelAnnot annot{object};
        // Hidden annotations stay in the list; the hit test passes over them itself.
        if (!IsA(object, ObjType::Dict) || IsLeftOut(annot, AnnotFlag::NoView)) continue;
        if (Touches(MapRect(toDevice, ModelAnnotGetRect(annot)), area)) found.push_back(annot);
    }
    // Stable, so that within a layer the order of the Annots array decides, and the later of two
    // counts as the upper one.
    std::ranges::stable_sort(found, {}, LayerOf);
    return found;
}

void DrawAnnot(PageView view, ModelAnnot annot) {
    // A handler's Draw is called for hidden annotations too. What follows is the default, which
    // draws widgets alone.
    if (const auto draw = HandlerOf(annot).Draw) return draw(annot, view);
    if (!IsWidget(annot) || IsLeftOut(annot, AnnotFlag::Hidden)) return;
    const ObjHandle appearance = NormalAppearance(annot);
    if (IsA(appearance, ObjType::Stream)) ViewPageViewDrawObj(view, appearance, ViewPageViewGetAnnotRect(view, annot));
}

ObjHandle CopyWithoutPages(ObjHandle object, ViewDoc target) {
    // Entries of an annotation or action can lead to pages and fields, and through them to much of
    // the document, so the copy stops there. The object itself is exempt, or a widget could not be
    // copied at all.
    const auto leaveOut = [&](ObjHandle met) {
        const bool isField = IsA(Lookup(met, "FT"_name), ObjType::Name) || IsWidgetDict(met);
        return !ObjEqual(met, object) && (isField || NameOf(Lookup(met, "Type"_name)) == "Page"_name);
    };
    return Copier{ModelDocGetObjDoc(ViewDocGetModelDoc(target)), leaveOut}.Copy(object);
}

// Registering a type again replaces its procs. The map's elements stay in place as it grows, so
// pointers from ViewGetAnnotHandler remain good.
void ViewRegisterAnnotHandler(const AnnotHandlerProcs& procs) { gHandlers[procs.GetType()] = procs; }

const AnnotHandlerProcs* ViewGetAnnotHandler(Atom subtype) {
    const auto found = gHandlers.find(subtype);
    return found != gHandlers.end() ? &found->second : nullptr;
}

ModelAnnot ViewCopyAnnot(ViewDoc source, ModelAnnot annot, ViewDoc target) {
    if (const auto copy = HandlerOf(annot).CopyToView) return copy(source, annot, target);
    return {CopyWithoutPages(annot.object, target)};
}

ModelAnnot ViewPageViewHitAnnot(PageView view, DevPoint at) {
    // The pixel at (5, 7) covers 5 to 6 and 7 to 8; an empty rectangle would miss an annotation
    // whose left or top edge lies exactly there.
    const std::vector<ModelAnnot> under = AnnotsIn(view, {at.x, at.y, at.x + 1, at.y + 1});
    for (const ModelAnnot annot : std::views::reverse(under)) {
        if (!IsLeftOut(annot, AnnotFlag::Hidden)) return annot;
    }
    return {};
}

int32_t ViewPageViewGetAnnotPage(PageView view, ModelAnnot annot) {
    const Viewport& viewport = Viewport::From(view);
    // The shown page alone is searched, so an annotation of another page gives -1 too.
    return ModelPageGetAnnotIndex(viewport.page(), annot) >= 0 ? viewport.pageIndex() : -1;
}

}  // namespace folivo::host
