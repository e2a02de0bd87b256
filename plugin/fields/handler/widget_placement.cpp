/*
 * Adds widgets of one field to further pages, turned and shifted so that they look alike in the
 * viewer. WidgetDuplicator remembers one finished widget per page geometry. The first page of a
 * new geometry gets a placed rectangle and rebuilt appearance matrices, and later pages with that
 * crop box and rotation share the result. Rotation is read from the appearance streams where there
 * are some, because their matrix is what decides the look.
 */
#include "plugin/fields/handler/widget_placement.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/fields/appearance/context.h"

namespace folivo::forms {
namespace {

Matrix AppearanceRotationMatrix(int32_t degrees, Fixed width, Fixed height) {
    return AppearRotationMatrix({.box = RectSet(0_fx, 0_fx, width, height), .rotation = AngleNormalised(degrees)});
}

/// The dictionaries of the streams under N, D and R.
std::vector<ObjHandle> AppearanceDicts(ObjHandle annot) {
    std::vector<ObjHandle> dicts;
    for (const Atom kind : {key::N, key::D, key::R}) {
        // An entry is either one stream or a dictionary with a stream for each state, as check
        // boxes have. Both forms are collected.
        const ObjHandle entry = ObjDictFind(ObjDictFind(annot, key::AP), kind);
        if (ObjIsStream(entry)) dicts.push_back(ObjStreamGetDict(entry));
        for (const ObjEntry& state : ObjEntries(entry)) {
            if (ObjIsStream(state.value)) dicts.push_back(ObjStreamGetDict(state.value));
        }
    }
    return dicts;
}

// Judges by the first stream alone and falls back to the widget's own rotation when there is none.
// A matrix that is no plain quarter turn, such as a scaled one, counts as 0.
int32_t WidgetGetAppearanceRotation(ObjHandle annot) {
    const std::vector<ObjHandle> dicts = AppearanceDicts(annot);
    if (dicts.empty()) return WidgetGetRotation(ModelAnnotFromObj(annot));
    Matrix matrix = TryOr(Matrix{}, [&] { return ObjDictGetMatrix(dicts.front(), key::Matrix); });
    // The offsets depend on the size of the box. Cleared, they can be compared with the matrices
    // of an empty box.
    matrix.h = matrix.v = 0_fx;
    for (const int32_t degrees : {90, 180, 270}) {
        if (matrix == AppearanceRotationMatrix(degrees, 0_fx, 0_fx)) return degrees;
    }
    return 0;
}

/// From one page's box to the other's, both with y growing downwards.
Matrix PageRotationMatrix(int32_t from, int32_t to, Fixed width, Fixed height) {
    Matrix matrix = AppearanceRotationMatrix(from - to, width, height);
    if (!AngleSwapsSides(AngleNormalised(from - to))) return matrix;
    // After a quarter turn the page's sides are swapped, so the offsets are corrected by their
    // difference. From 0 to 90 with a box of 600 by 800, v grows by 200 and h stays.
    if (to == 90 || to == 180) matrix.v += height - width;
    if (to == 180 || to == 270) matrix.h += width - height;
    return matrix;
}

FixedRect PlaceOnPage(FixedRect rect, const PageGeometry& from, const PageGeometry& to) {
    const int32_t rotation = AngleNormalised(to.rotation);
    const Fixed width = from.box.width(), height = from.box.height();
    if (AngleNormalised(from.rotation) != rotation) {
        // Moves the origin to the crop box's top left corner and turns y downwards: a point 10
        // right of and 20 below that corner becomes (10, 20).
        rect = SupMatrixTransformRect({.d = -1_fx, .h = -from.box.left, .v = from.box.top}, rect);
        rect = SupMatrixTransformRect(PageRotationMatrix(from.rotation, rotation, width, height), rect);
        // Turns y upwards again, still using the source height: with bottom 0 and height 800, a y
        // of 20 becomes 780. The shift below makes up for a target of another height.
        rect = SupMatrixTransformRect({.d = -1_fx, .h = to.box.left, .v = to.box.bottom + height}, rect);
    }
    // It keeps its distance from the corner that the viewer shows at the top left.
    const Fixed dx = rotation == 180 || rotation == 270 ? to.box.width() - width : 0_fx;
    // The corner shown at the top left is the page's own top left at 0, bottom left at 90, bottom
    // right at 180 and top right at 270. With both boxes starting at 0, unrotated, and heights 792
    // and 842, dy is 50, so a widget 30 below the top stays 30 below it.
    const Fixed dy = rotation == 0 || rotation == 270 ? to.box.height() - height : 0_fx;
    return RectOffset(rect, {dx, dy, dx, dy});
}

PageGeometry GeometryOf(ModelPage page) { return {ModelPageGetCropBox(page), ModelPageGetRotate(page)}; }

}  // namespace

void WidgetCopyAppearanceTurned(ObjHandle original, ObjHandle copy, const FixedRect& rect, const PageGeometry& from,
                                const PageGeometry& to) {
    const int32_t turn = AngleNormalised(to.rotation - from.rotation);
    // The matrix of a stamp or a note may do more than turn it.
    if (turn == 0 && ObjDictGetName(copy, key::Subtype) != key::Widget) return;
    if (!ObjDictHasKey(copy, key::AP)) return;

    const int32_t rotation = AngleNormalised(WidgetGetAppearanceRotation(original) + turn);
    for (const ObjHandle dict : AppearanceDicts(copy)) {
        // Removed even when none is set again: a stream without a matrix is unturned. An original
        // at 270 on a page turned by a further 90 ends at 0 this way.
        ObjDictRemove(dict, key::Matrix);
        if (rotation != 0)
            ObjDictSetMatrix(dict, key::Matrix, AppearanceRotationMatrix(rotation, rect.width(), rect.height()));
    }
    WidgetSetRotation(ModelAnnotFromObj(copy), rotation);
}

// The original is the first model, so pages with its own geometry share its appearance directly.
WidgetDuplicator::WidgetDuplicator(ModelAnnot widget, ModelPage page) : models_{{GeometryOf(page), widget}} {}

ModelAnnot WidgetDuplicator::DuplicateTo(ModelPage page) {
    return TryOr({}, [&] { return Duplicate(page); });
}

ModelAnnot WidgetDuplicator::Duplicate(ModelPage page) {
    // Copied out of the vector, so the values survive the growth of models_ at the end.
    const auto [from, original] = models_.front();
    const PageGeometry to = GeometryOf(page);
    const auto model = std::ranges::find(models_, to, &std::pair<PageGeometry, ModelAnnot>::first);
    const bool transformed = model == models_.end();
    const FixedRect rect = ModelAnnotGetRect(original);

    const ModelAnnot copy = ModelAnnotCreate(page, key::Widget, rect);
    const ObjHandle dict = ModelAnnotGetObj(copy);
    ObjDictPut(dict, key::P, ModelPageGetObj(page));
    // The original's flags come in their place.
    ObjDictRemove(dict, key::F);
    // Raising here makes DuplicateTo return an annotation that is not valid. The copy is not on
    // the page yet.
    if (!FieldCloneWidget(dict, FieldNodeFromAnnot(original), "", /*freshAppearance=*/transformed)) Raise(kErrNoField);

    if (transformed) {
        ObjDictSetRect(dict, key::Rect, PlaceOnPage(rect, from, to));
        WidgetCopyAppearanceTurned(ModelAnnotGetObj(original), dict, rect, from, to);
    } else {
        for (const Atom key : {key::AP, key::MK, key::Rect})
            ObjCopyDictEntry(ModelAnnotGetObj(model->second), key, dict, Sharing::Share);
    }
    // Comes after all the steps that prepare the copy, and the copy becomes a model only once it
    // is on the page.
    ModelPageAddAnnot(page, kAfterLastAnnot, copy);
    if (transformed) models_.emplace_back(to, copy);
    return copy;
}

}  // namespace folivo::forms
