// Faces that draw characters beyond the codes of their font: in a copy of the font, or in a fallback font of the
// system, which is found and read once a run and embedded in every face as a subset.
#include "bench/ratio.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_value.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

/// Milliseconds of building the faces of so many text fields, each with the value and the entries given.
double TimeFaces(int count, std::string_view utf8, const std::string& entries = {}) {
    test::SharedViewer().app();
    const std::string value{forms::TextStrFromUtf8(utf8).bytes()};
    test::Form form;
    for (int i = 0; i < count; ++i) form.Text("field" + std::to_string(i), {.value = value, .entries = entries});
    test::Doc doc = test::SharedViewer().Open(form);
    const std::vector<FieldNode> fields = forms::FieldList(doc.model(), {.leavesOnly = true});
    // The fallback font is found, read and made ready for subsets once a run, before the first face that needs it.
    forms::FieldRefreshAppearance(fields.front());
    Stopwatch stopwatch;
    stopwatch.Time([&] {
        for (const FieldNode field : fields) forms::FieldRefreshAppearance(field);
    });
    doc.Close();
    return stopwatch.seconds() * 1000;
}

const Comparison kCyrillic{
    "faces of 1,000 fields of Cyrillic values, against 1,000 of Latin values (ms)", 3, [] {
        return Versus{TimeFaces(1'000, "Добрый день, Мария"), TimeFaces(1'000, "Good day, Maria")};
    }};

// Helvetica with its built-in encoding has no codes for the accents, which a copy of the font gives them.
const Comparison kLatin{
    "faces of 10,000 Latin fields in a font without codes for their accents, against one with them (ms)", 1.1, [] {
        const std::string builtIn =
            "/DR<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>>>/DA(/F1 10 Tf 0 g)";
        const std::string withCodes =
            "/DR<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>>>>>"
            "/DA(/F1 10 Tf 0 g)";
        return Versus{TimeFaces(10'000, "Crème brûlée", builtIn), TimeFaces(10'000, "Crème brûlée", withCodes)};
    }};

}  // namespace
}  // namespace folivo::bench
