// The SubmitForm action.
#include "plugin/core/base/action_text.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/submit/form_actions.h"
#include "plugin/exchange/upcalls.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer.h"
#include "sdk/web_capture.h"

namespace folivo::forms {
namespace {

constexpr StringId kActionName = IDS_SUBMIT_FORM;
constexpr StringId kMsgNeedsBrowser = IDS_NEED_RUNNING_INSIDE_WEB;
constexpr StringId kInstructions = IDS_SUBMIT_ALL_FORM_FIELDS;
constexpr StringId kHelp = IDS_SELECT_URL_EXPORT_FORMAT;
constexpr StringId kButtonText = IDS_SELECT_URL;

std::optional<ModelAnnot> PushButtonUnderMouse(PageView view) {
    const ModelAnnot annot = ViewPageViewHitAnnot(view, ViewPageViewGetMousePos(view));
    // The order matters: the annotation has to be valid before its subtype is read, and a widget
    // before it is asked for its field's kind.
    const bool isButton =
        ModelAnnotIsValid(annot) && ModelAnnotGetSubtype(annot) == key::Widget && FieldGetKind(annot) == key::Button;
    return isButton ? std::optional{annot} : std::nullopt;
}

/// Where the mouse is, from the button's top left corner inside its border, with y growing downwards.
DevPoint SubmitClickPoint(PageView view, ModelAnnot button) {
    // The border counts for twice its width W, and for nothing where W is missing.
    const Fixed border = 2 * ObjDictGetFixed(ObjDictFind(ModelAnnotGetObj(button), key::BS), key::W).value_or(0_fx);
    const ObjHandle zoom = ObjDictFind(ModelPageGetObj(ViewPageViewGetPage(view)), key::PZ);
    const Fixed scale = ObjGetType(zoom) == ObjType::Real ? ObjGetFixed(zoom) : 1_fx;
    const FixedRect rect = ModelAnnotGetRect(button);
    const FixedPoint mouse = ViewPageViewDeviceToPoint(view, ViewPageViewGetMousePos(view));
    // For a button with left 100, top 700 and W 1, and the mouse at (150, 680), scale 1 gives x =
    // 150 - 100 - 2 = 48 and y = 700 - 680 - 2 = 18. A scale of 1.5 makes that 72 and 27. Page
    // coordinates grow upwards, hence the mouse is taken from the top.
    return {SupFixedMul(mouse.x - rect.left - border, scale).Round(),
            SupFixedMul(rect.top - mouse.y - border, scale).Round()};
}

/// A mapping name of one blank keeps the button nameless.
std::string HtmlButtonName(FieldNode button) {
    TextStr mappingName = FieldGetMappingName(button);
    // The conversion comes before the test for a blank, so that a blank stored as UTF-16 is
    // recognised too.
    if (mappingName.isUtf16()) mappingName = TextStrConvert(mappingName, Encoding::ShiftJis);
    if (mappingName.bytes() == " ") return {};
    // An empty mapping name means that there is none, and the field's own name stands in, whereas
    // the single blank above yields no name at all.
    return std::string{mappingName.empty() ? FieldNodeGetName(button) : mappingName.bytes()};
}

/// What the data says of the button that was pressed.
std::string ButtonData(PageView view, ModelAnnot button, const SubmitSettings& settings) {
    const FieldNode node = FieldNodeFromAnnot(button);
    // An FDF takes just the field's name; the mapping name and the click coordinates matter to
    // HTML data alone.
    if (!settings.html) return std::string{FieldNodeGetName(node)};
    std::string name = HtmlButtonName(node);
    if (!settings.coordinates) return name;
    // A button named go, clicked at (48, 18), gives go.x=48&go.y=18. Without a name, or with one
    // that StrIsMarked picks out, it is x=48&y=18.
    const std::string prefix = name.empty() || StrIsMarked(name) ? "" : name + '.';
    const DevPoint click = SubmitClickPoint(view, button);
    return StrFormat("%sx=%d&%sy=%d", {prefix, click.x, prefix, click.y});
}

/// Submits as the action's settings say, adding the place of the click where a push button is under the mouse. False
/// where only a browser could serve the address, as Submit answers.
bool SubmitAsSet(const SubmitSettings& settings, ViewDoc window) {
    // Asked first, so that no data is gathered, and no required field complained of, for a
    // submission that has no way out.
    if (!SubmitIsPossible(window, settings.address)) return false;
    // The settings say which fields to exclude, while the export asks whether to take only the
    // listed ones, so the flag is turned round. `checkRequired` lets the export raise
    // RequiredFieldEmpty, which SubmitActionPerform expects.
    Submission submission{.data = {.view = window,
                                   .doc = ViewDocGetModelDoc(window),
                                   .fields = settings.fields.list,
                                   .onlyListed = !settings.fields.exclude,
                                   .includeEmpty = settings.includeEmpty,
                                   .checkRequired = true},
                          .address = settings.address,
                          .html = settings.html,
                          .useGet = settings.useGet};

    const PageView view = ViewDocGetPageView(window);
    // Declared outside the block below so that the text lasts until Submit has returned, even if
    // `submitButton` merely refers to it.
    std::string buttonData;
    if (const auto button = PushButtonUnderMouse(view)) {
        submission.data.submitButton = buttonData = ButtonData(view, *button, settings);
        submission.modifiers = ViewGetModifierKeys();
        // A button without a page, shown by -1, or a missing web capture leaves the referer empty.
        // Resolve then tries to make one from the document's base address.
        if (const int32_t page = ViewPageViewGetAnnotPage(view, *button); page != -1 && WebCaptureTable::IsPresent()) {
            submission.referer = CaptureGetPageURL(submission.data.doc, page).str();
        }
    }
    return Submit(submission);
}

void SubmitActionPerform(Action action, ViewDoc window) {
    const auto error = Try([&] {
        // False is no error but means that a browser is needed, and it gets the message below.
        // Errors raised while the settings are read or the data is sent end up in `error`.
        if (SubmitAsSet(SubmitActionRead(action), window)) return;
        MsgBoxIdParent(window, ui::Icon::Stop, ui::Buttons::Ok, kMsgNeedsBrowser);
    });
    // The user has already been told of an empty required field, where it was found, and of a failed transfer, by the
    // transfer itself; any other error needs an alert of its own.
    if (error && error != CodeOf(FdfError::RequiredFieldEmpty) && error != kErrTransfer) ErrorAlert(window, *error);
}

void SubmitActionProperties(Action action, ViewDoc window) {
    SubmitSettings settings = SubmitActionRead(action);
    // The dialog changes a local copy of the settings, which reaches the action only when the
    // dialog is confirmed.
    if (SubmitFormSelectionsDialogRun(window, settings)) SubmitActionWrite(action, settings);
}

// Shows the address just as the action holds it, without looking whether anything is there.
HostText SubmitActionDescription(Action action) { return FormActionDescribe(SubmitActionGetAddress(action)); }

Action SubmitActionCopy(ViewDoc source, Action action, ViewDoc target) {
    // F holds the address, and Flags both the data format and the meaning of the list in Fields,
    // so the three have to travel together.
    return FormActionCopy(source, action, target, {key::F, key::Flags, key::Fields});
}

}  // namespace

void SubmitActionRegister() {
    const ActionHandlerProcs procs{.Perform = Callback(SubmitActionPerform),
                                   .Edit = Callback(SubmitActionProperties),
                                   .GetInstructions = Callback(ActionFixedText<kInstructions>),
                                   .GetButtonText = Callback(ActionFixedText<kButtonText>),
                                   .GetFirstDescription = Callback(ActionFixedText<kHelp>),
                                   .GetSecondDescription = Callback(SubmitActionDescription),
                                   .Copy = Callback(SubmitActionCopy)};
    ViewRegisterActionHandler(procs, key::SubmitForm, StringLoad(kActionName));
}

}  // namespace folivo::forms
