/*
 * Reads and writes signature fields, draws the signer's name in a frame, and refits a signed
 * appearance to its widget. A write reaches the other widgets of the name in the record as well as
 * the given one. The refit handles one form of content, a stream that does nothing but place a
 * single named form, and leaves any other as it is.
 */
#include "plugin/fields/types/signature_field.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>

#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/fields/types/faces.h"
#include "plugin/fields/types/properties.h"
#include "sdk/signature.h"

namespace folivo::forms {
namespace {

constexpr size_t kLongestDoForm = 253;

/// The name in a content whose words are "q a b c d e f cm /Name Do Q" and no others; kNoAtom for any other. A number
/// counts when it begins like one.
Atom SigApParseDoForm(const std::string& content) {
    // Longer content is turned down before it is split: 253 bytes still pass, 254 do not.
    if (content.size() > kLongestDoForm) return kNoAtom;
    std::istringstream words{content};
    const std::vector<std::string> tokens{std::istream_iterator<std::string>{words}, {}};
    const auto isNumber = [](const std::string& token) {
        double number;
        return std::sscanf(token.c_str(), "%lg", &number) == 1;
    };
    constexpr size_t kTokens = 11, kConcatenate = 7, kName = 8;
    // The count is tested first, which keeps the indexing after it in range. "q 1 0 0 1 0 0 cm
    // /FRM Do Q" has 11 words and yields FRM.
    if (tokens.size() != kTokens || tokens[0] != "q" || tokens[kConcatenate] != "cm" ||
        !tokens[kName].starts_with('/') || tokens[kName + 1] != "Do" || tokens[kName + 2] != "Q") {
        return kNoAtom;
    }
    if (!std::all_of(tokens.begin() + 1, tokens.begin() + kConcatenate, isNumber)) return kNoAtom;
    return CoreAtomFromString(tokens[kName].substr(1));
}

/// `inner`, widened in one direction to the proportions of `rect`; nothing when either has no area.
std::optional<FixedRect> SigApFitBBox(const FixedRect& rect, FixedRect inner) {
    const Fixed width = inner.width().Abs(), height = inner.height().Abs();
    if (width == 0_fx || height == 0_fx) return std::nullopt;
    const Fixed scaleX = SupFixedDiv(rect.width().Abs(), width), scaleY = SupFixedDiv(rect.height().Abs(), height);
    const Fixed scale = std::min(scaleX, scaleY);
    // A rectangle without width or height gives 0 here, and the divisions below need a divisor.
    if (scale == 0_fx) return std::nullopt;
    // The left and bottom edges stay. An inner box of 100 by 50 in a 200 by 200 rectangle has
    // scales 2 and 4, so the width grows by 100 * 1 - 100 = 0 and the height by 50 * 2 - 50 = 50,
    // which makes it square.
    inner.right += SupFixedMul(width, SupFixedDiv(scaleX, scale)) - width;
    inner.top += SupFixedMul(height, SupFixedDiv(scaleY, scale)) - height;
    return inner;
}

void RefitAppearance(ModelAnnot widget) {
    const ObjHandle normal = WidgetGetApDict(widget, key::N, kNoAtom);
    const Atom name = SigApParseDoForm(ObjStreamRead(normal, StreamMode::Decoded));
    if (!name) return;
    const ObjHandle forms = ObjDictGet(ObjDictGet(ObjStreamGetDict(normal), key::Resources), key::XObject);
    const FixedRect inner = ObjDictGetRect(ObjStreamGetDict(ObjDictGet(forms, name)), key::BBox);
    const std::optional<FixedRect> box = SigApFitBBox(ModelAnnotGetRect(widget), inner);
    if (!box) return;

    // The field's other widgets may show the same stream.
    const ObjHandle copy = ObjCopyToDoc(ObjGetDoc(normal), normal, Sharing::Copy);
    // A viewer stretches the /BBox onto the widget's rectangle, so equal proportions keep the
    // signature undistorted.
    ObjDictSetRect(ObjStreamGetDict(copy), key::BBox, *box);
    WidgetMakeAp(widget, key::N, kNoAtom, copy);
}

}  // namespace

WidgetRecord SigFieldGetProps(ModelAnnot widget) {
    WidgetRecord record = ReadRecordAs(widget, key::Sig);
    record.signature = FieldGetValue(FieldNodeFromAnnot(widget));
    return record;
}

void SigFieldSetProps(ModelAnnot widget, WidgetRecord& record) {
    if (record.kind != key::Sig) return WidgetRecordWrite(widget, record);
    const ModelDoc doc = ModelDocFromObjDoc(ObjGetDoc(ModelAnnotGetObj(widget)));
    const FieldNode first = doc && record.fullName ? FieldFindByName(doc, *record.fullName) : FieldNode{};
    const FieldNode own = FieldNodeFromAnnot(widget);
    std::vector<ModelAnnot> widgets;
    for (const FieldNode node : FieldNodesOfName(first)) {
        if (node != own && FieldNodeIsWidget(node)) widgets.push_back(FieldNodeGetAnnot(node));
    }
    // Left out of the loop above and added here, so the given widget is in the list once, and
    // last.
    widgets.push_back(widget);

    for (const ModelAnnot each : widgets) WidgetRecordWrite(each, record);
    if (SignatureTable::IsPresent()) SigDocFieldChanged(doc);
    for (const ModelAnnot each : widgets) FieldSetOptions(each, {});
    FieldResetToDefault(first);
    // Comes last, when the records, options and default are in place for all the widgets.
    for (const ModelAnnot each : widgets) WidgetRefreshIfMarked(each);
}

void SigFieldBuildAppearance(ModelAnnot widget, Atom, const TextStr&, bool) {
    WidgetRecord record;
    // Read before the old appearances are dropped, so a failure leaves them in place.
    if (Try([&] { record = SigFieldGetProps(widget); })) return;
    WidgetDropAppearances(widget);
    const FacePainter painter{widget, record};
    const AppearCtx name =
        painter.Layout(record.font, {.caption = ObjValueToText(ObjDictFind(record.signature, key::Name))});
    painter.Store(key::N, kNoAtom, painter.Framed(painter.frame(), name));
}

bool SigFieldRefitSigned(ModelAnnot widget) {
    // False when the value is no dictionary or the refit failed. True does not mean that the
    // stream changed, as RefitAppearance also returns early for content it does not handle.
    return ObjIsDict(FieldGetValue(FieldNodeFromAnnot(widget))) && !Try([&] { RefitAppearance(widget); });
}

}  // namespace folivo::forms
