#include "fuzz/targets.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>

#include "fuzz/budget.h"
#include "fuzz/documents.h"
#include "fuzz/outside.h"
#include "host/support/support.h"
#include "platform/ui/desktop.h"
#include "plugin/core/base/strings.h"
#include "plugin/script/context/console.h"
#include "plugin/script/context/script_files.h"
#include "plugin/script/engine/native.h"
#include "plugin/script/engine/runtime.h"
#include "sdk/core.h"
#include "sdk/forms.h"
#include "sdk/owned.h"
#include "sdk/viewer.h"

namespace folivo::fuzz {
namespace {

using test::Doc;
using test::Form;
using test::Viewer;

/// Removes the first line from `text`, and answers it.
std::string_view TakeLineView(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

std::string TakeLine(std::string_view& text) { return std::string{TakeLineView(text)}; }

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

/// A PDF file of these objects, numbered from 1 in their order, whose first is the catalog.
std::string FileOf(const std::vector<std::string_view>& objects) {
    std::string file = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::string table = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t index = 0; index < objects.size(); ++index) {
        table += forms::StrFormat("%010d 00000 n \n", {static_cast<int32_t>(file.size())});
        file += std::to_string(index + 1) + " 0 obj\n";
        file.append(objects[index]) += "\nendobj\n";
    }
    const size_t start = file.size();
    return file + table + "trailer\n<</Size " + std::to_string(objects.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
           std::to_string(start) + "\n%%EOF\n";
}

/// Backslash escapes as C writes them: \n, \t, \b, \e for Escape, \\, and \x with two hexadecimal digits.
std::string Unescape(std::string_view text) {
    std::string bytes;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' || at + 1 == text.size()) {
            bytes += text[at];
            continue;
        }
        switch (const char escaped = text[++at]) {
            case 'n': bytes += '\n'; break;
            case 't': bytes += '\t'; break;
            case 'b': bytes += '\b'; break;
            case 'e': bytes += '\x1b'; break;
            case 'x':
                if (at + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + 1])) &&
                    std::isxdigit(static_cast<unsigned char>(text[at + 2]))) {
                    bytes += static_cast<char>(std::stoi(std::string{text.substr(at + 1, 2)}, nullptr, 16));
                    at += 2;
                } else {
                    bytes += 'x';
                }
                break;
            default: bytes += escaped;
        }
    }
    return bytes;
}

/// Imports an FDF file through the "Forms" table. The host asks for the table before its first call, as any other
/// plug-in must: until then each entry raises.
void Import(Doc& doc, std::string_view fdf) {
    static const bool granted = TableRequest<forms_api::FormsTable>();
    if (granted) forms_api::FDFImportEntry(doc.model(), OwnedObjDoc{ObjDocOpen(InMemory(fdf, 1))});
}

/// Whether a step may choose the menu item or toolbar button of that name. Not those that end the viewer, nor those
/// that turn a setting on or off, which would last into the inputs after this one.
bool MayExecute(std::string_view name) {
    constexpr std::string_view kLasting[] = {"Quit", "Show", "Snap", "Grid", "Auto", "Skip", "Highlight", "Hidden"};
    return std::ranges::none_of(kLasting, [&](std::string_view part) { return name.find(part) != name.npos; });
}

/// What a person, a script or another program does to an open form, with the rest of its line, unescaped.
using Step = std::string (*)(Viewer& viewer, Doc& doc, const std::string& argument);

/// Splits "first rest" at its first blank.
std::pair<std::string, std::string> FirstWord(const std::string& text) {
    const size_t blank = std::min(text.find(' '), text.size());
    return {text.substr(0, blank), text.substr(std::min(blank + 1, text.size()))};
}

