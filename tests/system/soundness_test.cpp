// The whole system, when things go wrong and when they go on for long.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>

#include "host/support/failure.h"
#include "host/viewer/doc_window.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_scripts.h"
#include "plugin/script/engine/runtime.h"
#include "sdk/forms.h"
#include "sdk/owned.h"
#include "tests/support/automation_client.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

// The form that most tests here use: total is three times qty and is shown with a dollar sign, so
// a qty of 2 calculates to 6. The name T in Pages refers to object 200, the first page, which
// makes that page a template for the Spawn step.
const std::string kOrder = Form()
                               .Text("qty", {.value = "2", .validate = "event.rc = event.value < 100"})
                               .CheckBox("gift")
                               .Text("total", {.calculate = "event.value = 3 * getField('qty').value",
                                               .format = "event.value = '$' + event.value"})
                               .CatalogEntries("/Names<</Pages<</Names[(T)200 0 R]>>>>")
                               .Bytes();

// Sets qty to 5 and gift to Yes, so that an import which also calculates leaves total at 15.
constexpr std::string_view kData =
    "%FDF-1.2\n1 0 obj<</FDF<</Fields[<</T(qty)/V(5)>><</T(gift)/V/Yes>>]>>>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";

// One action to be tried under failing calls. It gets the document by reference because a step may
// replace it, as Open does, and the test then goes on with the new one.
struct Step {
    std::string name;
    /// Answers what a user sees of the step's work.
    std::string (*run)(Viewer& viewer, Doc& doc);
    /// What that is when no call fails.
    std::string done;
};

// Found by GoogleTest when it prints the parameter, so that a failure shows the step's name.
void PrintTo(const Step& step, std::ostream* out) { *out << step.name; }

// The order is qty, gift, total, as in "4 Off 12".
std::string Values(const Doc& doc) { return doc.Value("qty") + " " + doc.Value("gift") + " " + doc.Value("total"); }

// Each step starts from a freshly written and opened order, so the expected texts do not depend on
// one another. Until something calculates, total has no value, which is why Open expects a string
// and Export a total with nothing but its name.
const Step kSteps[] = {
    {"Open",
     [](Viewer& viewer, Doc& doc) {
         doc.Close();
         doc = viewer.OpenFile(viewer.folder() / "order.pdf");
         return doc.Eval("event.value = typeof getField('total').value");
     },
     "string"},
    {"Type", [](Viewer&, Doc& doc) { return Values(doc.Click("qty").Keys("4\t")); }, "4 Off 12"},
    {"Calculate", [](Viewer&, Doc& doc) { return doc.Eval("this.calculateNow()"), Values(doc); }, "2 Off 6"},
    {"Import",
     [](Viewer& viewer, Doc& doc) {
         forms_api::FDFImportEntry(doc.model(), OwnedObjDoc{ObjDocOpen(viewer.Write("data.fdf", kData).string())});
         return Values(doc);
     },
     "5 Yes 15"},
    {"Spawn",
     [](Viewer&, Doc& doc) {
         doc.Eval("spawnPageFromTemplate('T')");
         std::string seen = Values(doc);
         // The names come sorted, with upper case before lower case, so the spawned fields under
         // P1.T stand before the original ones.
         for (const std::string& name : doc.FieldNames()) seen += " " + name;
         return seen;
     },
     "2 Off 6 P1.T.gift P1.T.qty P1.T.total gift qty total"},
    {"Export",
     [](Viewer&, Doc& doc) {
         const OwnedObjDoc fdf{forms_api::FDFExportFieldArray(doc.model(), {}, true, true, true, false, {})};
         return Syntax(ObjDocGetRoot(fdf), "FDF/Fields");
     },
     "[<</T (gift) /V /Off>> <</T (qty) /V (2)>> <</T (total)>>]"},
    {"Save",
     [](Viewer&, Doc& doc) -> std::string {
         doc.Set("qty", "6");
         // Looks for the formatted text, 3 times 6 behind a dollar sign, in the raw bytes of the
         // file. This depends on the appearance being written uncompressed.
         return ReadFile(doc.Save()).find("($18)") != std::string::npos ? "saved" : "not saved";
     },
     "saved"},
    {"Automate",
     [](Viewer& viewer, Doc& doc) -> std::string {
         const Client fields = Client::App().Child("Fields");
         const Client qty = fields[u"qty"];
         qty.Put("Value", u"4");
         qty.Call("SetBorderColor", {u"RGB", 1, 0, 0, 0});
         qty.Put("TextSize", 9);
         // Exporting and importing the same file must change nothing, so qty stays at the 4 set
         // above and total at 12.
         fields.Call("ExportAsFDF", {(viewer.folder() / "out.fdf").u16string(), u"", false});
         fields.Call("ImportAnFDF", {(viewer.folder() / "out.fdf").u16string()});
         return Values(doc);
     },
     "4 Off 12"},
};

