#include "plugin/fields/types/two_state.h"

#include <algorithm>

#include "plugin/core/base/objects.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/types/captions.h"
#include "plugin/fields/types/faces.h"
#include "plugin/fields/types/properties.h"
#include "plugin/speech/cues/cues.h"

namespace folivo::forms {
namespace {

using Differs = CheckProps::Differs;

constexpr StringId kDefaultOnState = IDS_YES;

Atom DefaultOnState() {
    return CoreAtomFromString(TextStrConvert(TextStrNewFromId(kDefaultOnState), NameValueEncoding()).bytes());
}

std::string CaptionOrDefault(std::string_view caption, Atom kind) {
    if (!TextStr{caption, Encoding::PdfText}.empty()) return std::string{caption};
    return std::string{(kind == key::RadioButton ? kCircleMark : kCheckMark).caption};
}

bool IsDefault(FieldNode field, Atom state) {
    return state && ObjNameOf(FieldGetInheritable(field, Attr::DV)) == state;
}

WidgetRecord GetProps(ModelAnnot widget, Atom kind) {
    WidgetRecord record = ReadRecordAs(widget, kind);
    record.value = FieldGetValueString(widget);
    const Atom onState = WidgetGetOnState(widget);
    record.typePart = CheckProps{.caption = std::string{ButtonGetCaption(widget, ButtonProps::kNormal).bytes()},
                                 .defaultChecked = IsDefault(FieldNodeFromAnnot(widget), onState),
                                 .onState = onState};
    return record;
}

void CompareProps(WidgetRecord& record, const WidgetRecord& other, Atom kind) {
    CompareRecords<CheckProps>(record, other, kind, [](const auto& a, const auto& b) {
        return Flags<Differs>{}
            .with(Differs::Style, a.caption != b.caption)
            .with(Differs::State, a.defaultChecked != b.defaultChecked || a.onState != b.onState);
    });
}

void WriteDefault(FieldNode field, const CheckProps& props) {
    if (props.defaultChecked) {
        const Atom state = props.onState ? props.onState : DefaultOnState();
        FieldSetDefaultValue(field, ObjNewName(FieldNodeGetObjDoc(field), Storage::Indirect, state));
    } else if (IsDefault(field, props.onState)) {
        FieldSetDefaultValue(field, {});
    }
}

void SetProps(ModelAnnot widget, WidgetRecord& record, Atom kind) {
    using enum ButtonProps::Face;
    WidgetRecordWrite(widget, record);
    CheckProps* props = TypePart<CheckProps>(record, kind);
    if (!props) return;

    WidgetSetHighlight(widget, key::T);
    for (const int32_t face : {kNormal, kDown, kRollover}) ButtonSetIcon(widget, {}, face);
    if (!props->differs.has(Differs::Style)) {
        props->caption = CaptionOrDefault(props->caption, kind);
        ButtonSetCaption(widget, {props->caption, Encoding::PdfText}, kNormal);
    }
    for (const int32_t face : {kDown, kRollover}) ButtonSetCaption(widget, {"", Encoding::Utf16}, face);

    // Radio buttons that are edited together keep their own states. The key waits for the next appearances.
    const bool keepsState = kind == key::RadioButton && props->differs.hasAny({Differs::Style, Differs::State});
    if (props->onState && !keepsState) ObjDictPutName(ModelAnnotGetObj(widget), key::PrivateOn, props->onState);
    FieldSetOptions(widget, {});
    if (!props->differs.has(Differs::State)) WriteDefault(FieldNodeFromAnnot(widget), *props);
    FieldSetValueFromText(widget, ObjType::Name, record.value.value_or(""));
    WidgetRefreshIfMarked(widget);
}

struct StateLooks {
    AppearCtx on, off;
};

StateLooks RoundLooks(const FacePainter& painter, const WidgetRecord& record, const Frame& frame) {
    AppearCtx off = painter.blank();
    AppearBorderRound(off, frame);
    AppearCtx on = off;
    const FixedPoint centre{on.box.width() / 2, on.box.height() / 2};
    AppearSetColor(on, record.textColor, Paint::Fill);
    AppearCircle(on, centre, (std::min(centre.x, centre.y) - BorderInset(frame.border)) / 2, "f");
    return {on, off};
}

StateLooks SquareLooks(const FacePainter& painter, const std::string& mark, const Frame& frame, bool shifted) {
    AppearCtx off = painter.blank();
    AppearBorderRect(off, frame);
    return {painter.Framed(frame, painter.Layout(key::ZapfDingbats, {.caption = mark, .symbol = true}), shifted), off};
}

void WriteAppearances(ModelAnnot widget, const WidgetRecord& record) {
    const auto& props = std::get<CheckProps>(record.typePart);
    const std::string mark = CaptionOrDefault(props.caption, record.kind);
    const bool radio = record.kind == key::RadioButton;
    const FacePainter painter{widget, record};
    WidgetDropAppearances(widget);

    for (const Atom kind : {key::N, key::D}) {
        Frame frame = painter.frame(kind == key::D);
        if (frame.pressed && ColorIsNone(frame.background)) frame.background = ColorRgb(1_fx, 1_fx, 1_fx);
        const bool shifted = frame.pressed && !radio && frame.border.style == BorderStyle::Beveled;
        const StateLooks looks = radio && mark == kCircleMark.caption ? RoundLooks(painter, record, frame)
                                                                      : SquareLooks(painter, mark, frame, shifted);
        painter.Store(kind, props.onState, looks.on);
        painter.Store(kind, key::Off, looks.off);
    }
}

void BuildAppearance(ModelAnnot widget, Atom state, bool rebuild, Atom kind) {
    WidgetRecord record;
    if (rebuild && WidgetGetMkDict(widget) && !Try([&] { record = GetProps(widget, kind); })) {
        WriteAppearances(widget, record);
    }
    ObjDictRemove(ModelAnnotGetObj(widget), key::PrivateOn);
    WidgetSetAs(widget, state && WidgetHasAp(widget, key::N, state) ? state : key::Off);
}

}  // namespace

Atom WidgetFindOnState(ModelAnnot widget) {
    Atom found;
    for (const ObjEntry& state : ObjEntries(WidgetGetApDict(widget, key::N, kNoAtom))) {
        if (state.key != key::Off) found = state.key;
    }
    return found;
}

Atom WidgetGetOnState(ModelAnnot widget) {
    Atom state = TryOr(kNoAtom, [&] { return ObjDictGetName(ModelAnnotGetObj(widget), key::PrivateOn); });
    if (!state) state = WidgetFindOnState(widget);
    return state ? state : DefaultOnState();
}

void CheckToggleValue(ModelAnnot widget) {
    const FieldNode field = FieldNodeFromAnnot(widget);
    const Atom on = WidgetFindOnState(widget);
    if (!FieldNodeIsValid(field) || !on) return;
    const ObjHandle value = FieldGetValue(field);
    if (!ObjIsNull(value) && !ObjIsName(value) && !ObjIsString(value)) return;

    if (ObjValueToText(value) != CoreAtomToString(on)) {
        SpeechCueText(CoreAtomToString(on));
        FieldSetValue(field, ObjNewName(FieldNodeGetObjDoc(field), Storage::Direct, on));
    } else if (!FieldNodeGetFieldFlags(field).has(FieldFlag::NoToggleToOff)) {
        SpeechCueText(CoreAtomToString(key::Off));
        FieldSetValue(field, {});
    }
}

WidgetRecord CheckBoxGetProps(ModelAnnot widget) { return GetProps(widget, key::CheckBox); }

void CheckBoxCompareProps(WidgetRecord& record, const WidgetRecord& other) {
    CompareProps(record, other, key::CheckBox);
}

void CheckBoxSetProps(ModelAnnot widget, WidgetRecord& record) { SetProps(widget, record, key::CheckBox); }

void CheckBoxBuildAppearance(ModelAnnot widget, Atom state, const TextStr&, bool rebuild) {
    BuildAppearance(widget, state, rebuild, key::CheckBox);
}

WidgetRecord RadioGetProps(ModelAnnot widget) { return GetProps(widget, key::RadioButton); }

void RadioCompareProps(WidgetRecord& record, const WidgetRecord& other) {
    CompareProps(record, other, key::RadioButton);
}

void RadioSetProps(ModelAnnot widget, WidgetRecord& record) { SetProps(widget, record, key::RadioButton); }

void RadioBuildAppearance(ModelAnnot widget, Atom state, const TextStr&, bool rebuild) {
    BuildAppearance(widget, state, rebuild, key::RadioButton);
}

}  // namespace folivo::forms
