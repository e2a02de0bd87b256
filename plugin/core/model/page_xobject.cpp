// A page as a Form XObject.
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/object_copy.h"

namespace folivo::forms {
namespace {

// 8.5 by 11 inches at 72 units per inch; stands in for a page that has no box.
constexpr FixedRect kLetterPaper = RectSet(0_fx, 0_fx, 612_fx, 792_fx);

/// One stream for an array of them; null when they hold nothing to speak of.
ObjHandle JoinedContents(ObjDoc target, ObjHandle array) {
    // A stream that cannot be read counts as empty, and the others are still joined.
    const std::vector<ObjHandle> streams = ObjElements(array);
    std::string content;
    for (const ObjHandle stream : streams) {
        const std::string part = TryOr({}, [&] { return ObjStreamRead(stream, StreamMode::Decoded); });
        // A stream ends a token, so its last must not fuse with the next one's first.
        const bool fuses =
            !content.empty() && !part.empty() && !CharIsSpace(content.back()) && !CharIsSpace(part.front());
        content.append(fuses ? "\n" : "").append(part);
    }
    const ObjHandle attributes = ObjNewDict(target, Storage::Direct);
    ObjArrayAppend(ObjDictGetArray(attributes, key::Filter), ObjNewName(target, Storage::Direct, key::FlateDecode));
    const ObjHandle joined = ObjNewStreamFromBytes(target, content, attributes, true);
    // Less than one byte for each stream counts as nothing: ten streams need a length of at least
    // ten. The caller tests the result with ObjIsStream.
    if (ObjStreamLength(joined) < streams.size()) ObjDestroy(joined);
    return joined;
}

ObjHandle FormXObjectFromPage(ObjDoc target, ObjHandle page, const FixedRect& box, int32_t rotation) {
    const ObjHandle contents = ObjDictGet(page, key::Contents);
    // Copied even when the target owns the page, because the form's entries are written into this
    // stream's dictionary and must not appear on the page's own Contents.
    const ObjHandle form =
        ObjIsArray(contents) ? JoinedContents(target, contents) : ObjCopyToDoc(target, contents, Sharing::Copy);
    if (!ObjIsStream(form)) return {};

    // Moves the centre of the box to the origin, so the rotation below turns the page about its
    // centre. A box from 100 to 300 across gives h = -(200 / 2) - 100 = -200.
    const Matrix centred{.h = -(box.width().Abs() / 2) - box.left, .v = -(box.height().Abs() / 2) - box.bottom};
    const ObjHandle dict = ObjStreamGetDict(form);
    ObjDictPutName(dict, key::Type, key::XObject);
    ObjDictPutName(dict, key::Subtype, key::Form);
    ObjDictSetRect(dict, key::BBox, box);
    ObjDictPutInteger(dict, key::FormType, 1);
    ObjDictSetMatrix(dict, key::Matrix, MatrixRotate(centred, rotation));
    ObjDictPutName(dict, key::Name, key::FRM);
    // A page may inherit its resources from the page tree, which the form is not part of, so they
    // are looked up through the ancestors and stored in the form itself.
    ObjDictPut(dict, key::Resources, ObjCopyToDoc(target, ObjDictGetInheritedKey(page, key::Resources), Sharing::Copy));
    return form;
}

}  // namespace

ObjHandle FormXObjectFromPageObj(ObjDoc target, ObjHandle pageDict) {
    return TryOr({}, [&] {
        const ObjHandle box = PageDictGetShownBox(pageDict);
        return FormXObjectFromPage(target, pageDict, ObjIsNull(box) ? kLetterPaper : ObjArrayGetRect(box),
                                   PageDictGetRotate(pageDict));
    });
}

// The crop box can only narrow the result: media 0 to 612 and crop -10 to 600 across give 0 to
// 600.
ObjHandle FormXObjectFromModelPage(ObjDoc target, ModelPage page) {
    return TryOr({}, [&] {
        const FixedRect box = RectIntersect(ModelPageGetMediaBox(page), ModelPageGetCropBox(page));
        return FormXObjectFromPage(target, ModelPageGetObj(page), box, ModelPageGetRotate(page));
    });
}

// For a form made above from an unturned page of 612 by 792, this is -306, -396 to 306, 396; a
// quarter turn swaps the two extents.
FixedRect FormGetBBox(ObjHandle formDict) {
    return TryOr({}, [&] {
        return SupMatrixTransformRect(ObjDictGetMatrix(formDict, key::Matrix), ObjDictGetRect(formDict, key::BBox));
    });
}

}  // namespace folivo::forms
