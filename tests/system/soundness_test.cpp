// The whole system, when things go wrong and when they go on for long.
#include <malloc.h>

#include <cstdlib>

#include "host/support/failure.h"
#include "sdk/forms.h"
#include "sdk/owned.h"
#include "tests/support/automation_client.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

const std::string kOrder = Form()
                               .Text("qty", {.validate = "event.rc = event.value < 100"})
                               .CheckBox("gift")
                               .Text("total", {.calculate = "event.value = 3 * getField('qty').value",
                                               .format = "event.value = '$' + event.value"})
                               .CatalogEntries("/Names<</Pages<</Names[(T)200 0 R]>>>>")
                               .Bytes();

constexpr std::string_view kData =
    "%FDF-1.2\n1 0 obj<</FDF<</Fields[<</T(qty)/V(5)>><</T(gift)/V/Yes>>]>>>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";

struct Step {
    std::string name;
    void (*run)(Viewer& viewer, Doc& doc);
};

void PrintTo(const Step& step, std::ostream* out) { *out << step.name; }

const Step kSteps[] = {
    {"Open", [](Viewer& viewer, Doc& doc) { doc.Close(), viewer.OpenFile(viewer.folder() / "order.pdf"); }},
    {"Type", [](Viewer&, Doc& doc) { doc.Click("qty").Keys("4\t"); }},
    {"Import",
     [](Viewer& viewer, Doc& doc) {
         forms_api::FDFImportEntry(doc.model(), OwnedObjDoc{ObjDocOpen(viewer.Write("data.fdf", kData).string())});
     }},
    {"Spawn", [](Viewer&, Doc& doc) { doc.Eval("spawnPageFromTemplate('T')"); }},
    {"Export",
     [](Viewer&, Doc& doc) {
         OwnedObjDoc{forms_api::FDFExportFieldArray(doc.model(), {}, true, true, true, false, {})};
     }},
    {"Save", [](Viewer&, Doc& doc) { doc.Set("qty", "6"), doc.Save(); }},
    {"Automate",
     [](Viewer& viewer, Doc&) {
         const auto collection = Client::App().Invoke("Fields", automation::Access::Get);
         if (!collection.value.find<automation::Ref>()) return;
         const Client fields{*collection.value.find<automation::Ref>()};
         const auto field = fields.Invoke("Item", automation::Access::Get, {u"qty"});
         if (!field.value.find<automation::Ref>()) return;
         const Client qty{*field.value.find<automation::Ref>()};
         qty.Put("Value", u"4");
         qty.Call("SetBorderColor", {u"RGB", 1, 0, 0, 0});
         qty.Put("TextSize", 9);
         fields.Call("ExportAsFDF", {(viewer.folder() / "out.fdf").u16string(), u"", false});
         fields.Call("ImportAnFDF", {(viewer.folder() / "out.fdf").u16string()});
     }},
};

class FailingHost : public ViewerTest, public testing::WithParamInterface<Step> {};

// A step makes thousands of calls, so the test takes a sample. FOLIVO_EVERY_CALL=1 takes them all.
TEST_P(FailingHost, LeavesAFormThatCalculatesAndSaves) {
    const bool everyCall = std::getenv("FOLIVO_EVERY_CALL");
    bool failed = true;
    for (int64_t call = 1; failed; call += everyCall ? 1 : 1 + call / 8) {
        SCOPED_TRACE("call " + std::to_string(call));
        const std::filesystem::path file = Write("order.pdf", kOrder);
        Doc doc = OpenFile(file);

        host::gCallFailure.Arm(call);
        Try([&] { GetParam().run(*this, doc); });
        failed = !host::gCallFailure.IsArmed();
        host::gCallFailure.Arm(0);

        if (!ViewDocIsValid(doc.window())) {
            // An opening that failed half-way leaves a window without scripts. The next one must be whole.
            OpenFile(file).Close();
            doc = OpenFile(file);
        }
        ViewDocClearSelection(doc.window());  // the edit may still be open
        EXPECT_EQ(doc.Eval("getField('qty').value = 7; event.value = getField('total').value"), "21");
        doc = doc.Reopen();
        EXPECT_EQ(doc.Value("total"), "21");
        doc.Close();
    }
}

INSTANTIATE_TEST_SUITE_P(In, FailingHost, testing::ValuesIn(kSteps), [](const auto& test) { return test.param.name; });

using Soundness = ViewerTest;

TEST_F(Soundness, AViewerKilledWhileItSavesLeavesTheOldFile) {
    const std::string file = Write("order.pdf", kOrder);
    for (const size_t written : {size_t{1}, kOrder.size() / 2}) {
        // The system kills a process that writes past its limit.
        const Finished killed = RunProgram({"prlimit", "--core=0", "--fsize=" + std::to_string(written),
                                            BuildPath("bin/folivo"), "--batch", file, "--save", file});
        EXPECT_NE(killed.status, 0);
        EXPECT_EQ(ReadFile(file), kOrder);
    }
}

TEST_F(Soundness, ClosedDocumentsLeaveNoMemoryBehind) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "The sanitizer has an allocator of its own.";
#endif
    const std::filesystem::path file = Write("order.pdf", kOrder);
    const auto bytesInUseAfter = [&](int documents) {
        for (int i = 0; i < documents; ++i) OpenFile(file).Click("qty").Keys("4\t").Close();
        app().Settle();
        return static_cast<int64_t>(mallinfo2().uordblks);
    };
    const int64_t warm = bytesInUseAfter(100);
    constexpr int kDocuments = 400;
    EXPECT_LT((bytesInUseAfter(kDocuments) - warm) / kDocuments, 1024);
}

}  // namespace
}  // namespace folivo::test
