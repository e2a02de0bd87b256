/*
 * Translates between a widget's dictionary entries and the values that describe its look: border,
 * colours, text, numbers and icon fit. The MK readers and setters find that dictionary through
 * WidgetGetMkDict, whether the annotation or its appearance carries it, and the setters compare
 * with the current value before they write. The field-wide setters run such changes over the
 * widgets of a field through FieldChangeWidgets, which refreshes each widget after its change. The
 * last functions scale between the page and the design height OH, and draw or store appearances;
 * MK is lifted onto the annotation before a stream that carries it can be replaced.
 */
#include "plugin/core/model/widget_look.h"

#include <algorithm>
#include <array>

#include "plugin/core/base/color.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/widget_ap.h"

namespace folivo::forms {
namespace {

/// Whatever dash a file names, this one is read and written.
constexpr Fixed kDashLength = 3_fx;

/// In the order of BorderStyle.
std::array<Atom, 5> BorderStyleNames() { return {key::S, key::D, key::B, key::I, key::U}; }

void MarkChanged(ModelAnnot widget) { FieldMarkNeedsAppearance(FieldNodeFromAnnot(widget)); }

void SetDashed(BorderRecord& border) {
    border.style = BorderStyle::Dashed;
    border.dashCount = 1;
    border.dashes[0] = kDashLength;
}

bool ReadBorder(ObjHandle dict, BorderRecord& border) {
    // BS wins: when it is there, Border is not looked at.
    const ObjHandle style = ObjDictGet(dict, key::BS);
    if (ObjIsNull(style)) {
        const ObjHandle array = ObjDictGet(dict, key::Border);
        if (ObjIsNull(array)) return false;
        // The third element of a Border array is the width, and a fourth holds the dashes. So [0 0
        // 2 [5]] reads as dashed with width 2, and its dash becomes kDashLength.
        if (ObjArrayLength(array) > 3) SetDashed(border);
        border.width = ObjGetInteger(ObjArrayGet(array, 2));
        return true;
    }
    if (ObjDictHasKey(style, key::S)) {
        const auto names = BorderStyleNames();
        const auto name = std::ranges::find(names, ObjGetName(ObjDictGet(style, key::S)));
        // A name that is not in the table leaves the style that the record came with.
        if (name != names.end()) border.style = static_cast<BorderStyle>(name - names.begin());
    }
    if (ObjDictHasKey(style, key::W)) border.width = ObjGetInteger(ObjDictGet(style, key::W));
    if (border.style == BorderStyle::Dashed && ObjDictHasKey(style, key::D)) SetDashed(border);
    return border.width > 0;
}

void WriteBorderStyle(ObjHandle dict, const BorderRecord& border) {
    const auto names = BorderStyleNames();
    const auto index = static_cast<size_t>(border.style);
    const ObjHandle style = ObjDictGetDirectDict(dict, key::BS);
    ObjDictPutInteger(style, key::W, border.width);
    // A style outside the table is written as S. The index is tested because the enum value is
    // used directly as a position.
    ObjDictPutName(style, key::S, index < names.size() ? names[index] : key::S);
    if (border.style == BorderStyle::Dashed)
        ObjDictPut(style, key::D, ObjNewNumberArray(ObjGetDoc(dict), {kDashLength}));
}

// Null when no MK is found, also for an annotation that is not valid.
ObjHandle FindMk(ModelAnnot widget) {
    ObjHandle mk;
    WidgetGetMkDict(widget, &mk);
    return mk;
}

void SetMkColor(ModelAnnot widget, Atom key, const ColorValue* color) {
    // Null means leave this colour alone, which is not the same as a colour without components:
    // that one removes the entry.
    if (!color || ColorEqual(*color, ObjGetColor(FindMk(widget), key))) return;
    const auto components = ColorComponents(*color);
    const bool written = !components.empty() && ColorIsValid(*color);
    const ObjDoc doc = ObjGetDoc(ModelAnnotGetObj(widget));
    WidgetSetMkEntry(widget, key,
                     written ? ObjNewNumberArray(doc, {components.begin(), components.end()}) : ObjHandle{});
}

/// value * numerator / denominator, without overflow on the way.
Fixed Scale(Fixed value, Fixed numerator, Fixed denominator) {
    // The product is formed in double, because two large Fixed values multiplied together could
    // exceed the range of Fixed.
    return Fixed::FromDouble(value.ToDouble() * numerator.ToDouble() / denominator.ToDouble());
}

// 0 stands for no design height, and the callers then skip the scaling.
Fixed DesignHeight(ModelAnnot widget) { return ObjDictGetFixed(ModelAnnotGetObj(widget), key::OH).value_or(0_fx); }

template <class Value>
void SetInBorders(FieldNode node, Value BorderRecord::*member, Value value) {
    // The whole record is read and written back with one member replaced, so a new width keeps the
    // style and a new style keeps the width. Each widget starts from its own border.
    FieldChangeWidgets(node, [&](ModelAnnot widget) {
        BorderRecord border = WidgetBorder(widget);
        border.*member = value;
        WidgetSetBorder(widget, &border);
    });
}

}  // namespace

bool WidgetGetBorder(ModelAnnot widget, BorderRecord* border) {
    *border = {};
    return TryOr(true, [&] {
        // A failure halfway could leave, say, a style without its width, so the record goes back
        // to the default as a whole.
        const OnFailure reset{[&] { *border = {}; }};
        return ReadBorder(ModelAnnotGetObj(widget), *border);
    });
}

void WidgetSetBorder(ModelAnnot widget, const BorderRecord* border) {
    const ObjHandle dict = ModelAnnotGetObj(widget);
    ObjDictRemove(dict, key::Border);
    // A solid border of width 1 is expressed by having no BS. A solid border of width 0 is not the
    // default and does get a BS, with W 0.
    const bool isDefault = !border || (border->style == BorderStyle::Solid && border->width == 1);
    if (isDefault ? !ObjDictHasKey(dict, key::BS) : *border == WidgetBorder(widget)) return;

    const Atom announced = isDefault ? key::Border : key::BS;
    ModelAnnotNotifyWillChange(widget, announced);
    isDefault ? ObjDictRemove(dict, key::BS) : WriteBorderStyle(dict, *border);
    ModelAnnotNotifyDidChange(widget, announced, 0);
    MarkChanged(widget);
}

bool WidgetGetMkDict(ModelAnnot widget, ObjHandle* mk) {
    if (mk) *mk = {};
    if (!ModelAnnotIsValid(widget)) return false;
    const ObjHandle found = WidgetFindMK(widget);
    // True with a null `mk` means neither MK nor AP exists, so a new MK may describe the widget.
    // An AP without an MK gives false: its streams alone determine the look.
    if (!ObjIsDict(found)) return !ObjDictHasKey(ModelAnnotGetObj(widget), key::AP);
    if (mk) *mk = found;
    return true;
}

void WidgetLiftMk(ModelAnnot widget) {
    const ObjHandle mk = FindMk(widget);
    // An MK of the annotation's own stays as it is. The handle is fetched before WidgetRemoveMK,
    // since the lookup could not find the dictionary afterwards.
    if (ObjIsNull(mk) || ObjDictHasKey(ModelAnnotGetObj(widget), key::MK)) return;
    WidgetRemoveMK(widget);
    ObjDictPut(ModelAnnotGetObj(widget), key::MK, mk);
}

ObjHandle WidgetGetMkEntry(ModelAnnot widget, Atom key) { return ObjDictFind(FindMk(widget), key); }

void WidgetSetMkEntry(ModelAnnot widget, Atom key, ObjHandle value) {
    if (!ModelAnnotIsValid(widget) || ObjEqual(WidgetGetMkEntry(widget, key), value)) return;
    const ObjHandle mk = FindMk(widget);
    // An MK that was found is edited where it lies, even in an appearance. Only without one is a
    // dictionary made on the annotation, since a second MK would hide the first.
    ObjDictPut(ObjIsDict(mk) ? mk : ObjDictGetDirectDict(ModelAnnotGetObj(widget), key::MK), key, value);
    MarkChanged(widget);
}

std::string WidgetGetMkText(ModelAnnot widget, Atom key) {
    return std::string{StrTerminated(ObjValueToText(WidgetGetMkEntry(widget, key)))};
}

void WidgetSetMkText(ModelAnnot widget, Atom key, std::string_view bytes) {
    bytes = StrTerminated(bytes);
    // The new text has been through StrTerminated just as WidgetGetMkText's answer has, so the two
    // compare in the same form.
    if (!ModelAnnotIsValid(widget) || WidgetGetMkText(widget, key) == bytes) return;
    const ObjDoc doc = ObjGetDoc(ModelAnnotGetObj(widget));
    WidgetSetMkEntry(widget, key, bytes.empty() ? ObjHandle{} : ObjNewString(doc, Storage::Direct, bytes));
}

int32_t WidgetGetMkInt(ModelAnnot widget, Atom key, int32_t fallback) {
    return ObjDictGetInteger(FindMk(widget), key).value_or(fallback);
}

void WidgetSetMkInt(ModelAnnot widget, Atom key, int32_t value, int32_t fallback) {
    // A missing entry reads as the fallback, so setting the fallback then writes nothing. With a
    // fallback of 0 and 90 stored, setting 0 goes on and removes the entry.
    if (!ModelAnnotIsValid(widget) || WidgetGetMkInt(widget, key, fallback) == value) return;
    const ObjDoc doc = ObjGetDoc(ModelAnnotGetObj(widget));
    WidgetSetMkEntry(widget, key, value == fallback ? ObjHandle{} : ObjNewInteger(doc, Storage::Direct, value));
}

void WidgetGetColors(ModelAnnot widget, ColorValue* border, ColorValue* background) {
    if (border) *border = ObjGetColor(FindMk(widget), key::BC);
    if (background) *background = ObjGetColor(FindMk(widget), key::BG);
}

void WidgetSetColors(ModelAnnot widget, const ColorValue* border, const ColorValue* background) {
    if (!ModelAnnotIsValid(widget)) return;
    SetMkColor(widget, key::BC, border);
    SetMkColor(widget, key::BG, background);
}

void FieldChangeWidgets(FieldNode node, const std::function<void(ModelAnnot)>& change) {
    // Both steps may run scripts, which may remove any of the widgets.
    for (const FieldNode widget : FieldNodesAtOrBelow(node, FieldNodeIsWidget)) {
        if (FieldNodeIsValid(widget)) change(FieldNodeGetAnnot(widget));
        if (FieldNodeIsValid(widget)) FieldRefreshAppearance(widget);
    }
}

void FieldSetBoxColor(FieldNode node, Paint paint, const ColorValue& color) {
    FieldChangeWidgets(node, [&](ModelAnnot widget) {
        // Both colours are read and both handed back, but the one that was not replaced compares
        // equal in SetMkColor and is not written.
        ColorValue border, background;
        WidgetGetColors(widget, &border, &background);
        (paint == Paint::Stroke ? border : background) = color;
        WidgetSetColors(widget, &border, &background);
    });
}

void FieldSetBorderWidth(FieldNode node, int32_t width) { SetInBorders(node, &BorderRecord::width, width); }
void FieldSetBorderStyle(FieldNode node, BorderStyle style) { SetInBorders(node, &BorderRecord::style, style); }

IconFitRecord WidgetGetIconFit(ModelAnnot widget) {
    // An error in any part gives the default as a whole, not a half-filled record.
    return TryOr({}, [&] {
        IconFitRecord fit;
        const ObjHandle dict = WidgetGetMkEntry(widget, key::IF);
        if (ObjIsNull(dict)) return fit;
        if (ObjDictHasKey(dict, key::SW)) fit.scaleWhen = ObjGetName(ObjDictGet(dict, key::SW));
        if (ObjDictHasKey(dict, key::S)) fit.scaleHow = ObjGetName(ObjDictGet(dict, key::S));
        if (const ObjHandle place = ObjDictGet(dict, key::A); !ObjIsNull(place)) {
            fit.x = ObjGetFixed(ObjArrayGet(place, 0));
            fit.y = ObjGetFixed(ObjArrayGet(place, 1));
        }
        return fit;
    });
}

void WidgetSetIconFit(ModelAnnot widget, const IconFitRecord& fit) {
    if (!WidgetGetMkDict(widget) || fit == WidgetGetIconFit(widget)) return;
    // A new MK of the annotation's own would hide the one that the appearance carries.
    WidgetLiftMk(widget);
    // Taken after the lift, so this is the lifted dictionary if there was one, and a new one
    // otherwise.
    const ObjHandle mk = ObjDictGetDirectDict(ModelAnnotGetObj(widget), key::MK);
    const IconFitRecord usual;
    // The usual fit is stored as no IF at all; below, each part that has its usual value is
    // likewise left out.
    if (fit == usual) return ObjDictRemove(mk, key::IF);

    const ObjHandle dict = ObjDictGetDirectDict(mk, key::IF);
    fit.scaleHow == usual.scaleHow ? ObjDictRemove(dict, key::S) : ObjDictPutName(dict, key::S, fit.scaleHow);
    fit.scaleWhen == usual.scaleWhen ? ObjDictRemove(dict, key::SW) : ObjDictPutName(dict, key::SW, fit.scaleWhen);
    const bool centred = fit.x == usual.x && fit.y == usual.y;
    ObjDictPut(dict, key::A, centred ? ObjHandle{} : ObjNewNumberArray(ObjGetDoc(dict), {fit.x, fit.y}));
}

FixedRect WidgetGetDesignRect(ModelAnnot widget) {
    FixedRect rect = ModelAnnotGetRect(widget);
    const Fixed designHeight = DesignHeight(widget);
    if (designHeight > 0_fx && rect.height() > 0_fx) {
        // The width must be scaled before `top` changes, because it uses the old height. The lower
        // left corner stays put: 100 by 20 with a design height of 10 becomes 50 by 10.
        rect.right = rect.left + Scale(rect.width(), designHeight, rect.height());
        rect.top = rect.bottom + designHeight;
    }
    return rect;
}

Fixed WidgetScaleTextSize(ModelAnnot widget, Fixed size) {
    const Fixed designHeight = DesignHeight(widget);
    // The inverse of the design scaling: size 12 in a design height of 10 becomes 24 in a widget
    // 20 high. A size of 0, which means automatic in a text appearance, passes through unchanged.
    return size > 0_fx && designHeight > 0_fx ? Scale(size, ModelAnnotGetRect(widget).height(), designHeight) : size;
}

ObjHandle WidgetBackgroundAppearance(ModelAnnot widget, AppearCtx& context) {
    ObjHandle mk;
    if (!WidgetGetMkDict(widget, &mk)) {
        const ObjHandle normal = WidgetGetApDict(widget, key::N, kNoAtom);
        // When N is a dictionary of states there is no single stream to merge into, so the answer
        // is null although nothing was drawn.
        return ObjIsStream(normal) ? normal : ObjHandle{};
    }
    if (ObjIsDict(mk))
        AppearBorderRect(context, WidgetBorder(widget), ObjGetColor(mk, key::BC), ObjGetColor(mk, key::BG), false);
    return {};
}

void WidgetStoreAppearance(ModelAnnot widget, Atom state, ObjHandle stream) {
    // Must come first: replacing or removing the stream below would lose an MK that only the
    // stream carries.
    WidgetLiftMk(widget);
    // A single appearance has no states to choose from, so AS goes.
    if (!state) ObjDictRemove(ModelAnnotGetObj(widget), key::AS);
    // When the only normal appearance is removed and neither D nor R exists, the whole AP is
    // removed instead of being left empty.
    const bool nothingLeft =
        !state && ObjIsNull(stream) && !WidgetHasAp(widget, key::D, kNoAtom) && !WidgetHasAp(widget, key::R, kNoAtom);
    WidgetMakeAp(widget, nothingLeft ? kNoAtom : key::N, state, stream);
}

}  // namespace folivo::forms
