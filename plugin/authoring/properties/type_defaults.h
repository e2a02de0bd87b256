// What a new field starts with: the look of the last one of its kind that was edited.
#pragma once

#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

/// Applies the settings of the record's kind, and empties its value.
void FieldTypeDefaultsLoad(WidgetRecord& record);
void FieldTypeDefaultsSave(const WidgetRecord& record);

}  // namespace folivo::forms
