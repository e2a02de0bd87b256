// A widget's rotation, and the appearance characteristics (/MK) that hold it. Old files keep /MK in the
// dictionary of a normal appearance stream instead of the annotation's.
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {
namespace {

// /N is either one stream or a dictionary of streams by state, so callers test the type of what
// they get.
ObjHandle NormalAppearance(ObjHandle annot) { return ObjDictFind(ObjDictFind(annot, key::AP), key::N); }

/// The first dictionary that has an /MK of any type, or the null object.
ObjHandle FindMKHolder(ModelAnnot widget) {
    if (!ModelAnnotIsValid(widget)) return {};
    const ObjHandle annot = ModelAnnotGetObj(widget);
    // An /MK of a wrong type stops the search here too, and WidgetFindMK then gives the null
    // object without looking at the appearance.
    if (ObjDictHasKey(annot, key::MK)) return annot;

    const ObjHandle normal = NormalAppearance(annot);
    // A lone stream is wrapped as a single entry, so that one loop serves both shapes of /N.
    for (const ObjEntry& state : ObjIsStream(normal) ? std::vector<ObjEntry>{{kNoAtom, normal}} : ObjEntries(normal)) {
        if (!ObjIsStream(state.value)) break;
        const ObjHandle dict = ObjStreamGetDict(state.value);
        if (ObjDictHasKey(dict, key::MK)) return dict;
    }
    return {};
}

int32_t RotationOfAppearance(ObjHandle annot) {
    ObjHandle normal = NormalAppearance(annot);
    if (ObjIsDict(normal)) normal = ObjDictGet(normal, key::Off);
    if (!ObjIsStream(normal)) return 0;
    const Matrix matrix = TryOr(Matrix{}, [&] { return ObjDictGetMatrix(ObjStreamGetDict(normal), key::Matrix); });
    // A rotation matrix begins with its cosine and sine, so a is 0 at a quarter turn and the sign
    // of b tells which one: b of 1 gives 90, b of -1 gives 270. Otherwise a of -1 gives 180.
    if (matrix.a == 0_fx) return matrix.b > 0_fx ? 90 : 270;
    return matrix.a < 0_fx ? 180 : 0;
}

}  // namespace

ObjHandle WidgetFindMK(ModelAnnot widget) {
    const ObjHandle mk = ObjDictFind(FindMKHolder(widget), key::MK);
    return ObjIsDict(mk) ? mk : ObjHandle{};
}

void WidgetRemoveMK(ModelAnnot widget) {
    if (const ObjHandle holder = FindMKHolder(widget); ObjIsDict(holder)) ObjDictRemove(holder, key::MK);
}

int32_t WidgetGetRotation(ModelAnnot widget) {
    if (!ModelAnnotIsValid(widget)) return 0;
    if (const ObjHandle mk = WidgetFindMK(widget); ObjIsDict(mk)) {
        // An /MK without /R means 0; the matrix is not consulted then.
        return AngleNormalised(ObjDictGetInteger(mk, key::R).value_or(0));
    }
    const int32_t rotation = RotationOfAppearance(ModelAnnotGetObj(widget));
    // Reading can thus change the document. A rotation of 0 is not stored, so reading an unrotated
    // widget makes no /MK.
    if (rotation != 0) WidgetSetRotation(widget, rotation);
    return rotation;
}

void WidgetSetRotation(ModelAnnot widget, int32_t rotation) {
    // Comes before the test for 0, so that a full turn of 360 removes /R, while -90 is stored as
    // 270.
    rotation = AngleNormalised(rotation);
    if (rotation != 0) {
        ObjDictPutInteger(ObjDictGetDirectDict(ModelAnnotGetObj(widget), key::MK), key::R, rotation);
    } else if (const ObjHandle mk = WidgetFindMK(widget); ObjIsDict(mk)) {
        ObjDictRemove(mk, key::R);
    }
}

}  // namespace folivo::forms
