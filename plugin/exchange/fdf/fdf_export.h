// A form's data as FDF. FDFExportFields and FDFFieldListAllWithFlags are declared in the script layer's upcalls.h.
//
// A field list is an array of full names. An element [name key...] asks for those entries in place of the value, and
// the list [[null key...]] asks that of every field. An empty list, or anything but an array, means all fields.
#pragma once

#include "plugin/script/upcalls.h"

namespace folivo::forms {

// The entries of the "Forms" table, where their contracts are.
ObjDoc FDFExportFieldArray(ModelDoc doc, ObjHandle fields, bool onlyListed, bool includeEmpty, bool skipPasswords,
                           bool unread, std::string_view relativeTo);
ObjDoc FDFExportArgs(ModelDoc doc, ObjHandle names, bool onlyListed, bool includeEmpty, bool skipPasswords, bool unread,
                     std::string_view relativeTo, std::string_view submitButton);
ObjDoc FDFExportByRecord(const FDFExportParams& params);

/// Whether an export takes the fields that are marked NoExport, as it may for values that go nowhere but back into
/// their own document.
enum class NoExportFields : bool { LeaveOut, Take };
ObjDoc FDFExportFields(const FDFExportParams& params, ObjDoc fdf, NoExportFields noExport);

}  // namespace folivo::forms
