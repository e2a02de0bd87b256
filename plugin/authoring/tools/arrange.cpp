/*
 * Aligns, centres, distributes and sizes the selected widgets, and adds the menus that do so.
 * Static tables pair each menu item with a function on Arrangement; the address of the table entry
 * travels as the item's client data and comes back to one shared execute procedure. That procedure
 * builds an Arrangement from the active window's selection and runs the entry's function.
 * Directions are given as the user sees them and are turned into edges of page space, which may be
 * rotated, before any rectangle is changed.
 */
#include "plugin/authoring/tools/arrange.h"

#include <algorithm>

#include "plugin/authoring/tools/field_selection.h"
#include "plugin/authoring/tools/page_edges.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_value.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

/// The selection on its page. An axis is named by an edge that lies across it.
class Arrangement {
public:
    Arrangement(ModelPage page, FieldSelection selection) : page_(page), selection_(std::move(selection)) {}

    void AlignEdges(Edge shown) const {
        const Edge edge = OnPage(shown);
        // The anchor stays put and the others come to it. With the anchor's left edge at 100 and a
        // widget's at 130, the widget is moved by -30.
        for (const ModelAnnot widget : Others()) {
            Move(widget, edge, anchor_.*MemberOf(edge) - ModelAnnotGetRect(widget).*MemberOf(edge));
        }
    }

    void AlignCentres(Edge shown) const {
        const Edge axis = OnPage(shown);
        for (const ModelAnnot widget : Others()) {
            Move(widget, axis, Centre(anchor_, axis) - Centre(ModelAnnotGetRect(widget), axis));
        }
    }

    void CentreOnPage(Edge shown) const {
        const Edge axis = OnPage(shown);
        // One distance is used for the whole selection, anchor included, so the widgets keep their
        // places relative to each other. A crop box from 0 to 612 and bounds from 100 to 200 give
        // 306 - 150 = 156.
        const Fixed by = Centre(ModelPageGetCropBox(page_), axis) - Centre(selection_.Bounds(), axis);
        for (const ModelAnnot widget : selection_.items()) Move(widget, axis, by);
    }

    /// Spaces the centres evenly between those of the first widget and the last.
    void Distribute(Edge shown) const {
        const Edge axis = OnPage(shown);
        std::vector<ModelAnnot> widgets = selection_.items();
        // Orders the widgets from left to right, or from top to bottom, with the other direction
        // settling ties. The top is negated because y grows upwards in page space.
        std::ranges::stable_sort(widgets, {}, [&](ModelAnnot widget) {
            const FixedRect rect = ModelAnnotGetRect(widget);
            return IsSide(axis) ? std::pair{rect.left, -rect.top} : std::pair{-rect.top, rect.left};
        });
        const auto centre = [&](ModelAnnot widget) { return Centre(ModelAnnotGetRect(widget), axis); };
        // Needs at least two widgets, or the division below would be by zero; the menu asks for
        // three.
        const int32_t gaps = static_cast<int32_t>(widgets.size()) - 1;
        const Fixed first = centre(widgets.front());
        const Fixed step = SupFixedDiv(centre(widgets.back()) - first, Fixed::FromInt(gaps));
        // The first and last widgets stay where they are. Centres at 100, 130 and 300 make two
        // gaps and a step of 100, so the middle one is moved by 70 to 200. Going down the page,
        // the step is negative.
        for (int32_t i = 1; i < gaps; ++i) Move(widgets[i], axis, first + i * step - centre(widgets[i]));
    }

    /// The left and top edges of page space stay.
    void Size(std::initializer_list<Edge> shownAxes) const {
        for (const ModelAnnot widget : Others()) {
            FixedRect rect = ModelAnnotGetRect(widget);
            for (const Edge shown : shownAxes) {
                // The shown axis is mapped first, because on a page turned by a quarter the width
                // that the user sees is the height in page space.
                if (IsSide(OnPage(shown))) {
                    rect.right = rect.left + anchor_.width();
                } else {
                    rect.bottom = rect.top - anchor_.height();
                }
            }
            ModelAnnotSetRect(widget, rect);
            // A new size needs a new appearance. Move does without this, since it leaves the size
            // alone.
            FieldRefreshAppearance(FieldNodeFromAnnot(widget));
        }
    }

private:
    static Fixed Centre(const FixedRect& rect, Edge axis) {
        return IsSide(axis) ? rect.left + rect.width() / 2 : rect.top - rect.height() / 2;
    }

    Edge OnPage(Edge shown) const { return PageEdge(shown, ModelPageGetRotate(page_)); }

    std::vector<ModelAnnot> Others() const {
        std::vector<ModelAnnot> others = selection_.items();
        std::erase_if(others, [&](ModelAnnot widget) { return selection_.isAnchor(widget); });
        return others;
    }

    static void Move(ModelAnnot widget, Edge axis, Fixed by) {
        ModelAnnotSetRect(widget, RectMoved(ModelAnnotGetRect(widget), axis, by));
    }

    ModelPage page_;
    FieldSelection selection_;
    // Declared after selection_, from which it is initialised. It is read once, and the anchor's
    // rectangle serves as the fixed reference for aligning and sizing.
    FixedRect anchor_ = ModelAnnotGetRect(selection_.anchor());
};

struct ArrangeCommand {
    std::string_view name;
    StringId title;
    void (*perform)(const Arrangement& fields);
    bool separatorBefore = false;
};