constexpr std::pair<std::string_view, Step> kSteps[] = {
    {"click", [](Viewer&, Doc& doc, const std::string& name) { return doc.Click(name), std::string{}; }},
    {"point",
     [](Viewer& viewer, Doc& doc, const std::string& spot) {
         int32_t page = 0, x = 0, y = 0;
         std::sscanf(spot.c_str(), "%d %d %d", &page, &x, &y);
         viewer.app().Click(doc.window(), {page, {Fixed::FromInt(x), Fixed::FromInt(y)}});
         return std::string{};
     }},
    {"keys", [](Viewer&, Doc& doc, const std::string& keys) { return doc.Keys(keys), std::string{}; }},
    {"ctrl",
     [](Viewer&, Doc& doc, const std::string& keys) { return doc.Keys(keys, Modifier::Control), std::string{}; }},
    {"paste",
     [](Viewer&, Doc& doc, const std::string& text) {
         ui::SetClipboardText(text);
         return doc.Keys("v", Modifier::Control), std::string{};
     }},
    {"set",
     [](Viewer&, Doc& doc, const std::string& assignment) {
         const auto [name, value] = FirstWord(assignment);
         return doc.Set(name, value) ? std::string{} : "refused " + name + "\n";
     }},
    {"eval", [](Viewer&, Doc& doc, const std::string& script) { return "eval " + doc.Eval(script) + "\n"; }},
    // In the viewer's folder: the file in memory has no folder to save beside it.
    {"save", [](Viewer&, Doc& doc, const std::string&) { return doc.Save("saved.pdf"), std::string{"saved\n"}; }},
    {"import", [](Viewer&, Doc& doc, const std::string& fdf) { return Import(doc, fdf), std::string{}; }},
    {"reply", [](Viewer&, Doc&, const std::string& reply) { return SetReply(ReplyOf(reply)), std::string{}; }},
    // Idle procedures, timers and the transfers that the stand-ins answer run meanwhile.
    {"wait",
     [](Viewer& viewer, Doc&, const std::string& milliseconds) {
         viewer.app().Wait(std::clamp(std::atoi(milliseconds.c_str()), 0, 100));
         return std::string{};
     }},
    {"menu",
     [](Viewer& viewer, Doc&, const std::string& name) {
         return MayExecute(name) && viewer.app().Execute(name) ? "done " + name + "\n" : std::string{};
     }},
    {"drag",
     [](Viewer& viewer, Doc& doc, const std::string& spots) {
         int32_t page = 0, x = 0, y = 0, toX = 0, toY = 0;
         std::sscanf(spots.c_str(), "%d %d %d %d %d", &page, &x, &y, &toX, &toY);
         viewer.app().Drag(doc.window(), {page, {Fixed::FromInt(x), Fixed::FromInt(y)}},
                           {{Fixed::FromInt(toX), Fixed::FromInt(toY)}});
         return std::string{};
     }},
    {"right",
     [](Viewer& viewer, Doc& doc, const std::string& spot) {
         int32_t page = 0, x = 0, y = 0;
         std::sscanf(spot.c_str(), "%d %d %d", &page, &x, &y);
         viewer.app().Click(doc.window(), {page, {Fixed::FromInt(x), Fixed::FromInt(y)}},
                            {.button = host::Application::Button::Right});
         return std::string{};
     }},
};

