// What every type of field has. A property that differs among several widgets is undetermined until it is set.
#include <algorithm>

#include "plugin/authoring/controls/color_well.h"
#include "plugin/authoring/properties/color_picker.h"
#include "plugin/authoring/properties/property_page.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/fields/types/captions.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::field_properties;

using Differs = WidgetRecord::Differs;
using ui::CheckState;

// Stands in for a box id in a swatch whose colour can't be switched off. Enable and SaveSwatch
// test for it.
constexpr int32_t kNoBox = -1;

// Joins a colour well, the box that says whether there is a colour at all, and the member of the
// record they edit. Colour and presence have a Differs bit each, because several widgets may all
// have a border and yet differ in its colour.
struct Swatch {
    int32_t well, box;
    ColorValue WidgetRecord::*color;
    Differs colorDiffers, presenceDiffers;
    /// What the well holds while there is no colour, and so what ticking its box gives: a colour that shows.
    ui::Color absent;
};
constexpr Swatch kSwatches[] = {
    {IDC_BORDER_COLOR_WELL, IDC_BORDER_COLOR, &WidgetRecord::borderColor, Differs::BorderColor, Differs::HasBorderColor,
     ui::kBlack},
    {IDC_BACKGROUND_COLOR_WELL, IDC_BACKGROUND_COLOR, &WidgetRecord::backgroundColor, Differs::Background,
     Differs::HasBackground, ui::kWhite},
    {IDC_TEXT_COLOR_WELL, kNoBox, &WidgetRecord::textColor, Differs::TextColor, Differs::HasTextColor, ui::kBlack},
};

// A box that shows one field flag, with the bit that says the widgets disagree on it.
struct FlagBox {
    int32_t box;
    FieldFlag flag;
    Differs differs;
};
constexpr FlagBox kFlagBoxes[] = {{IDC_READ_ONLY, FieldFlag::ReadOnly, Differs::ReadOnly},
                                  {IDC_REQUIRED, FieldFlag::Required, Differs::Required}};

/// The border widths from one point up, one point apart.
constexpr StringId kWidths[] = {IDS_THIN, IDS_MEDIUM, IDS_THICK};
// The row number is cast to BorderStyle and back, so these must stay in the order of that enum's
// values.
constexpr StringId kStyles[] = {IDS_SOLID, IDS_DASHED, IDS_BEVELED, IDS_INSET, IDS_UNDERLINED};

// The label that stands for a text size of zero, both when a size is shown and when it is read
// back.
constexpr StringId kAutomaticSize = IDS_AUTO;
constexpr StringId kSizes[] = {kAutomaticSize, IDS_6, IDS_8, IDS_9, IDS_10, IDS_12, IDS_14, IDS_18};
constexpr int32_t kSizePlaces = 4;

// Rows of the list are not indexes into this table, since LoadFonts may leave some out and add
// one. Each item carries the id of its font's atom instead, and SaveFont reads that.
constexpr NameChoice kFonts[] = {
    {IDS_COURIER, key::Courier},
    {IDS_COURIER_BOLD, key::CourierBold},
    {IDS_COURIER_OBLIQUE, key::CourierOblique},
    {IDS_COURIER_BOLD_OBLIQUE, key::CourierBoldOblique},
    {IDS_HELVETICA, key::Helvetica},
    {IDS_HELVETICA_BOLD, key::HelveticaBold},
    {IDS_HELVETICA_OBLIQUE, key::HelveticaOblique},
    {IDS_HELVETICA_BOLD_OBLIQUE, key::HelveticaBoldOblique},
    {IDS_TIMES_ROMAN, key::TimesRoman},
    {IDS_TIMES_BOLD, key::TimesBold},
    {IDS_TIMES_ITALIC, key::TimesItalic},
    {IDS_TIMES_BOLD_ITALIC, key::TimesBoldItalic},
    {IDS_SYMBOL, key::Symbol},
    {IDS_ZAPF_DINGBATS, key::ZapfDingbats},
    {IDS_HEISEI_KAKUGO, key::HeiseiKakuGoUcs2},
    {IDS_HEISEI_MINCHO, key::HeiseiMinUcs2},
};

