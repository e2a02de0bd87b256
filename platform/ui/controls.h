// What each kind of control adds to a window. On a control of another kind these calls do nothing.
#pragma once

#include <vector>

#include "platform/ui/window.h"

namespace folivo::ui {

enum class CheckState { Off, On, Mixed };

/// A check box or radio button. Checking a radio button clears the others of its group or panel.
struct Check : Window {
    bool checked() const { return state() == CheckState::On; }
    void SetChecked(bool on) const { SetState(on ? CheckState::On : CheckState::Off); }
    CheckState state() const;
    /// A check box that the program has made mixed cycles through all three states.
    void SetState(CheckState state) const;
};

/// Positions in UTF-16 code units, `start` not after `end`.
struct TextRange {
    int32_t start = 0, end = 0;
    friend constexpr bool operator==(TextRange, TextRange) = default;
};

enum class Alignment { Left, Center, Right };

/// Where the lines of a control over a page go, in pixels and fractions of them, so that they lie where the page
/// shows the same text.
struct PageLines {
    /// From the control's top to the first baseline.
    double firstBaseline = 0;
    /// From one baseline to the next.
    double lineHeight = 0;
    /// Kept free at either side. A control of many lines wraps them in the room between.
    double left = 0, right = 0;
    /// The least room that a control of many lines wraps them in, in ems of its font, so that a line that the page
    /// fits into its room to a fraction of a pixel fits into the control's; none when 0.
    double wrapEms = 0;
    /// Of a list's rows in that room. An edit control keeps the alignment that it was made with.
    Alignment alignment = Alignment::Left;
};

struct EditOptions {
    /// Wraps its lines.
    bool multiLine = false;
    bool readOnly = false;
    Alignment alignment = Alignment::Left;
};

/// An edit control of one line or of many. The latter takes CR, LF or CR LF as a line break, and gives it back as
/// one LF. Lines are counted from 0 as they are shown, so wrapping makes new ones.
struct Edit : Window {
    /// A hidden one without frame or margins, to be laid over a page.
    static Edit Create(Window parent, const EditOptions& options);

    TextRange selection() const;
    /// Brings it into view. Positions beyond the text are its end.
    void Select(TextRange range) const;
    void SelectAll() const { Select({0, INT32_MAX}); }
    void ReplaceSelection(std::string_view text) const;
    /// Adds to the end and scrolls there.
    void Append(std::string_view text) const;
    /// For a control of one line.
    void LimitLength(int32_t characters) const;
    /// From then on, whatever its text. A control of one line takes whole pixels.
    void PlaceLines(const PageLines& lines) const;

    int32_t lineCount() const;
    int32_t LineAt(int32_t position) const;
    /// Without its line break. Nothing for a line that does not exist.
    std::optional<TextRange> Line(int32_t line) const;
};

struct ListItem {
    std::string text;
    /// The program's own.
    int64_t data = 0;
};

/// How one item is drawn. A colour stays when the item is selected.
struct ItemLook {
    Image picture;
    std::optional<Color> color;
};

struct ListOptions {
    bool sorted = false;
    /// Has a border one pixel wide.
    bool framed = false;
};

inline constexpr int32_t kNoItem = -1;

/// A list box or combo box; `text` is what a combo box shows. Sorting and searching ignore case. What the program
/// selects sends no notice. An index outside the list is no item.
struct List : Window {
    /// A hidden list box, to be laid over a page.
    static List Create(Window parent, const ListOptions& options);

    int32_t count() const;
    ListItem at(int32_t index) const;
    /// Replaces all items, with one sort for a sorted list. Nothing is selected afterwards.
    void SetItems(std::vector<ListItem> items) const;
    void Clear() const { SetItems({}); }
    /// At the end, or at its place in a sorted list. Answers its index.
    int32_t Add(const ListItem& item) const;
    void Insert(int32_t index, const ListItem& item) const;
    void Replace(int32_t index, const ListItem& item) const;
    void Remove(int32_t index) const;

    /// The first such item, or kNoItem.
    int32_t Find(std::string_view text) const;
    int32_t FindPrefix(std::string_view prefix) const;
    int32_t FindData(int64_t data) const;

    /// The first selected item, or kNoItem.
    int32_t selected() const;
    /// Selects that item alone and brings it into view.
    void Select(int32_t index) const;

    // List boxes only.

    /// Ascending.
    std::vector<int32_t> selection() const;
    void SetSelected(int32_t index, bool selected) const;
    int32_t topIndex() const;
    void SetTopIndex(int32_t index) const;
    int32_t itemHeight() const;
    /// Puts the rows and their text where a page's list has them, a row `lineHeight` below the one before, from the
    /// top row shown: that far from the list's top, not a whole number of pixels each.
    void PlaceRows(const PageLines& rows) const;
    /// Asked whenever an item is drawn.
    void SetLook(std::function<ItemLook(int32_t index)> look) const;
};

/// A slider, scroll bar or spin control. A vertical slider has its minimum at the top. A spin control's value is
/// the number in the edit control before it. What the program sets sends no ValueChanged.
struct Range : Window {
    void SetRange(int32_t minimum, int32_t maximum) const;
    int32_t value() const;
    void SetValue(int32_t value) const;
};

/// `tabs` or a `stack`: shows one of its pages, which are numbered in the template's order, tab or no tab.
struct Pages : Window {
    int32_t count() const;
    Window page(int32_t index) const;
    /// -1 for a stack that shows none.
    int32_t current() const;
    /// Sends no notice. A stack shows no page for an index that it does not have.
    void SetCurrent(int32_t index) const;

    bool hasTab(int32_t index) const;
    void ShowTab(int32_t index, bool shown) const;
    void SetLabel(int32_t index, std::string_view label) const;
};

}  // namespace folivo::ui
