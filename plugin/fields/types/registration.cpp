/*
 * Describes each field type as one row of procedures in a constant table, and hands the rows over
 * one by one. Several rows share procedures, so a change to one can reach further than its name
 * tells: TextFieldDrawFocus also serves combo boxes, CheckBoxDraw serves radio buttons,
 * CheckBoxDrawFocus serves radio buttons and signatures, and ButtonDoKey serves push buttons,
 * radio buttons and check boxes. The small templates supply the slots that need just a fixed kind,
 * name or cursor.
 */
#include "plugin/fields/types/registration.h"

#include "plugin/core/base/cursors.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/model/field_types.h"
#include "plugin/fields/editor/field_editing.h"
#include "plugin/fields/types/button_view.h"
#include "plugin/fields/types/choice_fields.h"
#include "plugin/fields/types/push_button.h"
#include "plugin/fields/types/signature_field.h"
#include "plugin/fields/types/text_field.h"
#include "plugin/fields/types/text_view.h"
#include "plugin/fields/types/two_state.h"
#include "sdk/signature.h"
#include "sdk/viewer_ui.h"

namespace folivo::forms {
namespace {

// The parameter is a reference to the atom, not its value. The atom is read when the procedure is
// called, so the table can be a compile-time constant even where an atom gets its value at run
// time.
template <const Atom& Kind>
Atom KindIs() {
    return Kind;
}

// The string is loaded at each call, so building the table touches no resources.
template <StringId Id>
std::string NameIs() {
    return StringLoad(Id);
}

// The widget, view and point are not looked at, so this suits a type with one cursor for its whole
// area. The combo box has its own procedure instead.
template <CursorId Cursor>
bool CursorIs(ModelAnnot, PageView, DevPoint) {
    ViewSetCursor(CursorGet(Cursor));
    // The cursor has been set, so the answer does not depend on where the pointer is.
    return true;
}

/// In the order of registering, which the properties dialog reverses.
constexpr FieldTypeProcs kFieldTypes[] = {
    {
        .GetType = KindIs<key::Text>,
        .GetName = NameIs<IDS_TEXT>,
        .Draw = FieldDrawPlain,
        .GetProps = TextFieldGetProps,
        .CompareProps = TextFieldCompareProps,
        .SetProps = TextFieldSetProps,
        .BuildAppearance = TextFieldBuildAppearance,
        .DrawFocus = TextFieldDrawFocus,
        .DoClick = TextFieldDoClick,
        .AdjustCursor = CursorIs<CursorId::IBeam>,
        .BeginEdit = TextFieldBeginEdit,
        .IsEditing = TextFieldIsEditing,
    },
    {
        .GetType = KindIs<key::ComboBox>,
        .GetName = NameIs<IDS_COMBO_BOX>,
        .Draw = ComboBoxDraw,
        .GetProps = ComboBoxGetProps,
        .CompareProps = ComboBoxCompareProps,
        .SetProps = ComboBoxSetProps,
        .BuildAppearance = ComboBoxBuildAppearance,
        .DrawFocus = TextFieldDrawFocus,
        .DoClick = ComboBoxDoClick,
        .AdjustCursor = ComboBoxAdjustCursor,
        .BeginEdit = ComboBoxBeginEdit,
        .IsEditing = ComboBoxIsEditing,
    },
    {
        .GetType = KindIs<key::ListBox>,
        .GetName = NameIs<IDS_LIST_BOX>,
        .Draw = FieldDrawPlain,
        .GetProps = ListBoxGetProps,
        .CompareProps = ListBoxCompareProps,
        .SetProps = ListBoxSetProps,
        .ListSlot = ListBoxListSlot,
        .BuildAppearance = ListBoxBuildAppearance,
        .DrawFocus = ListBoxDrawFocus,
        .DoClick = ListBoxDoClick,
        .ViewZoomed = ListBoxViewZoomed,
        .AdjustCursor = CursorIs<CursorId::Arrow>,
    },
    {
        .buttonLike = true,
        .GetType = KindIs<key::Button>,
        .GetName = NameIs<IDS_BUTTON>,
        .Draw = ButtonDraw,
        .DoKey = ButtonDoKey,
        .GetProps = ButtonGetProps,
        .CompareProps = ButtonCompareProps,
        .SetProps = ButtonSetProps,
        .BuildAppearance = ButtonBuildAppearance,
        .DrawFocus = ButtonDrawFocus,
        .DoClick = ButtonDoClick,
        .AdjustCursor = CursorIs<CursorId::PointingHand>,
    },
    {
        .buttonLike = true,
        .GetType = KindIs<key::RadioButton>,
        .GetName = NameIs<IDS_RADIO_BUTTON>,
        .Draw = CheckBoxDraw,
        .DoKey = ButtonDoKey,
        .GetProps = RadioGetProps,
        .CompareProps = RadioCompareProps,
        .SetProps = RadioSetProps,
        .BuildAppearance = RadioBuildAppearance,
        .DrawFocus = CheckBoxDrawFocus,
        .DoClick = RadioDoClick,
        .AdjustCursor = CursorIs<CursorId::PointingHand>,
    },
    {
        .buttonLike = true,
        .GetType = KindIs<key::CheckBox>,
        .GetName = NameIs<IDS_CHECK_BOX>,
        .Draw = CheckBoxDraw,
        .DoKey = ButtonDoKey,
        .GetProps = CheckBoxGetProps,
        .CompareProps = CheckBoxCompareProps,
        .SetProps = CheckBoxSetProps,
        .BuildAppearance = CheckBoxBuildAppearance,
        .DrawFocus = CheckBoxDrawFocus,
        .DoClick = ButtonDoClick,
        .AdjustCursor = CursorIs<CursorId::PointingHand>,
    },
    {
        .buttonLike = true,
        .GetType = KindIs<key::Sig>,
        .GetName = NameIs<IDS_SIGNATURE>,
        .Draw = SigFieldDraw,
        .DoKey = SigFieldDoKey,
        .GetProps = SigFieldGetProps,
        .CompareProps = WidgetRecordDiff,
        .SetProps = SigFieldSetProps,
        .BuildAppearance = SigFieldBuildAppearance,
        .DrawFocus = CheckBoxDrawFocus,
        .DoClick = SigFieldDoClick,
        .DoRightClick = SigFieldDoRightClick,
        .AdjustCursor = CursorIs<CursorId::Signature>,
    },
};

}  // namespace

void FieldTypesRegisterAll() {
    FieldEditingInit();
    // The loop variable has to be a reference, because its address is handed over. That address
    // then points into kFieldTypes, which lives as long as the plug-in is loaded, while a copy
    // would be gone after each pass.
    for (const FieldTypeProcs& type : kFieldTypes) FieldTypeRegister(&type);
    // Asking does not replace the check at the point of use: SigFieldSetProps still tests
    // SignatureTable::IsPresent() before it calls SigDocFieldChanged.
    TableRequest<SignatureTable>();
    TableRequest<ViewerUITable>();
}

}  // namespace folivo::forms