// A row of the visibility list and the annotation flags it stands for.
struct Visibility {
    StringId label;
    AnnotFlags flags;
};
// Indexes into kVisibilities, so both must keep the same order.
enum VisibilityRow { kVisible, kHidden, kScreenOnly, kPrintOnly };
constexpr Visibility kVisibilities[] = {{IDS_VISIBLE, AnnotFlag::Print},
                                        {IDS_HIDDEN, {AnnotFlag::Hidden, AnnotFlag::Print}},
                                        {IDS_VISIBLE_BUT_DOESNT_PRINT, {}},
                                        {IDS_HIDDEN_BUT_PRINTABLE, {AnnotFlag::Print, AnnotFlag::NoView}}};

// The order of the tests settles combinations that have no row of their own. Hidden wins whatever
// else is set, so Hidden without Print is still kHidden, and NoView counts only together with
// Print.
VisibilityRow VisibilityFromFlags(AnnotFlags flags) {
    if (flags.has(AnnotFlag::Hidden)) return kHidden;
    if (!flags.has(AnnotFlag::Print)) return kScreenOnly;
    return flags.has(AnnotFlag::NoView) ? kPrintOnly : kVisible;
}

// Clears the three visibility bits before it adds those of the row, so other annotation flags
// survive. Row 3 on Hidden and Print gives Print and NoView. The row must be a valid index, which
// Save ensures by calling this only when one is chosen.
AnnotFlags VisibilityToFlags(int32_t row, AnnotFlags flags) {
    return flags.without({AnnotFlag::Hidden, AnnotFlag::Print, AnnotFlag::NoView}) | kVisibilities[row].flags;
}

// Loads the controls from the record once and writes them back in Save. Where the widgets
// disagree, a control starts with no selection, a mixed box or a blank text, and if it is still so
// in Save, the Differs bit is set again.
class AppearancePage final : public PropertyPage {
public:
    // Enable comes last because it reads the boxes and selects in the font list, which must be
    // filled by then.
    AppearancePage(ui::Window dialog, EditedField& field) : PropertyPage(dialog, field, PageIndex::Appearance) {
        for (const Swatch& swatch : kSwatches) LoadSwatch(swatch);
        // Widths outside the three rows show as the nearest one: 0 becomes 1 and so row 0, while 7
        // becomes 3 and so row 2.
        const int32_t width = std::clamp<int32_t>(record_.border.width, 1, std::size(kWidths));
        Fill(IDC_WIDTH, kWidths, Determined(Differs::BorderWidth, width - 1));
        Fill(IDC_STYLE, kStyles, Determined(Differs::BorderStyle, static_cast<int32_t>(record_.border.style)));
        LoadFonts();
        LoadSize();
        for (const auto& [box, flag, differs] : kFlagBoxes)
            Check(box).SetState(StateOf(differs, record_.fieldFlags.has(flag)));
        FillRows(IDC_VISIBILITY, kVisibilities,
                 Determined(Differs::Visibility, VisibilityFromFlags(record_.annotFlags)));
        Enable();
    }

    // Besides enabling, this forces the values that the field's type dictates into the font and
    // size controls. It can run again at any time, since it works from the current state of the
    // controls and the record.
    void Enable() override {
        for (const Swatch& swatch : kSwatches) {
            if (swatch.box != kNoBox) Item(swatch.well).Enable(Check(swatch.box).checked());
        }
        Item(IDC_FONT).Enable(!FontIsFixed());
        // Finds the row by the atom's id, because its position depends on which fonts were listed.
        if (FontIsFixed()) List(IDC_FONT).Select(List(IDC_FONT).FindData(key::ZapfDingbats.id));
        Item(IDC_SIZE).Enable(!SizeIsFixed());
        if (SizeIsFixed()) ShowSize(0_fx);
        Item(IDC_REQUIRED).Enable(record_.kind != key::Button);
    }

