// The running viewer, as the program and the tests drive it. This header shows no Qt.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/support/plug_ins.h"
#include "host/viewer/window_size.h"
#include "platform/ui/window.h"
#include "sdk/viewer.h"

namespace folivo::host {

/// A process has one, once. While it lives, the operations of all the host's tables can be called.
///
/// Input arrives as real events, and each call returns after Settle. What goes wrong in an event is shown in an
/// alert; the other calls raise. ui::Unattended() records and answers alerts and dialogs.
class Application {
public:
    struct Options {
        std::vector<PlugInSource> plugIns;
        std::string language = "ENU";
        /// The names of tables, such as "Gavrik", that nobody is granted.
        std::vector<std::string> withoutTables;
        /// Runs once the host's tables are served and before the plug-ins load: the moment to publish a stand-in.
        std::function<void()> beforePlugIns;
        /// A person is there. Otherwise nothing waits for one, and pages open at one pixel per point.
        bool attended = false;
        /// How large a document's window opens.
        WindowSize windowSize;
        /// Nobody looks at the windows: they have no bars, and are painted only after PaintFromNowOn.
        bool unseen = false;
    };

    /// Serves the tables, loads the plug-ins and announces the start.
    explicit Application(const Options& options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    /// Closes the documents without saving, announces the end and unloads the plug-ins.
    ~Application();

    /// A line for each plug-in that did not load.
    std::vector<std::string> PlugInFailures() const { return plugIns_->Failures(); }

    /// Opens the files, and serves a person until they quit.
    void Run(const std::vector<std::filesystem::path>& files);

    /// As File > Open does. Null when a plug-in took the file and has no window to show for it.
    ViewDoc Open(const std::filesystem::path& path);
    /// Opens a document as a web browser would, so that ViewDocIsExternal holds. With an address, plug-ins are
    /// told that it came from there.
    ViewDoc OpenInBrowser(const std::filesystem::path& path, const std::string& address = {});
    /// Hands the data handler of `type` what a browser received, and answers whether it was handled.
    bool DeliverData(ViewDoc window, std::string_view type, std::string_view data);
    /// Ends any edit, and saves.
    void Save(ViewDoc window, const std::filesystem::path& path);
    /// Without saving.
    void Close(ViewDoc window);
    /// Brings a window to the front.
    void Activate(ViewDoc window);

    /// A point in a page's own space.
    struct Spot {
        int32_t page = 0;
        FixedPoint point;
    };
    enum class Button { Left, Right };
    struct Press {
        Modifiers modifiers;
        Button button = Button::Left;
        /// 2 is a double click: both of its presses.
        int32_t clicks = 1;
    };

    // These first bring the window to the front and the spot into view.
    void MoveMouse(ViewDoc window, Spot to);
    void Click(ViewDoc window, Spot at) { Click(window, at, {}); }
    void Click(ViewDoc window, Spot at, Press press);
    /// Presses at `from`, moves through `path`, on the same page, and releases at its end.
    void Drag(ViewDoc window, Spot from, const std::vector<FixedPoint>& path, Modifiers modifiers = {});

    /// Types UTF-8 wherever the keyboard focus is. \t, \n, \b and \x1b are Tab, Return, Backspace and Escape.
    void Type(std::string_view text, Modifiers modifiers = {});
    void PressKey(ui::Key key, Modifiers modifiers = {});
    /// Chooses a menu item, or else presses a toolbar button, by name. False when it is missing or not enabled.
    bool Execute(std::string_view name);

    /// Stands in for the user at a pop-up menu: gets the names of its items at every depth, and answers the one to
    /// choose. Without it, and for any other answer, the menu is dismissed.
    void OnPopupMenu(std::function<std::string(const std::vector<std::string>& names)> choose);
    /// As the button beside the progress bar does: cancels the current long piece of work, or else the next.
    void CancelProgress();
    /// What the page view would show as its tip, in UTF-8.
    std::string Tip(ViewDoc window) const;

    /// Handles the waiting events, runs the idle procedures that are due, and repaints.
    void Settle();
    /// Paints the windows of an unseen run as they are now, and from now on as any window is painted.
    void PaintFromNowOn();
    /// Lets that much time pass, doing the same.
    void Wait(int32_t milliseconds);

    struct Picture {
        int32_t width = 0, height = 0;
        /// Row by row from the top.
        std::vector<ui::Color> pixels;

        ui::Color at(int32_t x, int32_t y) const { return pixels.at(y * width + x); }
        void SavePng(const std::filesystem::path& path) const;
    };
    /// Goes to the page and answers all of it as the window shows it, open editors too, at one pixel per point or
    /// at another zoom.
    Picture Render(ViewDoc window, int32_t page, Fixed zoom = 1_fx);
    /// The page view as the screen shows it once the paints that are due have been made: what they leave there.
    Picture Shown(ViewDoc window) const;

private:
    std::unique_ptr<PlugIns> plugIns_;
};

}  // namespace folivo::host
