// `app`: the viewer, as scripts see it.
#include <algorithm>
#include <charconv>

#include "platform/text/code_page.h"
#include "platform/ui/desktop.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/collect.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/rows.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/script/engine/conversions.h"
#include "plugin/script/events/calculation.h"
#include "plugin/script/events/event_record.h"
#include "plugin/script/objects/app_methods.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/objects.h"
#include "plugin/script/upcalls.h"
#include "sdk/mail.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Value;
using ViewerPref = folivo::Pref;

constexpr double kFormsVersion = 4.05;
constexpr size_t kMaxResponse = 1025;

// The `app` of the local realm alone. AppDefine sets it, and removing and restoring the
// "config.js" methods work on it whatever realm is current.
Value gApp;

// Properties

/// A boolean that holds when all of the viewer's preferences do.
template <ViewerPref... kPrefs>
js::Property Switch(const char* name) {
    // Reading joins the preferences with "and", while writing sets each one. With the toolbar
    // shown and the tool palette hidden, `toolbar` reads false; setting it to true shows both, and
    // setting it to false hides both.
    return {name, [] { return ((ViewGetPref(kPrefs) != 0) && ...); },
            [](const Value& value) { (ViewSetPref(kPrefs, value.boolean()), ...); }};
}

template <ViewerPref kPref>
js::Property Integer(const char* name) {
    return {name, [] { return ViewGetPref(kPref); },
            [](const Value& value) {
                // A value that is no integer is passed over, and the preference keeps what it had.
                if (const auto number = value.tryInteger()) ViewSetPref(kPref, *number);
            }};
}

double GetViewerVersion() {
    const auto [major, minor] = ViewGetVersion();
    // The high byte of the minor number gives the first decimal and the low byte the second: major
    // 4 with minor 0x0005 gives "4.05", and with minor 0x0500 "4.50". The text is then read back
    // as a number by from_chars, which does not depend on the locale's decimal sign.
    const std::string text = StrFormat("%d.%d%d", {major, static_cast<int8_t>(minor >> 8), static_cast<int8_t>(minor)});
    double version = 0;
    std::from_chars(text.data(), text.data() + text.size(), version);
    return version;
}

void SetFullScreen(const Value& value) {
    // The color is read on each entry, so a script should set `fsColor` before `fullscreen`.
    value.boolean() ? ViewEnterFullScreen(ViewGetPrefColor(ViewerPref::FullScreenColor)) : ViewLeaveFullScreen();
}

void SetFullScreenColor(const Value& value) {
    const auto color = ColorFromJSArray(value);
    // Neither a value that is no color nor the color "none" changes the preference. Others are
    // stored as RGB, whatever color space the script used.
    if (color && !ColorIsNone(*color))
        ViewSetPrefColor(ViewerPref::FullScreenColor, ColorConvert(*color, ColorSpace::Rgb));
}

void SetFocusRect(const Value& value) {
    PrefSet(pref::FocusRect, value.boolean());
    // Only the view of the current event is redrawn, and at once. Outside an event the preference
    // changes without any redrawing.
    if (const ViewDoc window = EventCurrentView()) {
        const PageView view = ViewDocGetPageView(window);
        ViewPageViewInvalidateRect(view, std::nullopt);
        ViewPageViewDrawNow(view);
    }
}

std::vector<ExtensionId> PlugIns() {
    // Enumerates anew on each call. `numPlugIns` and `getNthPlugInName` both use this list, so an
    // index below the count fits as long as the set of plug-ins stays the same.
    return CollectVisits<ExtensionId, ExtensionId>([](auto visit, void* client) { CoreExtensionEnum(visit, client); });
}

