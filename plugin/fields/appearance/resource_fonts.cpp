/*
 * Finds the fonts that appearances use in a document's resources, and creates the standard ones in
 * the form's default resources when they are missing. The lookups rest on a table that pairs base
 * fonts with resource names, which DRFontTableInit has to fill before any of them is used.
 * FormGetDRFont looks first, then has FormBuildFont make a dictionary and stores it under the
 * standard name. The Latin fonts made this way share one encoding dictionary, which
 * FormGetDocEncoding keeps in the same resources.
 */
#include "plugin/fields/appearance/resource_fonts.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>
#include <vector>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/fields/appearance/japanese_fonts.h"

namespace folivo::forms {
namespace {

// Written by DRFontTableInit alone and searched through FindFont. The size has to match the list
// there.
std::array<StandardFont, 16> gFonts;

/// Where PDFDocEncoding differs from the standard Latin encoding: a code, then the glyphs from that code on.
constexpr char kDifferences[] = R"(
    24 breve caron circumflex dotaccent hungarumlaut ogonek ring tilde
    39 quotesingle
    96 grave
    128 bullet dagger daggerdbl ellipsis emdash endash florin fraction guilsinglleft guilsinglright minus perthousand
        quotedblbase quotedblleft quotedblright quoteleft quoteright quotesinglbase trademark fi fl Lslash OE Scaron
        Ydieresis Zcaron dotlessi lslash oe scaron zcaron
    160 Euro
    164 currency
    166 brokenbar
    168 dieresis copyright ordfeminine
    172 logicalnot .notdef registered macron degree plusminus twosuperior threesuperior acute mu
    183 periodcentered cedilla onesuperior ordmasculine
    188 onequarter onehalf threequarters
    192 Agrave Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla Egrave Eacute Ecircumflex Edieresis Igrave Iacute
        Icircumflex Idieresis Eth Ntilde Ograve Oacute Ocircumflex Otilde Odieresis multiply Oslash Ugrave Uacute
        Ucircumflex Udieresis Yacute Thorn germandbls agrave aacute acircumflex atilde adieresis aring ae ccedilla
        egrave eacute ecircumflex edieresis igrave iacute icircumflex idieresis eth ntilde ograve oacute ocircumflex
        otilde odieresis divide oslash ugrave uacute ucircumflex udieresis yacute thorn ydieresis)";

// `column` selects the member to compare, so the same search goes from base font to resource name
// and back. The pointer leads into gFonts; null means that the table has no such name.
const StandardFont* FindFont(Atom StandardFont::*column, Atom name) {
    const auto found = std::ranges::find(gFonts, name, column);
    return found == gFonts.end() ? nullptr : &*found;
}

// For looking only. GetOrMakeResources is the counterpart that creates what is missing on the way.
ObjHandle FormResources(ObjDoc doc) { return ObjDictFind(ObjDictFind(ObjDocGetRoot(doc), key::FoliForm), key::DR); }

ObjHandle GetOrMakeForm(ObjDoc doc) { return ObjDictGetDict(ObjDocGetRoot(doc), key::FoliForm, Storage::Indirect); }

// The form, its /DR and the category are each made as indirect objects when absent, so a call can
// change the document even if nothing is put into the result.
ObjHandle GetOrMakeResources(ObjDoc doc, Atom category) {
    return ObjDictGetDict(ObjDictGetDict(GetOrMakeForm(doc), key::DR, Storage::Indirect), category, Storage::Indirect);
}

// Writes the glyph list as a /Differences array, where a number sets the code of the name after it
// and further names count up from there.
ObjHandle FormBuildDocEncoding(ObjDoc doc) {
    const ObjHandle encoding = ObjNewDict(doc, Storage::Indirect);
    ObjDictPutName(encoding, key::Type, key::Encoding);
    const ObjHandle differences = ObjDictGetArray(encoding, key::Differences);
    // No code equals -1, so the first glyph always gets its number. After that one is written only
    // where the codes jump: 24 is followed by eight names, up to tilde at 31, and the next glyph,
    // at 39, needs a new number.
    int32_t next = -1;
    ForEachDocEncodingGlyph([&](uint8_t code, const std::string& glyph) {
        if (code != next) ObjArrayAppend(differences, ObjNewInteger(doc, Storage::Direct, code));
        ObjArrayAppend(differences, ObjNewName(doc, Storage::Direct, CoreAtomFromString(glyph)));
        // Kept as a wide integer: after code 255 it is 256 and does not wrap to 0.
        next = code + 1;
    });
    return encoding;
}

}  // namespace

