#include "fuzz/targets.h"

#include <sys/mman.h>
#include <unistd.h>

#include <map>

#include "fuzz/budget.h"
#include "fuzz/outside.h"
#include "plugin/script/context/console.h"
#include "plugin/script/engine/runtime.h"
#include "sdk/core.h"
#include "sdk/forms.h"
#include "sdk/owned.h"

namespace folivo::fuzz {
namespace {

using test::Doc;
using test::Form;
using test::Viewer;

/// Removes the first line from `text`, and answers it.
std::string TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return std::string{line};
}

/// A file that lives in memory, which each input fills afresh: the viewer opens it by its path under /proc.
class MemoryFile {
public:
    MemoryFile() : descriptor_(memfd_create("fuzzed", MFD_CLOEXEC)) {}
    ~MemoryFile() { close(descriptor_); }

    std::string Fill(std::string_view bytes) const {
        if (ftruncate(descriptor_, 0) != 0 || pwrite(descriptor_, bytes.data(), bytes.size(), 0) < 0) return {};
        return "/proc/self/fd/" + std::to_string(descriptor_);
    }

private:
    int descriptor_;
};

/// The document's, and a second one for an FDF.
const MemoryFile& Memory(int which = 0) {
    static const MemoryFile files[2];
    return files[which];
}

/// A page no larger than the widgets need: each input paints it, and a smaller one costs less.
constexpr const char* kSmallPage = "/MediaBox[0 0 240 200]";

/// What a raise that ended a step says in a report.
std::string Raised(std::optional<ErrorCode> error) {
    return error ? "raised " + std::to_string(*error) + "\n" : std::string{};
}

/// Each field's value, a line each.
std::string Values(const Doc& doc) {
    std::string values;
    for (const std::string& name : doc.FieldNames()) values += name + "=" + doc.Value(name) + "\n";
    return values;
}

/// Opens the bytes as a document in a window, works on it, and closes it again: answers what the work reported, and
/// how it failed.
std::string WithFile(Viewer& viewer, std::string_view bytes, const std::function<std::string(Doc&)>& work) {
    std::string report;
    report += Raised(Try([&] {
        Doc doc = viewer.OpenFile(Memory().Fill(bytes));
        report += Raised(Try([&] { report += work(doc); }));
        if (ViewDocIsValid(doc.window())) doc.Close();
    }));
    return report;
}

std::string WithForm(Viewer& viewer, const Form& form, const std::function<std::string(Doc&)>& work) {
    return WithFile(viewer, form.Bytes(), work);
}

/// The script engine collects its garbage as the last document closes, but some of what an input's scripts made is let
/// go only after that, and would stay in use until a later collection. Collected once more after an input whose
/// scripts run, the input ends with as little in use as it began with, and the search for leaks has no cause to run it
/// again; after the inputs of `fdf` and `appearance`, which seldom run one, it would cost more than it saves.
void CollectScriptGarbage() {
    if (forms::js::EngineIsStarted()) forms::js::CollectGarbage();
}

/// The form dictionary's entries, then a line for each of the objects 1 to 9.
std::string FormObjects(Viewer& viewer, std::string_view input) {
    Form form;
    form.Fields("1 0 R 2 0 R").Annots("2 0 R 3 0 R 4 0 R").PageEntries(0, kSmallPage).FormEntries(TakeLine(input));
    for (int number = 1; number <= 9 && !input.empty(); ++number) form.Object(number, TakeLine(input));
    std::string report = WithForm(viewer, form, [&](Doc& doc) {
        viewer.app().Settle();
        for (const std::string& name : doc.FieldNames()) {
            Try([&] { doc.Set(name, "Yes"); });
            Try([&] { doc.Click(name).Keys("1\t"); });
        }
        // In the viewer's folder: the file in memory has no folder to save beside it.
        doc.Save("saved.pdf");
        return Values(doc);
    });
    CollectScriptGarbage();
    return report;
}

/// A whole FDF file.
std::string FdfImport(Viewer& viewer, std::string_view input) {
    const Form form = Form()
                          .PageEntries(0, kSmallPage)
                          .Text("a.text", {.rect = "10 170 110 190", .widgets = 2})
                          .CheckBox("box", {.rect = "120 170 140 190"})
                          .Radio("radio", {"S", "L"}, {.rect = "150 170 170 190"})
                          .List("list", {.options = {"(x)", "[(y)(Why)]"}, .rect = "10 100 110 160"})
                          .Button("button", {.rect = "120 100 220 160"});
    // The host asks for the table before its first call, as any other plug-in must: until then each entry raises.
    static const bool granted = TableRequest<forms_api::FormsTable>();
    if (!granted) return "no forms table";
    return WithForm(viewer, form, [&](Doc& doc) {
        std::string report = Raised(
            Try([&] { forms_api::FDFImportEntry(doc.model(), OwnedObjDoc{ObjDocOpen(Memory(1).Fill(input))}); }));
        doc.Save("saved.pdf");
        return report + Values(doc);
    });
}

/// A default appearance string, a value, and then the stream that the value is merged into.
std::string Appearance(Viewer& viewer, std::string_view input) {
    const std::string entries = "/DA" + test::Literal(TakeLine(input));
    const std::string value = TakeLine(input);
    const Form form =
        Form()
            .PageEntries(0, kSmallPage)
            .Stream(1, "/Subtype/Form/BBox[0 0 200 20]", std::string{input})
            .Text("one", {.rect = "20 170 220 190", .entries = entries, .widgetEntries = "/AP<</N 1 0 R>>"})
            .Text("many", {.flags = FieldFlag::Multiline, .rect = "20 20 220 160", .entries = entries});
    return WithForm(viewer, form, [&](Doc& doc) {
        doc.Set("one", value);
        doc.Set("many", value);
        return doc.Appearance("one") + "\n" + doc.Appearance("many") + "\n";
    });
}

std::string ScriptLiteral(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string literal = "'";
    for (const unsigned char byte : bytes) literal += {'\\', 'x', kDigits[byte / 16], kDigits[byte % 16]};
    return literal + "'";
}

/// A format, and then a value.
std::string Formatters(Viewer& viewer, std::string_view input) {
    const std::string format = ScriptLiteral(TakeLine(input));
    const std::string variables = "var format = " + format + ", value = " + ScriptLiteral(input) + "; event.value = ";
    std::string report = WithForm(viewer, Form().PageEntries(0, kSmallPage), [&](Doc& doc) {
        std::string results;
        for (const char* call : {"util.printf(format, value, +value, -value)", "util.printx(format, value)",
                                 "util.printd(format, new Date(+value))", "util.scand(format, value)"}) {
            results += doc.Eval(variables + call) + "\n";
        }
        return results;
    });
    CollectScriptGarbage();
    return report;
}

}  // namespace

