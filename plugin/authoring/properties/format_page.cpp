// How a value is shown and which keystrokes it takes: a category, whose options become the F and K scripts.
#include <algorithm>

#include "plugin/authoring/controls/picture_list.h"
#include "plugin/authoring/properties/property_page.h"
#include "plugin/authoring/properties/script_box.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/script/events/format_scripts.h"

namespace folivo::forms {
namespace {

using namespace dialogs::field_properties;

/// The options of one category. A panel reads the scripts as its own when it is made, whoever wrote them.
class Panel : public ControlGroup {
public:
    using ControlGroup::ControlGroup;
    // Hears each command that the page gets while this panel is current, so an override must check
    // the control's id itself.
    virtual void OnCommand(const ui::msg::Command&) {}
    // Writes the options into `scripts`. It must leave the panel as it is, because the page also
    // calls it on a copy just to compare the result.
    virtual void Build(ScriptsRecord& scripts) const = 0;
};

class NonePanel final : public Panel {
public:
    NonePanel(ui::Window dialog, ScriptsRecord&) : Panel(dialog) { Item(IDC_NONE).Enable(false); }
    void Build(ScriptsRecord& scripts) const override { scripts.format = scripts.keystroke = {}; }
};

/// What numbers and percentages share: decimal places, separators, and samples that follow them.
class DecimalPanel : public Panel {
public:
    void OnCommand(const ui::msg::Command& command) override {
        // Typing 12 sets the spin to 10 and selects the text, so that the next key replaces it.
        // This comes before the samples are made, which therefore never show more than 10 places.
        if (IsTyping(command, ids_.places) && StrToInt(Item(ids_.places).text()) > kMostPlaces) {
            Range(ids_.spin).SetValue(kMostPlaces);
            Edit(ids_.places).SelectAll();
        }
        if (IsTyping(command, ids_.places) || IsChoice(command, ids_.separators)) ShowSamples();
    }

protected:
    struct Ids {
        int32_t places, spin, separators;
    };
    // Leaves loading to the derived constructors: ShowSamples is pure virtual here and could not
    // be reached from this constructor. They call Load first, because the samples are built from
    // the controls it fills.
    DecimalPanel(ui::Window dialog, Ids ids) : Panel(dialog), ids_(ids) {}

    void Load(int32_t decimals, int32_t separatorStyle) {
        Range(ids_.spin).SetRange(0, kMostPlaces);
        // A parsed count outside 0 to 10 is brought to the nearer end, so 14 loads as 10.
        Range(ids_.spin).SetValue(std::clamp(decimals, 0, kMostPlaces));
        FillRows(ids_.separators, kSeparatorStyles, separatorStyle);
    }
    int32_t decimals() const { return Range(ids_.spin).value(); }
    int32_t separatorStyle() const { return List(ids_.separators).selected(); }
    virtual void ShowSamples() = 0;

private:
    static constexpr int32_t kMostPlaces = 10;
    Ids ids_;
};

class NumberPanel final : public DecimalPanel {
public:
    NumberPanel(ui::Window dialog, ScriptsRecord& scripts)
        : DecimalPanel(
              dialog,
              {.places = IDC_NUMBER_PLACES, .spin = IDC_NUMBER_PLACES_SPIN, .separators = IDC_NUMBER_SEPARATOR_STYLE}) {
        const NumberFormat format = FmtParseNumber(scripts);
        Load(format.decimals, format.separatorStyle);
        FillRows(IDC_CURRENCY_SYMBOL, kCurrencies, format.currency);
        ODLBSubclass(List(IDC_NEGATIVE_NUMBERS_STYLE), {.cellOf = LookOfStyle});
        ShowSamples();
        // ShowSamples has just selected whatever style the list held before, or style 0. The
        // parsed style can be selected only now that the list has its rows.
        List(IDC_NEGATIVE_NUMBERS_STYLE).Select(format.negativeStyle);
    }

    void OnCommand(const ui::msg::Command& command) override {
        DecimalPanel::OnCommand(command);
        if (IsChoice(command, IDC_CURRENCY_SYMBOL)) ShowSamples();
    }

    void Build(ScriptsRecord& scripts) const override { FmtBuildNumber(Read(), scripts); }

private:
    /// Every second style is red.
    static ItemCell LookOfStyle(int32_t style, int64_t) {
        return {.textColor = style % 2 ? std::optional{ui::Color{255, 0, 0}} : std::nullopt};
    }

    NumberFormat Read() const {
        // With no row selected, the negative style counts as 0, which is the case before the
        // samples first fill the list.
        return {decimals(), separatorStyle(), std::max(List(IDC_NEGATIVE_NUMBERS_STYLE).selected(), 0),
                List(IDC_CURRENCY_SYMBOL).selected()};
    }

