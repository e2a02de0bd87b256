#pragma once

#include <functional>
#include <list>

#include "host/document/document.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "tests/support/fixture.h"

namespace folivo::test {

/// The entries that make a raw dictionary a text widget.
inline const std::string kTextWidget = "/Type/Annot/Subtype/Widget/FT/Tx/Rect[0 0 100 20]/F 4";

class ModelTest : public ViewerTest {
protected:
    ~ModelTest() override { Quit(); }

    void Hear(Broadcast list, std::function<void(FieldEventData&)> listener) {
        app();
        const auto call = [](FieldEventData* event, void* client) {
            (*static_cast<decltype(listener)*>(client))(*event);
        };
        forms::BroadcastAddListener(list, call, nullptr, &listeners_.emplace_back(std::move(listener)));
    }

    /// The partial names in an array of fields, with "-" for one that has none.
    static std::string Names(ObjHandle fields) {
        std::string names;
        for (const ObjHandle field : forms::ObjElements(fields)) {
            names += forms::ObjIsNull(At(field, "T")) ? "-" : Syntax(field, "T");
        }
        return names;
    }

private:
    std::list<std::function<void(FieldEventData&)>> listeners_;
};

}  // namespace folivo::test
