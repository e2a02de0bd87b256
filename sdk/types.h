// The values that cross every table.
#pragma once

#include <cstdint>

#include "sdk/fixed.h"
#include "sdk/flags.h"
#include "sdk/handle.h"

namespace folivo {

/// A name known to the host by number: one atom for each text.
struct Atom {
    uint16_t id = 0xFFFF;

    /// Whether this is not kNoAtom.
    constexpr explicit operator bool() const { return id != 0xFFFF; }
    friend constexpr bool operator==(Atom, Atom) = default;
};
inline constexpr Atom kNoAtom{};

/// A PDF object of any type; a zeroed handle is the null object. The words mean something to the host
/// alone, and two handles are compared with ObjEqual.
struct ObjHandle {
    uint32_t owner = 0;
    uint32_t id = 0;
};

/// The object store of one PDF or FDF file.
using ObjDoc = Handle<struct ObjDocTag>;
/// A PDF document: its pages, annotations and name trees over an ObjDoc.
using ModelDoc = Handle<struct ModelDocTag>;
/// A document in a window of the viewer.
using ViewDoc = Handle<struct ViewDocTag>;
/// The part of a document's window that shows the pages.
using PageView = Handle<struct PageViewTag>;
/// A field or widget of a document's field tree.
using FieldNode = Handle<struct FieldNodeTag>;
/// A loaded plug-in.
using ExtensionId = Handle<struct ExtensionTag>;

/// A point in a page view's device space, where y grows downwards.
struct DevPoint {
    int32_t x = 0, y = 0;
    friend constexpr bool operator==(const DevPoint&, const DevPoint&) = default;
};

/// A rectangle in a page view's device space.
struct DevRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    constexpr int32_t width() const { return right - left; }
    constexpr int32_t height() const { return bottom - top; }
    friend constexpr bool operator==(const DevRect&, const DevRect&) = default;
};

enum class ColorSpace : int16_t { Gray = 0, Rgb = 1, Cmyk = 2, None = 255 };

/// A colour; black unless told otherwise. Gray uses one component, RGB three, CMYK four.
struct ColorValue {
    ColorSpace space = ColorSpace::Gray;
    Fixed c[4] = {};
    friend constexpr bool operator==(const ColorValue&, const ColorValue&) = default;
};

/// The bits of an annotation's /F.
enum class AnnotFlag : uint32_t {
    Invisible = 0x01,
    Hidden = 0x02,
    Print = 0x04,
    NoZoom = 0x08,
    NoRotate = 0x10,
    NoView = 0x20,
    ReadOnly = 0x40,
};
using AnnotFlags = Flags<AnnotFlag>;

}  // namespace folivo

template <>
struct std::hash<folivo::Atom> {
    size_t operator()(folivo::Atom atom) const noexcept { return atom.id; }
};
