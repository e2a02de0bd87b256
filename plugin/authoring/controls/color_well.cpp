#include "plugin/authoring/controls/color_well.h"

#include "plugin/fields/editor/screen.h"

namespace folivo::forms {
namespace {

using enum ui::ThemeColor;

constexpr const char* kProperty = "ColorWell";

struct Well {
    ui::Color color;
    bool mixed = false;
};

std::optional<Well> WellOf(ui::Window window) {
    const std::any stored = window.property(kProperty);
    return stored.has_value() ? std::optional{std::any_cast<Well>(stored)} : std::nullopt;
}

template <class Value>
void Change(ui::Window window, Value Well::*member, Value value) {
    std::optional<Well> well = WellOf(window);
    if (!well) return;
    (*well).*member = value;
    window.SetProperty(kProperty, *well);
    window.Invalidate();
}

void PaintEmbossed(ui::Canvas& canvas, const DevRect& swatch) {
    canvas.Fill(RectShortOffset(swatch, 1, 1), ColorOf(Highlight));
    canvas.Fill(swatch, ColorOf(Shadow));
    canvas.Frame(swatch, ColorOf(Light));
}

void PaintQuestionMark(ui::Canvas& canvas, const DevRect& swatch, ui::Color ink) {
    const ui::Font font;
    const DevPoint corner{swatch.left + (swatch.width() - TextWidth(font, "?")) / 2,
                          swatch.top + (swatch.height() - Measure(font).height()) / 2};
    canvas.Text(corner, "?", {.font = font, .color = ink, .clip = swatch});
}

void ColorWellPaint(const Well& well, const ui::msg::Paint& paint) {
    const auto [left, top, right, bottom] = paint.bounds;
    const int32_t sunk = paint.pressed ? 1 : 0;
    const DevRect swatch = RectShortOffset({left + 3, top + 3, right - 4, bottom - 4}, sunk, sunk);
    Draw3DFrame(paint.canvas, paint.bounds, paint.pressed);
    if (!paint.enabled) return PaintEmbossed(paint.canvas, swatch);

    const ui::Color ink = ColorOf(well.color == ColorOf(Shadow) ? Highlight : Shadow);
    paint.canvas.Fill(swatch, well.color);
    if (well.mixed) PaintQuestionMark(paint.canvas, swatch, ink);
    paint.canvas.Frame(swatch, ink);
    if (paint.focused) paint.canvas.FocusFrame({swatch.left - 1, swatch.top - 1, swatch.right + 1, swatch.bottom + 1});
}

}  // namespace

void ColorWellSubclass(ui::Window button) {
    if (WellOf(button)) return;
    button.SetProperty(kProperty, Well{});
    button.Subclass(ui::On([](ui::Window well, const ui::msg::Paint& paint) { ColorWellPaint(*WellOf(well), paint); }));
    button.Invalidate();
}

ui::Color ColorWellGetColor(ui::Window well) { return WellOf(well).value_or(Well{ColorOf(Face)}).color; }
void ColorWellSetColor(ui::Window well, ui::Color color) { Change(well, &Well::color, color); }

bool ColorWellGetMixed(ui::Window well) { return WellOf(well).value_or(Well{}).mixed; }
void ColorWellSetMixed(ui::Window well, bool mixed) { Change(well, &Well::mixed, mixed); }

}  // namespace folivo::forms
