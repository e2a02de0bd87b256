// How a Field object reaches the fields and widgets that its node stands for.
#pragma once

#include <functional>

#include "plugin/core/model/widget_record.h"
#include "plugin/script/engine/native.h"

namespace folivo::forms {

/// The node when it is a terminal field, else the terminal fields below it, depth first.
std::vector<FieldNode> FieldTerminalsBelow(FieldNode node);
/// Visits the node when it is a widget, else the widgets below it. One that a script removes meanwhile is passed over.
void FieldForEachWidget(FieldNode node, const std::function<void(FieldNode widget)>& visit);
/// Fails for a node without one.
FieldNode FieldRequireFirstWidget(FieldNode node, js::Error error = js::Error::OperationFailed);
/// A list box or a combo box.
bool FieldWidgetIsChoice(FieldNode widget);

/// A widget's record, as its field type reads and writes it.
class WidgetProps {
public:
    /// Raises when the record cannot be read, and for a widget of no known type.
    explicit WidgetProps(FieldNode widget);

    auto& part() { return record_.typePart; }
    /// Null when the widget's type has another part.
    template <class Part>
    Part* find() {
        return std::get_if<Part>(&record_.typePart);
    }
    /// Fails instead.
    template <class Part>
    Part& require() {
        js::Require(find<Part>() != nullptr);
        return *find<Part>();
    }

    /// Fails when a script has removed the widget since the record was read.
    void Write();

private:
    FieldNode widget_;
    WidgetRecord record_;
};

/// The name of a button's state, as the file has it.
Atom StateNameOf(const js::Value& text);

}  // namespace folivo::forms