    // A click on a well opens the picker, while a click on a box only decides whether its well can
    // be used. The colour stays in the well when the box is cleared, so ticking it again brings
    // that colour back.
    void OnCommand(const ui::msg::Command& command) override {
        for (const Swatch& swatch : kSwatches) {
            if (IsClick(command, swatch.well)) PickColor(swatch);
            if (IsClick(command, swatch.box)) Enable();
        }
    }

    // Each property gets both its value and its Differs bit here. Nothing on this page can be
    // refused, so the answer is always empty.
    Refusal Save() override {
        for (const Swatch& swatch : kSwatches) SaveSwatch(swatch);
        // The reverse of the loading: row 0 is a width of 1.
        if (const auto row = Chosen(IDC_WIDTH, Differs::BorderWidth)) record_.border.width = *row + 1;
        if (const auto row = Chosen(IDC_STYLE, Differs::BorderStyle))
            record_.border.style = static_cast<BorderStyle>(*row);
        if (const auto row = Chosen(IDC_VISIBILITY, Differs::Visibility)) {
            record_.annotFlags = VisibilityToFlags(*row, record_.annotFlags);
        }
        for (const auto& [box, flag, differs] : kFlagBoxes) {
            // A box left mixed keeps the record's flag and marks it as differing. One that is on
            // or off settles the flag for all the widgets.
            if (Settles(differs, Check(box).state() != CheckState::Mixed))
                record_.fieldFlags.set(flag, Check(box).checked());
        }
        SaveFont();
        return {};
    }

private:
    bool FontIsFixed() const { return record_.kind == key::CheckBox || record_.kind == key::RadioButton; }

    // Asks the radio style list rather than the record, so a style just picked on the other page
    // counts before it is saved. The test for no selection must come before the style is used as
    // an index.
    bool SizeIsFixed() const {
        const int32_t style = List(IDC_RADIO_STYLE).selected();
        const bool round = style != ui::kNoItem && kCheckStyles[style].caption == kCircleMark.caption;
        return record_.kind == key::Sig || (record_.kind == key::RadioButton && round);
    }

    // Gives no selection for a property on which the widgets differed at loading, so that Chosen
    // can later tell an untouched list from a choice.
    int32_t Determined(Differs property, int32_t row) const { return loaded_.has(property) ? ui::kNoItem : row; }

    CheckState StateOf(Differs property, bool on) const {
        return loaded_.has(property) ? CheckState::Mixed : on ? CheckState::On : CheckState::Off;
    }

    /// Notes whether the property is to be written, and answers that.
    bool Settles(Differs property, bool settled) {
        // The bit is the opposite of the answer: a settled property no longer differs.
        record_.differs.set(property, !settled);
        return settled;
    }

    // Empty when no row is selected. The property is then marked as differing and the caller
    // leaves the record's value alone.
    std::optional<int32_t> Chosen(int32_t list, Differs property) {
        const int32_t row = List(list).selected();
        return Settles(property, row != ui::kNoItem) ? std::optional{row} : std::nullopt;
    }

    // The well is mixed when the colours differ, and the box when only some widgets have one. Both
    // can hold at once.
    void LoadSwatch(const Swatch& swatch) {
        const ColorValue& color = record_.*swatch.color;
        const ui::Window well = Item(swatch.well);
        ColorWellSubclass(well);
        ColorWellSetColor(well, ColorIsNone(color) ? swatch.absent : ColorToColorRef(color));
        ColorWellSetMixed(well, loaded_.has(swatch.colorDiffers));
        Check(swatch.box).SetState(StateOf(swatch.presenceDiffers, !ColorIsNone(color)));
    }

    void PickColor(const Swatch& swatch) {
        const ui::Window well = Item(swatch.well);
        const auto color = ColorPickerRun(dialog(), ColorWellGetColor(well));
        // A cancelled picker leaves the well as it was, mixed or not.
        if (!color) return;
        record_.*swatch.color = ColorFromColorRef(*color);
        ColorWellSetColor(well, *color);
        // Without this SaveSwatch would still take the well for undetermined and mark the new
        // colour as differing.
        ColorWellSetMixed(well, false);
    }