// Entries with a single function have no setter. `calculate` works on the same setting as the menu
// item for automatic calculation, so a change made in one place shows in the other.
const js::Property kProperties[] = {
    Switch<ViewerPref::ShowToolbar, ViewerPref::ShowToolPalette>("toolbar"),
    Switch<ViewerPref::ShowToolPalette>("toolbarVertical"),
    Switch<ViewerPref::ShowToolbar>("toolbarHorizontal"),
    {"language", [] { return ViewGetLanguage(); }},
    {"viewerType", [] { return CoreGetAppValue(CoreAtomFromString("Product")); }},
    {"viewerVersion", GetViewerVersion},
    {"formsVersion", [] { return kFormsVersion; }},
    {"calculate", AppGetAutoCalc, [](const Value& value) { AppSetAutoCalc(value.boolean()); }},
    {"fullscreen", [] { return ViewIsFullScreen(); }, SetFullScreen},
    {"platform", [] { return "WIN"; }},
    {"fsTransition", [] { return ViewGetPrefText(ViewerPref::FullScreenTransition).str(); },
     [](const Value& value) { ViewSetPrefText(ViewerPref::FullScreenTransition, value.text()); }},
    Switch<ViewerPref::FullScreenUseTimer>("fsUseTimer"),
    Switch<ViewerPref::FullScreenUsePageTiming>("fsUsePageTiming"),
    Integer<ViewerPref::FullScreenDelay>("fsTimeDelay"),
    Switch<ViewerPref::FullScreenLoop>("fsLoop"),
    Switch<ViewerPref::FullScreenEscape>("fsEscape"),
    Switch<ViewerPref::FullScreenClick>("fsClick"),
    Integer<ViewerPref::FullScreenCursor>("fsCursor"),
    {"fsColor", [] { return ColorToJSArray(ViewGetPrefColor(ViewerPref::FullScreenColor)); }, SetFullScreenColor},
    {"numPlugIns", [] { return PlugIns().size(); }},
    Switch<ViewerPref::OpenInPlace>("openInPlace"),
    {"user", [] { return ViewGetPrefText(ViewerPref::UserName).str(); }},
    {"runtimeHighlight", [] { return PrefGet(pref::Highlight); },
     [](const Value& value) { PrefSet(pref::Highlight, value.boolean()); }},
    {"focusRect", [] { return PrefGet(pref::FocusRect); }, SetFocusRect},
};

// Methods

int32_t Alert(const Call& call) {
    // The script's second and third arguments are indexes into these two tables, and a missing one
    // counts as 0. So alert("Save?", 2, 2) shows the question icon with Yes and No.
    constexpr ui::Icon kIcons[] = {ui::Icon::Stop, ui::Icon::Warning, ui::Icon::Question, ui::Icon::Information};
    constexpr ui::Buttons kButtons[] = {ui::Buttons::Ok, ui::Buttons::OkCancel, ui::Buttons::YesNo,
                                        ui::Buttons::YesNoCancel};
    // Counted from 1.
    constexpr ui::Answer kAnswers[] = {ui::Answer::Ok, ui::Answer::Cancel, ui::Answer::No, ui::Answer::Yes};

    const ViewDoc window = RequireEventView();
    // A script's message may show field data, and so any character.
    const std::string text = call.count() > 0 ? platform::ToUtf8(call[0].utf16()) : "";
    const ui::Answer answer = MsgBoxShowUtf8(window, RowOrFirst(kIcons, call[1].tryInteger().value_or(0)),
                                             RowOrFirst(kButtons, call[2].tryInteger().value_or(0)), text);

    // A field whose value is being refused keeps the focus.
    if (const EventRecord& event = *EventCurrent(); event.trigger == key::V) FieldFocusLater(window, event.target);
    // The place in the answer table plus 1 is the script's result: Ok 1, Cancel 2, No 3, Yes 4.
    // The table's order is thus part of what scripts rely on and must not change.
    return static_cast<int32_t>(std::ranges::find(kAnswers, answer) - kAnswers) + 1;
}

void Beep(const Call& call) {
    constexpr ui::BeepKind kKinds[] = {ui::BeepKind::Error, ui::BeepKind::Warning, ui::BeepKind::Question,
                                       ui::BeepKind::Information};
    // The cast turns a negative number into a huge one, so the single comparison below catches
    // both ends. beep(3) gives the information sound, while beep(4), beep(-1) and beep() give the
    // default.
    const auto kind = static_cast<size_t>(call[0].tryInteger().value_or(-1));
    ui::Beep(kind < std::size(kKinds) ? kKinds[kind] : ui::BeepKind::Default);
}

Value Response(const Call& call) {
    const ViewDoc window = RequireEventView();
    const std::string question = Utf8Or(call, 0), title = Utf8Or(call, 1, StringLoadUtf8(IDS_FOLIVO_FORMS));
    const auto answer = LaunchResponseDialog(title, question, Utf8Or(call, 2), kMaxResponse, window);
    // A cancelled dialog gives null, which a script can tell from an empty answer.
    return answer ? Utf8Value(*answer) : Value{nullptr};
}

