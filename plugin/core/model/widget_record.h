// The editable properties of a widget and its field, as the dialog, scripts and automation see them.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "plugin/core/base/color.h"
#include "plugin/core/model/options.h"
#include "plugin/core/model/widget_look.h"

namespace folivo::forms {

// Each record has bits for the properties that differ among the widgets of a selection. Writing the record leaves
// those properties as each widget has them.

/// The bits of a record that was compared with one of another kind: fields of two kinds have no property in common.
template <class Bit>
inline constexpr auto kAllDiffer = Flags<Bit>::FromWord(0x7FFFFFFF);

struct TextFieldProps {
    enum class Differs : uint32_t {
        DefaultValue = 0x1,
        Multiline = 0x2,
        MaxLen = 0x4,
        Password = 0x8,
        Alignment = 0x10
    };

    Flags<Differs> differs;
    /// As PDF text, with a backslash and "r" for each carriage return.
    std::optional<std::string> defaultValue;
    bool multiline = false;
    int32_t maxLen = 0;
    bool password = false;
    Quadding alignment = Quadding::Left;
    Fixed textSize;
};

struct ButtonProps {  // NOLINT(bugprone-reserved-identifier): clang's own name in the implicit copy of an array
    enum class Differs : uint32_t { Caption = 0x1, Icon = 0x2, Position = 0x4, Highlight = 0x8, IconFit = 0x10 };
    /// The index of a caption or icon.
    enum Face { kNormal, kDown, kRollover, kFaceCount };

    Flags<Differs> differs;
    /// As PDF text.
    std::string captions[kFaceCount];
    ObjHandle icons[kFaceCount];
    /// TP, from 0 to 6.
    int32_t captionPosition = 0;
    Atom highlight = key::I;
    IconFitRecord iconFit;
};

/// Of check boxes and radio buttons.
struct CheckProps {
    enum class Differs : uint32_t { Style = 0x1, State = 0x2 };

    Flags<Differs> differs;
    /// The check style's character, as PDF text.
    std::string caption;
    bool defaultChecked = false;
    Atom onState;
};

/// Of combo boxes and list boxes.
struct ChoiceProps {
    enum class Differs : uint32_t { Sort = 0x1, Edit = 0x2, DefaultIndex = 0x4, Options = 0x8 };

    Flags<Differs> differs;
    bool sort = false;
    bool edit = false;
    int32_t defaultIndex = 0;
    /// Of a list box: the first option that it shows.
    int32_t topIndex = 0;
    OptList options;
};

struct WidgetRecord {
    enum class Differs : uint32_t {
        /// The record stands for several widgets.
        Several = 0x1,
        Name = 0x2,
        HasBackground = 0x4,
        Background = 0x8,
        HasBorderColor = 0x10,
        BorderColor = 0x20,
        BorderStyle = 0x40,
        BorderWidth = 0x80,
        HasTextColor = 0x100,
        TextColor = 0x200,
        Font = 0x400,
        TextSize = 0x800,
        ReadOnly = 0x1000,
        Required = 0x4000,
        UserName = 0x10000,
        Alignment = 0x20000,
        Visibility = 0x40000,
    };

    Atom kind = key::Text;
    /// As PDF text; nothing for a widget without a field.
    std::optional<std::string> fullName;
    TextStr userName;
    FixedRect designRect;
    ColorValue borderColor = kNoColor;
    ColorValue textColor;
    ColorValue backgroundColor = kNoColor;
    BorderRecord border;
    /// A base font.
    Atom font;
    /// 0 is automatic.
    Fixed textSize;
    AnnotFlags annotFlags;
    FieldFlags fieldFlags;
    Quadding alignment = Quadding::Left;
    int32_t rotation = 0;
    Flags<Differs> differs;

    // Filled by the field type's GetProps.
    std::variant<std::monostate, TextFieldProps, ButtonProps, CheckProps, ChoiceProps> typePart;
    /// Host-encoded; nothing when the field has no value.
    std::optional<std::string> value;
    /// A signature field's value.
    ObjHandle signature;
};

WidgetRecord WidgetRecordRead(ModelAnnot widget);
/// What a new text field of the document starts from.
WidgetRecord WidgetRecordDefaults(ModelDoc doc);
/// Marks in `record` what differs from `other`.
void WidgetRecordDiff(WidgetRecord& record, const WidgetRecord& other);
/// Names or renames the field, and writes its kind (fitting the record's field flags to it) and the common
/// properties. Raises kErrBadArgument without a name, kErrNoField, or kErrFieldTypeShared.
void WidgetRecordWrite(ModelAnnot widget, WidgetRecord& record);

enum class PropsVerdict {
    Accepted,
    NoName,
    OtherKind,
    NameOfParent,
    UnderTerminalField,
    FontConflict,
    NameNotRoman,
    BadTextSize,
};
/// Whether the widget, as one of that kind, can have the name, which is PDF text.
PropsVerdict FieldNameCheckConflict(ModelDoc doc, ModelAnnot widget, Atom kind, std::string_view name);
/// Cuts full stops off the end of the record's name, and checks the name, the typed size and the font.
PropsVerdict FieldPropsValidate(ModelDoc doc, ModelAnnot widget, WidgetRecord& record,
                                std::optional<std::string_view> sizeText);

}  // namespace folivo::forms