class FailingHost : public ViewerTest, public testing::WithParamInterface<Step> {};

/// The calls to fail: by default a sample, as a step makes thousands. FOLIVO_EVERY_CALL=1 takes them all, and
/// FOLIVO_EVERY_CALL=FIRST/STRIDE takes FIRST and every STRIDEth after it, so that runs can share the work.
struct CallSample {
    // A stride of 0 stands for the growing steps of the default sample.
    int64_t first = 1, stride = 0;

    CallSample() {
        const char* every = std::getenv("FOLIVO_EVERY_CALL");
        if (!every) return;
        stride = 1;
        if (const char* slash = std::strchr(every, '/')) {
            // atoll stops at the slash: "3/8" gives first 3 and stride 8, thus the calls 3, 11, 19
            // and so on. Eight runs, from 1/8 to 8/8, cover every call between them. The lower
            // bound of 1 matters for both: Arm(0) arms nothing, and a stride of 0 would switch
            // back to the default sample.
            first = std::max<int64_t>(1, std::atoll(every));
            stride = std::max<int64_t>(1, std::atoll(slash + 1));
        }
    }
    // The default takes calls 1 to 8 one by one and then widens by about an eighth: 8 is followed
    // by 10, 16 by 19, and 1000 by 1126. Early calls are thus covered densely, and long steps
    // still end soon.
    int64_t Next(int64_t call) const { return call + (stride ? stride : 1 + call / 8); }
};

