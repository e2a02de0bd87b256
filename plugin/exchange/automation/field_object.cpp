/*
 * Describes the automation class "Field" and finds the field that a call is meant for. Members()
 * pairs the names that clients use with accessors that work on a FieldNode, so none of them deals
 * with the object itself. The node comes from subject(), which looks the stored full name up in
 * the document afresh and fails once that gives nothing. The templates above the table turn a flag
 * or a colour setter into a pair of accessors or a method, chosen at compile time.
 */
#include "plugin/exchange/automation/field_object.h"

#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/exchange/automation/field_members.h"
#include "sdk/document.h"

namespace folivo::forms {
namespace {

using namespace field_members;
using Is = automation::Describe<FieldObject>;
using automation::Member;

// The flag is a template argument because the lambdas must stay without captures: the unary plus
// turns them into plain function pointers, which a captured flag would rule out.
template <AnnotFlag kFlag>
Member WidgetFlag(std::string_view name) {
    return Is::Property(
        name, +[](FieldNode node) { return GetWidgetFlag(node, kFlag); },
        +[](FieldNode node, bool on) { SetWidgetFlag(node, kFlag, on); });
}

template <FieldFlag kFlag>
Member Flag(std::string_view name) {
    return Is::Property(
        name, +[](FieldNode node) { return GetFieldFlag(node, kFlag); },
        +[](FieldNode node, bool on) { SetFieldFlag(node, kFlag, on); });
}

// The setter is a template argument for the same reason as the flags above: the lambda that calls
// it has nowhere to keep it.
template <void (*kSet)(FieldNode, const ColorValue&)>
Member ColorMethod(std::string_view name) {
    const auto set = +[](FieldNode node, const Bstr& space, float first, float second, float third, float fourth) {
        // The four numbers are passed on whatever the colour space, so a client fills in those
        // that its space has no use for too.
        kSet(node, ColorValueFromArgs(space, {first, second, third, fourth}));
    };
    return Is::Method(name, set, {"bstrColorSpace", "GorRorC", "GorM", "BorY", "K"});
}

/// Clients know a member by its position: new ones go at the end.
std::vector<Member> Members() {
    // Related members stand apart for the sake of the order: moving NoViewFlag up to the other
    // widget flags would shift the position of those after it.
    return {
        Is::Getter("Name", GetName, {"pbstrNam"}),
        Is::Property("Value", GetValue, SetValue),
        WidgetFlag<AnnotFlag::Hidden>("IsHidden"),
        Is::Getter("IsTerminal", FieldNodeIsTerminal),
        Is::Getter("Type", GetType, {"pbstrTyp"}),
        Flag<FieldFlag::ReadOnly>("IsReadOnly"),
        Flag<FieldFlag::Required>("IsRequired"),
        WidgetFlag<AnnotFlag::Print>("PrintFlag"),
        ColorMethod<SetBorderColor>("SetBorderColor"),
        ColorMethod<SetBackgroundColor>("SetBackgroundColor"),
        Is::Property("BorderWidth", GetBorderWidth, SetBorderWidth),
        Is::Property("Alignment", GetAlignment, SetAlignment),
        Is::Property("CharLimit", GetCharLimit, SetCharLimit),
        Is::Property("DefaultValue", GetDefaultValue, SetDefaultValue),
        Flag<FieldFlag::Multiline>("IsMultiline"),
        Flag<FieldFlag::Password>("IsPassword"),
        Is::Method("SetExportValues", SetExportValues, {"arrExportVal"}),
        Is::Method("SetJavaScriptAction", SetJavaScriptAction, {"bstrTrigger", "bstrTheScript"}),
        Is::Method("SetSubmitFormAction", SetSubmitFormAction, {"bstrTrigger", "bstrTheURL", "theFlags", "arrFields"}),
        Is::Method("SetResetFormAction", SetResetFormAction, {"bstrTrigger", "theFlags", "arrFields"}),
        Is::Method("SetButtonIcon", SetButtonIcon, {"bstrFace", "bstrFullPath", "pageNum"}),
        Is::Property("CalcOrderIndex", GetCalcOrderIndex, SetCalcOrderIndex),
        Is::Property("BorderStyle", GetBorderStyle, SetBorderStyle),
        ColorMethod<SetForegroundColor>("SetForegroundColor"),
        Is::Method("PopulateListOrComboBox", PopulateListOrComboBox, {"arrItems", "arrExportVal"}),
        Flag<FieldFlag::Edit>("Editable"),
        Is::Property("Highlight", GetHighlight, SetHighlight),
        Is::Property("Style", GetStyle, SetStyle),
        Is::Property("TextFont", GetTextFont, SetTextFont),
        Is::Property("TextSize", GetTextSize, SetTextSize),
        Is::Method("SetButtonCaption", SetButtonCaption, {"bstrFace", "bstrCaption"}),
        Is::Property("ButtonLayout", GetButtonLayout, SetButtonLayout),
        WidgetFlag<AnnotFlag::NoView>("NoViewFlag"),
    };
}

}  // namespace

const automation::Class& FieldObject::Description() {
    // Built at the first call and kept until the program ends, so the reference can be held by
    // objects and by the type library.
    static const automation::Class kClass{"Field",
                                          "{3E9A71C4-5B20-4F86-9D13-C84A06F2B730}",
                                          {"IField", "{3E9A71C4-5B20-4F86-9D13-C84A06F2B731}", Members()}};
    return kClass;
}

FieldNode FieldObject::subject() const {
    // The document is tested first, so a closed one is not searched; the null node then takes the
    // same way out as a name that is no longer found.
    const FieldNode node = ModelDocIsValid(doc_) ? FieldFindByName(doc_, fullName_) : nullptr;
    if (!FieldNodeIsValid(node)) ReportError(Description(), AutomationError::NotTerminal);
    return node;
}

}  // namespace folivo::forms
