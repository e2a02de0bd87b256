// The viewer table, "Lustrel".
#pragma once

#include <optional>
#include <span>

#include "sdk/action_handler.h"
#include "sdk/annot_handler.h"
#include "sdk/notifications.h"
#include "sdk/platform_types.h"
#include "sdk/tool.h"

namespace folivo {

using Menubar = Handle<struct MenubarTag>;
using Menu = Handle<struct MenuTag>;
using MenuItem = Handle<struct MenuItemTag>;
using Toolbar = Handle<struct ToolbarTag>;
using ToolButton = Handle<struct ToolButtonTag>;

/// A position past the end of every menu.
inline constexpr int32_t kMenuEnd = 9999;

struct Shortcut {
    /// A letter or digit; 0 for no shortcut.
    char key = 0;
    Modifiers modifiers;
};

using ExecuteProc = void (*)(void* client);
/// Whether a command is enabled, or marked.
using PredicateProc = bool (*)(void* client);
using IdleProc = void (*)(void* client);
/// Answers false to stop the enumeration.
using ViewDocEnumProc = bool (*)(ViewDoc window, void* client);
/// Draws over the part of a page view that has just been repainted.
using DrawProc = void (*)(PageView view, const DevRect& area, void* client);
/// Answers whether it handled the key.
using KeyDownProc = bool (*)(PageView view, KeyCode key, Modifiers modifiers, void* client);
/// Whether the user has asked to stop the work that the progress monitor shows.
using CancelProc = bool (*)();

/// Takes the data that a browser receives for a document.
struct DataHandlerProcs {
    uint32_t size = sizeof(DataHandlerProcs);
    /// Answers whether it handled the data.
    bool (*Handle)(std::string_view data, ViewDoc window) = nullptr;
};

/// Shows how far a long piece of work has come. Its procedures all exist and never raise.
struct ProgressMonitor {
    uint32_t size = sizeof(ProgressMonitor);
    void (*Begin)() = nullptr;
    void (*End)() = nullptr;
    void (*SetDuration)(int32_t duration) = nullptr;
    void (*SetValue)(int32_t value) = nullptr;
};

/// A cursor, which its maker keeps for as long as the viewer runs.
using ViewCursor = const ui::Cursor*;
enum class HostCursor : int16_t { Arrow = 0, IBeam = 1, Hand = 1000, PointingHand = 1100, Wait = 1112 };

/// The viewer's preferences. Those without a remark are numbers or booleans.
enum class Pref : int32_t {
    ShowToolbar = 3,
    SkipWarnings = 14,
    /// A text.
    UserName = 20,
    /// A colour.
    FullScreenColor = 23,
    FullScreenDelay = 29,
    FullScreenLoop = 30,
    FullScreenUseTimer = 47,
    /// A text.
    FullScreenTransition = 57,
    FullScreenClick = 58,
    FullScreenEscape = 59,
    FullScreenCursor = 60,
    OpenInPlace = 61,
    /// For laying out: NoView and hidden annotations are drawn and hit like any other.
    ShowAllAnnots = 62,
    FullScreenUsePageTiming = 63,
    ShowToolPalette = 72,
};

struct ViewerVersion {
    int16_t major;
    /// A number in each of the two low bytes.
    int32_t minor;
};

enum class ZoomType : int32_t { NoVary, FitPage, FitWidth, FitHeight, FitVisibleWidth, Preferred };
enum class PaneMode : int32_t { Default, None, Thumbnails, Bookmarks, FullScreen };

/// What a window shows.
struct ViewDef {
    int32_t page = 0;
    ZoomType zoomType = ZoomType::NoVary;
    Fixed zoom = 1_fx;
    /// How far the page is scrolled, in device units.
    DevPoint scroll;
    PaneMode pane = PaneMode::Default;
    friend bool operator==(const ViewDef&, const ViewDef&) = default;
};

/// A coordinate or zoom of a destination that stays as it is.
inline constexpr Fixed kDestKeep = Fixed::Min();

/// A destination by name, or else by page.
struct Destination {
    uint32_t size = sizeof(Destination);
    std::string_view name;
    int32_t page = 0;
    /// XYZ, Fit, FitH or FitV.
    Atom fit;
    Fixed left = kDestKeep, top = kDestKeep;
    Fixed zoom = kDestKeep;
};

struct PrintParams {
    uint32_t size = sizeof(PrintParams);
    /// The user chooses printer and pages.
    bool interactive = true;
    /// Progress is shown, with a button that cancels.
    bool cancellable = true;
    int32_t firstPage = 0, lastPage = 0;
    bool shrinkToFit = true;
};

/// A page view's window, and what draws in it. Both have the view's device space.
struct DrawContext {
    PlatformWindow window;
    ui::Canvas* canvas = nullptr;
};

#define TABLE ViewerTable
#define TABLE_NAME "Lustrel"
#define TABLE_VERSION 0x40005
#define TABLE_OPS "sdk/ops/viewer.def"
#include "sdk/declare_table.inc"

/// Has `listener` called with the notification's arguments and `client`.
template <class... Args>
void Listen(Notification<Args...> what, typename Notification<Args...>::Listener listener, void* client = nullptr) {
    ViewRegisterNotification(what.type, gExtensionId, reinterpret_cast<Proc>(listener), client);
}

template <class... Args>
void Unlisten(Notification<Args...> what, typename Notification<Args...>::Listener listener, void* client = nullptr) {
    ViewUnregisterNotification(what.type, gExtensionId, reinterpret_cast<Proc>(listener), client);
}

}  // namespace folivo
