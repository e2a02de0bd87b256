// The context in which an appearance is built: the content-stream text of one box, and what that text uses.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "plugin/core/base/geometry.h"
#include "sdk/types.h"

namespace folivo::forms {

/// The font that a content stream selects.
struct AppearFont {
    Atom baseFont;
    /// The name in the default resources; kNoAtom when the content uses the base font's standard name.
    Atom resourceName;
};

struct FaceGlyphs;

/// Other plug-ins hold it by pointer and never look inside.
struct AppearCtx {
    /// In form space, with its lower left corner at the origin. Text runs along its width.
    FixedRect box;
    /// 0, 90, 180 or 270.
    int32_t rotation = 0;
    /// Operator lines, separated by one blank.
    std::string content;
    std::optional<AppearFont> font;
    /// The Form XObject that the content paints as /FRM, or the null object.
    ObjHandle icon;
    /// The field's /DR, where fonts are looked for before the form's; the null object when there is no field.
    ObjHandle defaultResources;
    /// The resources of the appearance whose text this one replaces, whose fonts stay; the null object for none.
    ObjHandle keptResources;
    /// The glyphs that the content draws beyond the codes of its font; null while there are none.
    std::shared_ptr<FaceGlyphs> glyphs;
};

/// An empty context for a widget's rectangle. A rotation that is no quarter turn counts as 0.
AppearCtx AppearNew(const FixedRect& rect, int32_t rotation);

/// Appends the source's content and takes over the font, the glyphs and the icon that it uses.
void AppearJoin(AppearCtx& target, const AppearCtx& source);

/// Whether the box lies across the widget, so that its width is the widget's height.
constexpr bool AppearIsTurned(const AppearCtx& ctx) { return AngleSwapsSides(ctx.rotation); }

/// The matrix that turns the box into the widget's orientation.
Matrix AppearRotationMatrix(const AppearCtx& ctx);

}  // namespace folivo::forms