// Though the font itself is stored nowhere, making a Latin one can add the form, its resources and
// the shared encoding to the document, through FormGetDocEncoding.
ObjHandle FormBuildFont(ObjDoc doc, Atom baseFont) {
    // The descendants come first because they may fail. The indirect font dictionary is created
    // only once they exist, so no incomplete one is left in the document.
    const ObjHandle descendants = FontIsDoubleByte(baseFont) ? FormBuildCIDFont(doc, baseFont) : ObjHandle{};
    if (FontIsDoubleByte(baseFont) && ObjIsNull(descendants)) return {};
    const ObjHandle font = ObjNewDict(doc, Storage::Indirect);
    ObjDictPutName(font, key::Type, key::Font);
    ObjDictPutName(font, key::Name, FontResNameFromBase(baseFont));
    ObjDictPutName(font, key::BaseFont, baseFont);
    if (FontIsDoubleByte(baseFont)) {
        ObjDictPutName(font, key::Subtype, key::Type0);
        ObjDictPutName(font, key::Encoding, key::UniJisUcs2);
        ObjDictPut(font, key::DescendantFonts, descendants);
        return font;
    }
    ObjDictPutName(font, key::Subtype, key::Type1);
    // These two have built-in encodings of their own. The glyph names of the Latin encoding do not
    // fit them, so they get no /Encoding.
    const bool symbolic = baseFont == key::Symbol || baseFont == key::ZapfDingbats;
    if (!symbolic) ObjDictPut(font, key::Encoding, FormGetDocEncoding(doc));
    return font;
}

// Visits in the order of kDifferences, which runs by rising code. FormBuildDocEncoding relies on
// this to join neighbours into runs.
void ForEachDocEncodingGlyph(const std::function<void(uint8_t code, const std::string& glyph)>& visit) {
    // Read once: each font that the plug-in makes for a document visits them all.
    static const std::vector<std::pair<uint8_t, std::string>> kGlyphs = [] {
        std::vector<std::pair<uint8_t, std::string>> glyphs;
        std::istringstream words{kDifferences};
        int32_t code = 0;
        for (std::string word; words >> word;) {
            // A word that reads as a number other than 0 sets the code, and any other word is a
            // glyph name at the current code. "39 quotesingle" thus gives code 39 and moves on to
            // 40, until "96" sets it anew. A run could not start at code 0, which looks like a
            // name here.
            if (const int32_t start = StrToInt(word); start != 0) {
                code = start;
            } else {
                glyphs.emplace_back(static_cast<uint8_t>(code++), word);
            }
        }
        return glyphs;
    }();
    for (const auto& [code, glyph] : kGlyphs) visit(code, glyph);
}

// Copies the atoms by value, so running it before they exist would store useless names. Each pair
// is the base font, then its resource name.
void DRFontTableInit() {
    using namespace key;
    gFonts = {{
        {TimesRoman, TiRo},
        {TimesItalic, TiIt},
        {TimesBold, TiBo},
        {TimesBoldItalic, TiBI},
        {Helvetica, Helv},
        {HelveticaOblique, HeOb},
        {HelveticaBold, HeBo},
        {HelveticaBoldOblique, HeBO},
        {Courier, Cour},
        {CourierOblique, CoOb},
        {CourierBold, CoBo},
        {CourierBoldOblique, CoBO},
        {Symbol, Symb},
        {ZapfDingbats, ZaDb},
        {HeiseiKakuGoUcs2, KaGo},
        {HeiseiMinUcs2, KaMi},
    }};
}

// A font outside the table goes by its base font's name, so there is always a name to select it
// by. FontBaseFromResName, the other way round, gives kNoAtom instead.
Atom FontResNameFromBase(Atom baseFont) {
    const StandardFont* font = FindFont(&StandardFont::baseFont, baseFont);
    return font ? font->resourceName : baseFont;
}

Atom FontBaseFromResName(Atom resourceName) {
    const StandardFont* font = FindFont(&StandardFont::resourceName, resourceName);
    return font ? font->baseFont : kNoAtom;
}

