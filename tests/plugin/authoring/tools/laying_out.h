/*
 * Shared base for the tests of the form tool: it opens documents with the tool active, drives the
 * mouse in page coordinates, and turns results into short strings. Selected and OnPage join the
 * names of widgets in their own order, so one comparison covers membership, order and duplicates.
 */
#pragma once

#include "platform/ui/stand_in.h"
#include "plugin/authoring/tools/field_selection.h"
#include "plugin/authoring/tools/grid.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_attributes.h"
#include "tests/support/fixture.h"

namespace folivo::test {

using namespace forms;

constexpr FixedPoint Point(int x, int y) { return {Fixed::FromInt(x), Fixed::FromInt(y)}; }

/// Documents under the form tool.
class LayingOut : public ViewerTest {
protected:
    Doc Lay(const Form& form) {
        const Doc doc = Open(form);
        // An EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(app().Execute("FoliForm:WidgetTool"));
        return doc;
    }

    void Drag(const Doc& doc, FixedPoint from, FixedPoint to, Modifiers modifiers = {}) {
        // Both points belong to the page that the view shows at the moment.
        app().Drag(doc.window(), {ViewPageViewGetPageNum(doc.view()), from}, {to}, modifiers);
    }

    void ShiftClick(const Doc& doc, std::string_view field) {
        app().Click(doc.window(), doc.Middle(field), {.modifiers = Modifier::Shift});
    }

    // Compares the stored numbers as text, so that even a fraction changed by rounding is seen.
    static std::string RectOf(ModelAnnot widget) { return Syntax(widget.object, "Rect"); }

    /// The selected widgets' names, with a star after the anchor's.
    static std::string Selected(const Doc& doc) {
        const FieldSelection selection = FieldSelectionOf(doc.window());
        std::string names;
        for (const ModelAnnot widget : selection.items()) {
            names += FieldGetFullName(widget) + (selection.isAnchor(widget) ? "*" : "");
        }
        return names;
    }

    /// The names of a page's widgets, joined.
    static std::string OnPage(const Doc& doc, int page = 0) {
        std::string names;
        for (const ModelAnnot widget : PageAnnotsOfSubtype(AcquiredPage{doc.model(), page}, key::Widget)) {
            names += FieldGetFullName(widget);
        }
        return names;
    }
};

}  // namespace folivo::test
