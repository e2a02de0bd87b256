/*
 * Reads and writes a button's captions, icons and text position as entries of the widget's MK
 * dictionary, with KeysOf choosing the entry for a face.
 */
#include "plugin/fields/types/captions.h"

#include "plugin/core/base/text.h"

namespace folivo::forms {
namespace {

struct FaceKeys {
    Atom caption, icon;
};

// Each face has its own pair: kDown, for example, maps to AC and IX. For a number that is no face,
// getters return an empty result and setters change nothing.
std::optional<FaceKeys> KeysOf(int32_t face) {
    switch (face) {
        case ButtonProps::kNormal: return FaceKeys{key::CA, key::I};
        case ButtonProps::kDown: return FaceKeys{key::AC, key::IX};
        case ButtonProps::kRollover: return FaceKeys{key::RC, key::RI};
        default: return std::nullopt;
    }
}

}  // namespace

TextStr ButtonGetCaption(ModelAnnot widget, int32_t face) {
    const auto keys = KeysOf(face);
    return TextStrNew(keys ? WidgetGetMkText(widget, keys->caption) : "", Encoding::PdfText);
}

void ButtonSetCaption(ModelAnnot widget, const TextStr& caption, int32_t face) {
    if (const auto keys = KeysOf(face)) WidgetSetMkText(widget, keys->caption, StrTerminated(caption.bytes()));
}

ObjHandle ButtonGetIcon(ModelAnnot widget, int32_t face) {
    const auto keys = KeysOf(face);
    return keys ? WidgetGetMkEntry(widget, keys->icon) : ObjHandle{};
}

void ButtonSetIcon(ModelAnnot widget, ObjHandle icon, int32_t face) {
    if (const auto keys = KeysOf(face)) WidgetSetMkEntry(widget, keys->icon, icon);
}

int32_t ButtonGetTextPosition(ModelAnnot widget) { return WidgetGetMkInt(widget, key::TP, 0); }

// The last 0 is the same default that the getter uses, so both agree on what a missing entry
// means.
void ButtonSetTextPosition(ModelAnnot widget, int32_t position) { WidgetSetMkInt(widget, key::TP, position, 0); }

}  // namespace folivo::forms