    void ShowSamples() override {
        // The format is read before the rows are replaced, because it holds the chosen style,
        // which is then selected again among the new samples.
        const NumberFormat format = Read();
        std::vector<ui::ListItem> items;
        for (const std::string& sample : FmtNumberSamples(format))
            items.push_back({HostToUtf8(sample), std::ssize(items)});
        List(IDC_NEGATIVE_NUMBERS_STYLE).SetItems(std::move(items));
        List(IDC_NEGATIVE_NUMBERS_STYLE).Select(format.negativeStyle);
    }
};

class PercentPanel final : public DecimalPanel {
public:
    PercentPanel(ui::Window dialog, ScriptsRecord& scripts)
        : DecimalPanel(dialog, {.places = IDC_PERCENT_PLACES,
                                .spin = IDC_PERCENT_PLACES_SPIN,
                                .separators = IDC_PERCENT_SEPARATOR_STYLE}) {
        const PercentFormat format = FmtParsePercent(scripts);
        Load(format.decimals, format.separatorStyle);
        ShowSamples();
    }

    void Build(ScriptsRecord& scripts) const override { FmtBuildPercent({decimals(), separatorStyle()}, scripts); }

private:
    void ShowSamples() override { SetHostText(IDC_SAMPLE, FmtPercentSample({decimals(), separatorStyle()})); }
};

class DatePanel final : public Panel {
public:
    DatePanel(ui::Window dialog, ScriptsRecord& scripts) : Panel(dialog) {
        const std::string format = FmtParseDate(scripts);
        // The row is found by exact comparison. A format that is not in the list selects no row
        // but still appears in the edit control, so it is kept.
        FillRows(IDC_DATE_FORMATS, kDateFormats,
                 FindRow(kDateFormats, [&](const NamedChoice& row) { return row.name == format; }));
        SetHostText(IDC_DATE_FORMAT, format);
    }

    void OnCommand(const ui::msg::Command& command) override {
        const int32_t row = List(IDC_DATE_FORMATS).selected();
        // Choosing a row only copies its format into the edit control. Build reads that control
        // and not the list, so a format typed by hand counts just as much.
        if (IsChoice(command, IDC_DATE_FORMATS) && row != ui::kNoItem)
            SetHostText(IDC_DATE_FORMAT, kDateFormats[row].name);
    }

    void Build(ScriptsRecord& scripts) const override {
        FmtBuildDate(HostTextOf(IDC_DATE_FORMAT, kLongestFormat), scripts);
    }

private:
    static constexpr size_t kLongestFormat = 129;
};

/// A category whose one option is a row of a list.
template <int32_t ListId, const auto& Labels, auto Parse, auto BuildRow>
class ListPanel final : public Panel {
public:
    ListPanel(ui::Window dialog, ScriptsRecord& scripts) : Panel(dialog) { Fill(ListId, Labels, Parse(scripts)); }
    // With no row selected, the first row's format is built.
    void Build(ScriptsRecord& scripts) const override { BuildRow(std::max(List(ListId).selected(), 0), scripts); }
};
using TimePanel = ListPanel<IDC_TIME_FORMATS, kTimeFormats, FmtParseTime, FmtBuildTime>;
using SpecialPanel = ListPanel<IDC_SPECIAL_FORMATS, kSpecialFormats, FmtParseSpecial, FmtBuildSpecial>;

// Shows the two scripts themselves, each in its own box with a button to edit it. Unlike the other
// panels it changes the record while the dialog is open, and so ChangesScripts must compare the
// record as well as the outcome.
class CustomPanel final : public Panel {
public:
    CustomPanel(ui::Window dialog, ScriptsRecord& scripts)
        : Panel(dialog),
          boxes_{
              {dialog, {.view = IDC_CUSTOM_FORMAT_SCRIPT, .edit = IDC_EDIT_FORMAT_SCRIPT}, scripts.format},
              {dialog, {.view = IDC_CUSTOM_KEYSTROKE_SCRIPT, .edit = IDC_EDIT_KEYSTROKE_SCRIPT}, scripts.keystroke}} {
        for (ScriptBox& box : boxes_) {
            // Scripts that belong to another category are not offered for editing. The category
            // tested is the one in the record, which choosing a row does not change, so going from
            // Number to Custom clears both boxes.
            if (scripts.formatCategory != key::Custom) box.Clear();
            box.Show();
        }
    }

    void OnCommand(const ui::msg::Command& command) override {
        for (ScriptBox& box : boxes_) box.OnCommand(command);
    }

