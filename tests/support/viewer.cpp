/*
 * Runs the host with the plug-in in a temporary folder, and runs other programs as child
 * processes. The Viewer constructor prepares the folder, points the environment into it and
 * collects alerts, log text and beeps in the viewer's own members. The host starts only at the
 * first app() call, which opening a document also makes, so options and files must be in place
 * before that. RunProgram needs no viewer of its own: it spawns a child, lets Watch enforce the
 * limits if there are some, and returns output, status and memory use.
 */
#include "tests/support/viewer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/ui/stand_in.h"
#include "plugin/core/base/files.h"
#include "plugin/core/base/strings.h"

extern "C" bool PlugInMain(uint32_t, uint32_t*, folivo::SetupProc*, const folivo::AppData*);

namespace folivo::test {

namespace fs = std::filesystem;

namespace {
/// The script engine starts once a process, and the first viewer's folder, where TMPDIR points, goes with it.
bool gViewerEnded = false;
}  // namespace

Viewer::Viewer() {
    if (gViewerEnded) throw std::logic_error("a process has one viewer: run one test a process, as ctest does");
    std::string pattern = fs::temp_directory_path() / "folivo-test-XXXXXX";
    // mkdtemp writes the final name into the string it is given, hence the writable copy.
    folder_ = mkdtemp(pattern.data());
    for (const auto& [variable, name] : {std::pair{"HOME", "home"},
                                         {"TMPDIR", "tmp"},
                                         {"XDG_CONFIG_HOME", "config"},
                                         {"XDG_DATA_HOME", "data"},
                                         {"XDG_RUNTIME_DIR", "run"}}) {
        fs::create_directory(folder_ / name);
        // XDG_RUNTIME_DIR has to be accessible to its owner alone, whatever the umask made of the
        // new folder.
        fs::permissions(folder_ / name, fs::perms::owner_all);
        setenv(variable, (folder_ / name).c_str(), true);
    }
    // The user's bus, screen and loudspeakers are not the tests'.
    if (!std::getenv("FOLIVO_TEST_BUS")) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", true);
    setenv("QT_QPA_PLATFORM", "offscreen", true);

    fs::create_directories(PlugInFolder());
    // Passing an error code keeps the copying and the removal below from throwing when there is
    // nothing to copy or remove.
    std::error_code none;
    fs::copy(BuildPath("lib/folivo/plugins/forms/JavaScripts"), PlugInFolder() / "JavaScripts", none);
    fs::remove(PlugInFolder() / "JavaScripts/glob.js", none);
    // The folder lib exists by now, since create_directories made it on the way to the plug-in's
    // folder.
    fs::create_directory_symlink(BuildPath("lib/folivo/SoundCues"), folder_ / "lib/SoundCues");
    // The program that RunProgram starts uses the private folder too.
    fs::create_symlink(BuildPath("lib/folivo/plugins/forms/foliform.so"), PlugInFolder() / "foliform.so");
    setenv("FOLIVO_PLUGINS", PlugInFolder().c_str(), true);
    options.plugIns = {{PlugInFolder() / "foliform.so", PlugInMain}};

    ui::Unattended().message = [this](const ui::MessageBox& box) {
        alerts.push_back(box.text);
        return ui::DefaultAnswer(box.buttons);
    };
    ui::Unattended().log = [this](std::string_view text) { console += text; };
    ui::Unattended().beep = [this](ui::BeepKind) { ++beeps; };
}

Viewer::~Viewer() {
    // The host goes first, while its folder is still there; what then cannot be removed is left
    // without an error.
    Quit();
    std::error_code busy;
    fs::remove_all(folder_, busy);
    gViewerEnded = true;
}

host::Application& Viewer::app() {
    if (!app_) app_ = std::make_unique<host::Application>(options);
    return *app_;
}

fs::path Viewer::PlugInFolder() const { return folder_ / "lib/plugins/forms"; }

fs::path Viewer::Write(const fs::path& name, std::string_view bytes) const {
    const fs::path path = folder_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream{path, std::ios::binary} << bytes;
    return path;
}

Doc Viewer::Open(const Form& form) {
    // Each form gets a file of its own, so a later one does not overwrite the file of a document
    // that is still open.
    return OpenFile(Write(++opened_ == 1 ? "form.pdf" : forms::StrFormat("form%d.pdf", {opened_}), form.Bytes()));
}

Doc Viewer::OpenFile(const fs::path& path) { return {*this, app().Open(path)}; }

Viewer& SharedViewer() {
    // Started before it is registered for the end, so that it ends before whatever the start has made.
    static const std::unique_ptr<Viewer> viewer = [] {
        auto started = std::make_unique<Viewer>();
        started->app();
        return started;
    }();
    return *viewer;
}

std::string ReadFile(const fs::path& path) { return forms::FileRead(path).value_or(""); }
fs::path SourcePath(std::string_view relative) { return fs::path{FOLIVO_SOURCE_DIR} / relative; }
fs::path BuildPath(std::string_view relative) { return fs::path{FOLIVO_BINARY_DIR} / relative; }

namespace {

size_t ResidentBytes(pid_t process) {
    size_t pages = 0;
    // The file starts with the total size and then the resident size, both in pages; the second
    // read replaces the first. If the file cannot be read, the result is 0, which is past no
    // limit.
    std::ifstream{"/proc/" + std::to_string(process) + "/statm"} >> pages >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

/// Kills the child when it goes past its limits, and answers whether it had to.
bool Watch(pid_t child, const Limits& limits) {
    const auto end = std::chrono::steady_clock::now() + limits.time;
    // waitid also returns 0 when the child is still running, and si_pid is then 0, so the
    // comparison with the child's number tells the two apart.
    siginfo_t exited{};
    for (;;) {
        // Leaves the child to be reaped, with its usage.
        if (waitid(P_PID, child, &exited, WEXITED | WNOHANG | WNOWAIT) == 0 && exited.si_pid == child) return false;
        // Memory is sampled about every 5 milliseconds, so a short peak between two samples does
        // not kill the child, though it still shows in peakBytes.
        if (std::chrono::steady_clock::now() > end || ResidentBytes(child) > limits.bytes) break;
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    kill(child, SIGKILL);
    return true;
}

}  // namespace

Finished RunProgram(const std::vector<std::string>& arguments, std::optional<Limits> limits) {
    const std::string program = arguments.front() == "folivo" ? BuildPath("bin/folivo").string() : arguments.front();
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // Files in memory take output of any length, where a full pipe would block a child that nobody
    // reads from yet. The originals close in the child at exec, while the copies made as its
    // stdout and stderr stay open.
    const int out = memfd_create("out", MFD_CLOEXEC);
    const int err = memfd_create("err", MFD_CLOEXEC);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, err, STDERR_FILENO);
    pid_t child = 0;
    // If the program cannot be started, this value remains; it does not count as an exit, so the
    // result has status -1.
    int status = -1;
    bool killed = false;
    rusage usage{};
    if (posix_spawnp(&child, program.c_str(), &files, nullptr, argv.data(), environ) == 0) {
        // Without limits this does not watch at all, and wait4 simply blocks until the child ends.
        // Watch leaves the child unreaped either way, so its status and usage can still be fetched
        // here.
        killed = limits && Watch(child, *limits);
        wait4(child, &status, 0, &usage);
    }
    posix_spawn_file_actions_destroy(&files);

    const auto take = [](int file) {
        // Opening the file anew through /proc reads it from the start; the descriptor itself
        // shares its position with the child, which has moved it to the end of the output.
        std::string bytes = ReadFile("/proc/self/fd/" + std::to_string(file));
        close(file);
        return bytes;
    };
    // Linux gives ru_maxrss in kilobytes.
    constexpr size_t kKilobyte = 1024;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, take(out), take(err),
            static_cast<size_t>(usage.ru_maxrss) * kKilobyte, killed};
}

}  // namespace folivo::test
