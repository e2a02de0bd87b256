// The members of "Field", as functions of a valid node. A getter of what belongs to a widget reads the first one,
// and a setter changes every widget at or below the node. docs/automation.md describes each.
#pragma once

#include <array>

#include "plugin/exchange/automation/automation_object.h"
#include "sdk/forms_types.h"

namespace folivo::forms::field_members {

using automation::Optional;
using automation::Variant;

// field_data.cpp
Bstr GetName(FieldNode node);
Bstr GetType(FieldNode node);
Bstr GetValue(FieldNode node);
void SetValue(FieldNode node, const Bstr& value);
Bstr GetDefaultValue(FieldNode node);
void SetDefaultValue(FieldNode node, const Bstr& value);
bool GetWidgetFlag(FieldNode node, AnnotFlag flag);
void SetWidgetFlag(FieldNode node, AnnotFlag flag, bool on);
bool GetFieldFlag(FieldNode node, FieldFlag flag);
void SetFieldFlag(FieldNode node, FieldFlag flag, bool on);
int16_t GetCharLimit(FieldNode node);
void SetCharLimit(FieldNode node, int16_t limit);
void PopulateListOrComboBox(FieldNode node, const Variant& items, const Optional& exportValues);

// field_look.cpp
ColorValue ColorValueFromArgs(const Bstr& space, const std::array<float, 4>& components);
void SetBorderColor(FieldNode node, const ColorValue& color);
void SetBackgroundColor(FieldNode node, const ColorValue& color);
void SetForegroundColor(FieldNode node, const ColorValue& color);
int16_t GetBorderWidth(FieldNode node);
void SetBorderWidth(FieldNode node, int16_t width);
Bstr GetBorderStyle(FieldNode node);
void SetBorderStyle(FieldNode node, const Bstr& name);
Bstr GetAlignment(FieldNode node);
void SetAlignment(FieldNode node, const Bstr& name);
Bstr GetTextFont(FieldNode node);
void SetTextFont(FieldNode node, const Bstr& name);
int16_t GetTextSize(FieldNode node);
void SetTextSize(FieldNode node, int16_t size);

// field_buttons.cpp
Bstr GetHighlight(FieldNode node);
void SetHighlight(FieldNode node, const Bstr& name);
int16_t GetButtonLayout(FieldNode node);
void SetButtonLayout(FieldNode node, int16_t layout);
void SetButtonCaption(FieldNode node, const Bstr& face, const Bstr& caption);
void SetButtonIcon(FieldNode node, const Bstr& face, const Bstr& path, int16_t page);
Bstr GetStyle(FieldNode node);
void SetStyle(FieldNode node, const Bstr& name);
void SetExportValues(FieldNode node, const Variant& values);

// field_actions.cpp
void SetJavaScriptAction(FieldNode node, const Bstr& trigger, const Bstr& script);
void SetSubmitFormAction(FieldNode node, const Bstr& trigger, const Bstr& url, int32_t flags, const Optional& fields);
void SetResetFormAction(FieldNode node, const Bstr& trigger, int32_t flags, const Optional& fields);
int16_t GetCalcOrderIndex(FieldNode node);
void SetCalcOrderIndex(FieldNode node, int16_t index);

}  // namespace folivo::forms::field_members