std::string RunInput(Target target, test::Viewer& viewer, std::string_view input) {
    viewer.app();
    static const bool inside = (KeepInside(), true);
    (void)inside;
    static ScriptBudget budget;
    budget.Begin();
    std::string report = target(viewer, input);
    budget.End();
    report += TakeOutgoing();
    for (const std::string& alert : viewer.alerts) report += "alert " + alert + "\n";
    report += viewer.console;
    // Each would otherwise grow for the whole run: the script console keeps every line until it is cleared, as its
    // Clear button clears it, and an input that printed would leave that much more memory in use.
    forms::ConsoleClear();
    // The cleared text is laid out, and its window told to repaint, when the events come: that is done before the
    // input ends, as it would be after a press of Clear, so that an input that prints ends with as much memory in use
    // as it began with, rather than leaving it to the next input to free.
    if (!viewer.console.empty()) viewer.app().Settle();
    viewer.alerts.clear();
    viewer.console.clear();
    return report;
}

Target FindTarget(std::string_view name) {
    static const std::map<std::string_view, Target> kTargets = {
        {"form", FormObjects}, {"fdf", FdfImport}, {"appearance", Appearance}, {"util", Formatters}};
    const auto found = kTargets.find(name);
    return found == kTargets.end() ? FindReader(name) : found->second;
}

}  // namespace folivo::fuzz
