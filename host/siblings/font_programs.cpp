// What the font programs that forms embed hold, read with FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdio>
#include <memory>
#include <unordered_map>

#include "host/siblings/tools.h"

namespace folivo::host {
namespace {

/// The decoded data of the font's program; empty for none.
std::string ProgramOf(ObjHandle fontDict) {
    const ObjHandle descriptor = Lookup(fontDict, "FontDescriptor"_name);
    for (const Atom key : {"FontFile"_name, "FontFile2"_name, "FontFile3"_name}) {
        const ObjHandle program = Lookup(descriptor, key);
        // The first key that holds a stream decides: if its data comes out empty, the later keys
        // are not tried.
        if (!IsA(program, ObjType::Stream)) continue;
        std::string bytes;
        BestEffort([&] {
            const Stream data = ObjStreamOpen(program, StreamMode::Decoded);
            char buffer[8192];
            for (size_t read; (read = SupStreamRead(data, buffer, sizeof buffer)) > 0;) bytes.append(buffer, read);
            SupStreamClose(data);
        });
        return bytes;
    }
    return {};
}

struct FaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

}  // namespace

HostText ToolsFontProgramGlyphs(ObjHandle fontDict) {
    const std::string program = ProgramOf(fontDict);
    if (program.empty()) return {};
    // Made once and kept for later calls. A failed start is kept too, as null, and every call then
    // answers with empty text.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    FT_Face opened = nullptr;
    // FreeType reads from these bytes for as long as the face is open and takes no copy. The
    // string is declared before the face's owner, so it is destroyed after it.
    if (!library || FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(program.data()),
                                       static_cast<FT_Long>(program.size()), 0, &opened) != 0) {
        return {};
    }
    const std::unique_ptr<FT_FaceRec_, FaceDone> face{opened};
    std::unordered_map<FT_UInt, FT_ULong> characters;
    if (FT_Select_Charmap(opened, FT_ENCODING_UNICODE) == 0) {
        FT_UInt glyph = 0;
        for (FT_ULong c = FT_Get_First_Char(opened, &glyph); glyph != 0; c = FT_Get_Next_Char(opened, c, &glyph)) {
            // Characters come in ascending order and the first one stays: a glyph that serves both
            // 20 and a0 (hexadecimal) is listed with 20.
            characters.try_emplace(glyph, c);
        }
    }
    // Keeps the division below from dividing by zero.
    const FT_Long units = opened->units_per_EM ? opened->units_per_EM : 1000;
    HostText glyphs;
    // Glyph 0 is the one that draws what the program lacks.
    for (FT_UInt glyph = 1; glyph < static_cast<FT_UInt>(opened->num_glyphs); ++glyph) {
        char name[64] = "-";
        if (FT_HAS_GLYPH_NAMES(opened) && (FT_Get_Glyph_Name(opened, glyph, name, sizeof name) != 0 || !*name)) {
            // A failed call may have changed the buffer, and an empty name would leave the line a
            // field short.
            std::snprintf(name, sizeof name, "-");
        }
        FT_Fixed advance = 0;
        // Unscaled, so in font units. A glyph without an advance gets no line, so a line's
        // position does not tell the glyph's index.
        if (FT_Get_Advance(opened, glyph, FT_LOAD_NO_SCALE, &advance) != 0) continue;
        const auto c = characters.find(glyph);
        char line[128];
        // An advance of 1229 in a font of 2048 units gives 600, the fraction dropped. The
        // character is in hexadecimal, 0 if none maps to the glyph.
        std::snprintf(line, sizeof line, "%s %ld %lx\n", name, static_cast<long>(advance * 1000 / units),
                      c == characters.end() ? 0ul : static_cast<unsigned long>(c->second));
        glyphs.append(line);
    }
    return glyphs;
}

}  // namespace folivo::host