bool FontIsStandardBase(Atom baseFont) { return FindFont(&StandardFont::baseFont, baseFont) != nullptr; }

Atom FontDictBaseFont(ObjHandle font) { return ObjDictGetName(font, key::BaseFont); }

Atom FontDictResName(ObjHandle font) {
    const Atom name = ObjDictGetName(font, key::Name);
    return name ? name : FontResNameFromBase(FontDictBaseFont(font));
}

Atom FontResName(AppearFont font) { return font.resourceName ? font.resourceName : FontResNameFromBase(font.baseFont); }

ObjHandle ResourcesFindFont(ObjHandle resources, AppearFont font) {
    const ObjHandle fonts = ObjDictFind(resources, key::Font);
    if (font.resourceName) {
        const ObjHandle named = ObjDictFind(fonts, font.resourceName);
        // An entry of the right name that is no dictionary is passed over, and the search goes on
        // by base font.
        if (ObjIsDict(named)) return named;
    }
    // A font of the table is found by resource name only. AppearFontDict makes up for this in its
    // last step, which looks under the standard name.
    if (FontIsStandardBase(font.baseFont)) return {};
    // The first match in the order of the entries wins.
    for (const ObjEntry& entry : ObjEntries(fonts)) {
        if (FontDictBaseFont(entry.value) == font.baseFont) return entry.value;
    }
    return {};
}

ObjHandle AppearFontDict(const AppearCtx& ctx, AppearFont font) {
    // Looked up by the name that the content itself uses, since these resources travel with that
    // content.
    const ObjHandle kept = ObjDictFind(ObjDictFind(ctx.keptResources, key::Font), FontResName(font));
    if (ObjIsDict(kept)) return kept;
    const ObjHandle own = ResourcesFindFont(ctx.defaultResources, font);
    // Without default resources there is no object to take the document from, so the search cannot
    // go on to the form.
    if (ObjIsDict(own) || ObjIsNull(ctx.defaultResources)) return own;
    const ObjDoc doc = ObjGetDoc(ctx.defaultResources);
    const ObjHandle form = ResourcesFindFont(FormResources(doc), font);
    return ObjIsDict(form) ? form : FormFindDRFont(doc, font.baseFont);
}

ObjHandle FormFindDRFont(ObjDoc doc, Atom baseFont) {
    const ObjHandle present = ObjDictFind(ObjDictFind(FormResources(doc), key::Font), FontResNameFromBase(baseFont));
    // The name alone does not prove the font: an entry under Helv with another /BaseFont is not
    // taken for Helvetica. The test of `baseFont` keeps kNoAtom from matching an entry that has no
    // base font.
    return baseFont && FontDictBaseFont(present) == baseFont ? present : ObjHandle{};
}

ObjHandle FormGetDRFont(ObjDoc doc, Atom baseFont) {
    if (!baseFont) return {};
    // Comes before the search, so the form exists afterwards even when no font is returned, as for
    // a base font outside the table.
    GetOrMakeForm(doc);
    if (const ObjHandle present = FormFindDRFont(doc, baseFont); !ObjIsNull(present)) return present;
    if (!FontIsStandardBase(baseFont)) return {};
    const Atom name = FontResNameFromBase(baseFont);

    const ObjHandle font = FormBuildFont(doc, baseFont);
    // Only a font that could be made is stored. For a Japanese one that failed, the resources stay
    // untouched and the caller gets the null object.
    if (!ObjIsNull(font)) ObjDictPut(GetOrMakeResources(doc, key::Font), name, font);
    return font;
}

ObjHandle FormGetDRFontForDoc(ModelDoc doc, Atom baseFont) { return FormGetDRFont(ModelDocGetObjDoc(doc), baseFont); }

// Builds the encoding only when the key is missing, so the fonts made later point to the same
// dictionary. An error on the way turns into the null object and does not reach the caller.
ObjHandle FormGetDocEncoding(ObjDoc doc) {
    return TryOr(ObjHandle{}, [&] {
        const ObjHandle encodings = GetOrMakeResources(doc, key::Encoding);
        if (!ObjDictHasKey(encodings, key::PDFDocEncoding)) {
            ObjDictPut(encodings, key::PDFDocEncoding, FormBuildDocEncoding(doc));
        }
        return ObjDictGet(encodings, key::PDFDocEncoding);
    });
}

}  // namespace folivo::forms
