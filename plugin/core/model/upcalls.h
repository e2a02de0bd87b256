// All that the model asks of the folders after it. Their owners include this file and define these.
#pragma once

#include <optional>
#include <string>

#include "plugin/core/model/name_list.h"
#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

// fields/

/// Raises kErrBadFieldTree for a malformed string. The base font is left as Helvetica.
TextState TextStateParseDA(ObjHandle defaultAppearance);
/// The field's text state with its font resolved. Raises kErrBadFormEntry when that cannot be done.
TextState TextStateGetForField(FieldNode node);
/// Makes the field's DA, DR and Q say `state`; null makes the field inherit them.
void TextStateSetForField(FieldNode node, const TextState* state);
/// The operators, each with a closing blank. Raises kErrBadArgument for a state that is not valid.
std::string TextStateWriteOps(const TextState& state);
/// Makes the colours that the render mode does not use, and RGB black, gray 0.
void TextStateFixColors(TextState& state);
/// The font's dictionary in the form's resources, made for a standard font; else null.
ObjHandle FormGetDRFontForDoc(ModelDoc doc, Atom baseFont);
/// kNoAtom for anything but a dictionary with a BaseFont name.
Atom FontDictBaseFont(ObjHandle font);
/// The resource name of a standard font; any other font's own name.
Atom FontResNameFromBase(Atom baseFont);
/// The background and border of the whole box.
void AppearBorderRect(AppearCtx& context, const BorderRecord& border, const ColorValue& borderColor,
                      const ColorValue& background, bool pressed);

/// The widget's own MK, else the one that its normal appearance carries, else null.
ObjHandle WidgetFindMK(ModelAnnot widget);
/// Removes the MK that WidgetFindMK finds.
void WidgetRemoveMK(ModelAnnot widget);
/// 0, 90, 180 or 270.
int32_t WidgetGetRotation(ModelAnnot widget);
void WidgetSetRotation(ModelAnnot widget, int32_t degrees);
/// The name of a check box's or radio button's on state.
Atom WidgetGetOnState(ModelAnnot widget);

/// Draws or erases the line just outside a field, if the user has asked for such lines.
void WidgetDrawHighlight(PageView view, ModelAnnot widget, bool on);

// script/

/// Whether the document's script record, made when missing, asks for the field index to be built. It asks once.
bool DocJSTakeRebuildFlag(ModelDoc doc);
/// Binds the document's script record to the window and runs the document-level scripts.
void DocJSOpen(ViewDoc window);
/// Drops the document's script record, with `storeOrder` after writing its calculation order.
void DocJSClose(ViewDoc window, bool storeOrder);
/// The window that the document's script record is bound to; null without one.
ViewDoc DocJSGetView(ModelDoc doc);
/// Copies the document-level scripts whose names the target lacks.
void DocScriptsCopy(ModelDoc source, ModelDoc target);

/// The document's calculation order. Valid until the next script, save or close.
NameList& CalcOrderGet(ModelDoc doc);
/// Appends a field that has a calculate script, unless it is listed. False for one without.
bool CalcOrderAdd(ModelDoc doc, FieldNode node);
/// Takes the node's name out: with `force` always, else when the node is its field's last widget.
bool CalcOrderRemove(ModelDoc doc, FieldNode node, bool force);
/// Orders the fields that joined the target since it had the order `before` as the source orders them.
void CalcOrderMergeInserted(ModelDoc source, ModelDoc target, NameList before);
/// Writes CO before a save.
void CalcOrderFlushForDoc(ModelDoc doc, const SaveParams& params);
/// Compiles the field's calculate script, in place of the one before; the empty text leaves it none.
void FieldSetCompiledCalculation(FieldNode field, const TextStr& script);

/// The action's script; empty without one, or for one that is faulty. A failing host raises.
TextStr JSActionGetText(Action action);
/// A null action for the empty text.
Action JSActionNew(ObjDoc doc, const TextStr& script);

// exchange/

/// Keep the values of a form that is shown in a browser from one visit to the next.
void BrowserDataSave(ViewDoc window);
void BrowserDataRestore(ViewDoc window);

// authoring/

struct ShowHideChoice {
    /// A full name in the host encoding.
    std::string field;
    bool hide = true;
};
/// Runs the editor of the Hide action. Nothing when the user cancels.
std::optional<ShowHideChoice> LaunchShowHideFieldDialog(PageView view, const ShowHideChoice& initial);
/// Lets the user edit the page's open and close actions, and answers whether they were stored.
bool PageActionsRun(ViewDoc window, ModelPage page);

}  // namespace folivo::forms
