// Operating the Field Properties dialog through its controls, which the tests name as its template does.
#pragma once

#include <map>

#include "platform/ui/stand_in.h"
#include "plugin/core/model/field_scripts.h"
#include "plugin/fields/handler/edit_properties.h"
#include "plugin/resources/dialog_ids.h"
#include "tests/support/fixture.h"

namespace folivo::test {

/// A dialog that is on show. Using a control first brings its page to the front.
class Shown {
public:
    explicit Shown(ui::Window dialog) : dialog_(dialog) {}

    ui::Window window() const { return dialog_; }
    ui::Pages tabs() const { return dialog_.item<ui::Pages>(forms::dialogs::field_properties::IDC_TABS); }
    /// The indexes of the pages that have a tab.
    std::vector<int32_t> tabbed() const;

    template <class Control = ui::Window>
    Control at(int32_t id) const {
        return Control{Reach(id)};
    }
    std::string text(int32_t id) const { return at(id).text(); }
    bool enabled(int32_t id) const { return at(id).enabled(); }
    bool checked(int32_t id) const { return at<ui::Check>(id).checked(); }
    std::vector<std::string> items(int32_t id) const;
    /// The text of the selected item; empty for none.
    std::string chosen(int32_t id) const;

    const Shown& Click(int32_t id) const;
    const Shown& Fill(int32_t id, std::string_view text) const;
    const Shown& Choose(int32_t id, std::string_view item) const;
    /// Clicks OK, and answers whether the dialog ended.
    bool Ok() const;

private:
    ui::Window Reach(int32_t id) const;

    ui::Window dialog_;
};

using Operator = std::function<void(const Shown&)>;

class PropertiesTest : public ViewerTest {
protected:
    PropertiesTest();

    /// Runs Field Properties, which is cancelled unless `operate` ends it.
    void Edit(const Doc& doc, std::vector<ModelAnnot> widgets, Operator operate);
    void Edit(const Doc& doc, std::string_view field, Operator operate) { Edit(doc, {doc.Widget(field)}, operate); }
    /// The same, with OK at the end, which must be accepted.
    void Change(const Doc& doc, std::vector<ModelAnnot> widgets, Operator operate);
    void Change(const Doc& doc, std::string_view field, Operator operate) { Change(doc, {doc.Widget(field)}, operate); }

    /// A widget on the first page that belongs to no field yet, as the form tool leaves one that it has just drawn.
    static ModelAnnot NewWidget(const Doc& doc);
    /// The field's format, keystroke, validate and calculate scripts (F, K, V and C), in that order.
    static std::vector<std::string> Scripts(const Doc& doc, std::string_view field);

    /// Clicks OK, and expects this message, an open dialog and the focus on that control.
    void ExpectRefusal(const Shown& dialog, std::string_view message, int32_t control);
    /// Has the script editor answer this from now on.
    void TypeScript(std::string script);

    /// What the user does in each dialog that opens, found by the id of the dialog's template.
    std::map<int32_t, Operator> operators;
};

}  // namespace folivo::test
