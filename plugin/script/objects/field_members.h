// The members of the Field object that have files of their own. The tables in field.cpp give them their script names.
#pragma once

#include "plugin/script/objects/field_access.h"

namespace folivo::forms {

// field_type_properties.cpp: what only some types of field have. On the other types such a property is `undefined`
// and ignores assignments; on a signature field, or a node without widgets, it fails.

enum class TypeProperty {
    DefaultValue,
    Alignment,
    Multiline,
    CharLimit,
    Password,
    Highlight,
    ButtonPosition,
    ButtonScaleWhen,
    ButtonScaleHow,
    ButtonAlignX,
    ButtonAlignY,
    Style,
    Editable,
    NumItems,
};

/// Of the first widget.
js::Value FieldGetTypeProperty(FieldNode node, TypeProperty property);
/// On every widget at or below the node.
void FieldSetTypeProperty(FieldNode node, TypeProperty property, const js::Value& value);

// field_buttons.cpp

bool FieldButtonImportIcon(FieldNode node);
js::Value FieldButtonGetIcon(FieldNode node, const js::Call& call);
void FieldButtonSetIcon(FieldNode node, const js::Call& call);
js::Value FieldButtonGetCaption(FieldNode node, const js::Call& call);
void FieldButtonSetCaption(FieldNode node, const js::Call& call);
void FieldSetExportValues(FieldNode node, const js::Call& call);

// field_items.cpp

js::Value FieldGetItemAt(FieldNode node, const js::Call& call);
void FieldInsertItemAt(FieldNode node, const js::Call& call);
void FieldSetItems(FieldNode node, const js::Value& items);
void FieldClearItems(FieldNode node);
void FieldDeleteItemAt(FieldNode node, const js::Call& call);

}  // namespace folivo::forms
