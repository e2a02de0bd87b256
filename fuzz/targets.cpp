#include "fuzz/targets.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iterator>
#include <map>

#include "fuzz/budget.h"
#include "fuzz/documents.h"
#include "fuzz/outside.h"
#include "host/support/support.h"
#include "platform/ui/desktop.h"
#include "platform/ui/stand_in.h"
#include "plugin/authoring/tools/grid.h"
#include "plugin/core/base/files.h"
#include "plugin/core/base/strings.h"
#include "plugin/exchange/fdf/network_docs.h"
#include "plugin/exchange/fdf/pending_files.h"
#include "plugin/exchange/submit/browser_data.h"
#include "plugin/script/context/console.h"
#include "plugin/script/context/script_files.h"
#include "plugin/script/engine/native.h"
#include "plugin/script/engine/runtime.h"
#include "plugin/script/layer.h"
#include "sdk/core.h"
#include "sdk/forms.h"
#include "sdk/owned.h"
#include "sdk/viewer.h"

namespace folivo::fuzz {
namespace {

using test::Doc;
using test::Form;
using test::Viewer;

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
/// that turn on or off a setting that the viewer keeps in itself, which would last into the inputs after this one.
/// The grid's settings and the settings file are put back after each input (`SettingsKept`).
bool MayExecute(std::string_view name) {
    constexpr std::string_view kLasting[] = {"Quit", "ShowTool", "Auto", "Skip", "Highlight", "Hidden"};
    return std::ranges::none_of(kLasting, [&](std::string_view part) { return name.find(part) != name.npos; });
}

/// Puts back, as it ends, the settings that the input's dialogs, menu items and scripts changed: the settings file,
/// which they write through (the last tab of Field Properties, a kind's defaults, the places of dialogs, the speech and
/// sound cues), the grid, which the plug-in keeps in itself as well, and the viewer's preferences, which live in
/// memory (the toolbars, full screen).
class SettingsKept {
public:
    SettingsKept()
        : grid_(forms::GridGetSettings()),
          file_(Read()),
          transition_(ViewGetPrefText(Pref::FullScreenTransition).str()),
          color_(ViewGetPrefColor(Pref::FullScreenColor)) {
        for (const Pref pref : kNumbers) numbers_.push_back(ViewGetPref(pref));
    }
    SettingsKept(const SettingsKept&) = delete;
    SettingsKept& operator=(const SettingsKept&) = delete;
    ~SettingsKept() {
        forms::GridGetSettings() = grid_;
        if (ViewIsFullScreen()) ViewLeaveFullScreen();
        for (size_t index = 0; index < std::size(kNumbers); ++index) {
            if (ViewGetPref(kNumbers[index]) != numbers_[index]) ViewSetPref(kNumbers[index], numbers_[index]);
        }
        ViewSetPrefText(Pref::FullScreenTransition, transition_);
        ViewSetPrefColor(Pref::FullScreenColor, color_);
        if (Read() == file_) return;
        if (!file_) {
            std::filesystem::remove(Path());
        } else {
            Write(*file_);
        }
    }

private:
    static void Write(std::string_view bytes) {
        const int file = open(Path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (file < 0) return;
        const ScopeExit closing{[&] { close(file); }};
        while (!bytes.empty()) {
            const ssize_t count = write(file, bytes.data(), bytes.size());
            if (count <= 0) return;
            bytes.remove_prefix(static_cast<size_t>(count));
        }
    }
    static std::string Path() {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        return std::string{config ? config : ""} + "/folivo/settings.ini";
    }
    /// Read twice for every input of every target.
    static std::optional<std::string> Read() { return forms::FileRead(Path()); }

    static constexpr Pref kNumbers[] = {Pref::ShowToolbar,        Pref::ShowToolPalette,         Pref::SkipWarnings,
                                        Pref::ShowAllAnnots,      Pref::FullScreenDelay,         Pref::FullScreenLoop,
                                        Pref::FullScreenUseTimer, Pref::FullScreenClick,         Pref::FullScreenEscape,
                                        Pref::FullScreenCursor,   Pref::FullScreenUsePageTiming, Pref::OpenInPlace};

    forms::GridSettings grid_;
    std::optional<std::string> file_;
    std::vector<int32_t> numbers_;
    std::string transition_;
    ColorValue color_;
};

/// What a person, a script or another program does to an open form, with the rest of its line, unescaped.
using Step = std::string (*)(Viewer& viewer, Doc& doc, const std::string& argument);

/// Splits "first rest" at its first blank.
std::pair<std::string, std::string> FirstWord(const std::string& text) {
    const size_t blank = std::min(text.find(' '), text.size());
    return {text.substr(0, blank), text.substr(std::min(blank + 1, text.size()))};
}

/// The keys held with a click, a drag or a key: "shift", "ctrl" and "alt" among the words after its numbers.
Modifiers HeldIn(const std::string& argument) {
    Modifiers held;
    if (argument.find("shift") != argument.npos) held.set(Modifier::Shift);
    if (argument.find("ctrl") != argument.npos) held.set(Modifier::Control);
    if (argument.find("alt") != argument.npos) held.set(Modifier::Alt);
    return held;
}

/// "page x y" in the page's own space.
host::Application::Spot SpotIn(const std::string& argument) {
    int32_t page = 0, x = 0, y = 0;
    std::sscanf(argument.c_str(), "%d %d %d", &page, &x, &y);
    return {page, {Fixed::FromInt(x), Fixed::FromInt(y)}};
}

int32_t Number(const std::string& text) { return std::atoi(text.c_str()); }

/// Of `count` things, the one at `place`, counted round either way.
size_t Round(int32_t place, size_t count) {
    const auto whole = static_cast<int64_t>(count);
    return static_cast<size_t>((place % whole + whole) % whole);
}

/// An item of a list or combo box by its index, or by its text for what is not a number.
int32_t ItemOf(ui::Window control, const std::string& item) {
    const bool index = !item.empty() && (std::isdigit(static_cast<unsigned char>(item[0])) || item[0] == '-');
    return index ? Number(item) : ui::List{control}.Find(item);
}

/// The first row of tabs of the dialog.
ui::Pages TabsOf(ui::Window dialog) {
    for (const ui::Window control : ui::user::Controls(dialog)) {
        const ui::Pages pages{control};
        for (int32_t index = 0; index < pages.count(); ++index) {
            if (pages.hasTab(index)) return pages;
        }
    }
    return {};
}

/// What a person does in a modal dialog that is on show: with a control, named by its id ("362") or by its place
/// among the dialog's controls ("@3", counted round), or with the dialog as a whole; and the rest of the line: a text,
/// or an item of a list or combo box by its index or its text.
struct DialogStep {
    std::string_view word;
    bool named;
    void (*play)(Viewer& viewer, ui::Window dialog, ui::Window control, const std::string& rest);
};

constexpr DialogStep kDialogSteps[] = {
    {"fill", true,
     [](Viewer&, ui::Window, ui::Window control, const std::string& text) { ui::user::Fill(control, text); }},
    {"check", true,
     [](Viewer&, ui::Window, ui::Window control, const std::string&) {
         if (!ui::Check{control}.checked()) ui::user::Click(control);
     }},
    {"uncheck", true,
     [](Viewer&, ui::Window, ui::Window control, const std::string&) {
         if (ui::Check{control}.checked()) ui::user::Click(control);
     }},
    {"choose", true,
     [](Viewer&, ui::Window, ui::Window control, const std::string& item) {
         ui::user::Choose(control, ItemOf(control, item));
     }},
    {"double", true,
     [](Viewer&, ui::Window, ui::Window control, const std::string& item) {
         ui::user::DoubleClick(ui::List{control}, ItemOf(control, item));
     }},
    {"press", true, [](Viewer&, ui::Window, ui::Window control, const std::string&) { ui::user::Click(control); }},
    {"tab", false,
     [](Viewer&, ui::Window dialog, ui::Window, const std::string& index) {
         const ui::Pages tabs = TabsOf(dialog);
         if (tabs.count() > 0) ui::user::Choose(tabs, static_cast<int32_t>(Round(Number(index), tabs.count())));
     }},
    // Where the focus is.
    {"type", false,
     [](Viewer&, ui::Window dialog, ui::Window, const std::string& keys) { ui::user::Type(dialog, keys); }},
    // The dialog is painted, and the events that wait are handled, as its modal loop would between one input and the
    // next.
    {"paint", false,
     [](Viewer& viewer, ui::Window dialog, ui::Window, const std::string&) {
         dialog.Invalidate();
         viewer.app().Settle();
     }},
};

const DialogStep* FindDialogStep(std::string_view word) {
    const auto step = std::ranges::find(kDialogSteps, word, &DialogStep::word);
    return step == std::end(kDialogSteps) ? nullptr : step;
}

/// The lines after a step that answer what it opens: a modal dialog (kDialogSteps), a message box ("answer 1", its
/// second button), a pop-up menu ("item" and the name of one of its items, or "@3" for its fourth, counted round), the
/// file chooser ("file" and the bytes of the file to open) and the colour chooser ("color" and red, green and blue).
/// They wait while the step runs, in the order of the lines, and each is played when what it answers opens; a dialog's
/// answers are played until it ends, passing over those for what did not open, and what is still open then is
/// cancelled, as the harness cancels it. A button that opens another dialog has that one take the answers that follow.
class Answers {
public:
    explicit Answers(Viewer& viewer) : viewer_(viewer), saved_(ui::Unattended()) {
        ui::StandIn& standIn = ui::Unattended();
        standIn.dialog = [this](ui::Window dialog) { Operate(dialog); };
        standIn.message = [this](const ui::MessageBox& box) {
            ui::Answer answer = saved_.message ? saved_.message(box) : ui::DefaultAnswer(box.buttons);
            if (const auto chosen = Take("answer")) answer = ButtonOf(box.buttons, Number(*chosen));
            return answer;
        };
        standIn.file = [this](const ui::FileChooser& chooser) -> std::optional<std::string> {
            const auto bytes = Take("file");
            if (!bytes) return std::nullopt;
            // A file to save goes into the viewer's folder; one to open is in memory.
            if (chooser.save) return (viewer_.folder() / ("chosen." + chooser.extension)).string();
            return InMemory(*bytes, 1);
        };
        standIn.color = [this](ui::Color initial) -> std::optional<ui::Color> {
            const auto rgb = Take("color");
            if (!rgb) return std::nullopt;
            int red = initial.red, green = initial.green, blue = initial.blue;
            std::sscanf(rgb->c_str(), "%d %d %d", &red, &green, &blue);
            return ui::Color{static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
        };
        viewer.app().OnPopupMenu([this](const std::vector<std::string>& names) {
            std::optional<std::string> name = Take("item");
            if (name && name->starts_with('@') && !names.empty()) {
                name = names[Round(Number(name->substr(1)), names.size())];
            }
            return name && MayExecute(*name) ? *name : std::string{};
        });
    }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    ~Answers() {
        ui::StandIn& standIn = ui::Unattended();
        standIn.dialog = saved_.dialog;
        standIn.message = saved_.message;
        standIn.file = saved_.file;
        standIn.color = saved_.color;
        viewer_.app().OnPopupMenu({});
    }

    static bool IsAnswer(std::string_view word) {
        return FindDialogStep(word) || word == "answer" || word == "item" || word == "file" || word == "color";
    }
    /// Those that the last step left unanswered are dropped.
    void Queue(std::vector<std::pair<std::string, std::string>> answers) {
        queued_.assign(answers.begin(), answers.end());
    }

private:
    /// The argument of the next answer, when it is of that kind.
    std::optional<std::string> Take(std::string_view word) {
        if (queued_.empty() || queued_.front().first != word) return std::nullopt;
        std::string argument = std::move(queued_.front().second);
        queued_.pop_front();
        return argument;
    }

    static ui::Answer ButtonOf(ui::Buttons buttons, int32_t index) {
        using enum ui::Answer;
        static const std::vector<ui::Answer> kButtons[] = {{Ok}, {Ok, Cancel}, {Yes, No}, {Yes, No, Cancel}};
        const std::vector<ui::Answer>& offered = kButtons[static_cast<size_t>(buttons)];
        return offered[Round(index, offered.size())];
    }

    static ui::Window ControlOf(ui::Window dialog, const std::string& name) {
        if (!name.starts_with('@')) return dialog.item(Number(name));
        const std::vector<ui::Window> controls = ui::user::Controls(dialog);
        if (controls.empty()) return {};
        return controls[Round(Number(name.substr(1)), controls.size())];
    }

    void Operate(ui::Window dialog) {
        while (!queued_.empty() && ui::user::IsOpen(dialog)) {
            const auto [word, argument] = std::move(queued_.front());
            queued_.pop_front();
            // What a button was to open and did not.
            const DialogStep* step = FindDialogStep(word);
            if (!step) continue;
            const auto [name, rest] = step->named ? FirstWord(argument) : std::pair{std::string{}, argument};
            const ui::Window control = step->named ? ControlOf(dialog, name) : ui::Window{};
            if (step->named && !control) continue;
            if (control) ui::user::Reveal(control);
            step->play(viewer_, dialog, control, rest);
        }
    }

    Viewer& viewer_;
    const ui::StandIn saved_;
    std::deque<std::pair<std::string, std::string>> queued_;
};

constexpr std::pair<std::string_view, Step> kSteps[] = {
    {"click", [](Viewer&, Doc& doc, const std::string& name) { return doc.Click(name), std::string{}; }},
    {"point",
     [](Viewer& viewer, Doc& doc, const std::string& spot) {
         viewer.app().Click(doc.window(), SpotIn(spot), {.modifiers = HeldIn(spot)});
         return std::string{};
     }},
    {"twice",
     [](Viewer& viewer, Doc& doc, const std::string& spot) {
         viewer.app().Click(doc.window(), SpotIn(spot), {.modifiers = HeldIn(spot), .clicks = 2});
         return std::string{};
     }},
    {"keys", [](Viewer&, Doc& doc, const std::string& keys) { return doc.Keys(keys), std::string{}; }},
    {"ctrl",
     [](Viewer&, Doc& doc, const std::string& keys) { return doc.Keys(keys, Modifier::Control), std::string{}; }},
    // A key that types nothing, by its name: Left, Up, Right, Down, Home, End, PageUp, PageDown, Delete.
    {"key",
     [](Viewer& viewer, Doc&, const std::string& argument) {
         constexpr std::pair<std::string_view, ui::Key> kKeys[] = {
             {"PageUp", ui::Key::PageUp}, {"PageDown", ui::Key::PageDown}, {"End", ui::Key::End},
             {"Home", ui::Key::Home},     {"Left", ui::Key::Left},         {"Up", ui::Key::Up},
             {"Right", ui::Key::Right},   {"Down", ui::Key::Down},         {"Delete", ui::Key::Delete}};
         const std::string name = FirstWord(argument).first;
         const auto key = std::ranges::find(kKeys, name, &std::pair<std::string_view, ui::Key>::first);
         if (key != std::end(kKeys)) viewer.app().PressKey(key->second, HeldIn(argument));
         return std::string{};
     }},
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
    // The desktop's opener, the mail program or the printer fails from now on: "open", "mail" or "print".
    {"fail", [](Viewer&, Doc&, const std::string& which) { return Fail(which), std::string{}; }},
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
                           {{Fixed::FromInt(toX), Fixed::FromInt(toY)}}, HeldIn(spots));
         return std::string{};
     }},
    {"right",
     [](Viewer& viewer, Doc& doc, const std::string& spot) {
         viewer.app().Click(doc.window(), SpotIn(spot),
                            {.modifiers = HeldIn(spot), .button = host::Application::Button::Right});
         return std::string{};
     }},
};

/// The line after a whole file that the input gives as it stands, before its steps.
constexpr std::string_view kEndOfFile = "\n%steps\n";

/// Takes the file from the front of the input. An input that begins as a PDF file does gives the whole file, its
/// header, cross-reference and trailer, updates and encryption included, up to the line kEndOfFile; any other gives
/// a file's objects, a line each from object 1, the catalog, on, up to an empty line, and is given the rest.
std::string TakeFile(std::string_view& input) {
    if (input.starts_with("%PDF")) {
        const size_t end = std::min(input.find(kEndOfFile), input.size());
        std::string file{input.substr(0, std::min(end + 1, input.size()))};
        input.remove_prefix(std::min(end + kEndOfFile.size(), input.size()));
        return file;
    }
    std::vector<std::string_view> objects;
    for (std::string_view line = TakeLine(input); !line.empty(); line = TakeLine(input)) objects.push_back(line);
    return FileOf(objects);
}

/// A file (TakeFile), then the steps, a line each: a word of kSteps and its argument. The document is painted, goes
/// through the steps, and is closed.
std::string FormSession(Viewer& viewer, std::string_view input) {
    const std::string file = TakeFile(input);
    SetReply({});
    Answers answers{viewer};
    std::string report = WithFile(viewer, file, [&](Doc& doc) {
        std::string done;
        viewer.app().Settle();
        while (!input.empty() && ViewDocIsValid(doc.window())) {
            const auto [word, argument] = FirstWord(std::string{TakeLine(input)});
            std::vector<std::pair<std::string, std::string>> after;
            for (std::string_view rest = input; !rest.empty(); input = rest) {
                auto [answer, text] = FirstWord(std::string{TakeLine(rest)});
                if (!Answers::IsAnswer(answer)) break;
                after.emplace_back(std::move(answer), Unescape(text));
            }
            const auto step = std::ranges::find(kSteps, word, &std::pair<std::string_view, Step>::first);
            if (step == std::end(kSteps)) continue;
            answers.Queue(std::move(after));
            const std::string unescaped = Unescape(argument);
            done += Raised(Try([&] { done += step->second(viewer, doc, unescaped); }));
            answers.Queue({});
        }
        return ViewDocIsValid(doc.window()) ? done + Values(doc) : done + "closed\n";
    });
    // A tool that a step chose, the form tool, stays chosen for the viewer: the next input starts with the hand.
    if (ViewGetActiveTool() != ViewGetDefaultTool()) ViewSetActiveTool(ViewGetDefaultTool(), true);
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
    const std::string value{TakeLine(input)};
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
    std::string shown;
    int closed = 0;
    for (; closed < 8; ++closed) {
        const ViewDoc front = ViewGetActiveDoc();
        if (!front || front == keep) break;
        shown += Values(Doc{viewer, front});
        viewer.app().Close(front);
    }
    return closed ? shown + "closed " + std::to_string(closed) + "\n" : "";
}

std::string Raised(std::optional<ErrorCode> error) {
    return error ? "raised " + std::to_string(*error) + "\n" : std::string{};
}

namespace {

/// The names of the root object's own properties, and of `global`'s after "global.", sorted, in the realm in which code
/// now works.
std::vector<std::string> RootNames() {
    std::vector<std::string> names;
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

/// What the realm of an origin holds as the plug-in makes it, before any document of that origin has run a script:
/// those of a realm that no document has, made for this alone (it stays for the run, as every realm does).
const std::vector<std::string>& NewRealmNames() {
    static const std::vector<std::string> names = [] {
        const forms::ScriptRealm made{"(a realm as it is made)"};
        return RootNames();
    }();
    return names;
}

}  // namespace

// The application's script files are loaded first, as the first document would have them loaded: what they define
// is the root's from the start.
RootKept::RootKept() {
    forms::JSLoadAppScripts();
    if (!forms::js::EngineIsStarted()) return;
    for (const std::string& realm : forms::js::RealmNames()) {
        const forms::js::RealmScope in{realm};
        names_[realm] = RootNames();
    }
}

// In every realm: the local one, and each origin's, which lasts for the run so that the origin's later documents find
// it, as they would in the viewer, and which an input may have made.
RootKept::~RootKept() {
    if (!forms::js::EngineIsStarted()) return;
    for (const std::string& realm : forms::js::RealmNames()) {
        const auto before = names_.find(realm);
        const std::vector<std::string>& kept = before != names_.end() ? before->second : NewRealmNames();
        const forms::js::RealmScope in{realm};
        std::vector<std::string> added;
        std::ranges::set_difference(RootNames(), kept, std::back_inserter(added));
        if (added.empty()) continue;
        forms::js::Attempt([&] {
            const forms::js::Value root = forms::js::RootObject(), global = root.get("global");
            for (const std::string& name : added) {
                name.starts_with("global.") ? global.Delete(name.substr(7)) : root.Delete(name);
            }
            return forms::js::Value{};
        });
    }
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
// again; after the inputs of `fdf` and `appearance`, which seldom run one, it would cost more than it saves. A
// collection hands much of its freeing to the engine's thread, which would go on after the input had ended, as if the
// input kept that memory: a second one waits for it first, and has next to nothing to free itself.
void CollectScriptGarbage() {
    if (!forms::js::EngineIsStarted()) return;
    forms::js::CollectGarbage();
    forms::js::CollectGarbage();
}

std::string RunInput(Target target, test::Viewer& viewer, std::string_view input) {
    viewer.app();
    static const bool inside = (KeepInside(), true);
    (void)inside;
    static ScriptBudget budget;
    const SettingsKept settings;
    // The names that the input brings are forgotten after it, so that each input starts with the same table of atoms,
    // and a long run never fills it: a full table would refuse every new name from then on.
    const host::AtomsMark atoms = host::AtomsNow();
    budget.Begin();
    std::string report = target(viewer, input);
    budget.End();
    // With every window closed, nothing is left to take the form data that waits for a form that never opened, nor the
    // files of documents made of template pages that were handed to the browser: both would pile up for the run, and
    // the data would be imported into the next input's document of that address.
    forms::BrowserDataFreeAll();
    forms::PendingFileListFree();
    // The files of the forms that replies named stay on disk after their windows, as the viewer leaves them for the
    // person who may open them again: in a run they would fill the folder.
    std::error_code gone;
    for (const std::string& path : forms::NetworkFiles()) std::filesystem::remove(path, gone);
    forms::NetworkFilesFreeAll();
    report += TakeOutgoing();
    // A reply that the input set would otherwise answer the next input's requests, of whichever target.
    SetReplies({});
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
        {"fdf", FdfImport},    {"appearance", Appearance}, {"util", Formatters},      {"batch", BatchRun}};
    const auto found = kTargets.find(name);
    return found == kTargets.end() ? FindReader(name) : found->second;
}

}  // namespace folivo::fuzz