    void SaveSwatch(const Swatch& swatch) {
        // A swatch without a box counts as ticked, so its colour is always read from the well.
        const CheckState state = swatch.box == kNoBox ? CheckState::On : Check(swatch.box).state();
        const bool mixed = ColorWellGetMixed(Item(swatch.well));
        // Every widget has a colour of its own, and nobody has chosen another. Only both bits leave them alone.
        const bool untouched =
            swatch.box != kNoBox && mixed && state == CheckState::On && !loaded_.has(swatch.presenceDiffers);
        record_.*swatch.color =
            state == CheckState::Off ? kNoColor : ColorFromColorRef(ColorWellGetColor(Item(swatch.well)));
        // Suppose the box was mixed at loading, the user ticks it and leaves the well mixed: the
        // colour bit is set and the presence bit is not. Had all the widgets had a colour from the
        // start, both would be set.
        record_.differs.set(swatch.colorDiffers, mixed || state == CheckState::Mixed);
        record_.differs.set(swatch.presenceDiffers, state == CheckState::Mixed || untouched);
    }

    // Double-byte fonts are offered only where the Japanese resources exist.
    void LoadFonts() {
        const ui::List list = List(IDC_FONT);
        list.Clear();
        for (const auto& [label, font] : kFonts) {
            if (!FontIsDoubleByte(font) || ResLanguageExists("JPN")) list.Add({StringLoadUtf8(label), font.id});
        }
        int32_t row = list.FindData(record_.font.id);
        // A font that the list lacks is added under its own name. Otherwise no row would be
        // selected, and Save would take the font for undetermined.
        if (row == ui::kNoItem) row = list.Add({HostToUtf8(CoreAtomToString(record_.font)), record_.font.id});
        list.Select(Determined(Differs::Font, row));
    }

    // Differing sizes leave the text blank, which SaveFont reads as undetermined.
    void LoadSize() {
        Fill(IDC_SIZE, kSizes, ui::kNoItem);
        if (loaded_.has(Differs::TextSize)) return Item(IDC_SIZE).SetText("");
        ShowSize(record_.textSize);
    }

    void ShowSize(Fixed size) {
        const std::string text =
            size == 0_fx ? StringLoadUtf8(kAutomaticSize) : SupFixedToText(size, kSizePlaces).str();
        List(IDC_SIZE).Select(List(IDC_SIZE).Find(text));
        // Set after the selection, so that a size without a row, such as 11, still shows as text.
        Item(IDC_SIZE).SetText(text);
    }

    /// What the first widget's type dictates is not for the others.
    void SaveFont() {
        // A missing selection leaves the font alone, and so does a type that dictates the font
        // while several widgets are edited.
        const int32_t font = List(IDC_FONT).selected();
        if (Settles(Differs::Font, font != ui::kNoItem && !(field_.several && FontIsFixed()))) {
            record_.font = Atom{static_cast<uint16_t>(List(IDC_FONT).at(font).data)};
        }
        const std::string size = HostTextOf(IDC_SIZE);
        if (Settles(Differs::TextSize, !size.empty() && !(field_.several && SizeIsFixed()))) {
            // The label is loaded in the host encoding to match HostTextOf. Any other text is
            // converted as a number.
            record_.textSize = size == StringLoad(kAutomaticSize) ? 0_fx : SupTextToFixed(size);
        }
    }

    WidgetRecord& record_ = field_.record;
    // A copy from before Save starts to change the record's bits, which SaveSwatch still needs to
    // compare with. It must be declared after record_, from which it is initialised.
    const Flags<Differs> loaded_ = record_.differs;
};

}  // namespace

std::unique_ptr<PropertyPage> AppearancePageNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<AppearancePage>(dialog, field);
}

}  // namespace folivo::forms
