// All that the fields ask of the folders after them. Their owners include this file and define these.
#pragma once

#include "plugin/core/model/field_scripts.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/core/model/widget_record.h"
#include "sdk/viewer.h"

namespace folivo::forms {

// script/

/// Tells the JavaScript action that the host is about to perform which widget and trigger it is for.
void ViewEventSet(ViewDoc window, FieldNode node, Atom trigger);
void ViewEventClear();

/// The document's switch. A document that is not open has it on.
bool DocGetCalculate(ModelDoc doc);
void DocSetCalculate(ModelDoc doc, bool on);
/// Runs each calculate script once, in the document's order. Does nothing during another pass, or while scripts or
/// either of the two switches are off.
void FormRecalculate(ModelDoc doc);

// authoring/

/// Whether the form tool is the active tool and may edit the window's document.
bool FormToolIsActive(ViewDoc window);

inline constexpr int32_t kTabOrderOff = -1;
/// The index at which the next widget that is clicked goes, or kTabOrderOff.
int32_t FormToolGetTabOrderMode();
/// Also notes the page that the front window shows.
void FormToolSetTabOrderMode(int32_t next);
/// The index of that page; -1 without one.
int32_t FormToolGetTabOrderPage();

/// Empty when the window's selection is not of fields.
std::vector<ModelAnnot> FieldSelectionWidgets(ViewDoc window);
bool FieldSelectionContains(ViewDoc window, ModelAnnot widget);
bool FieldSelectionIsAnchor(ViewDoc window, ModelAnnot widget);
void FieldSelectionSelectOnly(ViewDoc window, ModelAnnot widget);
/// A widget that is not selected becomes the only one.
void FieldSelectionSetAnchor(ViewDoc window, ModelAnnot widget);
void FieldSelectionAdd(ViewDoc window, ModelAnnot widget);
void FieldSelectionRemove(ViewDoc window, ModelAnnot widget);
/// Follows the mouse, and moves or copies the selected widgets.
void FieldSelectionDragMove(PageView view, DevPoint from);
/// Appends the commands from Duplicate to Size, with the separator between the two groups.
void FieldsMenuAddCommands(Menu menu);

/// Draws that part of the grid, when the grid is shown.
void GridDraw(PageView view, const DevRect& area);
struct GridTrackedRect {
    /// Where the mouse left the outline.
    DevRect tracked;
    /// Where that puts the rectangle: the corner's two edges on the grid, or while snapping is off on whole points,
    /// and the other two exactly where they were.
    FixedRect placed;
};
/// Follows the mouse while it drags a corner of a rectangle of the page within the page.
GridTrackedRect GridTrackCorner(PageView view, DevPoint from, const FixedRect& rect, ResizeHandle corner);

/// Lets the user edit the record, kind included, and the scripts. On OK it writes the widget's actions and answers
/// true. A new widget starts from the defaults of the record's kind.
bool FieldPropertiesRun(ViewDoc window, ModelAnnot widget, bool isNew, bool several, WidgetRecord& record,
                        ScriptsRecord& scripts);

}  // namespace folivo::forms
