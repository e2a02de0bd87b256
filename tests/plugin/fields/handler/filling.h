#pragma once

#include "platform/ui/stand_in.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/view_helpers.h"
#include "tests/support/fixture.h"

namespace folivo::test {

using namespace forms;

inline const std::string kSayName = "console.println(event.name)";

/// A field whose mouse and focus scripts each say their event's name.
inline FieldSpec Talking(FieldSpec spec = {}) {
    spec.mouseDown = spec.mouseUp = spec.focus = spec.blur = kSayName;
    return spec;
}

class Filling : public ViewerTest {
protected:
    Filling() {
        app();
        ui::Unattended().log = [this](std::string_view printed) {
            std::string line{printed};
            std::erase_if(line, [](char c) { return c == '\n' || c == '\r'; });
            if (line.empty()) return;
            alerts.push_back(line);
            if (line == cue_) work_();
        };
    }

    /// The alerts and console lines since the last call.
    std::vector<std::string> Heard() { return std::exchange(alerts, {}); }

    /// The name of the field that has the focus; empty for none.
    static std::string Focused(const Doc& doc) {
        for (const std::string& name : doc.FieldNames()) {
            if (FieldTypeDispatchIsEditing(doc.window(), doc.Widget(name))) return name;
        }
        return "";
    }

    /// From now on every document grants only printing.
    static void ForbidFilling() {
        SupTableSetEntry(DocModelTable::entries, decltype(ModelDocGetPermissions)::kSlot,
                         reinterpret_cast<Proc>(+[](ModelDoc) { return Permissions{Permission::Print}; }));
    }

    /// Has `work` done whenever a script prints `cue`: for what no script can do by itself.
    void OnHearing(std::string cue, std::function<void()> work) {
        cue_ = std::move(cue);
        work_ = std::move(work);
    }

private:
    std::string cue_;
    std::function<void()> work_;
};

}  // namespace folivo::test
