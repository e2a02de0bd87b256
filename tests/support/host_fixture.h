// For tests of the host alone.
#pragma once

#include "sdk/owned.h"
#include "tests/support/fixture.h"

namespace folivo::test {

/// The host, started, without a plug-in.
class HostTest : public ViewerTest {
protected:
    HostTest() {
        options.plugIns.clear();
        app();
    }

    /// Without a window.
    OwnedModelDoc Load(const Form& form, const std::string& name = "form.pdf") {
        return OwnedModelDoc{ModelDocOpen(Write(name, form.Bytes()).native())};
    }

    static ObjHandle Root(ModelDoc doc) { return ObjDocGetRoot(ModelDocGetObjDoc(doc)); }
    static Atom Key(std::string_view text) { return CoreAtomFromString(text); }
};

}  // namespace folivo::test
