// All that the model asks of the folders after it. Their owners include this file and define these.
#pragma once

#include <optional>
#include <string>

#include "plugin/core/model/name_list.h"
#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

// fields/

/// The state that a /DA sets. Its base font stays the default: only the default resources know it.
/// Raises kErrBadArgument for anything but a string, and kErrBadFieldTree for one that sets no size or gives a colour
/// operator the wrong number of operands.
TextState TextStateParseDA(ObjHandle string);
/// The state with its font resolved. A form without a /DA is given the default one, and a font that the resources
/// lack is added to the field's: the standard font of that name, else Helvetica. Raises as TextStateParseDA does, and
/// kErrBadFormEntry when there is no font name or no /DR with fonts.
TextState TextStateGetForField(FieldNode node);
/// Makes the field's own /DA, /DR and /Q say what it does not inherit of `state`; null makes it inherit everything.
/// The widgets below it are rebuilt. Raises kErrBadArgument for a state or a form that is not valid.
void TextStateSetForField(FieldNode node, const TextState* state);
/// The operators, each followed by a blank. Raises kErrBadArgument for a state that is not valid.
std::string TextStateWriteOps(const TextState& state);
/// Makes a colour that the render mode does not use, and RGB black, gray 0.
void TextStateFixColors(TextState& state);
/// The form's dictionary for a base font, which is created, with the form itself if need be, when the table has
/// the font. The null object for any other font that the form lacks.
ObjHandle FormGetDRFontForDoc(ModelDoc doc, Atom baseFont);
/// The /BaseFont of a font dictionary; kNoAtom for anything else.
Atom FontDictBaseFont(ObjHandle font);
/// A base font outside the table is its own resource name.
Atom FontResNameFromBase(Atom baseFont);
/// The background and border of the whole box.
void AppearBorderRect(AppearCtx& context, const BorderRecord& border, const ColorValue& borderColor,
                      const ColorValue& background, bool pressed);

/// The widget's /MK, wherever it is kept; the null object when there is none or the annotation is not valid.
ObjHandle WidgetFindMK(ModelAnnot widget);
/// Removes the /MK that WidgetFindMK looks at.
void WidgetRemoveMK(ModelAnnot widget);
/// In degrees, from 0 to 359. A widget without /MK has the rotation of its normal appearance's matrix, which
/// is then stored in a new /MK.
int32_t WidgetGetRotation(ModelAnnot widget);
/// Stores the rotation, brought into 0 to 359; 0 removes it.
void WidgetSetRotation(ModelAnnot widget, int32_t rotation);
/// The on state that the next appearances will have: the one last written with the properties, else the present
/// one, else "Yes".
Atom WidgetGetOnState(ModelAnnot widget);

/// Draws or erases the line just outside a field that is not read-only, if the user has asked for such lines.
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
    /// A full name as PDF text.
    std::string field;
    bool hide = true;
};
/// Runs the editor of the Hide action. Nothing when the user cancels.
std::optional<ShowHideChoice> LaunchShowHideFieldDialog(PageView view, const ShowHideChoice& initial);
/// Lets the user edit the page's open and close actions, and answers whether they were stored.
bool PageActionsRun(ViewDoc window, ModelPage page);

}  // namespace folivo::forms
