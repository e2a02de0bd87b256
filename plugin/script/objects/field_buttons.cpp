// The Field methods for the faces of push buttons, and the export values of check boxes and radio buttons.
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/fields/types/captions.h"
#include "plugin/script/engine/conversions.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/field_members.h"
#include "plugin/script/objects/objects.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Error;
using js::Value;
using enum ButtonProps::Face;

// The face is optional and defaults to the normal one. The range test matters because callers use
// the result as an index into a button's icons and captions.
int32_t FaceArgument(const Call& call, size_t position) {
    const int32_t face = call.integerOr(position, kNormal);
    js::Require(face >= 0 && face < kFaceCount, Error::InvalidArguments);
    return face;
}

/// The first widget. Fails unless the field is a push button.
FieldNode PushButtonWidget(FieldNode node) {
    const FieldNode widget = FieldRequireFirstWidget(node);
    js::Require(FieldNodeGetKind(widget) == key::Button);
    return widget;
}

// Reads the record, changes it and writes it back. For a widget that is not a button, `require`
// fails before anything is written.
template <class Change>
void ChangeButton(FieldNode widget, Change change) {
    WidgetProps props{widget};
    change(props.require<ButtonProps>());
    props.Write();
}

template <class Change>
void ChangeEveryButton(FieldNode widget, Change change) {
    // Goes up from the widget to its field first, so that all widgets of the field are changed and
    // not only the one passed in.
    FieldForEachWidget(FieldNodeGetField(widget), [&](FieldNode each) { ChangeButton(each, change); });
}

void SetOnState(FieldNode widget, Atom state) {
    WidgetProps props{widget};
    CheckProps* check = props.find<CheckProps>();
    // An empty name leaves the old state in place, and a widget of another type has no state to
    // set. The appearance is refreshed in either case.
    if (check && !CoreAtomToString(state).empty()) {
        check->onState = state;
        props.Write();
    }
    FieldRefreshAppearance(widget);
}

}  // namespace

bool FieldButtonImportIcon(FieldNode node) {
    const ViewDoc window = RequireEventView();
    const FieldNode widget = PushButtonWidget(node);
    ObjHandle icon;
    // Without a chosen icon the call answers false and the button stays as it was.
    if (!IconChooseFromFile(FieldNodeGetObjDoc(widget), &icon, window)) return false;
    ChangeEveryButton(widget, [&](ButtonProps& button) {
        button.icons[kNormal] = icon;
        // The other two faces are emptied, so that icons from before do not appear beside the
        // imported one.
        button.icons[kDown] = button.icons[kRollover] = {};
    });
    return true;
}

Value FieldButtonGetIcon(FieldNode node, const Call& call) {
    const int32_t face = FaceArgument(call, 0);
    // Reads the first widget only, whereas setting an icon writes to all widgets of the field.
    return JSWrapObj(ButtonGetIcon(FieldNodeGetAnnot(PushButtonWidget(node)), face));
}

void FieldButtonSetIcon(FieldNode node, const Call& call) {
    const int32_t face = FaceArgument(call, 1);
    const FieldNode widget = PushButtonWidget(node);
    const ObjHandle icon = JSUnwrapObj(call[0]).value_or(ObjHandle{});
    // Null is allowed and empties the face. A value that wraps no object has become null above, so
    // it does the same, while a wrapped object that is neither null nor a stream fails.
    js::Require(ObjIsStream(icon) || ObjIsNull(icon), Error::InvalidArguments);
    ChangeEveryButton(widget, [&](ButtonProps& button) { button.icons[face] = icon; });
}

Value FieldButtonGetCaption(FieldNode node, const Call& call) {
    const int32_t face = FaceArgument(call, 0);
    return ButtonGetCaption(FieldNodeGetAnnot(PushButtonWidget(node)), face);
}

void FieldButtonSetCaption(FieldNode node, const Call& call) {
    const int32_t face = FaceArgument(call, 1);
    // A record takes a marked text whatever the button's font.
    const TextStr caption = TextStrConvert(PdfTextOf(call[0]), Encoding::Utf16);
    // The caption goes to the first widget alone, unlike an icon, which goes to them all.
    ChangeButton(PushButtonWidget(node), [&](ButtonProps& button) { button.captions[face] = caption.bytes(); });
}

void FieldSetExportValues(FieldNode node, const Call& call) {
    call.RequireCount(1);
    const FieldNode first = FieldRequireFirstWidget(node);
    const Atom kind = FieldNodeGetKind(first);
    js::Require(kind == key::CheckBox || kind == key::RadioButton, Error::InvalidArguments);
    std::vector<Atom> states;
    // The names are all converted before the first widget changes, so an element that cannot be
    // converted leaves the field untouched.
    for (const Value& text : call[0].elements()) states.push_back(StateNameOf(text));

    auto state = states.begin();
    FieldForEachWidget(FieldNodeGetField(first), [&](FieldNode widget) {
        // Names and widgets are paired in the order of the visit. With two names and three widgets
        // the third keeps its state, and with four names the last is unused.
        if (state != states.end()) SetOnState(widget, *state++);
    });
}

}  // namespace folivo::forms
