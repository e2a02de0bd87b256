// The targets that call one reader of outside bytes straight, in the viewer that the process has started once, so
// that an input costs microseconds rather than the opening of a document.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "fuzz/documents.h"
#include "fuzz/targets.h"
#include "host/objects/fdf.h"
#include "host/objects/file_bytes.h"
#include "host/objects/objects.h"
#include "host/objects/pdf_file.h"
#include "plugin/authoring/properties/type_defaults.h"
#include "plugin/authoring/tools/grid_settings.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_name.h"
#include "plugin/core/model/field_node.h"
#include "plugin/exchange/automation/conversions.h"
#include "plugin/exchange/fdf/form_data.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/resource_fonts.h"
#include "plugin/fields/appearance/text_layout.h"
#include "plugin/fields/appearance/text_state.h"
#include "plugin/fields/appearance/xobject.h"
#include "plugin/script/context/doc_context.h"
#include "plugin/script/engine/native.h"
#include "plugin/script/engine/runtime.h"
#include "plugin/script/events/format_scripts.h"
#include "sdk/owned.h"
#include "sdk/tools.h"

namespace folivo::fuzz {
namespace {

using namespace forms;
using host::operator""_name;

/// The first byte, or 0 when there is none.
uint8_t TakeByte(std::string_view& text) {
    if (text.empty()) return 0;
    const auto byte = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    return byte;
}

/// Each object that `object` reaches, once, with the data of each stream read both ways.
void Visit(ObjHandle object, ObjVisited& seen, int depth = 0) {
    if (depth > 64 || !seen.FirstVisit(object)) return;
    switch (ObjGetType(object)) {
        case ObjType::Stream:
            BestEffort([&] { ObjStreamRead(object, StreamMode::Stored); });
            BestEffort([&] { ObjStreamRead(object, StreamMode::Decoded); });
            Visit(ObjStreamGetDict(object), seen, depth + 1);
            break;
        case ObjType::Dict:
            for (const ObjEntry& entry : ObjEntries(object)) Visit(entry.value, seen, depth + 1);
            break;
        case ObjType::Array:
            for (const ObjHandle element : ObjElements(object)) Visit(element, seen, depth + 1);
            break;
        default: ObjValueToText(object);
    }
}

/// A PDF file, or after "%FDF" an FDF file: every object that its root reaches, and then the file written again; a PDF
/// file is then changed and saved as the viewer saves one, an update after the file's own bytes where it is sound,
/// else a whole compact file, encrypted as it was.
std::string Objects(test::Viewer& viewer, std::string_view input) {
    // In a folder of its own: each save looks through the folder that it writes in for what an earlier one left.
    static const std::filesystem::path saved = [&] {
        const std::filesystem::path folder = viewer.folder() / "objects";
        std::filesystem::create_directory(folder);
        return folder / "saved.pdf";
    }();
    ObjVisited seen;
    size_t written = 0;
    std::string report;
    const auto error = Try([&] {
        if (input.starts_with("%FDF")) {
            host::Store store{host::Store::OwnObjects{}};
            const ObjHandle root = store.HandleOf(host::FdfParse(store, input));
            Visit(root, seen);
            written = host::FdfWrite(root).size();
            return;
        }
        host::Store store{std::string{input}};
        Visit(store.Root(), seen);
        // Counted as it is written rather than gathered: only its size is reported.
        store.file().Write([&](std::string_view part) { written += part.size(); });
        report += Raised(Try([&] {
            store.file().Info();
            ObjDictPut(store.Root(), key::V, ObjNewString(store.handle(), Storage::Direct, "changed"));
            store.file().Save(saved, false);
            report += "saved in " + std::to_string(std::filesystem::file_size(saved)) + " bytes\n";
            // Read again, mapped where it lies as the viewer opens a file: encrypted as the file was, and changed.
            host::Store again{host::FileBytes::Map(saved)};
            const std::optional<host::Encryption> encryption = again.file().encryption();
            report += encryption ? "read again, encrypted at revision " + std::to_string(encryption->revision)
                                 : std::string{"read again"};
            report += ", V " + std::string{ObjGetString(ObjDictGet(again.Root(), key::V))} + "\n";
        }));
    });
    return std::to_string(seen.size()) + " objects, written in " + std::to_string(written) + " bytes" +
           (error ? ", raised " + std::to_string(*error) : "") + "\n" + report;
}

/// A store for the objects that one input makes, closed with it. An input that leaves memory behind has the engine
/// search the whole heap for leaks, which takes as long as some thirty inputs, until it gives up searching.
OwnedObjDoc Scratch() { return OwnedObjDoc{ObjDocNew()}; }

/// The base font of the state's resource name, as the default resources would give it.
void ResolveFont(TextState& state) {
    const Atom base = FontBaseFromResName(state.fontResource);
    state.baseFont = base ? base : key::Helvetica;
}

/// A default appearance string, a value, and then the content of the stream that the value is merged into.
std::string DefaultAppearance(test::Viewer&, std::string_view input) {
    const OwnedObjDoc doc = Scratch();
    const std::string_view da = TakeLine(input), value = TakeLine(input);
    std::string report;
    BestEffort([&] {
        TextState state = TextStateParseDA(ObjNewString(doc, Storage::Direct, da));
        ResolveFont(state);
        TextStateFixColors(state);
        report = TextStateWriteOps(state) + "\n";

        AppearCtx ctx = AppearNew({0_fx, 20_fx, 200_fx, 0_fx}, 0);
        const std::string text = AppearPdfText(TextStrFromUtf8(value));
        AppearTextLine(ctx, 1_fx, state, text);
        const ObjHandle attributes = ObjNewDict(doc, Storage::Direct);
        ObjDictPut(attributes, key::BBox, ObjNewNumberArray(doc, {0_fx, 0_fx, 200_fx, 20_fx}));
        const ObjHandle existing = ObjNewStreamFromBytes(doc, input, attributes, false);
        if (const ObjHandle merged = AppearTextField(existing, ctx); !ObjIsNull(merged))
            report += ObjStreamRead(merged, StreamMode::Decoded) + "\n";

        AppearCtx many = AppearNew({0_fx, 60_fx, 120_fx, 0_fx}, 90);
        AppearMultiline(many, Wrap::Yes, 2_fx, state, text, {});
        AppearMakeXObject(doc, many);
    });
    return report;
}

/// A font (one of the table's), a width and a layout, then a text, marked UTF-16 or PDFDocEncoding: broken into
/// lines by the font's metrics, and each line escaped as the content stream writes it.
std::string TextLayout(test::Viewer&, std::string_view input) {
    using namespace key;
    // The fourteen standard fonts, then the Japanese gothic and mincho.
    const Atom fonts[] = {TimesRoman, TimesItalic,      TimesBold,        TimesBoldItalic,
                          Helvetica,  HelveticaOblique, HelveticaBold,    HelveticaBoldOblique,
                          Courier,    CourierOblique,   CourierBold,      CourierBoldOblique,
                          Symbol,     ZapfDingbats,     HeiseiKakuGoUcs2, HeiseiMinUcs2};
    const Atom font = fonts[TakeByte(input) % std::size(fonts)];
    const Fixed width = Fixed::FromRaw(int64_t{TakeByte(input)} << 14);
    const uint8_t layout = TakeByte(input);
    std::string report;
    BestEffort([&] {
        const FontState state = AppearLoadFont(font, Fixed::FromInt(1 + layout % 32));
        const std::string text = AppearEncodeText(state, input);
        for (LineBreaker lines{state, layout & 0x80 ? std::nullopt : std::optional{width}, text}; !lines.done();) {
            report += "(" + LiteralStringEscape(lines.next().bytes) + ")\n";
            lines.brokeWord();
        }
        AppearCountLines(state, width, text);
        AppearFitFontSize(state, {width, width, (layout & 0x40) != 0}, {}, text);
        AppearAutoFontSize(state, width);
        AppearStringWidth(state, text);
    });
    return report;
}

/// A format line, and then a value: what scripts hand to the util object's formatters and to scand.
std::string Formatters(test::Viewer&, std::string_view input) {
    const std::string format{TakeLine(input)};
    const std::string value{input};
    std::string report;
    js::Attempt([&] {
        const js::Value root = js::RootObject(), util = root.get("util");
        const js::Value date = root.get("Date").Construct({js::Value{std::atof(value.c_str())}});
        const auto call = [&](const char* method, const std::vector<js::Value>& arguments) {
            js::Attempt([&] {
                report += util.get(method).Invoke(util, arguments).text() + "\n";
                return js::Value{};
            });
        };
        call("printf", {format, value, std::atof(value.c_str()), value.size()});
        call("printx", {format, value});
        call("printd", {format, date});
        call("printd", {static_cast<int32_t>(format.size() % 3), date});
        call("scand", {format, value});
        return js::Value{};
    });
    // What the calls made is garbage now: collected, the input ends with as much of the engine's memory in use as it
    // began with, and the search for leaks stays on.
    js::CollectGarbage();
    return report;
}

/// Lines of script for Format, Keystroke, Validate and Calculate, as the properties dialog reads them.
std::string FormatScripts(test::Viewer&, std::string_view input) {
    ScriptsRecord scripts{};
    for (TextStr* script : {&scripts.format, &scripts.keystroke, &scripts.validate, &scripts.calculate})
        *script = TextStr{TakeLine(input), Encoding::Host};
    std::string report;
    BestEffort([&] {
        scripts.formatCategory = ScriptFormatCategory(scripts.format, scripts.keystroke);
        report = std::string{CoreAtomToString(scripts.formatCategory)} + "\n";
        for (const std::string& sample : FmtNumberSamples(FmtParseNumber(scripts))) report += sample + "\n";
        report += FmtPercentSample(FmtParsePercent(scripts)) + "\n";
        report += std::to_string(FmtParseSpecial(scripts)) + " " + std::to_string(FmtParseTime(scripts)) + " " +
                  FmtParseDate(scripts) + "\n";
        FmtParseRange(scripts);
        FmtParseCalculate(scripts);
        FmtParseSignature(scripts);
    });
    return report;
}

/// A form of two text fields and a check box, whose names and values come from the input's first lines, and then
/// the extra text that a submit adds: written as URL-encoded form data.
std::string FormData(test::Viewer& viewer, std::string_view input) {
    // Without a window, as a plug-in opens a document, and closed with the input, so that the input's values go with
    // it: the input ends with the memory that it began with.
    static const std::string form =
        viewer.Write("form-data.pdf", test::Form().Text("a").Text("b").CheckBox("c").Bytes());
    const ModelDoc doc = OpenWindowless(viewer, form);
    const ScopeExit closed{[&] { CloseWindowless(doc); }};
    // Each export empties it first. It stays open until the process ends.
    static const std::filesystem::path written = viewer.folder() / "form-data";
    static const File output = SupFileOpen(written.string(), {FileMode::Write, FileMode::Create});
    // The values go into the fields' dictionaries as the file would hold them, before the form is first read: set
    // through the form, each would build its field's appearance, which takes longer than the export.
    const ObjDoc objects = ModelDocGetObjDoc(doc);
    const ObjHandle fields = ObjDictGet(ObjDictGet(ObjDocGetRoot(objects), key::FoliForm), key::Fields);
    for (const int32_t index : {0, 1})
        ObjDictPut(ObjArrayGet(fields, index), key::V, ObjNewString(objects, Storage::Direct, TakeLine(input)));
    ObjDictPut(ObjArrayGet(fields, 2), key::V,
               ObjNewName(objects, Storage::Direct, TakeLine(input) == "Yes" ? "Yes"_name : key::Off));
    const bool onlyListed = !input.empty() && input.front() == '&';
    const auto error = Try([&] {
        const ObjHandle names = ObjNewArray(objects, Storage::Direct);
        ObjArrayAppend(names, ObjNewString(objects, Storage::Direct, "b"));
        FormDataExport(doc, onlyListed ? names : ObjHandle{}, onlyListed, true, output, input);
        URLEncode(input);
    });
    return test::ReadFile(written) + (error ? "\nraised " + std::to_string(*error) : "");
}

/// A settings file, read through the plug-in's preferences.
std::string Settings(test::Viewer& viewer, std::string_view input) {
    // The folder is made once for each viewer: nothing that an input does removes it.
    static std::filesystem::path folder, path;
    if (folder != viewer.folder()) {
        folder = viewer.folder();
        path = folder / "config/folivo/settings.ini";
        std::filesystem::create_directories(path.parent_path());
    }
    static int version = 0;
    // Written over and then cut to its size: a file that is emptied first is written out to the disk when it closes,
    // which takes longer than the rest of the input.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return "not written";
    const bool written = write(file, input.data(), input.size()) == std::ssize(input) &&
                         ftruncate(file, static_cast<off_t>(input.size())) == 0;
    close(file);
    if (!written) return "not written";
    // Two inputs of one size written within the clock's tick would look like one version of the file.
    const timespec stamp[2] = {{++version, 0}, {version, 0}};
    utimensat(AT_FDCWD, path.c_str(), stamp, 0);
    std::string report;
    BestEffort([&] {
        report += std::to_string(PrefGet(pref::Highlight)) + " ";
        PrefGet(pref::HighlightColor);
        report += std::string{CoreAtomToString(PrefGet(pref::LastWidgetType))} + "\n";
        const GridSettings grid = GridSettingsRead();
        report += forms::StrFormat("grid %d %d, %d %d, %d %d %d %d %d\n",
                                   {grid.x.size, grid.y.size, grid.x.offset, grid.y.offset, grid.subdivisions,
                                    grid.minSpacing, grid.snapEnabled, grid.gridVisible, grid.color.blue});
        // Each kind's defaults: its font and size, its border, and the spaces of its text's and background's colours.
        for (const Atom kind : {key::Text, key::Button, key::CheckBox, key::RadioButton, key::ComboBox, key::ListBox}) {
            WidgetRecord record;
            record.kind = kind;
            FieldTypeDefaultsLoad(record);
            report += forms::StrFormat(
                "%s %s %s, border %d %d, colours %d %d\n",
                {CoreAtomToString(kind), CoreAtomToString(record.font), SupFixedToText(record.textSize, 4).str(),
                 record.border.width, static_cast<int32_t>(record.border.style),
                 static_cast<int32_t>(record.textColor.space), static_cast<int32_t>(record.backgroundColor.space)});
        }
        const Prefs general{"General"};
        std::string text;
        int32_t number = 0;
        Fixed fixed;
        float real = 0;
        RgbBytes rgb{};
        bool flag = false;
        general.Read("Language", flag, number, fixed, real, rgb, text);
        report += forms::StrFormat("%d %d %s %s %d %d %d %s\n", {flag, number, SupFixedToText(fixed, 4).str(),
                                                                 SupFixedToText(Fixed::FromDouble(real), 4).str(),
                                                                 rgb.red, rgb.green, rgb.blue, text});
    });
    return report;
}

/// An encoding byte, then partial names separated by NULs: joined into full names and split again, and converted
/// between the encodings. In PdfDoc or PdfText a name that begins with the mark is UTF-16.
std::string Names(test::Viewer&, std::string_view input) {
    constexpr Encoding kEncodings[] = {Encoding::Host, Encoding::PdfDoc, Encoding::Utf16, Encoding::PdfText,
                                       Encoding::ShiftJis};
    const Encoding encoding = kEncodings[TakeByte(input) % std::size(kEncodings)];
    const OwnedObjDoc doc = Scratch();
    const std::vector<std::string> parts = PartsOf(input);
    if (parts.empty()) return "no names";
    std::string report;
    BestEffort([&] {
        std::string full;
        ObjHandle parent;
        for (const std::string& part : parts) {
            full = full.empty() ? part : FieldFullNameAppend(full, part);
            FieldNameHasFullStop(part);
            const ObjHandle dict = ObjNewDict(doc, Storage::Indirect);
            ObjDictPutString(dict, key::T, part);
            if (!ObjIsNull(parent)) ObjDictPut(dict, key::Parent, parent);
            parent = dict;
        }
        BestEffort([&] { report += FieldDictFullName(parent).value_or("(none)") + "\n"; });
        for (const std::string& part : FieldNamePath(FieldNameSplit(full))) report += part + "\n";

        const TextStr text{full, encoding};
        for (const Encoding target : kEncodings) TextStrCompare(text, TextStrConvert(text, target));
        TextStrFromUtf8(TextStrToUtf8(text));
        TextStrFromUtf16(TextStrToUtf16(text));
        (void)TextStrSubstring(text, 1, static_cast<ptrdiff_t>(parts.size()));
        (void)TextStrReplaceAll(text, TextStr{parts.front(), encoding}, TextStr{parts.back(), Encoding::Host});
        TextStrFindChar(text, u'.', false);
        TextStrCharAt(text, static_cast<ptrdiff_t>(parts.size()));
        TextStrToObj(doc, text);
        PdfTextToHost(full);
        HostFromUtf8(HostToUtf8(full));
        FieldNamesToObj(doc, {text, TextStr{input, Encoding::PdfText}});
    });
    return report;
}

/// A byte that chooses the key (FontFile, FontFile2 or FontFile3), then a font program, embedded in a font's
/// descriptor as a form's font embeds it: the glyphs that the host reads of it, a line each, with their widths and
/// characters, as the appearances take them to know what the font draws.
std::string FontProgram(test::Viewer&, std::string_view input) {
    const Atom keys[] = {CoreAtomFromString("FontFile"), CoreAtomFromString("FontFile2"),
                         CoreAtomFromString("FontFile3")};
    const Atom key = keys[TakeByte(input) % std::size(keys)];
    const OwnedObjDoc doc = Scratch();
    std::string report;
    BestEffort([&] {
        const ObjHandle attributes = ObjNewDict(doc, Storage::Direct);
        if (key == keys[2])
            ObjDictPut(attributes, key::Subtype, ObjNewName(doc, Storage::Direct, CoreAtomFromString("OpenType")));
        const ObjHandle descriptor = ObjNewDict(doc, Storage::Direct);
        ObjDictPut(descriptor, key, ObjNewStreamFromBytes(doc, input, attributes, false));
        const ObjHandle font = ObjNewDict(doc, Storage::Indirect);
        ObjDictPut(font, key::FontDescriptor, descriptor);
        report = std::string{ToolsFontProgramGlyphs(font).view()};
    });
    return report;
}

}  // namespace

ModelDoc OpenWindowless(test::Viewer& viewer, const std::string& path) {
    static const ModelDoc blank =
        ModelDocOpen(SupPathFromPlatformName(viewer.Write("blank.pdf", test::Form().Bytes()).string()).view());
    (void)blank;
    return ModelDocOpen(SupPathFromPlatformName(path).view());
}

void CloseWindowless(ModelDoc doc) {
    // Only a document with a script record has objects in the engine to collect, and a collection costs more than
    // the rest of an input that made none.
    const bool scripted = DocJSContextFind(doc) != nullptr;
    ModelDocClose(doc);
    if (scripted && js::EngineIsStarted()) js::CollectGarbage();
}

Target FindReader(std::string_view name) {
    static const std::map<std::string_view, Target> kReaders = {{"objects", Objects},
                                                                {"default-appearance", DefaultAppearance},
                                                                {"text-layout", TextLayout},
                                                                {"formatters", Formatters},
                                                                {"format-scripts", FormatScripts},
                                                                {"form-data", FormData},
                                                                {"settings", Settings},
                                                                {"names", Names},
                                                                {"font-program", FontProgram}};
    const auto found = kReaders.find(name);
    return found == kReaders.end() ? FindPartReader(name) : found->second;
}

}  // namespace folivo::fuzz
