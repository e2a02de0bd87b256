#include "plugin/authoring/dialogs/about_box.h"

#include <array>

#include "platform/ui/desktop.h"
#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::about;

constexpr StringId kNoticeText = IDS_INTERACTIVE_FORMS_FOLIVO_VIEWER;
constexpr StringId kTitleText = IDS_FOLIVO_FORMS_4_05;
constexpr int32_t kFirstPicture = 436, kSecondPicture = 437;

/// One of the two texts, with what goes with it.
struct Side {
    /// Joined into the text.
    std::array<StringId, 4> strings;
    int32_t picture;
    StringId switchLabel;
};
constexpr Side kLegal{.strings = {IDS_FOLIVO_FORMS_COMES_AS, IDS_PARAGRAPH_BREAK, IDS_PARAGRAPH_BREAK_2,
                                  IDS_RUNS_SCRIPTS_SPIDERMONKEY_VIEWER},
                      .picture = 432,
                      .switchLabel = IDS_CREDITS};
constexpr Side kCredits{.strings = {IDS_FOLIVO_FORMS_LETS_FILL, IDS_FORMS_CAN_RUN_SCRIPTS,
                                    IDS_DESIGNED_WRITTEN_TESTED_FOLIVO, IDS_THANKS_EVERYONE_WHO_MAINTAINS},
                        .picture = 435,
                        .switchLabel = IDS_LEGAL};

// Holding Control while the switch is pressed shows this picture and label instead, and plays the sound.
constexpr int32_t kSoundPicture = 456;
constexpr StringId kSoundLabel = IDS_WOOF;
constexpr int32_t kSound = 455;

class AboutBox final : ModalDialog {
public:
    void Show() { Run(IDD_ABOUT, DialogOwner()); }

private:
    void Open() override {
        const ui::Face face = AppLanguageIsJapanese() ? ui::Face::Gothic : ui::Face::Sans;
        for (const int32_t id : {IDC_TITLE, IDC_NOTICE, IDC_BODY, IDC_EMPTY_LINE, IDC_TRADEMARK}) {
            item(id).SetFont({.face = face, .bold = id == IDC_TITLE});
        }
        item(IDC_TITLE).SetText(StringLoadUtf8(kTitleText));
        item(IDC_NOTICE).SetText(StringLoadUtf8(kNoticeText));
        item(IDC_FIRST_ICON).SetImage(BitmapLoad(kFirstPicture));
        item(IDC_SECOND_ICON).SetImage(BitmapLoad(kSecondPicture));
        window().Subclass(ui::On([this](ui::msg::MouseDown) { Accept(); }));
        Switch();
        item(IDC_OK).Focus();
    }

    void Clicked(int32_t id) override {
        if (id == IDC_SWITCH) Switch();
    }

    void Switch() {
        showingLegal_ = !showingLegal_;
        const Side& side = showingLegal_ ? kLegal : kCredits;
        std::string body;
        for (const StringId part : side.strings) body += StringLoadUtf8(part);
        item(IDC_BODY).SetText(body);

        const bool sounds = ui::ModifiersDown().has(ui::Modifier::Control);
        item(IDC_TEXT_ICON).SetImage(BitmapLoad(sounds ? kSoundPicture : side.picture));
        item(IDC_SWITCH).SetText(StringLoadUtf8(sounds ? kSoundLabel : side.switchLabel));
        if (sounds) ui::PlaySound(ResourceFind("sounds", kSound).value_or(""));
    }

    bool showingLegal_ = false;
};

}  // namespace

void AboutBoxRun() { AboutBox{}.Show(); }

}  // namespace folivo::forms
