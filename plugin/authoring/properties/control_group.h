#pragma once

#include <span>

#include "plugin/core/base/dialogs.h"
#include "plugin/core/base/text.h"

namespace folivo::forms {

/// Base of what operates some controls of a dialog, which it reaches by id.
class ControlGroup {
public:
    explicit ControlGroup(ui::Window dialog) : dialog_(dialog) {}
    ControlGroup(const ControlGroup&) = delete;
    ControlGroup& operator=(const ControlGroup&) = delete;
    virtual ~ControlGroup() = default;

protected:
    ui::Window dialog() const { return dialog_; }
    ui::Window Item(int32_t id) const { return dialog_.item(id); }
    ui::Check Check(int32_t id) const { return dialog_.item<ui::Check>(id); }
    ui::Edit Edit(int32_t id) const { return dialog_.item<ui::Edit>(id); }
    ui::List List(int32_t id) const { return dialog_.item<ui::List>(id); }
    ui::Range Range(int32_t id) const { return dialog_.item<ui::Range>(id); }

    void EnableItems(std::initializer_list<int32_t> ids, bool enabled) const;
    /// In the host encoding, and of at most that many characters.
    std::string HostTextOf(int32_t id, size_t most = SIZE_MAX) const;
    void SetHostText(int32_t id, std::string_view text) const;
    /// Field data: PDF text, of at most that many characters.
    TextStr FieldTextOf(int32_t id, size_t most = SIZE_MAX) const;
    void SetFieldText(int32_t id, const TextStr& text) const;
    /// Whether the control no longer shows `stored`. A text that was not touched keeps its bytes, whatever their
    /// length and characters, which reading it back from the control could change.
    bool IsEdited(int32_t id, const TextStr& stored) const { return Item(id).text() != TextStrToUtf8(stored); }

    /// Makes the texts a list's only items.
    void Fill(int32_t id, std::span<const StringId> labels, int32_t selection) const;
    /// The same for the rows of a table that have a `label`.
    template <class Rows>
    void FillRows(int32_t id, const Rows& rows, int32_t selection) const {
        std::vector<StringId> labels;
        for (const auto& row : rows) labels.push_back(row.label);
        Fill(id, labels, selection);
    }

private:
    ui::Window dialog_;
};

/// The index of the first row that matches, or ui::kNoItem.
template <class Rows, class Predicate>
int32_t FindRow(const Rows& rows, Predicate matches) {
    for (int32_t index = 0; const auto& row : rows) {
        if (matches(row)) return index;
        ++index;
    }
    return ui::kNoItem;
}

/// A row of a list that stands for a PDF name.
struct NameChoice {
    StringId label;
    const Atom& name;
};
inline int32_t FindName(std::span<const NameChoice> rows, Atom name) {
    return FindRow(rows, [&](const NameChoice& row) { return row.name == name; });
}

inline bool IsClick(const ui::msg::Command& command, int32_t id) {
    return command.id == id && command.notice == ui::Notice::Clicked;
}
/// For a list, a combo box or a row of tabs.
inline bool IsChoice(const ui::msg::Command& command, int32_t id) {
    return command.id == id && command.notice == ui::Notice::SelectionChanged;
}
inline bool IsTyping(const ui::msg::Command& command, int32_t id) {
    return command.id == id && command.notice == ui::Notice::TextChanged;
}

}  // namespace folivo::forms
