// What the field types share in reading, comparing and writing their properties.
#pragma once

#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

/// The common properties, as a record of that kind.
WidgetRecord ReadRecordAs(ModelAnnot widget, Atom kind);

/// The record's type part; null when the record is of another kind.
template <class Part, class Record>
auto* TypePart(Record& record, Atom kind) {
    return record.kind == kind ? std::get_if<Part>(&record.typePart) : nullptr;
}

/// Marks in `record` what differs from `other`. `compare(a, b)` answers the bits for two type parts.
template <class Part, class Compare>
void CompareRecords(WidgetRecord& record, const WidgetRecord& other, Atom kind, Compare compare) {
    WidgetRecordDiff(record, other);
    Part* part = std::get_if<Part>(&record.typePart);
    if (!part) return;
    const Part* otherPart = TypePart<Part>(other, kind);
    part->differs |= otherPart ? compare(*part, *otherPart) : kAllDiffer<typename Part::Differs>;
}

/// A field's value before its properties are written. A record holds the value in the host encoding, which may lack
/// some of its characters, so a value that nobody has edited is written back from here.
class ValueKeeper {
public:
    explicit ValueKeeper(ModelAnnot widget);

    /// Sets the value that the record holds, if any, and leaves the widget with an up-to-date appearance.
    void Write(const WidgetRecord& record) const;

private:
    ModelAnnot widget_;
    std::optional<std::string> text_;
    ObjHandle object_;
};

/// Rebuilds a widget that is marked for a new appearance: setting a value does not when there is none, or it is
/// refused.
void WidgetRefreshIfMarked(ModelAnnot widget);

}  // namespace folivo::forms
