#pragma once

#include "plugin/script/engine/value.h"

namespace folivo::forms {

/// The fields that a script names for a reset, an export or a submission: an array in the document's store, for as
/// long as this lives. It is no part of the file, so making it does not modify the document.
class ScriptFieldList {
public:
    enum class Flags : bool { Omitted, Exported };

    /// `names` is an array of names, or one name. Anything else, like an empty array, means all fields.
    ScriptFieldList(ModelDoc doc, const js::Value& names, Flags flags = Flags::Omitted);
    ScriptFieldList(const ScriptFieldList&) = delete;
    ScriptFieldList& operator=(const ScriptFieldList&) = delete;
    ~ScriptFieldList();

    /// Null for all fields without their flags.
    operator ObjHandle() const { return list_; }

private:
    ObjHandle list_;
};

}  // namespace folivo::forms
