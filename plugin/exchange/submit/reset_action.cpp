// The ResetForm action.
#include "plugin/core/base/action_text.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/exchange/submit/form_actions.h"
#include "plugin/exchange/upcalls.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

constexpr StringId kActionName = IDS_RESET_FORM;
constexpr StringId kInstructions = IDS_RESET_ALL_FORM_FIELDS;
constexpr StringId kHelp = IDS_USE_BUTTON_SELECT_WHICH;
constexpr StringId kButtonText = IDS_SELECT_FIELDS;

void ResetActionPerform(Action action, ViewDoc window) {
    // The choice is read before the edit is ended, so what that sets off has no part in it.
    const FieldChoice fields = ResetActionRead(action);
    DocEndEdit(window);
    // The window is tested again because ending the edit may have closed it. With the list {A},
    // `exclude` false resets just A, and `exclude` true resets the fields other than A.
    if (ViewDocIsValid(window)) FormResetFields(ViewDocGetModelDoc(window), fields.list, !fields.exclude);
}

void ResetActionProperties(Action action, ViewDoc window) {
    FieldChoice fields = ResetActionRead(action);
    // The dialog works on a local copy, so cancelling it leaves the action untouched.
    if (FieldSelectionDialogRun(window, fields)) ResetActionWrite(action, fields);
}

Action ResetActionCopy(ViewDoc source, Action action, ViewDoc target) {
    // Flags has to go along with Fields, since it tells whether the listed fields are the ones to
    // reset or the ones to spare.
    return FormActionCopy(source, action, target, {key::Flags, key::Fields});
}

}  // namespace

void ResetActionRegister() {
    const ActionHandlerProcs procs{.Perform = Callback(ResetActionPerform),
                                   .Edit = Callback(ResetActionProperties),
                                   .GetInstructions = Callback(ActionFixedText<kInstructions>),
                                   .GetButtonText = Callback(ActionFixedText<kButtonText>),
                                   .GetFirstDescription = Callback(ActionFixedText<kHelp>),
                                   .Copy = Callback(ResetActionCopy)};
    ViewRegisterActionHandler(procs, key::ResetForm, StringLoad(kActionName));
}

}  // namespace folivo::forms
