// What the properties dialog checks before it accepts a record.
#include <algorithm>
#include <ranges>

#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_name.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/widget_record.h"

namespace folivo::forms {
namespace {

// The dialog's text for an automatic size, compared as loaded from the resources; it passes
// without a range check.
constexpr StringId kAutomaticSize = IDS_AUTO;
// Both limits are themselves allowed: 4 and 144 pass, 3 and 145 do not.
constexpr int32_t kSmallestSize = 4;
constexpr int32_t kLargestSize = 144;

bool IsNodeOf(FieldNode node, ModelAnnot widget) { return ModelAnnotEqual(FieldNodeGetAnnot(node), widget); }

// Decides whether the widget may join a field that exists. The first widget found by following
// first kids stands for the field's kind. If it is the edited widget and has no siblings, the kind
// may differ, since no other widget has to agree with it.
PropsVerdict JudgeJoining(FieldNode field, ModelAnnot widget, Atom kind) {
    if (!FieldNodeIsTerminal(field)) return PropsVerdict::NameOfParent;
    FieldNode deepest = field;
    while (const FieldNode kid = FieldNodeGetFirstKid(deepest)) deepest = kid;
    const bool isAlone = IsNodeOf(deepest, widget) && !FieldNodeHasSiblingWidgets(deepest);
    const bool conflicts = FieldNodeIsWidget(deepest) && FieldNodeGetKind(deepest) != kind && !isAlone;
    return conflicts ? PropsVerdict::OtherKind : PropsVerdict::Accepted;
}

/// The widgets of one field share a value, which is stored for one kind of font or the other.
bool FontConflicts(FieldNode field, ModelAnnot widget, Atom font) {
    std::vector<FieldNode> others = FieldNodesOfName(field);
    // The field's own node and the edited widget have no say; if nothing else remains, any font
    // will do.
    std::erase_if(others, [&](FieldNode node) { return node == field || IsNodeOf(node, widget); });
    const auto isDoubleByte = [](FieldNode node) { return FontIsDoubleByte(TextStateGetForField(node).baseFont); };
    // One double-byte font among the others makes the field double-byte, so a single-byte font
    // then conflicts.
    return !others.empty() && FontIsDoubleByte(font) != std::ranges::any_of(others, isDoubleByte);
}

}  // namespace

PropsVerdict FieldNameCheckConflict(ModelDoc doc, ModelAnnot widget, Atom kind, std::string_view fullName) {
    if (const FieldNode field = FieldFindByName(doc, fullName); FieldNodeIsValid(field))
        return JudgeJoining(field, widget, kind);

    // The full name itself was looked up above, so only the names over it remain: for "a.b.c"
    // these are "a.b" and "a".
    std::vector<std::string> ancestors = FieldNamePath(FieldNameSplit(fullName));
    if (!ancestors.empty()) ancestors.pop_back();
    for (const std::string& prefix : std::views::reverse(ancestors)) {
        const FieldNode above = FieldFindByName(doc, prefix);
        // A terminal field cannot have fields below it, unless its single widget is the one being
        // edited. That widget moves away with the new name, so the only widget of "a" may become
        // "a.b".
        const FieldNode onlyWidget = FieldNodeCountKids(above) == 1 ? FieldNodeGetFirstKid(above) : above;
        if (FieldNodeIsTerminal(above) && !IsNodeOf(onlyWidget, widget)) return PropsVerdict::UnderTerminalField;
    }
    return PropsVerdict::Accepted;
}

// Answers the first objection found. The name in the caller's record loses its end stops even when
// a later check refuses it.
PropsVerdict FieldPropsValidate(ModelDoc doc, ModelAnnot widget, WidgetRecord& record,
                                std::optional<std::string_view> sizeText) {
    if (!record.fullName) return PropsVerdict::NoName;
    std::string& name = *record.fullName;
    name = FieldNameWithoutEndStops(name);
    if (TextStr{name, Encoding::PdfText}.empty()) return PropsVerdict::NoName;
    // The bound is the last printable ASCII character, so "é" is refused as well as kana.
    if (AppLanguageIsJapanese() &&
        std::ranges::any_of(TextStrToUtf16({name, Encoding::PdfText}), [](char16_t c) { return c > '~'; })) {
        return PropsVerdict::NameNotRoman;
    }
    if (sizeText && *sizeText != StringLoad(kAutomaticSize)) {
        const int32_t size = StrToInt(*sizeText);
        if (size < kSmallestSize || size > kLargestSize) return PropsVerdict::BadTextSize;
    }
    const PropsVerdict conflict = FieldNameCheckConflict(doc, widget, record.kind, name);
    if (conflict != PropsVerdict::Accepted) return conflict;
    const FieldNode field = FieldFindByName(doc, name);
    return FontConflicts(field, widget, record.font) ? PropsVerdict::FontConflict : PropsVerdict::Accepted;
}

}  // namespace folivo::forms
