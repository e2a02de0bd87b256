// The faces of a push button.
#include <algorithm>

#include "plugin/authoring/dialogs/select_appearance_dialog.h"
#include "plugin/authoring/properties/icon_placement.h"
#include "plugin/authoring/properties/property_page.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/editor/screen.h"
#include "plugin/fields/types/button_view.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::field_properties;

using enum ButtonProps::Face;

// ChangeHighlight uses the selected row as an index here, so the list must show these rows in this
// order.
constexpr NameChoice kHighlights[] = {
    {IDS_INVERT, key::I}, {IDS_NONE, key::N}, {IDS_OUTLINE, key::O}, {IDS_PUSH, key::P}};
// Indexed by face. The normal one must come first, because ListFaces shows only the first label
// when the button has a single face.
constexpr StringId kFaceLabels[] = {IDS_UP, IDS_DOWN, IDS_ROLLOVER};

/// Indexed by the caption position that each label names.
constexpr StringId kLayouts[] = {IDS_TEXT_ONLY,
                                 IDS_ICON_ONLY,
                                 IDS_ICON_TOP_TEXT_BOTTOM,
                                 IDS_TEXT_TOP_ICON_BOTTOM,
                                 IDS_ICON_LEFT_TEXT_RIGHT,
                                 IDS_TEXT_LEFT_ICON_RIGHT,
                                 IDS_TEXT_OVER_ICON};
// Rows of kLayouts that lack an icon or a text, and so disable the controls for it.
constexpr int32_t kTextOnly = 0, kIconOnly = 1;

// Edits the record's button part directly, except for the captions, which wait in captions_ until
// Save. One face is shown at a time, and face_ says whose caption and icon the controls work on.
class ButtonOptions final : public PropertyPage {
public:
    // The captions are converted before ListFaces, which shows the first of them.
    ButtonOptions(ui::Window dialog, EditedField& field) : PropertyPage(dialog, field, PageIndex::ButtonOptions) {
        for (const int32_t face : {kNormal, kDown, kRollover}) {
            captions_[face] = PdfTextToUtf8(props_.captions[face]);
        }
        FillRows(IDC_HIGHLIGHT, kHighlights, FindName(kHighlights, props_.highlight));
        Fill(IDC_LAYOUT, kLayouts, props_.captionPosition);
        ListFaces();
    }

    // Depends on the highlight, the layout and the current face, so whatever changes one of these
    // ends up here. The preview is redrawn for the same reason.
    void Enable() override {
        Item(IDC_BUTTON_FACE_WHEN).Enable(props_.highlight == key::P);
        EnableItems({IDC_CAPTION_LABEL, IDC_CAPTION}, props_.captionPosition != kIconOnly);
        EnableItems({IDC_SELECT_ICON, IDC_ADVANCED_LAYOUT}, props_.captionPosition != kTextOnly);
        Item(IDC_CLEAR_ICON).Enable(!ObjIsNull(props_.icons[face_]));
        Item(IDC_ICON_PREVIEW).Invalidate();
    }

    void OnCommand(const ui::msg::Command& command) override {
        // Kept with each change, so that switching to another face loses nothing.
        if (IsTyping(command, IDC_CAPTION)) captions_[face_] = Item(IDC_CAPTION).text();
        // With no selection the first face is shown, as a negative row can't be an index.
        if (IsChoice(command, IDC_BUTTON_FACE_WHEN)) ShowFace(std::max(List(IDC_BUTTON_FACE_WHEN).selected(), 0));
        if (IsChoice(command, IDC_HIGHLIGHT)) ChangeHighlight();
        if (IsChoice(command, IDC_LAYOUT)) ChangeLayout();
        if (IsClick(command, IDC_SELECT_ICON)) SelectIcon();
        if (IsClick(command, IDC_CLEAR_ICON)) SetIcon({});
        if (IsClick(command, IDC_ADVANCED_LAYOUT)) IconPlacementDialogRun(dialog(), props_.iconFit);
    }

