// The calculation order is kept as full names, so that it survives a rebuild of the field index.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// Full field names in order. A name may be there twice.
class NameList {
public:
    const std::vector<std::string>& names() const { return names_; }
    int32_t size() const { return static_cast<int32_t>(names_.size()); }
    bool contains(std::string_view name) const { return counts_.contains(std::string{name}); }

    /// Of the first such name; -1 without one.
    int32_t IndexOf(std::string_view name) const;
    /// An index past the end appends; a negative one is 0.
    void Insert(int32_t index, std::string_view name);
    void Append(std::string_view name) { Insert(INT32_MAX, name); }
    /// Raises kErrBadArgument for an index out of range.
    void RemoveAt(int32_t index);

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, int32_t> counts_;
};

/// The field that now has the name at `index`; null without one.
FieldNode NameListGetField(ModelDoc doc, const NameList& list, int32_t index);
/// Inserts the node's full name.
void NameListInsertField(NameList& list, int32_t index, FieldNode node);

/// Moves the field's name to stand before the name now at `before` in the document's calculation order: an index past
/// the end puts it last, a negative one first. A field that is not in the order stays out. A move marks the document
/// modified.
void CalcOrderMove(FieldNode node, int32_t before);

/// The names of the fields in CO. Never raises: an error ends the list.
NameList CalcOrderLoad(ModelDoc doc);
/// Writes CO, with null for a name that no field has; an empty list removes it.
void CalcOrderStore(ModelDoc doc, const NameList& list);

}  // namespace folivo::forms
