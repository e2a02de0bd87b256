/*
 * Chooses by the first argument what the program does: `--help` prints the usage, `--batch` runs
 * steps without a display, and anything else is taken as file names for the windowed viewer. Both
 * forms build their Application from OptionsFor, which reads the environment, and both end in
 * ShowUsage when they cannot make sense of their arguments. The value each one returns is the exit
 * status of the process.
 */
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "host/app/application.h"
#include "host/app/batch.h"
#include "host/viewer/viewer.h"

namespace {

using namespace folivo::host;

constexpr int kBadUsage = 2;

constexpr std::string_view kUsage = R"(Usage:
  folivo [FILE...]               the viewer; FILE is a PDF or an FDF
  folivo --batch FILE STEP...    the same viewer without a display; steps run from left to right

Steps:
  --import F.fdf                 import form data
  --export F.fdf                 export the fields that have a value, without passwords
  --eval SCRIPT                  run a script, and print its event.value
  --click PAGE:X,Y               press and release at a point in page space; pages count from 0
  --keys TEXT                    key presses; \t Tab, \n Return, \b Backspace, \e Escape, \\ backslash
  --wait MS                      let idle procedures, timers and downloads run
  --render PAGE:F.png            the page as the window shows it, one pixel per point
  --save F.pdf                   save the document

A step that sends something ends when the answer has come, or the request has failed.

Environment:
  FOLIVO_LANGUAGE                three letters, such as ENU or JPN
  FOLIVO_PLUGINS                 a folder of plug-ins, in place of the installed one
  FOLIVO_SCRIPT_SECONDS          how long a script may run in the batch form before it is stopped; 5 unless given
)";

// An unset variable reads as empty, because a string view must not be built from the null that
// getenv gives. Callers therefore treat unset and empty alike.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// A person is at the viewer, or else nobody looks at its windows.
Application::Options OptionsFor(bool attended) {
    const std::string_view language = Environment("FOLIVO_LANGUAGE");
    const std::filesystem::path folder = Environment("FOLIVO_PLUGINS");
    // A language counts only if it is exactly three bytes long: "JPN" is passed on, while "en" or
    // nothing becomes "ENU".
    return {.plugIns = PlugInsInFolder(folder.empty() ? InstallationFolder() / "lib/folivo/plugins" : folder),
            .language = std::string{language.size() == 3 ? language : "ENU"},
            .attended = attended,
            .unseen = !attended};
}

// Returns the status so that a caller can end with it. The text goes to standard error, since here
// it answers a mistake; `--help` writes it to standard output.
int ShowUsage() {
    std::cerr << kUsage;
    return kBadUsage;
}

int Batch(std::span<const std::string> arguments) {
    // Emptiness is tested first, as subspan(1) of an empty span is undefined. All steps are parsed
    // before the application is built, so a mistake in the last one keeps the first from running.
    const auto steps = arguments.empty() ? std::nullopt : ParseSteps(arguments.subspan(1));
    if (!steps) return ShowUsage();
    PrintAlerts();
    Application application{OptionsFor(false)};
    // A plug-in that fails to load is reported but neither stops the steps nor changes the exit
    // status.
    for (const std::string& failure : application.PlugInFailures()) std::cerr << "folivo: " << failure << '\n';
    return RunBatch(application, arguments.front(), *steps) ? EXIT_SUCCESS : EXIT_FAILURE;
}

int Interactive(std::span<const std::string> files) {
    if (std::ranges::any_of(files, [](const std::string& file) { return file.starts_with('-'); })) return ShowUsage();
    // Environment serves as the projection, so this holds only when all three variables are unset
    // or empty. QT_QPA_PLATFORM counts because it can choose a Qt platform that needs no display
    // server, such as "offscreen".
    if (std::ranges::all_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, &std::string_view::empty,
                            Environment)) {
        std::cerr << "folivo: There is no display. To work without one, see folivo --help.\n";
        return EXIT_FAILURE;
    }
    Application{OptionsFor(true)}.Run({files.begin(), files.end()});
    return EXIT_SUCCESS;
}

}  // namespace

int main(int count, char** values) {
    // A limit on the size of files is then a failure to save, like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments{values + 1, values + count};
    const std::string_view first = arguments.empty() ? std::string_view{} : arguments.front();
    if (first == "--help") {
        std::cout << kUsage;
        return EXIT_SUCCESS;
    }
    return first == "--batch" ? Batch(std::span{arguments}.subspan(1)) : Interactive(arguments);
}
