/*
 * Remembers the look of each kind of field in the preferences and applies it to a record. Loading
 * sets a default for the kind first and then lets a stored entry replace it, while saving writes
 * the same entries from the record. The shared settings are handled directly, and a visit of the
 * record's typePart picks the overload for what only that kind has. The record's kind names the
 * section, so it must be set before either call.
 */
#include "plugin/authoring/properties/type_defaults.h"

#include <algorithm>

#include "plugin/core/base/prefs.h"
#include "plugin/core/base/resources.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/fields/types/captions.h"

namespace folivo::forms {
namespace {

constexpr ColorValue kBlack = ColorGray(0_fx), kWhite = ColorGray(1_fx);
constexpr ColorValue kButtonGray = ColorGray(Fixed::FromRaw(0xC0C0));
constexpr Fixed kDashLength = 3_fx;

/// The section of one kind. What only that kind has is in the value that is named after it.
class KindPrefs {
public:
    explicit KindPrefs(Atom kind)
        : kind_(kind), name_(CoreAtomToString(kind)), prefs_(std::string{name_} + " Properties") {}

    void Load(WidgetRecord& record) const {
        const bool isMark = kind_ == key::CheckBox || kind_ == key::RadioButton;
        const ColorValue background = kind_ == key::Button ? kButtonGray : kind_ == key::Text ? kNoColor : kWhite;
        // Only check boxes and radio buttons start with a border colour. For the background,
        // buttons start gray, text fields without any, and the other kinds white.
        record.borderColor = ReadColor("BorderColor", isMark ? kBlack : kNoColor);
        record.backgroundColor = ReadColor("BkgndColor", background);
        record.textColor = ReadColor("TextColor", kBlack);
        LoadBorder(record.border);

        record.textSize = isMark || kind_ == key::Text ? 0_fx : 12_fx;
        std::string font;
        // The size is set beforehand and serves as the default. An empty font name means that none
        // was stored, and FirstFont chooses one.
        prefs_.Read("Font", record.textSize, font);
        record.font = font.empty() ? FirstFont() : CoreAtomFromString(font);

        record.value = "";
        std::visit([&](auto& part) { LoadPart(part); }, record.typePart);
    }

    void Save(const WidgetRecord& record) const {
        WriteColor("BorderColor", record.borderColor);
        WriteColor("BkgndColor", record.backgroundColor);
        // Comes from the current theme and not from the record; Load does not read it back.
        WriteColor("ActiveColor", ColorFromColorRef(ui::ColorOf(ui::ThemeColor::Selection)));
        WriteColor("TextColor", record.textColor);
        prefs_.Write("Border", static_cast<int32_t>(record.border.style), record.border.width);
        prefs_.Write("Font", record.textSize, CoreAtomToString(record.font));
        std::visit([&](const auto& part) { SavePart(part); }, record.typePart);
    }

private:
    Atom FirstFont() const {
        if (AppLanguageIsJapanese()) return key::HeiseiKakuGoUcs2;
        return kind_ == key::Button ? key::HelveticaBold : key::Helvetica;
    }

    // No entry and an entry for no colour are different things. A check box without an entry gets
    // the black fallback, but one stored with the flag set gets kNoColor.
    ColorValue ReadColor(std::string_view name, const ColorValue& fallback) const {
        bool none = false;
        RgbBytes rgb;
        if (!prefs_.Read(name, none, rgb)) return fallback;
        return none ? kNoColor : ColorFromRgbBytes(rgb);
    }

    void WriteColor(std::string_view name, const ColorValue& color) const {
        prefs_.Write(name, ColorIsNone(color), ColorToRgbBytes(color));
    }

    void LoadBorder(BorderRecord& border) const {
        auto style = static_cast<int32_t>(kind_ == key::RadioButton ? BorderStyle::Inset : BorderStyle::Solid);
        border.width = 1;
        prefs_.Read("Border", style, border.width);
        // The number comes from the preferences and may fit no style, so it is forced into the
        // range before the cast: -1 becomes 0, and anything too large becomes Underline.
        border.style = static_cast<BorderStyle>(std::clamp(style, 0, static_cast<int32_t>(BorderStyle::Underline)));
        if (border.style != BorderStyle::Dashed) return;
        // The dash pattern is not stored, so a dashed border comes back with a single dash length
        // of 3, whatever the saved field had.
        border.dashCount = 1;
        border.dashes[0] = kDashLength;
    }

    void LoadPart(std::monostate) const {}
    void SavePart(std::monostate) const {}

    // Only multi-line and alignment carry over to a new field. The default value belongs to one
    // field, so it is reset.
    void LoadPart(TextFieldProps& text) const {
        auto alignment = static_cast<int32_t>(text.alignment);
        prefs_.Read(name_, text.multiline, alignment);
        text.alignment = static_cast<Quadding>(alignment);
        text.defaultValue.reset();
    }
    void SavePart(const TextFieldProps& text) const {
        prefs_.Write(name_, text.multiline, static_cast<int32_t>(text.alignment));
    }

    void LoadPart(ChoiceProps& choice) const { prefs_.Read(name_, choice.sort, choice.edit); }
    void SavePart(const ChoiceProps& choice) const {
        // Whether the text can be edited is written for the other choice kind only.
        if (kind_ == key::ListBox) return prefs_.Write(name_, choice.sort);
        prefs_.Write(name_, choice.sort, choice.edit);
    }

    void LoadPart(CheckProps& check) const {
        // The mark depends on the kind and is set before the read, so that it can stand when
        // nothing is stored.
        check.caption = (kind_ == key::RadioButton ? kCircleMark : kCheckMark).caption;
        prefs_.Read(name_, check.caption);
    }
    void SavePart(const CheckProps& check) const { prefs_.Write(name_, std::string_view{check.caption}); }

    void LoadPart(ButtonProps& button) const {
        std::string highlight;
        button.captionPosition = 0;
        prefs_.Read(name_, button.captionPosition, highlight);
        button.highlight = highlight.empty() ? key::P : CoreAtomFromString(highlight);
        // Captions are a button's own text and are not stored, so the new button starts without
        // any.
        std::ranges::fill(button.captions, "");
    }
    void SavePart(const ButtonProps& button) const {
        prefs_.Write(name_, button.captionPosition, CoreAtomToString(button.highlight));
    }

    Atom kind_;
    // A view, so the atom's text must outlive this object. It is declared before prefs_, whose
    // section name is built from it.
    std::string_view name_;
    Prefs prefs_;
};

}  // namespace

void FieldTypeDefaultsLoad(WidgetRecord& record) { KindPrefs{record.kind}.Load(record); }

void FieldTypeDefaultsSave(const WidgetRecord& record) { KindPrefs{record.kind}.Save(record); }

}  // namespace folivo::forms
