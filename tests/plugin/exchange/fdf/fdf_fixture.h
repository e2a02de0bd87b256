// What the tests of form data share.
#pragma once

#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/fdf_import.h"
#include "sdk/owned.h"
#include "tests/support/fixture.h"

namespace folivo::test {

/// An FDF file whose FDF dictionary has these entries. `objects` are further ones, numbered from 2.
inline std::string FdfFile(const std::string& entries, const std::string& objects = "") {
    return "%FDF-1.2\n1 0 obj <</FDF<<" + entries + ">> >> endobj\n" + objects + "\ntrailer <</Root 1 0 R>>\n%%EOF\n";
}

class FdfTest : public ViewerTest {
protected:
    OwnedObjDoc Fdf(const std::string& entries, const std::string& objects = "") {
        app();
        return OwnedObjDoc{ObjDocOpen(Write("data.fdf", FdfFile(entries, objects)).native())};
    }

    bool Import(const Doc& doc, const std::string& fields, const std::string& entries = "",
                const std::string& objects = "") {
        return forms::FDFImport(doc.window(), doc.model(), Fdf("/Fields[" + fields + "]" + entries, objects));
    }

    /// An object from its syntax, which lasts as long as the test.
    ObjHandle Parse(const std::string& syntax) { return At(ObjDocGetRoot(Fdf("/X " + syntax).release()), "FDF/X"); }

    /// The files in the viewer's temporary folder.
    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator{folder() / "tmp"}) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        return files;
    }
};

}  // namespace folivo::test
