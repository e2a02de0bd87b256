// Importing and exporting take time in proportion to the form, and little more than reading and writing it.
#include <sstream>

#include "bench/program_cost.h"
#include "bench/ratio.h"
#include "plugin/exchange/fdf/fdf_export.h"
#include "plugin/exchange/fdf/fdf_file.h"
#include "plugin/exchange/fdf/fdf_import.h"
#include "sdk/owned.h"
#include "tests/support/viewer.h"

namespace folivo::bench {
namespace {

using test::SharedViewer;

// Ten times the fields may take 15 times as long: linear work gives about 10 and n log n about
// 13.3, while quadratic work gives 100 and misses the goal.
constexpr int kSmall = 1'000, kLarge = 10'000;

// The names f0, f1 and so on must stay the same as those in WriteData, or the imported values
// would match no field.
test::Form EmptyForm(int fields) {
    test::Form form;
    for (int i = 0; i < fields; ++i) form.Text("f" + std::to_string(i));
    return form;
}

/// Answers the file's path.
std::string WriteData(int fields) {
    std::ostringstream fdf;
    fdf << "%FDF-1.2\n1 0 obj <</FDF<</Fields[\n";
    // Field 7 gets the record <</T(f7)/V(Value number 7)>>.
    for (int i = 0; i < fields; ++i) fdf << "<</T(f" << i << ")/V(Value number " << i << ")>>\n";
    fdf << "]>> >> endobj\ntrailer <</Root 1 0 R>>\n%%EOF\n";
    return SharedViewer().Write("data.fdf", fdf.str());
}

const Ratio kImport{"import an FDF", kSmall, kLarge, 15, [](int size, Stopwatch& stopwatch) {
                        test::Doc doc = SharedViewer().Open(EmptyForm(size));
                        const std::string data = WriteData(size);
                        stopwatch.Time([&] { forms::FDFOpenAndImport(doc.window(), doc.model(), data); });
                        doc.Close();
                    }};

const Ratio kExport{"export an FDF", kSmall, kLarge, 15, [](int size, Stopwatch& stopwatch) {
                        test::Doc doc = SharedViewer().Open(EmptyForm(size));
                        const std::string data = WriteData(size);
                        // Imported outside the timing, so that the export has a value to write for
                        // each field.
                        forms::FDFOpenAndImport(doc.window(), doc.model(), data);
                        stopwatch.Time([&] {
                            // Building the FDF and writing it to disk both count. It goes over the
                            // file just imported, which isn't read again.
                            const OwnedObjDoc fdf{forms::FDFExportByRecord({.doc = doc.model()})};
                            SupFileClose(forms::FDFSaveToFile(fdf, data));
                        });
                        doc.Close();
                    }};

/// Opening, importing and saving, against qpdf's reading and rewriting of the result.
Versus FillAgainstRewrite(double Cost::*measure) {
    const std::string form = SharedViewer().Write("large.pdf", EmptyForm(kLarge).Bytes());
    // One call runs both programs, and `measure` picks the member of Cost to compare, so the time
    // and the memory comparison each do their own runs.
    const Rewritten costs = FillAndRewrite(form, WriteData(kLarge));
    return {costs.ours.*measure, costs.theirs.*measure};
}

// A limit of 0.5 asks for half of qpdf's time: 300 ms against 600 ms just meets it.
const Comparison kTime{"fill 10,000 fields, against qpdf (ms)", 0.5,
                       [] { return FillAgainstRewrite(&Cost::milliseconds); }};
const Comparison kMemory{"fill 10,000 fields, against qpdf (MB)", 1,
                         [] { return FillAgainstRewrite(&Cost::megabytes); }};

}  // namespace
}  // namespace folivo::bench
