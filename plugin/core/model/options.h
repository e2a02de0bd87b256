// The options of a list or combo box, their texts as PDF text with the bytes that the file holds.
#pragma once

#include <string>
#include <vector>

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

struct Option {
    /// What is shown.
    std::string item;
    /// Empty when the option exports what it shows.
    std::string exportValue;
    friend bool operator==(const Option&, const Option&) = default;
};
using OptList = std::vector<Option>;

OptList FieldGetOptions(ModelAnnot widget);
/// FieldGetOptions(widget).size() and FieldGetOptions(widget)[index], without reading the other options. Raises
/// kErrBadArgument for an index outside them.
int32_t FieldCountOptions(ModelAnnot widget);
Option FieldGetOption(ModelAnnot widget, int32_t index);
/// An empty list removes Opt. Raises kErrBadArgument for a field that is not consistent.
void FieldSetOptions(ModelAnnot widget, const OptList& options);

/// The first option with that export value, else the first with that item, else `fallback`: PDF texts that hold
/// the same characters.
int32_t OptListFind(const OptList& options, std::string_view text, int32_t fallback);
/// The last option whose value is the default value. Without one it answers 0 and removes the node's own DV.
int32_t ChoiceFindDefaultIndex(FieldNode node);
/// The last option whose value has this text; -1 without one.
int32_t ChoiceFindTextIndex(FieldNode node, const TextStr& text);

}  // namespace folivo::forms