    /// Nothing to build: the script editor wrote each custom script into the record when it closed.
    void Build(ScriptsRecord&) const override {}

private:
    ScriptBox boxes_[2];
};

template <class Kind>
std::unique_ptr<Panel> New(ui::Window dialog, ScriptsRecord& scripts) {
    // Gives the panel constructors one common signature, so that the category table can hold them
    // as plain function pointers.
    return std::make_unique<Kind>(dialog, scripts);
}

struct Category {
    // Held by reference, so that the table needs only the key's address when it is compiled and
    // reads its value when a category is looked up.
    const Atom& name;
    StringId label, description;
    std::unique_ptr<Panel> (*newPanel)(ui::Window dialog, ScriptsRecord& scripts);
};
/// In the order of the template's panels.
constexpr Category kCategories[] = {
    {key::General, IDS_NONE_2, IDS_NO_MODIFICATION_FIELD_VALUE, New<NonePanel>},
    {key::Number, IDS_NUMBER, IDS_NUMBER_FORMAT_USED_DISPLAY, New<NumberPanel>},
    {key::Percent, IDS_PERCENTAGE, IDS_PERCENTAGE_FORMAT_MULTIPLIES_FIELD, New<PercentPanel>},
    {key::Date, IDS_DATE, IDS_DATE_FORMATS_DISPLAY_DATE, New<DatePanel>},
    {key::Time, IDS_TIME, IDS_TIME_FORMATS_DISPLAY_TIME, New<TimePanel>},
    {key::Special, IDS_SPECIAL, IDS_SPECIAL_FORMATS_ARE_USEFUL, New<SpecialPanel>},
    {key::Custom, IDS_CUSTOM, IDS_CUSTOM_FORMAT_ALLOWS_DEFINE, New<CustomPanel>},
};

// Gives ui::kNoItem for a category that has no row.
int32_t FindCategory(Atom name) {
    return FindRow(kCategories, [&](const Category& category) { return category.name == name; });
}

using ScriptTexts = std::pair<std::string, std::string>;

// Copies the bytes, so that a snapshot stays the same when the record's scripts are replaced
// later.
ScriptTexts TextsOf(const ScriptsRecord& scripts) {
    return {std::string{scripts.format.bytes()}, std::string{scripts.keystroke.bytes()}};
}

// Keeps one panel for the chosen category and passes commands on to it. Switching makes a new
// panel from the scripts in the record, while the options become scripts only in Save. Two
// snapshots taken at loading, the stored texts and what the panel would build from them, let the
// page tell the user's changes from mere differences in spelling.
class FormatPage final : public PropertyPage {
public:
    FormatPage(ui::Window dialog, EditedField& field) : PropertyPage(dialog, field, PageIndex::Format) {
        Atom& stored = field.scripts.formatCategory;
        // An unknown category becomes Custom in the record itself and before the panel is made.
        // CustomPanel then finds its own category there and keeps the scripts instead of clearing
        // them.
        if (FindCategory(stored) == ui::kNoItem) stored = key::Custom;
        FillRows(IDC_CATEGORY, kCategories, FindCategory(stored));
        ShowCategory(FindCategory(stored));
        // Taken after loading, since building may spell a script differently from the stored text.
        // Comparing the two directly would report a change on a page that nobody touched.
        loaded_ = Outcome();
    }

    void OnCommand(const ui::msg::Command& command) override {
        const int32_t row = List(IDC_CATEGORY).selected();
        // Choosing the current category again keeps the panel, and with it the options that are
        // not saved yet.
        if (IsChoice(command, IDC_CATEGORY) && row != ui::kNoItem && kCategories[row].name != field_.category)
            ShowCategory(row);
        if (panel_) panel_->OnCommand(command);
    }

    // The first test catches custom scripts, which go straight into the record; the second catches
    // options, which exist only in the controls until Save.
    bool ChangesScripts() const override { return TextsOf(field_.scripts) != stored_ || Outcome() != loaded_; }

    Refusal Save() override {
        field_.scripts.formatCategory = field_.category;
        // Scripts are rebuilt only when a page reported a change or the field's type was changed.
        // Otherwise they stay as they were, byte for byte.
        if (field_.rebuildScripts) panel_->Build(field_.scripts);
        // The other categories run their keystroke script on the default value. A date format, for
        // instance, can refuse a default that is not a date.
        if (field_.category == key::General || field_.category == key::Custom) return {};
        return FieldPropsCheckDefault(field_, key::K);
    }

private:
    // The new panel loads from the record, not from the panel it replaces. Going from Number to
    // Percentage and back therefore drops number options that were not saved.
    void ShowCategory(int32_t row) {
        const Category& category = kCategories[row];
        field_.category = category.name;
        // No panel is to hear the changes that loading makes.
        panel_.reset();
        panel_ = category.newPanel(dialog(), field_.scripts);
        dialog().item<ui::Pages>(IDC_FORMAT_PANELS).SetCurrent(row);
        Item(IDC_CATEGORY_DESCRIPTION).SetText(StringLoadUtf8(category.description));
    }

    /// The two scripts as they would be built now.
    ScriptTexts Outcome() const {
        // Building into a copy leaves the record alone. Custom builds nothing, so its outcome is
        // simply the record's current scripts.
        ScriptsRecord scripts = field_.scripts;
        panel_->Build(scripts);
        return TextsOf(scripts);
    }

    std::unique_ptr<Panel> panel_;
    // Initialized before the constructor's body runs, and so before a panel can alter the scripts.
    const ScriptTexts stored_ = TextsOf(field_.scripts);
    ScriptTexts loaded_;
};

}  // namespace

std::unique_ptr<PropertyPage> FormatPageNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<FormatPage>(dialog, field);
}

}  // namespace folivo::forms
