#include "plugin/authoring/dialogs/about_box.h"

#include "platform/ui/desktop.h"
#include "plugin/authoring/dialogs/modal_dialog.h"

namespace folivo::forms {
namespace {

constexpr int32_t kTemplate = 1000;
enum : int32_t {
    kSwitch = 1012,
    kSpare = 1019,
    kBody = 1022,
    kMark = 1023,
    kTitle = 1251,
    kNotice = 1252,
    kTextIcon = 1260,
    kFirstIcon = 1261,
    kSecondIcon = 1262,
};

constexpr StringId kNoticeText = IDS_INTERACTIVE_FORMS_FOLIVO_VIEWER;
constexpr StringId kTitleText = IDS_FOLIVO_FORMS_4_05;
constexpr int32_t kFirstPicture = 436, kSecondPicture = 437;

/// One of the two texts, with what goes with it.
struct Side {
    /// The first of four that are joined.
    StringId firstString;
    int32_t picture;
    StringId switchLabel;
};
constexpr Side kLegal{.firstString = IDS_FOLIVO_FORMS_COMES_AS, .picture = 432, .switchLabel = IDS_CREDITS};
constexpr Side kCredits{.firstString = IDS_FOLIVO_FORMS_LETS_FILL, .picture = 435, .switchLabel = IDS_LEGAL};
constexpr int32_t kStringsOfSide = 4;

// What Control brings out.
constexpr int32_t kSoundPicture = 456;
constexpr StringId kSoundLabel = IDS_WOOF;
constexpr int32_t kSound = 455;

class AboutBox final : ModalDialog {
public:
    void Show() { Run(kTemplate, DialogOwner()); }

private:
    void Open() override {
        const ui::Face face = AppLanguageIsJapanese() ? ui::Face::Gothic : ui::Face::Sans;
        for (const int32_t id : {kTitle, kNotice, kBody, kSpare, kMark}) {
            item(id).SetFont({.face = face, .bold = id == kTitle});
        }
        item(kTitle).SetText(StringLoadUtf8(kTitleText));
        item(kNotice).SetText(StringLoadUtf8(kNoticeText));
        item(kFirstIcon).SetImage(BitmapLoad(kFirstPicture));
        item(kSecondIcon).SetImage(BitmapLoad(kSecondPicture));
        window().Subclass(ui::On([this](ui::msg::MouseDown) { Accept(); }));
        Switch();
        item(ui::kCancel).Focus();
    }

    void Clicked(int32_t id) override {
        if (id == kSwitch) Switch();
    }

    void Switch() {
        showingLegal_ = !showingLegal_;
        const Side& side = showingLegal_ ? kLegal : kCredits;
        std::string body;
        for (int32_t n = 0; n < kStringsOfSide; ++n)
            body += StringLoadUtf8(StringId{static_cast<int32_t>(side.firstString) + n});
        item(kBody).SetText(body);

        const bool sounds = ui::ModifiersDown().has(ui::Modifier::Control);
        item(kTextIcon).SetImage(BitmapLoad(sounds ? kSoundPicture : side.picture));
        item(kSwitch).SetText(StringLoadUtf8(sounds ? kSoundLabel : side.switchLabel));
        if (sounds) ui::PlaySound(ResourceFind("sounds", kSound).value_or(""));
    }

    bool showingLegal_ = false;
};

}  // namespace

void AboutBoxRun() { AboutBox{}.Show(); }

}  // namespace folivo::forms
