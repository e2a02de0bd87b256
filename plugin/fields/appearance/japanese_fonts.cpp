/*
 * Measures Japanese text and builds the font dictionaries that go with it, both from one table of
 * proportional widths, so what is measured agrees with what the dictionary declares. CJKGlyphWidth
 * looks a glyph up by its character, while FormBuildCIDFont writes the same numbers by CID,
 * through FillWidths. FormBuildCIDFont needs the registry of the character collection from the
 * system before it makes any object. The only state kept between calls is a lookup map that is
 * filled from the constant table at first use.
 */
#include "plugin/fields/appearance/japanese_fonts.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "sdk/tools.h"

namespace folivo::forms {
namespace {

using namespace std::string_view_literals;

// Widths are in thousandths of the font size. This one is also the divisor in CJKGlyphWidth and
// the /DW of the descendant font, so the three uses have to change together.
constexpr int32_t kFullWidth = 1000;
constexpr int32_t kHalfWidth = 500;
// FillWidths lists CIDs 1 to this one. The CIDs after the 230 proportional glyphs, 231 to 632, get
// kHalfWidth there, and higher ones are left to /DW.
constexpr size_t kLastHalfWidthCid = 632;

// An entry's place in the table is its CID less one: U+0020 at index 0 is CID 1. Moving, adding or
// dropping an entry shifts the width of each glyph after it in /W, so a glyph without a character
// of its own still needs its entry.
struct LatinGlyph {
    /// 0 for a glyph whose character is shown by a full-width one.
    char16_t character;
    // In thousandths, one for each of the two fonts.
    int16_t mincho, gothic;
};

/// The proportional glyphs, CIDs 1 to 230. They are as wide as those of Times-Roman and Helvetica.
// clang-format off
constexpr LatinGlyph kLatinGlyphs[] = {
    {0x0020, 250, 278},   {0x0021, 333, 278},   {0x0022, 408, 355},   {0x0023, 500, 556},   {0x0024, 500, 556},
    {0x0025, 833, 889},   {0x0026, 778, 667},   {0x0027, 180, 191},   {0x0028, 333, 333},   {0x0029, 333, 333},
    {0x002A, 500, 389},   {0x002B, 564, 584},   {0x002C, 250, 278},   {0x002D, 564, 584},   {0x002E, 250, 278},
    {0x002F, 278, 278},   {0x0030, 500, 556},   {0x0031, 500, 556},   {0x0032, 500, 556},   {0x0033, 500, 556},
    {0x0034, 500, 556},   {0x0035, 500, 556},   {0x0036, 500, 556},   {0x0037, 500, 556},   {0x0038, 500, 556},
    {0x0039, 500, 556},   {0x003A, 278, 278},   {0x003B, 278, 278},   {0x003C, 564, 584},   {0x003D, 564, 584},
    {0x003E, 564, 584},   {0x003F, 444, 556},   {0x0040, 921, 1015},  {0x0041, 722, 667},   {0x0042, 667, 667},
    {0x0043, 667, 722},   {0x0044, 722, 722},   {0x0045, 611, 667},   {0x0046, 556, 611},   {0x0047, 722, 778},
    {0x0048, 722, 722},   {0x0049, 333, 278},   {0x004A, 389, 500},   {0x004B, 722, 667},   {0x004C, 611, 556},
    {0x004D, 889, 833},   {0x004E, 722, 722},   {0x004F, 722, 778},   {0x0050, 556, 667},   {0x0051, 722, 778},
    {0x0052, 667, 722},   {0x0053, 556, 667},   {0x0054, 611, 611},   {0x0055, 722, 722},   {0x0056, 722, 667},
    {0x0057, 944, 944},   {0x0058, 722, 667},   {0x0059, 722, 667},   {0x005A, 611, 611},   {0x005B, 333, 278},
    {0x00A5, 500, 556},   {0x005D, 333, 278},   {0x005E, 469, 469},   {0x005F, 500, 556},   {0x0060, 333, 333},
    {0x0061, 444, 556},   {0x0062, 500, 556},   {0x0063, 444, 500},   {0x0064, 500, 556},   {0x0065, 444, 556},
    {0x0066, 333, 278},   {0x0067, 500, 556},   {0x0068, 500, 556},   {0x0069, 278, 222},   {0x006A, 278, 222},
    {0x006B, 500, 500},   {0x006C, 278, 222},   {0x006D, 778, 833},   {0x006E, 500, 556},   {0x006F, 500, 556},
    {0x0070, 500, 556},   {0x0071, 500, 556},   {0x0072, 333, 333},   {0x0073, 389, 500},   {0x0074, 278, 278},
    {0x0075, 500, 556},   {0x0076, 500, 500},   {0x0077, 722, 722},   {0x0078, 500, 500},   {0x0079, 500, 500},
    {0x007A, 444, 500},   {0x007B, 480, 334},   {0x00A6, 200, 260},   {0x007D, 480, 334},   {0x02DC, 333, 333},
    {0x02BC, 333, 222},   {0x005C, 278, 278},   {0x02BB, 333, 222},   {0x007C, 200, 260},   {0x007E, 541, 584},
    {0x00A1, 333, 333},   {0x00A2, 500, 556},   {0x00A3, 500, 556},   {0x2044, 167, 278},   {0x0192, 500, 556},
    {0x0000, 500, 556},   {0x00A4, 500, 556},   {0x0000, 444, 333},   {0x00AB, 500, 556},   {0x2039, 333, 333},
    {0x203A, 333, 333},   {0x0000, 556, 500},   {0x0000, 556, 500},   {0x2013, 500, 556},   {0x0000, 500, 556},
    {0x0000, 500, 556},   {0x00B7, 250, 278},   {0x0000, 453, 537},   {0x2022, 350, 350},   {0x201A, 333, 222},
    {0x201E, 444, 333},   {0x0000, 444, 333},   {0x00BB, 500, 556},   {0x0000, 1000, 1000}, {0x0000, 1000, 1000},
    {0x00BF, 444, 611},   {0x0301, 333, 333},   {0x02C6, 333, 333},   {0x00AF, 333, 333},   {0x0306, 333, 333},
    {0x0307, 333, 333},   {0x0308, 333, 333},   {0x02DA, 333, 333},   {0x00B8, 333, 333},   {0x030B, 333, 333},
    {0x0328, 333, 333},   {0x030C, 333, 333},   {0x0336, 1000, 1000}, {0x00C6, 889, 1000},  {0x00AA, 276, 370},
    {0x0141, 611, 556},   {0x00D8, 722, 778},   {0x0152, 889, 1000},  {0x00BA, 310, 365},   {0x00E6, 667, 889},
    {0x0131, 278, 278},   {0x0142, 278, 222},   {0x00F8, 500, 611},   {0x0153, 722, 944},   {0x00DF, 500, 611},
    {0x00AD, 333, 333},   {0x00A9, 760, 737},   {0x00AC, 564, 584},   {0x00AE, 760, 737},   {0x0000, 400, 400},
    {0x0000, 564, 584},   {0x00B2, 300, 333},   {0x00B3, 300, 333},   {0x00B5, 500, 556},   {0x00B9, 300, 333},
    {0x00BC, 750, 834},   {0x00BD, 750, 834},   {0x00BE, 750, 834},   {0x00C0, 722, 667},   {0x00C1, 722, 667},
    {0x00C2, 722, 667},   {0x00C3, 722, 667},   {0x00C4, 722, 667},   {0x00C5, 722, 667},   {0x00C7, 667, 722},
    {0x00C8, 611, 667},   {0x00C9, 611, 667},   {0x00CA, 611, 667},   {0x00CB, 611, 667},   {0x00CC, 333, 278},
    {0x00CD, 333, 278},   {0x00CE, 333, 278},   {0x00CF, 333, 278},   {0x00D0, 722, 722},   {0x00D1, 722, 722},
    {0x00D2, 722, 778},   {0x00D3, 722, 778},   {0x00D4, 722, 778},   {0x00D5, 722, 778},   {0x00D6, 722, 778},
    {0x0000, 564, 584},   {0x00D9, 722, 722},   {0x00DA, 722, 722},   {0x00DB, 722, 722},   {0x00DC, 722, 722},
    {0x00DD, 722, 667},   {0x00DE, 556, 667},   {0x00E0, 444, 556},   {0x00E1, 444, 556},   {0x00E2, 444, 556},
    {0x00E3, 444, 556},   {0x00E4, 444, 556},   {0x00E5, 444, 556},   {0x00E7, 444, 500},   {0x00E8, 444, 556},
    {0x00E9, 444, 556},   {0x00EA, 444, 556},   {0x00EB, 444, 556},   {0x00EC, 278, 278},   {0x00ED, 278, 278},
    {0x00EE, 278, 278},   {0x00EF, 278, 278},   {0x00F0, 500, 556},   {0x00F1, 500, 556},   {0x00F2, 500, 556},
    {0x00F3, 500, 556},   {0x00F4, 500, 556},   {0x00F5, 500, 556},   {0x00F6, 500, 556},   {0x0000, 564, 584},
    {0x00F9, 500, 556},   {0x00FA, 500, 556},   {0x00FB, 500, 556},   {0x00FC, 500, 556},   {0x00FD, 500, 500},
    {0x00FE, 500, 556},   {0x00FF, 500, 500},   {0x0160, 556, 667},   {0x0178, 722, 667},   {0x017D, 611, 611},
    {0x0305, 500, 556},   {0x0161, 389, 500},   {0x0000, 980, 1000},  {0x017E, 444, 500},   {0x0000, 500, 556},
};
// clang-format on

int32_t WidthInThousandths(char16_t unit, bool gothic) {
    // Built once, at the first call, and only read afterwards. An entry carries both widths, so
    // one map serves both fonts.
    static const auto byCharacter = [] {
        std::unordered_map<char16_t, LatinGlyph> glyphs;
        for (const LatinGlyph& glyph : kLatinGlyphs) {
            // Glyphs marked 0 count only by CID, in FillWidths. Their characters are not in the
            // map and so fall through to the full width below.
            if (glyph.character != 0) glyphs.emplace(glyph.character, glyph);
        }
        return glyphs;
    }();
    // The table goes before the ranges below. U+0041 gives 667 in gothic and 722 in mincho, and
    // U+0305, though it lies in the accent range, gets its own 556 or 500 and not 333.
    if (const auto found = byCharacter.find(unit); found != byCharacter.end()) {
        return gothic ? found->second.gothic : found->second.mincho;
    }
    constexpr int32_t kAccentWidth = 333;
    // Catches the combining marks that the table lacks, such as U+0300 or U+0302. U+0309 is left
    // out and takes the full width.
    const bool accent = unit >= 0x0300 && unit <= 0x030C && unit != 0x0309;
    const bool halfWidthKatakana = unit >= 0xFF61 && unit <= 0xFF9F;
    // Whatever is neither in the table nor in one of the two ranges is full-width: U+FF71 gives
    // 500, U+3042 gives 1000.
    return accent ? kAccentWidth : halfWidthKatakana ? kHalfWidth : kFullWidth;
}

// The numbers of a /FontDescriptor, in the order in which the two constants below list them. The
// box is left, bottom, right, top, and `panose` holds the 12 raw bytes of the /Style entry.
struct Descriptor {
    int32_t ascent, capHeight, descent, flags;
    std::array<int32_t, 4> box;
    int32_t stemV, xHeight;
    std::string_view panose;
};
// The sv suffix matters here and below: it takes the length from the literal, so the zero bytes at
// the end stay in the string. Made from a plain character pointer, the view would stop at the
// first zero, after 5 of the 12 bytes.
constexpr Descriptor kGothic{
    752, 737, -221, 4, {-92, -250, 1010, 922}, 114, 553, "\x08\x01\x02\x0B\x06\0\0\0\0\0\0\0"sv};
constexpr Descriptor kMincho{
    723, 709, -241, 6, {-123, -257, 1001, 910}, 69, 450, "\x01\x05\x02\x02\x04\0\0\0\0\0\0\0"sv};

// Appends each number as a direct object created in the array's own document, after whatever the
// array already holds.
void AppendIntegers(ObjHandle array, std::initializer_list<int32_t> numbers) {
    for (const int32_t number : numbers)
        ObjArrayAppend(array, ObjNewInteger(ObjGetDoc(array), Storage::Direct, number));
}

// Expects a new dictionary: the box is appended to /FontBBox, so filling the same dictionary twice
// would leave eight numbers there. `name` has to be the one that the font has as its /BaseFont,
// and FormBuildCIDFont passes the same atom to both.
void FillDescriptor(ObjHandle dict, Atom name, const Descriptor& values) {
    ObjDictPutName(dict, key::Type, key::FontDescriptor);
    ObjDictPutInteger(dict, key::Ascent, values.ascent);
    ObjDictPutInteger(dict, key::CapHeight, values.capHeight);
    ObjDictPutInteger(dict, key::Descent, values.descent);
    ObjDictPutInteger(dict, key::Flags, values.flags);
    const auto [left, bottom, right, top] = values.box;
    AppendIntegers(ObjDictGetArray(dict, key::FontBBox), {left, bottom, right, top});
    ObjDictPutName(dict, key::FontName, name);
    ObjDictPutInteger(dict, key::ItalicAngle, 0);
    ObjDictPutInteger(dict, key::StemV, values.stemV);
    ObjDictPutInteger(dict, key::XHeight, values.xHeight);
    ObjDictPutString(ObjDictGetDirectDict(dict, key::Style), key::Panose, values.panose);
}

/// The registry of the collection that the fonts' encoding maps into, as the system's CMap of that encoding names
/// it; empty where the system has none, or without the tools table.
std::string CollectionRegistry() {
    // A failure inside ends as the empty string, which FormBuildCIDFont takes as the sign that the
    // font cannot be made.
    return TryOr(std::string{}, [] {
        if (!ToolsTable::IsPresent()) TableRequest<ToolsTable>();
        // Copied into a string of its own, so that the result does not depend on the lifetime of
        // what the call returns.
        return std::string{ToolsCMapGetRegistry(CoreAtomToString(key::UniJisUcs2)).view()};
    });
}

// Only the registry comes from the system. The ordering is fixed because kLatinGlyphs is laid out
// by the CIDs of Japan1; under another ordering the widths in /W would belong to other glyphs.
void FillSystemInfo(ObjHandle dict, std::string_view registry) {
    ObjDictPutString(dict, key::Registry, registry);
    ObjDictPutString(dict, key::Ordering, "Japan1");
    ObjDictPutInteger(dict, key::Supplement, 2);
}

/// "first last width" for neighbours of one width, "cid [width]" for a glyph on its own.
void FillWidths(ObjHandle array, bool gothic) {
    // Index i stands for CID i + 1. All 632 start as half-width, and the next statement overwrites
    // the first 230 from the table.
    std::vector<int32_t> widths(kLastHalfWidthCid, kHalfWidth);
    std::ranges::transform(kLatinGlyphs, widths.begin(), gothic ? &LatinGlyph::gothic : &LatinGlyph::mincho);
    // `first` and `last` are CIDs, counted from 1, so widths[last] is already the glyph after the
    // run. In mincho the widths begin 250, 333, 408, 500, 500, 833, which gives 1 [250] 2 [333] 3
    // [408] 4 5 500. The final run there is 230 632 500, since CID 230 is 500 wide too; in gothic
    // CID 230 has 556, and the run starts at 231.
    for (int32_t first = 1, last = 1; first <= std::ssize(widths); first = ++last) {
        const int32_t width = widths[first - 1];
        while (last < std::ssize(widths) && widths[last] == width) ++last;
        if (last > first) {
            AppendIntegers(array, {first, last, width});
            continue;
        }
        // The brackets tell the two forms apart: a reader that finds a number after the first CID
        // takes it for the end of a range, and an array for a list of widths. The CID therefore
        // has to go in before the array.
        const ObjHandle single = ObjNewArray(ObjGetDoc(array), Storage::Direct);
        AppendIntegers(single, {width});
        AppendIntegers(array, {first});
        ObjArrayAppend(array, single);
    }
}

}  // namespace

// Turns thousandths into a fixed-point fraction of the size: 500 becomes 0.5, which at size 12 is
// a width of 6.
Fixed CJKGlyphWidth(char16_t unit, bool gothic) {
    return SupFixedDiv(Fixed::FromInt(WidthInThousandths(unit, gothic)), Fixed::FromInt(kFullWidth));
}

// The descendant has a name different from that of the composite font. It goes into both /BaseFont
// and /FontName of the descendant.
Atom FontCIDFontName(Atom baseFont) {
    if (baseFont == key::HeiseiKakuGoUcs2) return key::HeiseiKakuGoW5;
    return baseFont == key::HeiseiMinUcs2 ? key::HeiseiMinW3 : kNoAtom;
}

// `baseFont` must be one of the two Japanese fonts. Nothing here checks it: another one would get
// the mincho metrics and kNoAtom for a name. FormBuildFont asks FontIsDoubleByte first.
ObjHandle FormBuildCIDFont(ObjDoc doc, Atom baseFont) {
    // Asked for before anything is created, so that giving up leaves no unfinished objects in the
    // document.
    const std::string registry = CollectionRegistry();
    if (registry.empty()) return {};
    const bool gothic = baseFont == key::HeiseiKakuGoUcs2;
    const Atom name = FontCIDFontName(baseFont);
    const ObjHandle font = ObjNewDict(doc, Storage::Direct);
    ObjDictPutName(font, key::Type, key::Font);
    ObjDictPutName(font, key::Subtype, key::CIDFontType0);
    ObjDictPutName(font, key::BaseFont, name);
    FillDescriptor(ObjDictGetDirectDict(font, key::FontDescriptor), name, gothic ? kGothic : kMincho);
    FillSystemInfo(ObjDictGetDirectDict(font, key::CIDSystemInfo), registry);
    // Holds for the CIDs that /W does not list: 0 and those above 632.
    ObjDictPutInteger(font, key::DW, kFullWidth);
    FillWidths(ObjDictGetArray(font, key::W), gothic);

    // A composite font takes its descendant in an array of exactly one element, so the array is
    // what the caller can store as it is.
    const ObjHandle descendants = ObjNewArray(doc, Storage::Direct);
    ObjArrayAppend(descendants, font);
    return descendants;
}

}  // namespace folivo::forms
