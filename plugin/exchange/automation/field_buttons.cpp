// The members of "Field" for push buttons, check boxes and radio buttons.
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/core/model/widget_look.h"
#include "plugin/exchange/automation/field_access.h"
#include "plugin/fields/types/captions.h"
#include "sdk/owned.h"

namespace folivo::forms::field_members {
namespace {

/// In the order of ButtonProps::Face.
constexpr std::string_view kFaces[] = {"N", "D", "R"};

int32_t FaceFromName(const Bstr& name) { return static_cast<int32_t>(RequireNamed(kFaces, name) - kFaces); }

ModelAnnot AsPushButton(ModelAnnot widget) {
    RequireKind(FieldGetKind(widget) == key::Button);
    return widget;
}

ModelAnnot AsTwoState(ModelAnnot widget) {
    const Atom kind = FieldGetKind(widget);
    RequireKind(kind == key::CheckBox || kind == key::RadioButton);
    return widget;
}

void ApplyToPushButtons(FieldNode node, const std::function<void(ModelAnnot)>& change) {
    FieldChangeWidgets(node, [&](ModelAnnot widget) { change(AsPushButton(widget)); });
}

void SetOnState(ModelAnnot widget, std::string_view name) {
    const FieldTypeProcs* type = FieldTypeFind(FieldGetKind(widget));
    WidgetRecord record = FieldTypeGetProps(type, widget);
    RequirePart<CheckProps>(record).onState = CoreAtomFromString(name);
    FieldTypeSetProps(type, widget, record);
}

}  // namespace

Bstr GetHighlight(FieldNode node) {
    const Atom mode = WidgetGetHighlight(AsPushButton(RequireFirstWidget(node)));
    const HighlightMode* row = FindRow(kHighlightModes, mode, [](const HighlightMode& known) { return known.mode; });
    return WordToBstr(row ? row->name : "");
}

void SetHighlight(FieldNode node, const Bstr& name) {
    ApplyToPushButtons(node, [&](ModelAnnot button) {
        WidgetSetHighlight(button, RequireNamed(kHighlightModes, name, &HighlightMode::name)->mode);
    });
}

int16_t GetButtonLayout(FieldNode node) {
    return static_cast<int16_t>(ButtonGetTextPosition(AsPushButton(RequireFirstWidget(node))));
}

void SetButtonLayout(FieldNode node, int16_t layout) {
    Require(layout >= 0 && layout <= kLastCaptionPosition, HResult::InvalidArg);
    ApplyToPushButtons(node, [&](ModelAnnot button) { ButtonSetTextPosition(button, layout); });
}

void SetButtonCaption(FieldNode node, const Bstr& faceName, const Bstr& caption) {
    const int32_t face = FaceFromName(faceName);
    const TextStr text = caption.empty() ? TextStr{} : TextStrConvert(BstrToTextStr(caption), Encoding::PdfText);
    ApplyToPushButtons(node, [&](ModelAnnot button) { ButtonSetCaption(button, text, face); });
}

void SetButtonIcon(FieldNode node, const Bstr& faceName, const Bstr& path, int16_t pageIndex) {
    const int32_t face = FaceFromName(faceName);
    const OwnedModelDoc source{ModelDocOpen(BstrToPath(path))};
    const AcquiredPage page{source, pageIndex};
    // Copying the page changes the document, which a field of the wrong type must not do.
    const std::vector<FieldNode> widgets = FieldNodesAtOrBelow(node, FieldNodeIsWidget);
    RequireKind(widgets.empty() || FieldNodeGetKind(widgets.front()) == key::Button);
    const ObjHandle icon = FormXObjectFromModelPage(FieldNodeGetObjDoc(node), page);
    Require(!ObjIsNull(icon), HResult::Fail);
    ApplyToPushButtons(node, [&](ModelAnnot button) { ButtonSetIcon(button, icon, face); });
}

Bstr GetStyle(FieldNode node) {
    const TextStr caption = ButtonGetCaption(AsTwoState(RequireFirstWidget(node)), ButtonProps::kNormal);
    const CheckStyle* style = FindRow(kCheckStyles, caption.bytes().substr(0, 1), &CheckStyle::caption);
    return WordToBstr(style ? style->name : "");
}

void SetStyle(FieldNode node, const Bstr& name) {
    FieldChangeWidgets(node, [&](ModelAnnot widget) {
        const ModelAnnot box = AsTwoState(widget);
        const CheckStyle* style = RequireNamed(kCheckStyles, name, &CheckStyle::name);
        ButtonSetCaption(box, {style->caption, Encoding::PdfDoc}, ButtonProps::kNormal);
    });
}

void SetExportValues(FieldNode node, const Variant& array) {
    const std::vector<TextStr> values = VariantToTextArray(array);
    auto next = values.begin();
    FieldChangeWidgets(node, [&](ModelAnnot widget) {
        if (next == values.end()) return;
        const TextStr& value = *next++;
        const std::string state = AppLanguageIsJapanese() ? TextStrToHost(value) : TextStrToPdfDocOrEmpty(value);
        if (!state.empty()) SetOnState(AsTwoState(widget), state);
    });
}

}  // namespace folivo::forms::field_members
