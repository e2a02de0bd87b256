// How a widget looks, apart from its streams: border, appearance characteristics (MK) and design height.
// A setter that changes something marks the widget for a new appearance.
#pragma once

#include <functional>
#include <string>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/color.h"
#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

struct IconFitRecord {
    /// A always, B when bigger, S when smaller, N never.
    Atom scaleWhen = key::A;
    /// P proportionally, A anamorphically.
    Atom scaleHow = key::P;
    /// The shares of the free space that lie left of and below the icon.
    Fixed x = 0.5_fx, y = 0.5_fx;
    friend bool operator==(const IconFitRecord&, const IconFitRecord&) = default;
};

/// Fills `border`, with the default for a malformed one, and answers whether the widget has a border. Never raises.
bool WidgetGetBorder(ModelAnnot widget, BorderRecord* border);
inline BorderRecord WidgetBorder(ModelAnnot widget) {
    BorderRecord border;
    WidgetGetBorder(widget, &border);
    return border;
}
/// Null is the default border.
void WidgetSetBorder(ModelAnnot widget, const BorderRecord* border);

/// Whether the widget is described by its characteristics: it has an MK somewhere, or no appearance at all.
/// `mk` gets that dictionary, or null.
bool WidgetGetMkDict(ModelAnnot widget, ObjHandle* mk = nullptr);
/// Moves an MK that only the appearance streams carry onto the annotation.
void WidgetLiftMk(ModelAnnot widget);
/// The entry's bytes, in no particular encoding.
std::string WidgetGetMkText(ModelAnnot widget, Atom key);
/// The empty text removes the entry.
void WidgetSetMkText(ModelAnnot widget, Atom key, std::string_view bytes);
int32_t WidgetGetMkInt(ModelAnnot widget, Atom key, int32_t fallback);
/// The value `fallback` removes the entry.
void WidgetSetMkInt(ModelAnnot widget, Atom key, int32_t value, int32_t fallback);
ObjHandle WidgetGetMkEntry(ModelAnnot widget, Atom key);
/// Null removes the entry.
void WidgetSetMkEntry(ModelAnnot widget, Atom key, ObjHandle value);

/// A null pointer leaves that colour out.
void WidgetGetColors(ModelAnnot widget, ColorValue* border, ColorValue* background);
void WidgetSetColors(ModelAnnot widget, const ColorValue* border, const ColorValue* background);

/// Changes every widget at or below the node, and gives each a new appearance. A widget that a script removes
/// meanwhile is passed over; after a failure the widgets before it keep their change.
void FieldChangeWidgets(FieldNode node, const std::function<void(ModelAnnot)>& change);
/// Their border or background colour; a colour in no space removes it.
void FieldSetBoxColor(FieldNode node, Paint paint, const ColorValue& color);
void FieldSetBorderWidth(FieldNode node, int32_t width);
void FieldSetBorderStyle(FieldNode node, BorderStyle style);

/// The default for a malformed one. Never raises.
IconFitRecord WidgetGetIconFit(ModelAnnot widget);
/// Marks nothing, and writes nothing unless WidgetGetMkDict holds.
void WidgetSetIconFit(ModelAnnot widget, const IconFitRecord& fit);

/// The widget's rectangle, scaled to its design height OH when it has one.
FixedRect WidgetGetDesignRect(ModelAnnot widget);
/// The size that text of `size` in the design rectangle has on the page.
Fixed WidgetScaleTextSize(ModelAnnot widget, Fixed size);

/// Draws the border and background of MK into `context` and answers null; for a widget that is not described by its
/// characteristics, answers its normal appearance stream instead, to be merged into.
ObjHandle WidgetBackgroundAppearance(ModelAnnot widget, AppearCtx& context);
/// Stores the normal appearance of a state, or with kNoAtom the only one. Null removes it.
void WidgetStoreAppearance(ModelAnnot widget, Atom state, ObjHandle stream);

}  // namespace folivo::forms