// Repeats the step with a later call failing each time, until a run ends with the failure still
// armed. The step then made fewer calls than that, so nothing failed and its full result can be
// checked. After every run, failed or not, the form must still calculate, save and close.
TEST_P(FailingHost, LeavesAFormThatCalculatesAndSaves) {
    const Step& step = GetParam();
    const CallSample sample;
    // Starting the host and requesting the table happen before anything is armed, so their calls
    // are not counted as the step's.
    app();
    ASSERT_TRUE(TableRequest<forms_api::FormsTable>());
    bool failed = true;
    for (int64_t call = sample.first; failed; call = sample.Next(call)) {
        SCOPED_TRACE("call " + std::to_string(call));
        // Written anew each round, as the Save step and the Reopen below write over it.
        const std::filesystem::path file = Write("order.pdf", kOrder);
        Doc doc = OpenFile(file);

        std::string seen;
        host::gCallFailure.Arm(call);
        // A step may throw or may cope with the failure by itself; both are accepted, so the error
        // and the text are compared only when nothing failed.
        const auto error = Try([&] { seen = step.run(*this, doc); });
        // Has to be read before Arm(0), which disarms. Without that call, a failure that has not
        // struck yet would hit the checks below instead of the step.
        failed = !host::gCallFailure.IsArmed();
        SCOPED_TRACE(host::gCallFailure.struck());
        host::gCallFailure.Arm(0);
        if (!failed) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_EQ(seen, step.done);
        }

        // An opening that failed leaves no window.
        if (!ViewDocIsValid(doc.window())) doc = OpenFile(file);
        ViewDocClearSelection(doc.window());  // the edit may still be open
        // Sets a new qty, so the answer does not depend on how far the step got: 3 times 7 is 21
        // only if the calculate script still runs.
        EXPECT_EQ(doc.Eval("getField('qty').value = 7; event.value = getField('total').value"), "21");
        doc = doc.Reopen();
        // Read after saving and opening again, this shows that the format script ran and that its
        // result reached the file.
        EXPECT_THAT(doc.Appearance("total"), HasSubstr("($21)")) << Syntax(doc.Dict("total"));
        doc.Close();
        EXPECT_THAT(host::OpenWindows(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(In, FailingHost, testing::ValuesIn(kSteps), [](const auto& test) { return test.param.name; });

using Soundness = ViewerTest;

// The step that spawns passes through these among its thousands of calls, where its sample misses them.
TEST_F(Soundness, ScriptsReadAtAFailingCallAreWholeOrNotRead) {
    const Doc doc = Open(Form().Text("total", {.calculate = "event.value = 1", .format = "event.value += '$'"}));
    // Here failed is an int64_t too, as both variables share one declaration; it serves only as a
    // truth value. The same holds for the loops below.
    for (int64_t call = 1, failed = true; failed; ++call) {
        host::gCallFailure.Arm(call);
        forms::ScriptsRecord scripts;
        const bool read = !Try([&] { scripts = forms::FieldGetScripts(doc.model(), doc.Widget("total")); });
        failed = !host::gCallFailure.IsArmed();
        host::gCallFailure.Arm(0);
        // Throwing is allowed, and so is coping with the failure. What is not allowed is returning
        // normally with one of the two scripts missing or cut short.
        if (read) {
            EXPECT_EQ(forms::TextStrToUtf8(scripts.calculate) + "; " + forms::TextStrToUtf8(scripts.format),
                      "event.value = 1; event.value += '$'")
                << "call " << call;
        }
    }
}

TEST_F(Soundness, AFormOpenedAtAFailingCallWorksOrIsNotOpen) {
    const Form form = Form().Text("a").Text("b", {.calculate = "event.value = 2 * getField('a').value"});
    const std::filesystem::path file = Write("form.pdf", form.Bytes());
    // Opens the file once with nothing armed, so that the start of the host is over before calls
    // are counted.
    OpenFile(file).Close();
    for (int64_t call = 1, failed = true; failed; ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        host::gCallFailure.Arm(call);
        // An opening that throws yields the default ViewDoc, which is not valid. The check that
        // follows then wants no window left from the half-done opening.
        const ViewDoc opened = TryOr(ViewDoc{}, [&] { return OpenFile(file).window(); });
        failed = !host::gCallFailure.IsArmed();
        host::gCallFailure.Arm(0);
        if (!ViewDocIsValid(opened)) {
            EXPECT_THAT(host::OpenWindows(), IsEmpty());
            continue;
        }
        Doc doc{*this, opened};
        // Twice 3 is 6, so a window that did open must have its calculation in working order.
        EXPECT_EQ(doc.Eval("getField('a').value = 3; event.value = getField('b').value"), "6");
        doc.Close();
    }
}

TEST_F(Soundness, AFieldThatGetsASecondWidgetAtAFailingCallKeepsItsWidgetAndScripts) {
    const std::filesystem::path file = Write("order.pdf", kOrder);
    const CallSample sample;
    for (int64_t call = sample.first, failed = true; failed; call = sample.Next(call)) {
        SCOPED_TRACE("call " + std::to_string(call));
        Doc doc = OpenFile(file);
        // Made before the failure is armed, so only the calls of attaching it are counted.
        const ObjHandle widget = ObjNewDict(doc.objects(), Storage::Indirect);
        ObjDictPut(widget, CoreAtomFromString("Subtype"),
                   ObjNewName(doc.objects(), Storage::Direct, CoreAtomFromString("Widget")));
        host::gCallFailure.Arm(call);
        // The name is already taken, so the new annotation is to join total, which had a single
        // widget until now. Whether this throws does not matter; the checks below judge what is
        // left of the field.
        BestEffort([&] { forms::FieldNodeForAnnotByName(ModelAnnotFromObj(widget), "total"); });
        failed = !host::gCallFailure.IsArmed();
        SCOPED_TRACE(host::gCallFailure.struck());
        host::gCallFailure.Arm(0);

        EXPECT_EQ(doc.Eval("getField('qty').value = 7; event.value = getField('total').value"), "21");
        EXPECT_THAT(doc.Appearance("total"), HasSubstr("($21)")) << Syntax(doc.Dict("total"));
        doc.Close();
    }
}

/// A batch viewer that fills in the order and saves it over itself, again and again.
std::vector<std::string> SavingOver(const std::filesystem::path& file, int saves) {
    std::vector<std::string> arguments{BuildPath("bin/folivo"), "--batch", file, "--eval", "getField('qty').value = 9"};
    // Reads and writes the same file, so each save replaces what the one before it left. With qty
    // at 9, total becomes 27.
    for (int i = 0; i < saves; ++i) arguments.insert(arguments.end(), {"--save", file});
    return arguments;
}

// Puts a wrapper such as prlimit or timeout, with its own options, in front of the command that it
// is to run.
std::vector<std::string> Prefixed(std::vector<std::string> prefix, const std::vector<std::string>& arguments) {
    prefix.insert(prefix.end(), arguments.begin(), arguments.end());
    return prefix;
}

// Goes from a save that succeeds, to saves stopped at chosen sizes, to saves stopped at random
// moments. Each time the file must be one of two things: byte for byte the old one, or a complete
// new one.
TEST_F(Soundness, AViewerKilledWhileItSavesLeavesTheOldFileOrTheNew) {
    const std::filesystem::path file = Write("order.pdf", kOrder);
    const auto expectOldOrNew = [&] {
        // Anything that differs from the old bytes must pass as a whole PDF and hold both new
        // values, 9 and 27, so a partly written update is caught.
        if (ReadFile(file) == kOrder) return;
        // An update is whole or not there.
        EXPECT_EQ(RunProgram({"qpdf", "--check", file}).status, 0);
        Doc doc = OpenFile(file);
        EXPECT_EQ(doc.Value("qty") + " " + doc.Value("total"), "9 27");
        doc.Close();
    };
    ASSERT_EQ(RunProgram(SavingOver(file, 1)).status, 0);
    expectOldOrNew();
    const std::string saved = ReadFile(file);
    const size_t newSize = saved.size();
    // If the save changed nothing, the comparisons with kOrder below would hold without proving
    // anything.
    ASSERT_NE(saved, kOrder);

    // The system kills a process that writes past its limit: here at points across the writing of the file.
    for (const size_t written : {size_t{1}, newSize / 4, newSize / 2, newSize * 3 / 4, newSize - 1}) {
        SCOPED_TRACE("killed at byte " + std::to_string(written));
        Write("order.pdf", kOrder);
        // The limit is inherited by the viewer that prlimit starts. The signal for passing it
        // would also dump core, which --core=0 prevents.
        const std::vector<std::string> limit{"prlimit", "--core=0", "--fsize=" + std::to_string(written)};
        // Every limit is below the size of the finished file, down to a single byte, so no save
        // can complete. That is why the old file is demanded here, and not either of the two.
        EXPECT_NE(RunProgram(Prefixed(limit, SavingOver(file, 1))).status, 0);
        EXPECT_EQ(ReadFile(file), kOrder);
    }

    // Killed at any moment of many saves, mostly in the middle of one.
    constexpr int kSaves = 100;
    const auto started = std::chrono::steady_clock::now();
    // Times a full run, start-up included, so that the random delays below fall within the life of
    // such a process.
    ASSERT_EQ(RunProgram(SavingOver(file, kSaves)).status, 0);
    const std::chrono::duration<double> whole = std::chrono::steady_clock::now() - started;
    // Seeded differently on each run, so the trace with the delay is the only record of when a
    // failing round was killed.
    std::mt19937 random{std::random_device{}()};
    for (int round = 0; round < 12; ++round) {
        const double delay = std::uniform_real_distribution{0.0, whole.count()}(random);
        SCOPED_TRACE("killed after " + std::to_string(delay) + " s");
        Write("order.pdf", kOrder);
        // The status is left unchecked, since the viewer may also finish just before its delay is
        // over.
        RunProgram(Prefixed({"timeout", "--signal=KILL", std::to_string(delay)}, SavingOver(file, kSaves)));
        expectOldOrNew();
    }
}

// Compares the memory in use after 100 documents with that after 400 more, so what is allocated
// once and kept does not count as a leak.
TEST_F(Soundness, ClosedDocumentsLeaveNoMemoryBehind) {
    if (kAddressSanitizer) GTEST_SKIP() << "The sanitizer has an allocator of its own.";
    const std::filesystem::path file = Write("order.pdf", kOrder);
    // What the allocator hands out, large blocks too, and what the script engine's collected heap holds.
    const auto bytesInUseAfter = [&](int documents) {
        for (int i = 0; i < documents; ++i) OpenFile(file).Click("qty").Keys("4\t").Close();
        // Pending work and unreachable script objects would otherwise be counted as memory that
        // the closed documents still hold.
        app().Settle();
        forms::js::CollectGarbage();
        const struct mallinfo2 allocated = mallinfo2();
        return static_cast<int64_t>(allocated.uordblks + allocated.hblkhd + forms::js::HeapSize());
    };
    const int64_t warm = bytesInUseAfter(100);
    constexpr int kDocuments = 400;
    // The growth is averaged, so 400 documents together may add just under 409,600 bytes. A leak
    // of 1 KiB or more per document fails, while small variations of the allocator pass.
    EXPECT_LT((bytesInUseAfter(kDocuments) - warm) / kDocuments, 1024);
}

}  // namespace
}  // namespace folivo::test
