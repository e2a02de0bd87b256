// How the members of "Field" test their node and reach its widgets.
#pragma once

#include "plugin/core/model/widget_record.h"
#include "plugin/exchange/automation/conversions.h"
#include "plugin/exchange/automation/field_members.h"
#include "plugin/script/objects/property_names.h"

namespace folivo::forms::field_members {

/// Both fail with NotTerminal.
void RequireTerminal(FieldNode node);
ModelAnnot RequireFirstWidget(FieldNode node);
/// Fails with WrongFieldType.
void RequireKind(bool applies);

void RefreshWidgets(FieldNode node);
/// The same through the record of each widget of a text field.
void ChangeTextProps(FieldNode node, const std::function<void(TextFieldProps&)>& change);

/// The row of a table whose `column` is the name. Fails with InvalidArg without one.
template <class Row, size_t kCount, class Column = std::identity>
const Row* RequireNamed(const Row (&table)[kCount], const Bstr& name, Column column = {}) {
    const Row* row = FindRow(table, BstrToAnsi(name), column);
    Require(row, HResult::InvalidArg);
    return row;
}

/// The part of a record that belongs to the widget's type. Fails when it has another.
template <class Part>
Part& RequirePart(WidgetRecord& record) {
    Require(std::holds_alternative<Part>(record.typePart), HResult::Fail);
    return std::get<Part>(record.typePart);
}

}  // namespace folivo::forms::field_members
