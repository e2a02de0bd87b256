// The appearances of buttons and signature fields: a frame, and a caption or icon inside it.
#pragma once

#include "plugin/core/model/widget_record.h"
#include "plugin/fields/appearance/borders.h"
#include "plugin/fields/appearance/button_layout.h"

namespace folivo::forms {

/// Makes the streams of one widget in the look that a record describes.
class FacePainter {
public:
    FacePainter(ModelAnnot widget, const WidgetRecord& record);

    /// The record's border and colours.
    Frame frame(bool pressed = false) const;
    /// An empty context for the widget.
    AppearCtx blank() const { return blank_; }

    /// A face in that font, and in the record's text size and colour.
    AppearCtx Layout(Atom baseFont, const ButtonFace& face) const;
    /// The frame with `content` clipped inside it; with `shifted`, moved right and down by the border's width.
    AppearCtx Framed(const Frame& frame, const AppearCtx& content, bool shifted = false) const;

    /// Stores a context as the widget's appearance N, D or R. kNoAtom is no state.
    void Store(Atom kind, Atom state, const AppearCtx& ctx) const;

private:
    ModelAnnot widget_;
    const WidgetRecord& record_;
    AppearCtx blank_;
};

/// Removes the widget's appearances, saving an /MK that only they carry.
void WidgetDropAppearances(ModelAnnot widget);

}  // namespace folivo::forms
