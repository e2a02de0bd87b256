// Colours, fonts, pictures and what draws with them. Lengths are in logical pixels, texts in UTF-8.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "sdk/types.h"

namespace folivo::ui {

struct Color {
    uint8_t red = 0, green = 0, blue = 0;
    friend constexpr bool operator==(Color, Color) = default;
};
inline constexpr Color kBlack{};
inline constexpr Color kWhite{255, 255, 255};

/// The colours of the desktop's theme. The last five are the face of a button and its relief, lightest first.
enum class ThemeColor { Base, Text, Selection, SelectedText, Face, Highlight, Light, Shadow, DarkShadow };
Color ColorOf(ThemeColor role);

/// `Dialog` is the desktop's own face; `Gothic` and `Mincho` are Japanese.
enum class Face { Dialog, Sans, Serif, Mono, Symbol, Dingbats, Gothic, Mincho };

/// Any face but `Dialog` is drawn as a page draws its text: at the exact size, without hinting or kerning, so that
/// a line is as wide as on the page.
struct Font {
    Face face = Face::Dialog;
    /// The em size, a fraction too; 0 is the size of the desktop's own font.
    double pixels = 0;
    bool bold = false;
    bool italic = false;
    friend constexpr bool operator==(const Font&, const Font&) = default;
};

struct FontMetrics {
    int32_t ascent = 0, descent = 0, leading = 0;
    constexpr int32_t height() const { return ascent + descent; }
};
FontMetrics Measure(const Font& font);
int32_t TextWidth(const Font& font, std::string_view text);

/// A picture that never changes and is cheap to copy. The default one is empty and draws nothing.
struct Image {
    struct Pixels;
    std::shared_ptr<const Pixels> pixels;

    /// From the bytes of a PNG or XPM file; empty for anything else.
    static Image FromData(std::string_view bytes);

    explicit operator bool() const { return pixels != nullptr; }
    int32_t width() const;
    int32_t height() const;
    Image Cropped(const DevRect& part) const;
};

enum class CursorShape { Arrow, IBeam, Wait, Cross, OpenHand, PointingHand, Move, SizeFalling, SizeRising };

/// The picture when there is one, else the standard shape.
struct Cursor {
    CursorShape shape = CursorShape::Arrow;
    Image image;
    DevPoint hotSpot;

    /// From an XPM file, whose line of values ends with the hot spot. The arrow for anything else.
    static Cursor FromData(std::string_view xpm);
};

enum class LineStyle { Solid, Dotted };

struct TextStyle {
    Font font;
    Color color;
    /// Fills the text's own box.
    std::optional<Color> background;
    std::optional<DevRect> clip;
};

/// A surface to draw on. It keeps no state between calls. A rectangle excludes its right and bottom edges.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void Fill(const DevRect& rect, Color color) = 0;
    /// One pixel wide, just inside the rectangle.
    virtual void Frame(const DevRect& rect, Color color, LineStyle style = LineStyle::Solid) = 0;
    /// One pixel wide; it ends before `to`.
    virtual void Line(DevPoint from, DevPoint to, Color color, LineStyle style = LineStyle::Solid) = 0;
    /// Inverts every second pixel of the frame, so a second call takes it away again.
    virtual void FocusFrame(const DevRect& rect) = 0;
    virtual void Invert(const DevRect& rect) = 0;
    virtual void Text(DevPoint topLeft, std::string_view text, const TextStyle& style) = 0;
    /// Scaled to `target`.
    virtual void Draw(const Image& image, const DevRect& target) = 0;
};

}  // namespace folivo::ui
