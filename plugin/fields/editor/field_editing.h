// Typing into text fields and combo boxes: those slots of the two field types. An edit lasts while its editor is the
// document's selection, and stores its text when it ends, unless Escape ended it.
#pragma once

#include "sdk/viewer.h"

namespace folivo::forms {

/// Installs the editor's back end and registers its selection server. Once, before any edit.
void FieldEditingInit();

/// These two end any other selection first, and do nothing in a form that may not be filled in.
void TextFieldBeginEdit(ModelAnnot widget, PageView view);
void ComboBoxBeginEdit(ModelAnnot widget, PageView view);

bool TextFieldIsEditing(ModelAnnot widget, PageView view);
bool ComboBoxIsEditing(ModelAnnot widget, PageView view);

/// These two do nothing unless the widget is being edited.
void TextFieldDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);
void ComboBoxDoClick(ModelAnnot widget, PageView view, DevPoint at, Modifiers modifiers, int32_t clicks);

}  // namespace folivo::forms
