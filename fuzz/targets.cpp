#include "fuzz/targets.h"

#include <map>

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

void WithForm(Viewer& viewer, const Form& form, const std::function<void(Doc&)>& work) {
    Try([&] {
        Doc doc = viewer.OpenFile(viewer.Write("fuzzed.pdf", form.Bytes()));
        Try([&] { work(doc); });
        if (ViewDocIsValid(doc.window())) doc.Close();
    });
    viewer.alerts.clear();
    viewer.console.clear();
}

/// The form dictionary's entries, then a line for each of the objects 1 to 9.
void FormObjects(Viewer& viewer, std::string_view input) {
    Form form;
    form.Fields("1 0 R 2 0 R").Annots("2 0 R 3 0 R 4 0 R").FormEntries(TakeLine(input));
    for (int number = 1; number <= 9 && !input.empty(); ++number) form.Object(number, TakeLine(input));
    WithForm(viewer, form, [&](Doc& doc) {
        viewer.app().Settle();
        for (const std::string& name : doc.FieldNames()) {
            Try([&] { doc.Set(name, "Yes"); });
            Try([&] { doc.Click(name).Keys("1\t"); });
        }
        doc.Save();
    });
}

/// A whole FDF file.
void FdfImport(Viewer& viewer, std::string_view input) {
    const Form form = Form()
                          .Text("a.text", {.widgets = 2})
                          .CheckBox("box")
                          .Radio("radio", {"S", "L"})
                          .List("list", {.options = {"(x)", "[(y)(Why)]"}})
                          .Button("button");
    WithForm(viewer, form, [&](Doc& doc) {
        forms_api::FDFImportEntry(doc.model(), OwnedObjDoc{ObjDocOpen(viewer.Write("fuzzed.fdf", input).string())});
        doc.Save();
    });
}

/// A default appearance string, a value, and then the stream that the value is merged into.
void Appearance(Viewer& viewer, std::string_view input) {
    const std::string entries = "/DA" + test::Literal(TakeLine(input));
    const std::string value = TakeLine(input);
    const Form form = Form()
                          .Stream(1, "/Subtype/Form/BBox[0 0 200 20]", std::string{input})
                          .Text("one", {.entries = entries, .widgetEntries = "/AP<</N 1 0 R>>"})
                          .Text("many", {.flags = FieldFlag::Multiline, .entries = entries});
    WithForm(viewer, form, [&](Doc& doc) {
        doc.Set("one", value);
        doc.Set("many", value);
    });
}

std::string ScriptLiteral(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string literal = "'";
    for (const unsigned char byte : bytes) literal += {'\\', 'x', kDigits[byte / 16], kDigits[byte % 16]};
    return literal + "'";
}

/// A format, and then a value.
void Formatters(Viewer& viewer, std::string_view input) {
    const std::string format = ScriptLiteral(TakeLine(input));
    const std::string variables = "var format = " + format + ", value = " + ScriptLiteral(input) + ";";
    WithForm(viewer, Form(), [&](Doc& doc) {
        for (const char* call : {"util.printf(format, value, +value, -value)", "util.printx(format, value)",
                                 "util.printd(format, new Date(+value))", "util.scand(format, value)"}) {
            doc.Eval(variables + call);
        }
    });
}

}  // namespace

Target FindTarget(std::string_view name) {
    static const std::map<std::string_view, Target> kTargets = {
        {"form", FormObjects}, {"fdf", FdfImport}, {"appearance", Appearance}, {"util", Formatters}};
    const auto found = kTargets.find(name);
    return found == kTargets.end() ? nullptr : found->second;
}

}  // namespace folivo::fuzz
