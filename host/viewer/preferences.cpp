// The viewer's preferences, which last for one run.
#include <cstdlib>
#include <map>

#include "host/support/language.h"
#include "host/viewer/doc_window.h"
#include "host/viewer/frame.h"

namespace folivo::host {
namespace {

std::map<Pref, int32_t> gNumbers{
    {Pref::ShowToolbar, true},     {Pref::ShowToolPalette, true}, {Pref::FullScreenEscape, true},
    {Pref::FullScreenClick, true}, {Pref::FullScreenDelay, 5},    {Pref::OpenInPlace, true},
};
std::map<Pref, std::string> gTexts{{Pref::FullScreenTransition, "No Transition"}};
std::map<Pref, ColorValue> gColors{{Pref::FullScreenColor, {.space = ColorSpace::Rgb}}};

std::string LoginName() {
    const char* name = std::getenv("USER");
    return HostFromUtf8(name ? name : "");
}

}  // namespace

// A preference that was never set reads as 0, since the lookup adds it to the map.
int32_t ViewGetPref(Pref pref) { return gNumbers[pref]; }

void ViewSetPref(Pref pref, int32_t value) {
    // The exchange yields the old value, so setting a delay of 5 to 5 again refreshes nothing.
    if (std::exchange(gNumbers[pref], value) == value) return;
    Frame::RefreshAllSoon();
    if (pref != Pref::ShowAllAnnots) return;
    // This preference changes what the pages themselves show, so every open window's page is
    // invalidated whole.
    for (const ViewDoc window : OpenWindows()) ViewPageViewInvalidateRect(ViewDocGetPageView(window), std::nullopt);
}

HostText ViewGetPrefText(Pref pref) {
    // The login name goes in only if no name is there yet, so one set through ViewSetPrefText is
    // kept.
    if (pref == Pref::UserName) gTexts.try_emplace(pref, LoginName());
    return HostText{gTexts[pref]};
}

void ViewSetPrefText(Pref pref, std::string_view text) { gTexts[pref] = text; }

ColorValue ViewGetPrefColor(Pref pref) { return gColors[pref]; }

void ViewSetPrefColor(Pref pref, const ColorValue& color) { gColors[pref] = color; }

}  // namespace folivo::host
