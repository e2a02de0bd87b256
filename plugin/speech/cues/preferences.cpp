// Switching the cues on and off: two shortcuts and a dialog.
#include "plugin/core/base/dialogs.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/viewer.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/speech/cues/voice.h"

namespace folivo::forms {
namespace {

using namespace dialogs::speech_preferences;

constexpr StringId kPreferencesTitle = IDS_SPEECH;
constexpr StringId kMenuTitle = IDS_SPEECH_2;
constexpr StringId kToggleSpeechTitle = IDS_TOGGLE_SPEECH_CUES;
constexpr StringId kToggleSoundTitle = IDS_TOGGLE_SOUND_CUES;
constexpr Modifiers kToggleModifiers{Modifier::Shift, Modifier::Control};

// Pairs each check box with its preference. Filling and accepting the dialog both walk this table,
// so a row added here is handled in both directions.
constexpr std::pair<int32_t, const Pref<bool>*> kCheckBoxes[] = {{IDC_SPEECH_CUES, &pref::SpeechCues},
                                                                 {IDC_SOUND_CUES, &pref::SoundCues}};

// Tries the import again when the table is not held yet, so the items become usable once it can be
// had.
bool SpeechMenuEnabled(void*) { return SpeechTableImport(); }

void MenuSpeechPrefsExecute(void*) {
    const auto fill = [](ui::Window dialog, ui::msg::Init) {
        for (const auto& [id, preference] : kCheckBoxes) dialog.item<ui::Check>(id).SetChecked(PrefGet(*preference));
    };
    const auto accept = [](ui::Window dialog, const ui::msg::Command& command) {
        // Only OK stores anything; after any other command both preferences keep their values.
        if (command.id != ui::kOk) return false;
        // The boxes are read before EndDialog, while the dialog and its items still exist.
        for (const auto& [id, preference] : kCheckBoxes) PrefSet(*preference, dialog.item<ui::Check>(id).checked());
        ui::EndDialog(dialog, ui::kOk);
        return true;
    };
    DialogRun(IDD_SPEECH_PREFERENCES, DialogOwner(), ui::On(fill, accept), "SpeechPrefsDialog");
}

// Answers the new state, which the callers turn into words.
bool Toggle(const Pref<bool>& preference) {
    const bool on = !PrefGet(preference);
    PrefSet(preference, on);
    return on;
}

void MenuSpeechCuesExecute(void*) {
    // Speaks without asking SpeechCuesEnabled, because the preference is already off when
    // "disabled" has to be said.
    Speak(Toggle(pref::SpeechCues) ? "Speech cues enabled." : "Speech cues disabled.");
}

// The confirmation is spoken, not played, and does not depend on the speech preference here.
void MenuSoundCuesExecute(void*) { Speak(Toggle(pref::SoundCues) ? "Sound cues enabled." : "Sound cues disabled."); }

}  // namespace

void SpeechMenusRegister() {
    // In any other language there are no menu items and no shortcuts. The document cues are
    // registered separately and do not depend on this.
    if (ViewGetLanguage() != "ENU") return;
    const Menubar bar = ViewGetMenubar();
    MenuAddItem(ViewMenuItemGetSubmenu(ViewMenubarGetItem(bar, "Prefs")),
                {"FoliForm:SpeechPrefs", kPreferencesTitle, MenuSpeechPrefsExecute, SpeechMenuEnabled});

    const Menu menu = ViewMenuCreate(StringLoad(kMenuTitle), "FoliForm:Speech");
    // Runs when the function returns, so the menu is still held while its items are added and
    // while the menu bar receives it.
    const ScopeExit release{[&] { ViewMenuRelease(menu); }};
    MenuAddItem(menu, {.name = "FoliForm:SpeechCues",
                       .title = kToggleSpeechTitle,
                       .execute = MenuSpeechCuesExecute,
                       .isEnabled = SpeechMenuEnabled,
                       .shortcut = {'e', kToggleModifiers}});
    MenuAddItem(menu, {.name = "FoliForm:SoundCues",
                       .title = kToggleSoundTitle,
                       .execute = MenuSoundCuesExecute,
                       .isEnabled = SpeechMenuEnabled,
                       .shortcut = {'c', kToggleModifiers}});
    // The menu is hidden, so its two items are reached by their shortcuts, Shift+Control+E and
    // Shift+Control+C.
    ViewMenubarAddHiddenMenu(bar, menu);
}

}  // namespace folivo::forms
