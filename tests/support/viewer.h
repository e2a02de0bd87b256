// The harness: the real host with the real plug-in, in a temporary folder of its own.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/app/application.h"
#include "tests/support/form.h"

namespace folivo::test {

class Viewer;

/// A document in its window. A field is named by its full name, and its widgets count in the order of its Kids.
class Doc {
public:
    Doc(Viewer& viewer, ViewDoc window) : viewer_(&viewer), window_(window) {}

    ViewDoc window() const { return window_; }
    ModelDoc model() const;
    ObjDoc objects() const;
    PageView view() const;

    // What a user does.
    Doc& Click(std::string_view field, int widget = 0);
    /// \t, \n, \b and \x1b are Tab, Return, Backspace and Escape.
    Doc& Keys(std::string_view text, Modifiers modifiers = {});
    /// Saves over the document's file, or under another name in the viewer's folder, and answers the path.
    std::filesystem::path Save(std::string_view name = {});
    /// Saves, closes, and opens the file again.
    Doc Reopen();
    void Close();

    /// The script's event.value in UTF-8, or "(failed)".
    std::string Eval(std::string_view script) const;
    /// FieldSetValue with a string, or for a button a name.
    bool Set(std::string_view field, std::string_view value) const;

    FieldNode Node(std::string_view field) const;
    ObjHandle Dict(std::string_view field) const;
    ModelAnnot Widget(std::string_view field, int widget = 0) const;
    /// The middle of the widget.
    host::Application::Spot Middle(std::string_view field, int widget = 0) const;
    /// In UTF-8; empty for none.
    std::string Value(std::string_view field) const;
    /// The content of the normal appearance that the widget shows; empty for none.
    std::string Appearance(std::string_view field, int widget = 0) const;
    /// The full names of the terminal fields, sorted.
    std::vector<std::string> FieldNames() const;

    ObjHandle Catalog() const;
    ObjHandle FormDict() const;
    ObjHandle Page(int index) const;

private:
    Viewer* viewer_;
    ViewDoc window_;
};

/// A process has one, once. Alerts get their default answers and dialogs are cancelled, unless ui::Unattended() is
/// told otherwise.
class Viewer {
public:
    /// Makes the folder, and points HOME, TMPDIR and the XDG variables into it. Files and settings that the
    /// plug-in is to find can be put there before the start.
    Viewer();
    ~Viewer();

    /// To be changed before the start. The plug-in is in it, as if loaded from PlugInFolder().
    host::Application::Options options;
    /// Starts the host at the first call.
    host::Application& app();
    /// Quits, before the viewer's end would.
    void Quit() { app_.reset(); }

    const std::filesystem::path& folder() const { return folder_; }
    /// A private copy of the plug-in's folder, with its scripts.
    std::filesystem::path PlugInFolder() const;
    /// Writes a file under the folder, and answers its path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;

    /// Writes the form as "form.pdf", and later ones as "form2.pdf" and so on.
    Doc Open(const Form& form);
    Doc OpenFile(const std::filesystem::path& path);

    /// The texts of all message boxes so far.
    std::vector<std::string> alerts;
    /// All that scripts have printed, and their errors.
    std::string console;
    int beeps = 0;

private:
    std::filesystem::path folder_;
    std::unique_ptr<host::Application> app_;
    int opened_ = 0;
};

/// One viewer for all that runs in a benchmark or a generator.
Viewer& SharedViewer();

/// Follows keys and indexes, such as "AP/N/BBox/2"; null where the path ends early.
ObjHandle At(ObjHandle object, std::string_view path);
/// PDF syntax with sorted keys, such as "<</S /D /W 2>>". An indirect container inside shows as "R".
std::string Syntax(ObjHandle object);
inline std::string Syntax(ObjHandle object, std::string_view path) { return Syntax(At(object, path)); }
/// A stream's decoded data; empty for any other object.
std::string Data(ObjHandle stream);

std::string ReadFile(const std::filesystem::path& path);
/// Paths in the checkout and in the build folder.
std::filesystem::path SourcePath(std::string_view relative);
std::filesystem::path BuildPath(std::string_view relative);

struct Finished {
    /// -1 when it did not exit by itself.
    int status;
    std::string out, err;
    /// The most that it held in memory at once.
    size_t peakBytes = 0;
    /// Whether it went past its limits, and was killed.
    bool killed = false;
};
/// What a program that may run away is allowed, in time and in resident memory.
struct Limits {
    std::chrono::milliseconds time;
    size_t bytes;
};
/// Runs a program to its end, or until it goes past its limits. "folivo" is the viewer of this build.
Finished RunProgram(const std::vector<std::string>& arguments, std::optional<Limits> limits = std::nullopt);

}  // namespace folivo::test
