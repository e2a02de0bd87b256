// A canvas that notes where things are drawn, and in which colour.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/graphics.h"

namespace folivo::test {

// Stands in for a real canvas so that tests can read back what was painted. Calls append in
// drawing order; successive texts run together in one string, and ink keeps just the colour of the
// latest. Frames, lines, focus frames and inversions leave no trace.
struct Sketch : ui::Canvas {
    std::vector<std::pair<DevRect, ui::Color>> fills;
    std::vector<DevRect> pictures;
    std::string text;
    ui::Color ink;

    void Fill(const DevRect& rect, ui::Color color) override { fills.emplace_back(rect, color); }
    void Draw(const ui::Image&, const DevRect& target) override { pictures.push_back(target); }
    void Text(DevPoint, std::string_view more, const ui::TextStyle& style) override { text += more, ink = style.color; }
    void Frame(const DevRect&, ui::Color, ui::LineStyle) override {}
    void Line(DevPoint, DevPoint, ui::Color, ui::LineStyle) override {}
    void FocusFrame(const DevRect&) override {}
    void Invert(const DevRect&) override {}
};

}  // namespace folivo::test
