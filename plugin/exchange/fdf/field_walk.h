// Which fields take part in an export, a submission or a reset.
#pragma once

#include <vector>

#include "sdk/document.h"

namespace folivo::forms {

struct WalkedField {
    /// Always a terminal field, the one that holds a value.
    FieldNode node;
    /// The list's element when that is an array, [name key...]; else null.
    ObjHandle keys;
};

/// With `onlyListed` and an array, the fields at or below its names, in its order. Otherwise all fields in the order
/// of FieldEnum, but for those at or below its names.
std::vector<WalkedField> FieldWalk(ModelDoc doc, ObjHandle list, bool onlyListed);

/// Null, or the name Off.
bool FieldValueIsEmpty(ObjHandle value);
/// Tells the user, over `window` when there is one, that the field is required and was found empty, and raises
/// RequiredFieldEmpty.
[[noreturn]] void FieldRefuseEmpty(FieldNode node, ViewDoc window);
/// A string in UTF-16.
bool ValueIsUtf16(ObjHandle value);

enum class Normalize : bool { InPlace, Copy };
/// Replaces the field dictionaries of an array by their full names, and answers the array or its new, direct copy.
/// Null for anything but an array.
ObjHandle FieldsArrayNormalize(ObjHandle array, Normalize how);

/// A normalised copy of a field list for one call, which leaves the document as it was.
class FieldNamesCopy {
public:
    explicit FieldNamesCopy(ObjHandle list);
    FieldNamesCopy(const FieldNamesCopy&) = delete;
    FieldNamesCopy& operator=(const FieldNamesCopy&) = delete;
    ~FieldNamesCopy();

    operator ObjHandle() const { return names_; }

private:
    ObjHandle names_;
};

}  // namespace folivo::forms
