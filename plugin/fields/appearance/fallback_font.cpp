/*
 * Turns the glyphs collected for one fallback font into PDF objects: a Type 0 font, its descendant
 * CIDFont with widths, a descriptor that holds the embedded subset, and a map back to characters.
 * FallbackFontWrite drives the rest: it asks for the subset, hands the bytes to the descriptor and
 * the new glyph numbers to the descendant, and puts the results into one indirect font dictionary.
 * Code i stands for entry i - 1 of the glyph list in the widths, the glyph map and the character
 * map alike, so these must change together. The list may grow only at its end, or codes already
 * drawn would change their meaning.
 */
#include "plugin/fields/appearance/fallback_font.h"

#include <cstdio>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "sdk/tools.h"

namespace folivo::forms {
namespace {

/// Characters to a block of the map, as the format allows at most.
constexpr size_t kCharsPerBlock = 100;
/// The widths of the glyphs that a code of no glyph shows.
constexpr int32_t kDefaultWidth = 1000;
/// A font that is not only of the standard Latin characters.
constexpr int32_t kSymbolicFlag = 4;

/// The collection of glyph numbers, as the CMap files that the system installs name it.
const std::string& IdentityRegistry() {
    // Asked for once and then kept, an empty answer included; FallbackFontsUsable goes by the same
    // string.
    static const std::string registry{ToolsCMapGetRegistry(CoreAtomToString(key::IdentityH)).view()};
    return registry;
}

/// Six capitals that tell this subset from others of the same font, from the glyphs that it began with.
std::string SubsetTag(const FaceFonts::Fallback& fallback) {
    uint32_t hash = 2166136261u;
    for (const FaceFonts::Used& used : fallback.glyphs) hash = (hash ^ used.glyph) * 16777619u;
    std::string tag;
    // Base 26 with the lowest digit first: a hash of 27 gives 1, 1 and four zeros, so the tag
    // BBAAAA.
    for (int letter = 0; letter < 6; ++letter, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    return tag;
}

// `digits` is a least width and cuts nothing off: 0x41 with 4 digits gives 0041. The eight digits
// that a uint32_t can need fit the buffer.
std::string Hex(uint32_t value, int digits) {
    char digitsText[16];
    std::snprintf(digitsText, sizeof digitsText, "%0*X", digits, value);
    return digitsText;
}

/// The UTF-16 of a character, as hexadecimal digits.
std::string HexUnits(char32_t c) {
    if (c < 0x10000) return Hex(c, 4);
    // U+1F600 leaves the offset 0xF600, whose upper bits are 0x3D and lower ten bits 0x200, so the
    // surrogates are D83D and DE00.
    const uint32_t offset = c - 0x10000;
    return Hex(0xD800 + (offset >> 10), 4) + Hex(0xDC00 + (offset & 0x3FF), 4);
}

/// The map from each code to its character, by which text is copied and searched.
std::string CharacterMap(const FaceFonts::Fallback& fallback) {
    const std::string& registry = IdentityRegistry();
    std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (" +
                      registry + ") /Ordering (UCS) /Supplement 0 >> def\n/CMapName /" + registry +
                      "-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // 250 glyphs make blocks of 100, 100 and 50, each of which states its own count first. No
    // glyphs make no block.
    for (size_t start = 0; start < fallback.glyphs.size(); start += kCharsPerBlock) {
        const size_t count = std::min(kCharsPerBlock, fallback.glyphs.size() - start);
        map += std::to_string(count) + " beginbfchar\n";
        for (size_t at = start; at < start + count; ++at) {
            // The first glyph has code 0001, because code 0 belongs to the glyph for missing
            // characters.
            map += "<" + Hex(static_cast<uint32_t>(at + 1), 4) + "> <" + HexUnits(fallback.glyphs[at].c) + ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Takes the bytes unpacked; they are compressed as the stream is made, to match the filter named
// in the attributes.
ObjHandle NewStream(ObjDoc doc, std::string_view bytes) {
    const ObjHandle attributes = ObjNewDict(doc, Storage::Direct);
    ObjDictPutName(attributes, key::Filter, key::FlateDecode);
    return ObjNewStreamFromBytes(doc, bytes, attributes, /*encode=*/true);
}

ObjHandle NumberArray(ObjDoc doc, std::initializer_list<int32_t> numbers) {
    const ObjHandle array = ObjNewArray(doc, Storage::Direct);
    for (const int32_t number : numbers) ObjArrayAppend(array, ObjNewInteger(doc, Storage::Direct, number));
    return array;
}

ObjHandle Descriptor(ObjDoc doc, const FallbackFontInfo& info, Atom name, const std::string& program) {
    const ObjHandle descriptor = ObjNewDict(doc, Storage::Indirect);
    ObjDictPutName(descriptor, key::Type, key::FontDescriptor);
    ObjDictPutName(descriptor, key::FontName, name);
    ObjDictPutInteger(descriptor, key::Flags, kSymbolicFlag);
    ObjDictPut(descriptor, key::FontBBox, NumberArray(doc, {info.box[0], info.box[1], info.box[2], info.box[3]}));
    ObjDictPutInteger(descriptor, key::ItalicAngle, 0);
    ObjDictPutInteger(descriptor, key::Ascent, info.ascent);
    ObjDictPutInteger(descriptor, key::Descent, info.descent);
    ObjDictPutInteger(descriptor, key::CapHeight, info.capHeight);
    ObjDictPutInteger(descriptor, key::StemV, info.stemV);
    if (!program.empty()) {
        const ObjHandle file = NewStream(doc, program);
        // Length1 is the size of the font program before compression, so it is taken from
        // `program` and not from the stream.
        ObjDictPutInteger(ObjStreamGetDict(file), key::Length1, static_cast<int32_t>(program.size()));
        ObjDictPut(descriptor, key::FontFile2, file);
    }
    return descriptor;
}

/// What the codes draw: glyph i of the subset for code i, two bytes each.
std::string GlyphMap(const std::vector<uint32_t>& renumbered) {
    // The two zero bytes are the entry of code 0. Subset glyphs 5 and 300 then follow as 00 05 and
    // 01 2C, high byte first, for codes 1 and 2.
    std::string map(2, '\0');
    for (const uint32_t glyph : renumbered) map += {static_cast<char>(glyph >> 8), static_cast<char>(glyph)};
    return map;
}

ObjHandle Descendant(ObjDoc doc, const FaceFonts::Fallback& fallback, Atom name, ObjHandle descriptor,
                     const std::vector<uint32_t>& renumbered) {
    const ObjHandle font = ObjNewDict(doc, Storage::Direct);
    ObjDictPutName(font, key::Type, key::Font);
    ObjDictPutName(font, key::Subtype, key::CIDFontType2);
    ObjDictPutName(font, key::BaseFont, name);
    const ObjHandle info = ObjNewDict(doc, Storage::Direct);
    ObjDictPutString(info, key::Registry, IdentityRegistry());
    ObjDictPutString(info, key::Ordering, "Identity");
    ObjDictPutInteger(info, key::Supplement, 0);
    ObjDictPut(font, key::CIDSystemInfo, info);
    ObjDictPut(font, key::FontDescriptor, descriptor);
    ObjDictPutInteger(font, key::DW, kDefaultWidth);
    // The array reads as a first code and the widths from there on: glyphs 500 and 600 wide give
    // [1 [500 600]]. Code 0 falls back to DW.
    const ObjHandle widths = ObjNewArray(doc, Storage::Direct);
    ObjArrayAppend(widths, ObjNewInteger(doc, Storage::Direct, 1));
    const ObjHandle run = ObjNewArray(doc, Storage::Direct);
    for (const FaceFonts::Used& used : fallback.glyphs)
        ObjArrayAppend(run, ObjNewInteger(doc, Storage::Direct, used.width));
    ObjArrayAppend(widths, run);
    ObjDictPut(font, key::W, widths);
    // The map speaks of glyph numbers in the embedded subset, so it is left out when there is no
    // program.
    if (!renumbered.empty()) ObjDictPut(font, key::CIDToGIDMap, NewStream(doc, GlyphMap(renumbered)));
    return font;
}

}  // namespace

bool FallbackFontsUsable() { return !IdentityRegistry().empty(); }

void FallbackFontWrite(ObjDoc doc, FaceFonts::Fallback& fallback) {
    // Comparing counts is enough because glyphs are only added at the end; an entry replaced in
    // place would go unnoticed here.
    if (!ObjIsNull(fallback.dict) && fallback.written == fallback.glyphs.size()) return;
    std::vector<uint32_t> glyphs, renumbered(fallback.glyphs.size());
    for (const FaceFonts::Used& used : fallback.glyphs) glyphs.push_back(used.glyph);
    const HostText program = ToolsFallbackSubset(fallback.font, glyphs, renumbered);
    // Without a program the subset's numbers mean nothing. Clearing them keeps CIDToGIDMap out of
    // the descendant, as the empty program keeps FontFile2 out of the descriptor.
    if (program.empty()) renumbered.clear();
    const FallbackFontInfo& info = fallback.info;
    // Chosen at the first write only. The font, its descendant and the descriptor all carry this
    // name, and a tag worked out again from more glyphs would differ.
    if (!fallback.name) fallback.name = CoreAtomFromString(SubsetTag(fallback) + "+" + std::string{info.name.view()});
    const Atom name = fallback.name;

    // What the font held of fewer glyphs is no one's but its own.
    const ObjHandle old = fallback.dict;
    // The old parts are looked up before anything is overwritten, since replacing DescendantFonts
    // below cuts the path to the descriptor and its streams.
    const std::vector<ObjHandle> oldDescendants = ObjElements(ObjDictFind(old, key::DescendantFonts));
    const ObjHandle oldDescendant = oldDescendants.empty() ? ObjHandle{} : oldDescendants.front();
    const ObjHandle oldDescriptor = ObjDictFind(oldDescendant, key::FontDescriptor);
    const std::vector<ObjHandle> gone{ObjDictFind(old, key::ToUnicode), ObjDictFind(oldDescendant, key::CIDToGIDMap),
                                      ObjDictFind(oldDescriptor, key::FontFile2), oldDescriptor};
    // An existing dictionary is filled again rather than replaced, so resources that refer to it
    // show the new glyphs without being touched.
    if (ObjIsNull(old)) fallback.dict = ObjNewDict(doc, Storage::Indirect);
    const ObjHandle font = fallback.dict;
    ObjDictPutName(font, key::Type, key::Font);
    ObjDictPutName(font, key::Subtype, key::Type0);
    ObjDictPutName(font, key::BaseFont, name);
    ObjDictPutName(font, key::Encoding, key::IdentityH);
    const ObjHandle descendants = ObjNewArray(doc, Storage::Direct);
    ObjArrayAppend(descendants,
                   Descendant(doc, fallback, name, Descriptor(doc, info, name, program.str()), renumbered));
    ObjDictPut(font, key::DescendantFonts, descendants);
    ObjDictPut(font, key::ToUnicode, NewStream(doc, CharacterMap(fallback)));
    // Destroyed only now that the new entries stand in their place, so the font at no time points
    // to an object that is gone. Parts that the old font lacked are null and skipped.
    for (const ObjHandle object : gone) {
        if (!ObjIsNull(object)) ObjDestroy(object);
    }
    // Set last, so that a write broken off before this point is done again at the next call.
    fallback.written = fallback.glyphs.size();
}

}  // namespace folivo::forms
