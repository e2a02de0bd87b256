// The Doc methods for icons: Form XObjects, which the name tree AP knows by UTF-16 names. None reports a host error.
#include <cmath>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/name_tree.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/script/engine/conversions.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/doc_methods.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Value;

// Used for a side that the script leaves out or gives as something that converts to no number.
constexpr Fixed kDefaultExtent = 100_fx;

// Only NaN takes the default: an argument of 50 gives 50, while "wide" gives 100. Zero and
// negative numbers pass through as they are.
Fixed Extent(const Value& argument) {
    const double number = argument.number();
    return std::isnan(number) ? kDefaultExtent : Fixed::FromDouble(number);
}

// Adding, finding and removing must all make their key here. The tree is searched by these bytes,
// so the same name in another encoding would miss its entry.
TextStr IconKey(const Value& name) { return TextStrConvert(PdfTextOf(name), Encoding::Utf16); }

ObjHandle NewIcon(ModelDoc doc, std::string_view contents, const FixedRect& bounds) {
    const ObjHandle icon = ObjNewStreamFromBytes(ModelDocGetObjDoc(doc), contents, {}, false);
    const ObjHandle dict = ObjStreamGetDict(icon);
    ObjDictPutName(dict, key::Type, key::XObject);
    ObjDictPutName(dict, key::Subtype, key::Form);
    ObjDictPutInteger(dict, key::FormType, 1);
    ObjDictPutName(dict, key::Name, key::FRM);
    ObjDictSetRect(dict, key::BBox, bounds);
    return icon;
}

/// The icon that `find` answers; null when it raises or answers anything but a stream.
template <class Find>
Value IconOrNull(Find find) {
    // A raise inside `find` leaves a null handle, which then fails the stream test, so both kinds
    // of failure end in the same null.
    const ObjHandle icon = TryOr({}, find);
    return ObjIsStream(icon) ? JSWrapObj(icon) : nullptr;
}

}  // namespace

Value DocCreateIcon(DocRef record, const Call& call) {
    call.RequireCount(1, SIZE_MAX);
    TextStr contents = call[0].textStr();
    // A stream takes bytes, so plain text is first brought to PdfDoc encoding. Text whose bytes
    // already carry a mark is stored as it stands.
    if (!StrIsMarked(contents.bytes())) contents = TextStrConvert(contents, Encoding::PdfDoc);
    // The second argument is the width and the third the height. With a width of 200 and no
    // height, right is 200 and top is 100.
    const FixedRect bounds{.top = Extent(call[2]), .right = Extent(call[1])};
    return IconOrNull([&] { return NewIcon(record->doc, contents.bytes(), bounds); });
}

Value DocGetIcon(DocRef record, const Call& call) {
    call.RequireCount(1);
    const TextStr name = IconKey(call[0]);
    return IconOrNull([&] {
        const NameTree icons = ModelDocGetNameTree(record->doc, key::AP);
        return ModelNameTreeIsValid(icons) ? ModelNameTreeGet(icons, name.bytes()) : ObjHandle{};
    });
}

Value DocAddIcon(DocRef record, const Call& call) {
    call.RequireCount(2);
    const TextStr name = IconKey(call[0]);
    // Anything that wraps no object becomes a null handle, so the stream test below ends the call
    // without an error.
    const ObjHandle icon = JSUnwrapObj(call[1]).value_or(ObjHandle{});
    BestEffort([&] {
        if (!ObjIsStream(icon)) return;
        const ObjHandle iconKey = ObjNewString(ModelDocGetObjDoc(record->doc), Storage::Direct, name.bytes());
        // The tree is created only here, after the stream test, so a refused icon does not leave
        // an empty tree behind.
        ModelNameTreePut(ModelDocCreateNameTree(record->doc, key::AP), iconKey, icon);
    });
    return nullptr;
}

bool DocRemoveIcon(DocRef record, const Call& call) {
    call.RequireCount(1);
    const TextStr name = IconKey(call[0]);
    return TryOr(false, [&] {
        const NameTree icons = ModelDocGetNameTree(record->doc, key::AP);
        if (!ModelNameTreeIsValid(icons)) return false;
        // The answer does not come from a lookup of the name: true tells that the tree exists and
        // that the removal did not raise.
        ModelNameTreeRemove(icons, name.bytes());
        return true;
    });
}

Value DocGetNthIconName(DocRef record, const Call& call) {
    call.RequireCount(1);
    const int32_t index = call[0].integer();
    js::Require(index >= 0, js::Error::InvalidArguments);
    // A list that cannot be read counts as empty. With three entries, index 2 gives the last name
    // and 3 gives null, while a negative index has already failed.
    const auto icons = TryOr({}, [&] { return NameTreeEntries(record->doc, key::AP); });
    return index < std::ssize(icons) ? Value{TextStrFromObj(icons[index].name)} : nullptr;
}

}  // namespace folivo::forms
