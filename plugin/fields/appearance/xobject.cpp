#include "plugin/fields/appearance/xobject.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/face_glyphs.h"
#include "plugin/fields/appearance/font_encoding.h"
#include "plugin/fields/appearance/resource_fonts.h"

namespace folivo::forms {
namespace {

constexpr size_t kLongestUncompressed = 256;
constexpr size_t kShortestMerged = 16;
constexpr std::string_view kWhiteSpace = " \t\r\n\f";

/// A compressed stream stays so, by its own /Filter where that is one that the host can write.
ObjHandle ChooseFilter(ObjDoc doc, const AppearCtx& ctx, ObjHandle oldFilter = {}) {
    if (ObjNameOf(oldFilter) == key::FlateDecode) return ObjNewName(doc, Storage::Direct, key::FlateDecode);
    if (ObjIsNull(oldFilter) && ctx.content.size() <= kLongestUncompressed) return {};
    const ObjHandle filters = ObjNewArray(doc, Storage::Direct);
    ObjArrayAppend(filters, ObjNewName(doc, Storage::Direct, key::FlateDecode));
    return filters;
}

ObjHandle NewForm(ObjDoc doc, const AppearCtx& ctx, std::string_view content, ObjHandle filter) {
    const ObjHandle attributes = ObjNewDict(doc, Storage::Direct);
    ObjDictPut(attributes, key::Filter, filter);
    const ObjHandle stream = ObjNewStreamFromBytes(doc, content, attributes, /*encode=*/true);
    const ObjHandle dict = ObjStreamGetDict(stream);
    ObjDictPutName(dict, key::Subtype, key::Form);
    ObjDictSetRect(dict, key::BBox, ctx.box);
    if (ctx.rotation != 0) ObjDictSetMatrix(dict, key::Matrix, AppearRotationMatrix(ctx));
    return stream;
}

/// A direct dictionary of the parent's own under the key, with the entries of the one there; others may share that.
ObjHandle OwnDict(ObjHandle parent, Atom key) {
    const ObjDoc doc = ObjGetDoc(parent);
    const ObjHandle own = ObjNewDict(doc, Storage::Direct);
    for (const ObjEntry& entry : ObjEntries(ObjDictFind(parent, key))) {
        ObjDictPut(own, entry.key, ObjCopyToDoc(doc, entry.value, Sharing::Share));
    }
    ObjDictPut(parent, key, own);
    return own;
}

/// Puts the font that the content selects under its name.
void PutFont(ObjHandle fonts, Atom name, const AppearCtx& ctx) {
    const ObjDoc doc = ObjGetDoc(fonts);
    const Atom baseFont = ctx.font->baseFont;
    ObjHandle font = AppearFontDict(ctx, *ctx.font);
    if (!ObjIsDict(font)) font = FormGetDRFont(doc, baseFont);
    // Laid out with no resources to look in, the text is in the codes of the font that the plug-in makes.
    const bool unplaced = ObjIsNull(ctx.defaultResources) && ObjIsNull(ctx.keptResources);
    if (unplaced && FontIsStandardBase(baseFont) && !FontIsDoubleByte(baseFont) &&
        *FontEncoding::Of(baseFont, font) != *FontEncoding::Of(baseFont, {})) {
        font = FormBuildFont(doc, baseFont);
    }
    if (!ObjIsDict(font)) Raise(kErrBadFormEntry);
    ObjDictPut(fonts, name, ObjCopyToDoc(doc, font, Sharing::Share));
}

/// Makes the name that the content selects lead to a font, and those of the glyphs that it draws beyond that font's
/// codes lead to theirs. Raises when there is no such font.
void ProvideFont(ObjHandle resources, const AppearCtx& ctx) {
    const Atom name = FontResName(*ctx.font);
    const ObjHandle fonts = ctx.glyphs ? OwnDict(resources, key::Font) : ObjDictGetDirectDict(resources, key::Font);
    if (!ObjDictHasKey(fonts, name)) PutFont(fonts, name, ctx);
    AppearProvideGlyphFonts(fonts, ctx, ObjDictFind(fonts, name));
}

void AddResources(ObjHandle form, const AppearCtx& ctx) {
    const ObjDoc doc = ObjGetDoc(form);
    const ObjHandle resources = ObjDictGetDirectDict(ObjStreamGetDict(form), key::Resources);
    const ObjHandle procSet = ObjDictGetArray(resources, key::ProcSet);
    ObjArrayAppend(procSet, ObjNewName(doc, Storage::Direct, key::PDF));
    if (ctx.font) {
        ProvideFont(resources, ctx);
        ObjArrayAppend(procSet, ObjNewName(doc, Storage::Direct, key::Text));
    }
    if (!ObjIsNull(ctx.icon)) ObjDictPut(ObjDictGetDirectDict(resources, key::XObject), key::FRM, ctx.icon);
}

/// Whether `word` stands at `at` with white space, or the content's end, on both sides.
bool IsOperatorAt(std::string_view content, size_t at, std::string_view word) {
    const size_t end = at + word.size();
    return at > 0 && at < content.size() && CharIsSpace(content[at - 1]) && content.substr(at).starts_with(word) &&
           (end == content.size() || CharIsSpace(content[end]));
}

/// Where the "/Tx" of the first "/Tx BMC" stands; npos when there is none.
size_t FindTextSection(std::string_view content) {
    constexpr std::string_view kTag = "/Tx";
    size_t at = content.find(kTag);
    while (at != content.npos &&
           !IsOperatorAt(content, content.find_first_not_of(kWhiteSpace, at + kTag.size()), "BMC")) {
        at = content.find(kTag, at + 1);
    }
    return at;
}

/// What follows the first EMC outside a string, and the white space that ends it.
std::string_view AfterTextSection(std::string_view section) {
    constexpr std::string_view kEnd = "EMC";
    int openParentheses = 0;
    for (size_t at = 0; at < section.size(); ++at) {
        if (section[at] == '(') {
            ++openParentheses;
        } else if (openParentheses > 0) {
            if (section[at] == ')') --openParentheses;
            if (section[at] == '\\') ++at;
        } else if (IsOperatorAt(section, at, kEnd)) {
            return section.substr(std::min(at + kEnd.size() + 1, section.size()));
        }
    }
    return {};
}

std::string ReplaceTextSection(std::string_view content, std::string_view section) {
    const size_t start = std::min(FindTextSection(content), content.size());
    std::string merged{content.substr(0, start)};
    if (!merged.empty() && !CharIsSpace(merged.back())) merged += '\n';
    return merged.append(section).append("\n").append(AfterTextSection(content.substr(start)));
}

ObjHandle Merge(ObjHandle existing, const AppearCtx& ctx) {
    const ObjDoc doc = ObjGetDoc(existing);
    const ObjHandle old = ObjStreamGetDict(existing);
    const ObjHandle filter = ChooseFilter(doc, ctx, ObjDictGet(old, key::Filter));
    const std::string content = ReplaceTextSection(ObjStreamRead(existing, StreamMode::Decoded), ctx.content);
    const ObjHandle merged = NewForm(doc, ctx, content, filter);
    if (ObjStreamLength(merged) < kShortestMerged) {
        ObjDestroy(merged);
        return {};
    }

    // Other widgets may show the old stream, so it keeps its resources.
    const ObjHandle dict = ObjStreamGetDict(merged);
    const ObjHandle resources = ObjDictGet(old, key::Resources);
    ObjDictPut(dict, key::Resources,
               ObjCopyToDoc(doc, ObjIsDict(resources) ? resources : ctx.defaultResources, Sharing::Share));
    if (ctx.font)
        ProvideFont(ctx.glyphs ? OwnDict(dict, key::Resources) : ObjDictGetDirectDict(dict, key::Resources), ctx);
    return merged;
}

}  // namespace

ObjHandle AppearMakeXObject(ObjDoc doc, const AppearCtx& ctx) {
    if (ctx.content.empty()) return {};
    return TryOr(ObjHandle{}, [&] {
        const ObjHandle form = NewForm(doc, ctx, ctx.content, ChooseFilter(doc, ctx));
        AddResources(form, ctx);
        return form;
    });
}

ObjHandle AppearTextField(ObjHandle existing, AppearCtx& ctx) {
    if (ctx.content.empty()) {
        AppearMarkedBegin(ctx, key::Tx);
        AppearMarkedEnd(ctx);
    }
    if (FindTextSection(ctx.content) != 0) return {};
    return TryOr(ObjHandle{}, [&] { return Merge(existing, ctx); });
}

}  // namespace folivo::forms
