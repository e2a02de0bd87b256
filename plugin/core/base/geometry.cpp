#include "plugin/core/base/geometry.h"

#include <algorithm>

#include "plugin/core/base/objects.h"

namespace folivo::forms {
namespace {

Fixed NumberAt(ObjHandle array, int32_t index) { return ObjGetFixed(ObjArrayGet(array, index)); }

}  // namespace

FixedRect RectIntersect(const FixedRect& a, const FixedRect& b) {
    return {std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Matrix MatrixScale(const Matrix& matrix, Fixed sx, Fixed sy) { return SupMatrixConcat({.a = sx, .d = sy}, matrix); }

Matrix MatrixTranslate(const Matrix& matrix, Fixed dx, Fixed dy) {
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.h + dx, matrix.v + dy};
}

int32_t AngleNormalised(int32_t degrees) { return (degrees % 360 + 360) % 360; }

Matrix MatrixRotate(const Matrix& matrix, int32_t degrees) {
    switch (AngleNormalised(degrees)) {
        case 90: return SupMatrixConcat({0_fx, -1_fx, 1_fx, 0_fx}, matrix);
        case 180: return SupMatrixConcat({-1_fx, 0_fx, 0_fx, -1_fx}, matrix);
        case 270: return SupMatrixConcat({0_fx, 1_fx, -1_fx, 0_fx}, matrix);
        default: return matrix;
    }
}

FixedRect ObjArrayGetRect(ObjHandle array) {
    return RectSet(NumberAt(array, 0), NumberAt(array, 1), NumberAt(array, 2), NumberAt(array, 3));
}

FixedRect ObjDictGetRect(ObjHandle dict, Atom key) {
    return TryOr({}, [&] { return ObjArrayGetRect(ObjDictGet(dict, key)); });
}

void ObjDictSetRect(ObjHandle dict, Atom key, const FixedRect& rect) {
    ObjDictPut(dict, key, ObjNewNumberArray(ObjGetDoc(dict), {rect.left, rect.bottom, rect.right, rect.top}));
}

Matrix ObjDictGetMatrix(ObjHandle dict, Atom key) {
    const ObjHandle array = ObjDictGet(dict, key);
    if (!ObjIsArray(array)) return {};
    return {NumberAt(array, 0), NumberAt(array, 1), NumberAt(array, 2),
            NumberAt(array, 3), NumberAt(array, 4), NumberAt(array, 5)};
}

void ObjDictSetMatrix(ObjHandle dict, Atom key, const Matrix& matrix) {
    const auto& [a, b, c, d, h, v] = matrix;
    ObjDictPut(dict, key, ObjNewNumberArray(ObjGetDoc(dict), {a, b, c, d, h, v}));
}

}  // namespace folivo::forms
