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

namespace folivo::forms {
namespace {

using enum ButtonProps::Face;

constexpr int32_t kHighlight = 381, kFaces = 513, kAdvanced = 555, kLayout = 383;
constexpr int32_t kCaptionLabel = 420, kCaption = 346, kSelectIcon = 377, kPreview = 379, kClearIcon = 378;

constexpr NameChoice kHighlights[] = {
    {IDS_INVERT, key::I}, {IDS_NONE, key::N}, {IDS_OUTLINE, key::O}, {IDS_PUSH, key::P}};
constexpr StringId kFaceLabels[] = {IDS_UP, IDS_DOWN, IDS_ROLLOVER};

/// By caption position.
constexpr StringId kLayouts[] = {IDS_TEXT_ONLY,
                                 IDS_ICON_ONLY,
                                 IDS_ICON_TOP_TEXT_BOTTOM,
                                 IDS_TEXT_TOP_ICON_BOTTOM,
                                 IDS_ICON_LEFT_TEXT_RIGHT,
                                 IDS_TEXT_LEFT_ICON_RIGHT,
                                 IDS_TEXT_OVER_ICON};
constexpr int32_t kTextOnly = 0, kIconOnly = 1;

class ButtonOptions final : public PropertyPage {
public:
    ButtonOptions(ui::Window dialog, EditedField& field) : PropertyPage(dialog, field, PageIndex::ButtonOptions) {
        for (const int32_t face : {kNormal, kDown, kRollover}) {
            captions_[face] = PdfTextToUtf8(props_.captions[face]);
        }
        FillRows(kHighlight, kHighlights, FindName(kHighlights, props_.highlight));
        Fill(kLayout, kLayouts, props_.captionPosition);
        ListFaces();
    }

    void Enable() override {
        Item(kFaces).Enable(props_.highlight == key::P);
        EnableItems({kCaptionLabel, kCaption}, props_.captionPosition != kIconOnly);
        EnableItems({kSelectIcon, kAdvanced}, props_.captionPosition != kTextOnly);
        Item(kClearIcon).Enable(!ObjIsNull(props_.icons[face_]));
        Item(kPreview).Invalidate();
    }

    void OnCommand(const ui::msg::Command& command) override {
        if (IsTyping(command, kCaption)) captions_[face_] = Item(kCaption).text();
        if (IsChoice(command, kFaces)) ShowFace(std::max(List(kFaces).selected(), 0));
        if (IsChoice(command, kHighlight)) ChangeHighlight();
        if (IsChoice(command, kLayout)) ChangeLayout();
        if (IsClick(command, kSelectIcon)) SelectIcon();
        if (IsClick(command, kClearIcon)) SetIcon({});
        if (IsClick(command, kAdvanced)) IconPlacementDialogRun(dialog(), props_.iconFit);
    }

    void OnPaint(const ui::msg::Paint& paint) override {
        if (paint.id != kPreview) return;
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
        Fill(kFaces, std::span{kFaceLabels}.first(props_.highlight == key::P ? kFaceCount : 1), kNormal);
        ShowFace(kNormal);
    }

    void ShowFace(int32_t face) {
        face_ = face;
        Item(kCaption).SetText(std::string{captions_[face]});
        Enable();
    }

    void ChangeHighlight() {
        props_.highlight = kHighlights[std::max(List(kHighlight).selected(), 0)].name;
        if (props_.highlight != key::P) {
            props_.icons[kDown] = props_.icons[kRollover] = {};
            captions_[kDown] = captions_[kRollover] = "";
        }
        ListFaces();
    }

    void ChangeLayout() {
        props_.captionPosition = std::max(List(kLayout).selected(), 0);
        if (props_.captionPosition == kTextOnly) std::ranges::fill(props_.icons, ObjHandle{});
        if (props_.captionPosition == kIconOnly) std::ranges::fill(captions_, "");
        ShowFace(face_);
    }

    void SetIcon(ObjHandle icon) {
        props_.icons[face_] = icon;
        Enable();
    }

    void SelectIcon() {
        const auto choice = SelectAppearanceDialogRun(dialog(), {}, ColorToColorRef(field_.record.backgroundColor));
        if (!choice) return;
        const ObjHandle icon = IconFromChoice(ObjGetDoc(ModelAnnotGetObj(field_.widget)), *choice);
        if (!ObjIsNull(icon)) return SetIcon(icon);
        MsgBoxShow({}, ui::Icon::Stop, ui::Buttons::Ok,
                   SupErrorGetText(choice->document ? kErrDamagedFile : kErrFileOpen));
    }

    ButtonProps& props_ = std::get<ButtonProps>(field_.record.typePart);
    /// In UTF-8, as typed.
    std::string captions_[kFaceCount];
    int32_t face_ = kNormal;
};

}  // namespace

std::unique_ptr<PropertyPage> ButtonOptionsNew(ui::Window dialog, EditedField& field) {
    return std::make_unique<ButtonOptions>(dialog, field);
}

}  // namespace folivo::forms