std::string_view GetNthPlugInName(const Call& call) {
    // A negative index becomes a huge one here and fails the same check as one that is too large.
    // With three plug-ins, 0 to 2 are accepted.
    const auto index = static_cast<size_t>(call[0].integer());
    const std::vector<ExtensionId> plugIns = PlugIns();
    js::Require(index < plugIns.size(), js::Error::InvalidArguments);
    return CoreAtomToString(CoreExtensionGetName(plugIns[index]));
}

void MailMsg(const Call& call) {
    // Tested before the arguments are read, so without mail support even a wrong call ends here.
    if (!MailTable::IsPresent()) js::Stop();
    if (!MailArguments{call}.Send(RequireEventView())) js::Stop();
}

// The number is the argument count given with each method, not its upper limit: `alert` says 1 and
// reads up to three. `clearTimeOut` and `clearInterval` share one function, so either name serves
// for both kinds of timer.
const js::Method kMethods[] = {
    {"alert", 1, Alert},
    {"beep", 0, Beep},
    {"response", 1, Response},
    {"goBack", 0, [] { ViewPageViewGoBack(ViewDocGetPageView(RequireEventView())); }},
    {"goForward", 0, [] { ViewPageViewGoForward(ViewDocGetPageView(RequireEventView())); }},
    {"popUpMenu", 1, AppPopUpMenu},
    {"getNthPlugInName", 1, GetNthPlugInName},
    {"execMenuItem", 1, AppExecMenuItem},
    {"mailMsg", 6, MailMsg},
    {"setTimeOut", 2, AppSetTimeOut},
    {"clearTimeOut", 1, AppClearTimeOut},
    {"setInterval", 2, AppSetInterval},
    {"clearInterval", 1, AppClearTimeOut},
    {"hideMenuItem", 1, AppHideMenuItem},
    {"hideToolbarButton", 1, AppHideToolbarButton},
};

const js::Class kAppClass{.name = "App", .properties = kProperties, .methods = kMethods, .reportsRaises = true};

// The names must match entries of the method table. Their order also fixes the order of
// gConfigMethods, because restoring pairs the two by index.
constexpr const char* kConfigMethods[] = {"hideMenuItem", "hideToolbarButton"};

/// Of the local `app`, as it was made: so that "config.js" may be run again after the start with what it had then.
std::vector<Value> gConfigMethods;

void RemoveConfigMethods(const Value& app) {
    for (const char* name : kConfigMethods) app.Delete(name);
}

Value Reflect(const char* function) { return js::RootObject().get("Reflect").get(function); }

}  // namespace

void AppDefine() {
    const Value app = js::NewSingleObject(kAppClass);
    // Happens in each realm, as every origin needs an `app` on its own root object.
    js::DefineOnRoot("app", app, js::Enumerable::No);
    // The methods that are for "config.js" alone are never an origin's.
    if (!js::CurrentRealm().empty()) {
        // Returning here also keeps a new origin from replacing gApp, the saved methods, the
        // calculation setting and the timers, which belong to the local realm.
        RemoveConfigMethods(app);
        return;
    }
    gApp = app;
    // The local `app` is made again when the engine starts again; without this the old descriptors
    // would stay in front and be the ones restored.
    gConfigMethods.clear();
    for (const char* name : kConfigMethods) {
        // Saves the whole property descriptor, not just the function, while the methods are still
        // there. AppRemoveConfigMethods deletes them later.
        gConfigMethods.push_back(Reflect("getOwnPropertyDescriptor").Invoke({}, {app, name}));
    }
    // Each new local `app` starts with automatic calculation on, whatever was chosen before.
    AppSetAutoCalc(true);
    TimersInit();
}

void AppRemoveConfigMethods() { RemoveConfigMethods(gApp); }

void AppRestoreConfigMethods() {
    // Does nothing before the local `app` has been defined, as the list is then empty.
    for (size_t index = 0; index < gConfigMethods.size(); ++index) {
        // Defining from the descriptor brings back the property's original attributes. A plain
        // assignment would make it an ordinary enumerable property.
        Reflect("defineProperty").Invoke({}, {gApp, kConfigMethods[index], gConfigMethods[index]});
    }
}

}  // namespace folivo::forms