/// A file's objects, a line each from object 1, the catalog, on; then after an empty line the steps, a line each:
/// a word of kSteps and its argument. The document is painted, goes through the steps, and is closed.
std::string FormSession(Viewer& viewer, std::string_view input) {
    std::vector<std::string_view> objects;
    for (std::string_view line = TakeLineView(input); !line.empty(); line = TakeLineView(input))
        objects.push_back(line);
    SetReply({});
    std::string report = WithFile(viewer, FileOf(objects), [&](Doc& doc) {
        std::string done;
        viewer.app().Settle();
        while (!input.empty() && ViewDocIsValid(doc.window())) {
            const auto [word, argument] = FirstWord(std::string{TakeLineView(input)});
            const auto step = std::ranges::find(kSteps, word, &std::pair<std::string_view, Step>::first);
            if (step == std::end(kSteps)) continue;
            const std::string unescaped = Unescape(argument);
            done += Raised(Try([&] { done += step->second(viewer, doc, unescaped); }));
        }
        return ViewDocIsValid(doc.window()) ? done + Values(doc) : done + "closed\n";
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
    return WithForm(viewer, form, [&](Doc& doc) {
        std::string report = Raised(Try([&] { Import(doc, input); }));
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

std::string Values(const Doc& doc) {
    std::string values;
    for (const std::string& name : doc.FieldNames()) values += name + "=" + doc.Value(name) + "\n";
    return values;
}

std::string InMemory(std::string_view bytes, int which) { return Memory(which).Fill(bytes); }

std::string CloseOthers(test::Viewer& viewer, ViewDoc keep) {
    int closed = 0;
    for (; closed < 8; ++closed) {
        const ViewDoc front = ViewGetActiveDoc();
        if (!front || front == keep) break;
        viewer.app().Close(front);
    }
    return closed ? "closed " + std::to_string(closed) + "\n" : "";
}

std::string Raised(std::optional<ErrorCode> error) {
    return error ? "raised " + std::to_string(*error) + "\n" : std::string{};
}

namespace {

/// The names of the root object's own properties, and of `global`'s after "global.", sorted.
std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    if (!forms::js::EngineIsStarted()) return names;
    forms::js::Attempt([&] {
        const forms::js::Script list = forms::js::Compile(
            {.text = u"Object.getOwnPropertyNames(this).concat("
                     u"Object.getOwnPropertyNames(global).map(function (name) { return 'global.' + name; }))"},
            forms::js::Scope::Root);
        if (const auto found = forms::js::Run(list)) {
            for (const forms::js::Value& name : found->elements()) names.push_back(name.text());
        }
        return forms::js::Value{};
    });
    std::ranges::sort(names);
    return names;
}

}  // namespace

// The application's script files are loaded first, as the first document would have them loaded: what they define
// is the root's from the start.
RootKept::RootKept() : names_((forms::JSLoadAppScripts(), RootNames())) {}

RootKept::~RootKept() {
    const std::vector<std::string> now = RootNames();
    std::vector<std::string> added;
    std::ranges::set_difference(now, names_, std::back_inserter(added));
    if (added.empty()) return;
    forms::js::Attempt([&] {
        const forms::js::Value root = forms::js::RootObject(), global = root.get("global");
        for (const std::string& name : added) {
            name.starts_with("global.") ? global.Delete(name.substr(7)) : root.Delete(name);
        }
        return forms::js::Value{};
    });
}

std::string WithFile(Viewer& viewer, std::string_view bytes, const std::function<std::string(Doc&)>& work) {
    const RootKept root;
    // A document that the input had fetched, or that its link opened, is in a window of its own, which the next
    // input would find in front.
    const ViewDoc before = ViewGetActiveDoc();
    std::string report;
    report += Raised(Try([&] {
        Doc doc = viewer.OpenFile(InMemory(bytes));
        report += Raised(Try([&] { report += work(doc); }));
        if (ViewDocIsValid(doc.window())) doc.Close();
    }));
    CloseOthers(viewer, before);
    return report;
}

std::string WithForm(Viewer& viewer, const Form& form, const std::function<std::string(Doc&)>& work) {
    return WithFile(viewer, form.Bytes(), work);
}

// The script engine collects its garbage as the last document closes, but some of what an input's scripts made is let
// go only after that, and would stay in use until a later collection. Collected once more after an input whose
// scripts run, the input ends with as little in use as it began with, and the search for leaks has no cause to run it
// again; after the inputs of `fdf` and `appearance`, which seldom run one, it would cost more than it saves.
void CollectScriptGarbage() {
    if (forms::js::EngineIsStarted()) forms::js::CollectGarbage();
}

std::string RunInput(Target target, test::Viewer& viewer, std::string_view input) {
    viewer.app();
    static const bool inside = (KeepInside(), true);
    (void)inside;
    static ScriptBudget budget;
    // The names that the input brings are forgotten after it, so that each input starts with the same table of atoms,
    // and a long run never fills it: a full table would refuse every new name from then on.
    const host::AtomsMark atoms = host::AtomsNow();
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
    host::AtomsForgetSince(atoms);
    return report;
}

Target FindTarget(std::string_view name) {
    static const std::map<std::string_view, Target> kTargets = {
        {"form", FormSession}, {"automation", BusCalls},   {"network", NetworkReply}, {"open-fdf", OpenFdf},
        {"fdf", FdfImport},    {"appearance", Appearance}, {"util", Formatters}};
    const auto found = kTargets.find(name);
    return found == kTargets.end() ? FindReader(name) : found->second;
}

}  // namespace folivo::fuzz