    // Without an icon in the layout only the frame is drawn. The frame comes last, so that neither
    // background nor icon covers it.
    void OnPaint(const ui::msg::Paint& paint) override {
        if (paint.id != IDC_ICON_PREVIEW) return;
        if (props_.captionPosition != kTextOnly) {
            const ColorValue& background = field_.record.backgroundColor;
            if (!ColorIsNone(background)) paint.canvas.Fill(paint.bounds, ColorToColorRef(background));
            ButtonDrawIconPreview(props_.icons[face_], paint.canvas, paint.bounds);
        }
        paint.canvas.Frame(paint.bounds, ui::ColorOf(ui::ThemeColor::Shadow));
    }

    Refusal Save() override {
        for (const int32_t face : {kNormal, kDown, kRollover}) {
            props_.captions[face] = TextStrFromUtf8(captions_[face]).bytes();
        }
        return {};
    }

private:
    /// Only a button that is pushed in has more than one face.
    void ListFaces() {
        // Any highlight but push cuts the list to its first label.
        Fill(IDC_BUTTON_FACE_WHEN, std::span{kFaceLabels}.first(props_.highlight == key::P ? kFaceCount : 1), kNormal);
        ShowFace(kNormal);
    }

    void ShowFace(int32_t face) {
        // Set before the text, because a typing notice raised by SetText would make OnCommand
        // write to captions_[face_]. For the same reason SetText gets a copy of the caption rather
        // than the string itself.
        face_ = face;
        Item(IDC_CAPTION).SetText(std::string{captions_[face]});
        Enable();
    }

    // Leaving push drops the icons and captions of the other two faces for good: choosing push
    // again starts them empty. The list then goes back to the normal face, as the current one may
    // be gone.
    void ChangeHighlight() {
        props_.highlight = kHighlights[std::max(List(IDC_HIGHLIGHT).selected(), 0)].name;
        if (props_.highlight != key::P) {
            props_.icons[kDown] = props_.icons[kRollover] = {};
            captions_[kDown] = captions_[kRollover] = "";
        }
        ListFaces();
    }

    // A layout without icons clears those of all the faces, and one without text clears all the
    // captions. Going back to another layout doesn't restore them. ShowFace then brings the
    // caption box and buttons up to date.
    void ChangeLayout() {
        props_.captionPosition = std::max(List(IDC_LAYOUT).selected(), 0);
        if (props_.captionPosition == kTextOnly) std::ranges::fill(props_.icons, ObjHandle{});
        if (props_.captionPosition == kIconOnly) std::ranges::fill(captions_, "");
        ShowFace(face_);
    }

    // An empty handle removes the icon of the current face.
    void SetIcon(ObjHandle icon) {
        props_.icons[face_] = icon;
        Enable();
    }

    // Cancelling changes nothing. If no icon comes of the choice, the current one stays and a
    // message tells a file that opened but gave no icon from one that has no document.
    void SelectIcon() {
        const auto choice = SelectAppearanceDialogRun(dialog(), {}, ColorToColorRef(field_.record.backgroundColor));
        if (!choice) return;
        const ObjHandle icon = IconFromChoice(ObjGetDoc(ModelAnnotGetObj(field_.widget)), *choice);
        if (!ObjIsNull(icon)) return SetIcon(icon);
        MsgBoxShow({}, ui::Icon::Stop, ui::Buttons::Ok,
                   SupErrorGetText(choice->document ? kErrDamagedFile : kErrFileOpen));
    }

    // A reference into the record, so edits take effect there at once. std::get throws if the
    // record holds another type's part, so the page fits push buttons only.
    ButtonProps& props_ = std::get<ButtonProps>(field_.record.typePart);
    /// The caption of each face, in UTF-8 as the user typed it; it becomes PDF text only on OK.
    std::string captions_[kFaceCount];
    int32_t face_ = kNormal;
};

}  // namespace

std::unique_ptr<PropertyPage> ButtonOptionsNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<ButtonOptions>(dialog, field);
}

}  // namespace folivo::forms
