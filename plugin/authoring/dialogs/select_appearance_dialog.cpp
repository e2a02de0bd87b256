/*
 * Lets the user pick a file and one of its pages, previews that page as a button face, and turns
 * the choice into a form object for a target document. A path comes from the preferences, the file
 * dialog or typing; each way leads through Load, which opens the document, to ShowPage, which
 * limits the page, updates the controls and makes the preview face. The choice owns the opened
 * document and carries it to the caller, where IconFromChoice makes the face again in the target.
 */
#include "plugin/authoring/dialogs/select_appearance_dialog.h"

#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/files.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/fields/types/button_view.h"
#include "plugin/fields/types/push_button.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {
namespace {

using namespace dialogs::select_appearance;

constexpr StringId kPageFormat = IDS_OUT_OF;
constexpr StringId kBrowseTitle = IDS_CHOOSE_NEW_APPEARANCE_FILE;
constexpr StringId kFilesDescription = IDS_FOLIVO_FILES;
constexpr std::string_view kSection = "Appearance";

/// Every prefix of a path that is being typed comes here, so devices and pipes are left alone.
OwnedModelDoc OpenQuietly(const std::string& path) {
    // The overload with an error code answers false for a path that cannot be examined, where the
    // other one would throw.
    if (std::error_code unreadable; !std::filesystem::is_regular_file(path, unreadable)) return {};
    return OwnedModelDoc{TryOr(nullptr, [&] { return ModelDocOpen(SupPathFromPlatformName(path)); })};
}

class AppearanceDialog final : ModalDialog {
public:
    AppearanceDialog(std::string_view title, ui::Color background) : title_(title), background_(background) {}

    std::optional<AppearanceChoice> Ask(ui::Window owner) {
        if (!Run(IDD_SELECT_APPEARANCE, owner, kSection)) return std::nullopt;
        return std::move(choice_);
    }

private:
    void Open() override {
        if (!title_.empty()) window().SetText(HostToUtf8(title_));
        item(IDC_PREVIEW).Subclass(ui::On([this](const ui::msg::Paint& paint) { PaintPreview(paint); }));
        std::string path;
        int32_t page = 0;
        Prefs{kSection}.Read("File", path);
        Prefs{kSection}.Read("Page", page);
        ShowFile(path, page);
    }

    void Noticed(int32_t id, ui::Notice notice) override {
        if (id == IDC_PAGES && notice == ui::Notice::ValueChanged) ShowPage(item<ui::Range>(IDC_PAGES).value());
        if (id == IDC_PATH && notice == ui::Notice::TextChanged && !settingPath_) Load(item(IDC_PATH).text(), 0);
    }

    void Clicked(int32_t id) override {
        if (id == IDC_BROWSE) Browse();
        if (id != ui::kOk) return;
        // Only a file that exists is remembered for the next time. The dialog is accepted either
        // way, so a caller can get a choice whose document is null.
        if (FileExists(choice_.path)) {
            Prefs{kSection}.Write("File", std::string_view{choice_.path});
            Prefs{kSection}.Write("Page", choice_.page);
        }
        Accept();
    }

    void Browse() {
        const auto path = OpenFileDialogRun(window(), {.title = StringLoadUtf8(kBrowseTitle),
                                                       .folder = std::filesystem::path{choice_.path}.parent_path(),
                                                       .name = choice_.path,
                                                       .allFiles = true,
                                                       .description = StringLoadUtf8(kFilesDescription),
                                                       .extension = "pdf"});
        if (path) ShowFile(*path, 0);
    }

    void ShowFile(const std::string& path, int32_t page) {
        Load(path, page);
        // Load has already taken the path and page as given. Were the notice from SetText not
        // ignored, Noticed would load the text of the box at page 0, and a remembered page 3 would
        // be lost.
        const ScopedValue setting{settingPath_, true};
        item(IDC_PATH).SetText(path);
    }

    void Load(const std::string& path, int32_t page) {
        // A path that is already loaded keeps its open document, and an empty one, as on first
        // use, opens nothing. After a new document is put in, face_ still belongs to the old one
        // until ShowPage replaces it, so that call has to follow.
        if (!path.empty() && path != choice_.path) {
            choice_.document = OpenQuietly(path);
            choice_.path = path;
        }
        ShowPage(page);
    }

    void ShowPage(int32_t page) {
        const int32_t count = choice_.document ? ModelDocGetPageCount(choice_.document) : 0;
        // Of 5 pages, a remembered page 9 becomes 4, the last index. Without pages the inner
        // minimum is at most -1, and the outer maximum makes it 0. The order matters: limiting to
        // 0 first would leave -1 for an empty document.
        choice_.page = std::max(std::min(page, count - 1), 0);

        const auto pages = item<ui::Range>(IDC_PAGES);
        pages.SetRange(0, std::max(count - 1, 0));
        pages.SetValue(choice_.page);
        pages.Show(count > 1);
        // The index counts from 0 and the text from 1, so index 4 of 5 pages is formatted with 5
        // and 5.
        item(IDC_PAGE_TEXT).SetText(HostToUtf8(StrFormat(StringLoad(kPageFormat), {choice_.page + 1, count})));
        item(IDC_PAGE_TEXT).Show(count > 0);
        item(IDC_NONE).Show(count == 0);
        item<ui::Pages>(IDC_SAMPLE_STACK).SetCurrent(count > 0 ? 0 : 1);
        // The face as the button will have it, made in the chosen file itself, which is closed unsaved.
        face_ = choice_.document ? IconFromChoice(ModelDocGetObjDoc(choice_.document), choice_) : ObjHandle{};
        item(IDC_PREVIEW).Invalidate();
    }

    /// The page on the button's background, on the dialog's own colour so that its edges show.
    void PaintPreview(const ui::msg::Paint& paint) const {
        paint.canvas.Fill(paint.bounds, ui::ColorOf(ui::ThemeColor::Face));
        // There is no face before the first file is shown or when the page could not be used; the
        // plain fill is then the whole preview.
        if (ObjIsNull(face_)) return;
        BestEffort([&] { paint.canvas.Fill(ButtonIconPreviewArea(face_, paint.bounds), background_); });
        ButtonDrawIconPreview(face_, paint.canvas, paint.bounds);
    }

    const std::string_view title_;
    const ui::Color background_;
    ObjHandle face_;
    AppearanceChoice choice_;
    /// The box tells of the program's changes too, and cannot hold every path as it is.
    bool settingPath_ = false;
};

}  // namespace

std::optional<AppearanceChoice> SelectAppearanceDialogRun(ui::Window owner, std::string_view title,
                                                          ui::Color background) {
    return AppearanceDialog{title, background}.Ask(owner);
}

ObjHandle IconFromChoice(ObjDoc target, const AppearanceChoice& choice) {
    // The acquired page is a temporary that lasts until the form has been made from it.
    return TryOr({}, [&] { return FormXObjectFromModelPage(target, AcquiredPage{choice.document, choice.page}); });
}

// Writes `face` in every case, with a null handle after a cancel as after a failure, and the
// answer does not tell the two apart. The choice stays alive during the conversion because it owns
// the document that the page is read from.
bool IconChooseFromFile(ObjDoc target, ObjHandle* face, ViewDoc window) {
    const std::optional<AppearanceChoice> choice = SelectAppearanceDialogRun(DialogOwner(window));
    *face = choice ? IconFromChoice(target, *choice) : ObjHandle{};
    return !ObjIsNull(*face);
}

}  // namespace folivo::forms