// Left stands for the axis that runs across the page as shown, Top for the one that runs down it.
constexpr Edge kAcross = Edge::Left, kDown = Edge::Top;
using Fields = const Arrangement&;

// Vertical here means that the centres end up on one vertical line, so the widgets move across. In
// kCenter, vertical means that they move up or down.
constexpr ArrangeCommand kAlign[] = {
    {"FoliForm:AlignLeft", IDS_LEFT_2, [](Fields fields) { fields.AlignEdges(Edge::Left); }},
    {"FoliForm:AlignRight", IDS_RIGHT_2, [](Fields fields) { fields.AlignEdges(Edge::Right); }},
    {"FoliForm:AlignTop", IDS_TOP, [](Fields fields) { fields.AlignEdges(Edge::Top); }},
    {"FoliForm:AlignBottom", IDS_BOTTOM, [](Fields fields) { fields.AlignEdges(Edge::Bottom); }},
    {"FoliForm:AlignVertical", IDS_VERTICALLY, [](Fields fields) { fields.AlignCentres(kAcross); }, true},
    {"FoliForm:AlignHorizontal", IDS_HORIZONTALLY, [](Fields fields) { fields.AlignCentres(kDown); }},
};
constexpr ArrangeCommand kCenter[] = {
    {"FoliForm:CenterVertical", IDS_VERTICALLY_2, [](Fields fields) { fields.CentreOnPage(kDown); }},
    {"FoliForm:CenterHorizontal", IDS_HORIZONTALLY_2, [](Fields fields) { fields.CentreOnPage(kAcross); }},
    {"FoliForm:CenterBoth", IDS_BOTH,
     [](Fields fields) {
         fields.CentreOnPage(kDown);
         fields.CentreOnPage(kAcross);
     }},
};
constexpr ArrangeCommand kDistribute[] = {
    {"FoliForm:DistributeVertical", IDS_VERTICALLY_3, [](Fields fields) { fields.Distribute(kDown); }},
    {"FoliForm:DistributeHorizontal", IDS_HORIZONTALLY_3, [](Fields fields) { fields.Distribute(kAcross); }},
};
// Both axes go into one call, so each widget is stored and redrawn once and not twice.
constexpr ArrangeCommand kSize[] = {
    {"FoliForm:SizeVertical", IDS_HEIGHT, [](Fields fields) { fields.Size({kDown}); }},
    {"FoliForm:SizeHorizontal", IDS_WIDTH, [](Fields fields) { fields.Size({kAcross}); }},
    {"FoliForm:SizeBoth", IDS_BOTH_2,
     [](Fields fields) {
         fields.Size({kDown, kAcross});
     }},
};

// The count is a template argument because the menu's predicate is a plain function pointer; each
// count gives a function of its own.
template <size_t Count>
bool HasAtLeast(void*) {
    const ViewDoc window = ViewGetActiveDoc();
    return ViewDocFieldsEditable(window) && FieldSelectionOf(window).size() >= Count;
}

struct ArrangeMenu {
    std::string_view itemName;
    StringId title;
    std::string_view submenu;
    PredicateProc isEnabled;
    std::span<const ArrangeCommand> commands;
};
constexpr ArrangeMenu kMenus[] = {
    {"FoliForm:Align", IDS_ALIGN, "AlignSubmenu", HasAtLeast<2>, kAlign},
    {"FoliForm:Center", IDS_CENTER_2, "CenterSubmenu", HasAtLeast<1>, kCenter},
    {"FoliForm:Distribute", IDS_DISTRIBUTE, "DistSubmenu", HasAtLeast<3>, kDistribute},
    {"FoliForm:Size", IDS_SIZE, "SizeSubmenu", HasAtLeast<2>, kSize},
};

/// The viewer executes only an item that is enabled.
void MenuArrangeExecute(void* command) {
    const ViewDoc window = ViewGetActiveDoc();
    const PageView view = ViewDocGetPageView(window);
    // Lives until the end of the function, so drawing on the page view is suspended while the
    // widgets change one by one.
    const DrawSuspension atOnce{view};
    BestEffort([&] {
        static_cast<const ArrangeCommand*>(command)->perform({ViewPageViewGetPage(view), FieldSelectionOf(window)});
    });
}

}  // namespace

void ArrangeMenusAdd(Menu menu) {
    for (const ArrangeMenu& each : kMenus) {
        const Menu submenu = ViewMenuCreate(each.submenu, "FoliForm:" + std::string{each.submenu});
        // Gives up this function's hold on the submenu at the end of each pass, after it has been
        // added to the menu, and also when adding an item throws.
        const ScopeExit release{[&] { ViewMenuRelease(submenu); }};
        // Taken by reference, because the address is handed to the menu item and used long after
        // this loop. It points into a static table; a copy would be gone by then.
        for (const ArrangeCommand& command : each.commands) {
            if (command.separatorBefore) MenuAddSeparator(submenu);
            MenuAddItem(submenu, {.name = command.name,
                                  .title = command.title,
                                  .execute = MenuArrangeExecute,
                                  .isEnabled = each.isEnabled,
                                  .client = const_cast<ArrangeCommand*>(&command)});
        }
        MenuAddItem(menu,
                    {.name = each.itemName, .title = each.title, .isEnabled = each.isEnabled, .submenu = submenu});
    }
}

}  // namespace folivo::forms
