// What crosses the "Forms" table.
#pragma once

#include "sdk/text_str.h"
#include "sdk/types.h"

namespace folivo {

/// The bits of a field's /Ff.
enum class FieldFlag : uint32_t {
    ReadOnly = 0x1,
    Required = 0x2,
    NoExport = 0x4,
    /// FieldRefreshAppearance leaves the field alone.
    NoRefresh = 0x8,
    Multiline = 0x1000,
    Password = 0x2000,
    NoToggleToOff = 0x4000,
    Radio = 0x8000,
    PushButton = 0x10000,
    Combo = 0x20000,
    Edit = 0x40000,
    Sort = 0x80000,
};
using FieldFlags = Flags<FieldFlag>;

/// A node's two flag words: the widget's /F and the field's /Ff.
enum class FlagWord : int32_t { Annot = 0, Field = 1 };

/// The inheritable attributes, each named after its key.
enum class Attr : uint32_t { DV = 0x01, V = 0x02, DA = 0x04, OH = 0x08, DR = 0x10, Q = 0x20, VT = 0x40 };
using Attrs = Flags<Attr>;

/// Answers false to stop the enumeration.
using FieldEnumProc = bool (*)(FieldNode node, void* client);

/// The broadcast lists. There are kBroadcastListCount of them; those without a name are never fired.
enum class Broadcast : int32_t {
    /// A value is about to be stored. A listener may change or refuse it.
    Commit = 0,
    /// A value was stored.
    Recalculate = 1,
    FormCreated = 2,
    AttrsChanged = 3,
    /// A merged field got a second widget and was split.
    FieldSplit = 5,
    /// A removal left a single, terminal node of its name.
    FieldAlone = 6,
    /// A listener may change or refuse the change and the selection.
    Keystroke = 7,
    /// A listener may change the text that a widget shows.
    Format = 10,
    FdfArrived = 11,
    Focus = 12,
    Blur = 13,
    FdfWillImport = 14,
    ScriptWillSubmit = 15,
};
inline constexpr int32_t kBroadcastListCount = 16;

/// What every broadcast list hands to its listeners, who write their answers into it.
struct FieldEventData {
    ModelDoc doc;
    FieldNode field;
    uint32_t reserved = 0;
    TextStr* value = nullptr;
    TextStr* change = nullptr;
    int32_t selStart = 0;
    int32_t selEnd = 0;
    Attrs changedAttrs;
    /// A listener sets 1 to refuse. For the two FDF lists, a word of flags whose bit 0 means "go on".
    uint32_t refusal = 0;
    ObjDoc fdf;
};

using BroadcastProc = void (*)(FieldEventData* data, void* client);
/// Tells a listener that it, or one after it, raised.
using BroadcastErrorProc = void (*)(ErrorCode error, FieldEventData* data, void* client);

enum class BorderStyle : uint32_t { Solid, Dashed, Beveled, Inset, Underline };

struct BorderRecord {
    BorderStyle style = BorderStyle::Solid;
    /// In whole points.
    int32_t width = 1;
    uint32_t dashCount = 0;
    Fixed dashes[10] = {};
    friend bool operator==(const BorderRecord&, const BorderRecord&) = default;
};

enum class Quadding : uint16_t { Left, Centred, Right };
enum class RenderMode : uint16_t { Fill, Stroke, FillAndStroke, Invisible };

/// What a default appearance string says, with its font resolved.
struct TextState {
    Fixed charSpacing;
    Fixed wordSpacing;
    /// In percent.
    Fixed horizontalScaling = 100_fx;
    Fixed leading;
    Fixed rise;
    /// 0 is automatic.
    Fixed fontSize;
    Matrix matrix;
    ColorValue strokeColor;
    ColorValue fillColor;
    RenderMode renderMode = RenderMode::Fill;
    Quadding quadding = Quadding::Left;
    Atom baseFont;
    /// The font's name under /DR /Font.
    Atom fontResource;
    friend bool operator==(const TextState&, const TextState&) = default;
};

/// An appearance stream being built.
namespace forms {
struct AppearCtx;
}

/// Where a running script stands. The engine's objects are opaque here.
struct ScriptContextRecord {
    /// Left as the caller set it.
    uint32_t size = sizeof(ScriptContextRecord);
    void* context = nullptr;
    void* root = nullptr;
    void* docObject = nullptr;
    ViewDoc view;
    ModelDoc doc;
};

}  // namespace folivo
