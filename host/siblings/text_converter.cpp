// The tools table's text conversions, and its notice of changed content.
#include "host/document/document.h"
#include "host/siblings/tools.h"
#include "platform/text/code_page.h"

namespace folivo::host {
namespace {

using platform::CodePage;

CodePage CodePageOf(EncodingId encoding) {
    switch (encoding) {
        case EncodingId::Western: return CodePage::Windows1252;
        case EncodingId::ShiftJis: return CodePage::ShiftJis;
        case EncodingId::PdfDoc: return CodePage::PdfDoc;
    }
    // Reached by a number that is none of the enumerators; the switch has no default.
    Raise(kErrBadArgument);
}

// A null destination asks for the size alone. One that is too small is left untouched and the
// needed size is returned, so 6 bytes for a span of 4 write nothing and report 6. No terminator is
// added.
Converted Deliver(std::string_view result, std::span<char> destination) {
    if (!destination.data()) return {.size = result.size()};
    if (destination.size() < result.size()) return {ConvertStatus::DestinationTooSmall, result.size()};
    return {.size = result.copy(destination.data(), destination.size())};
}

}  // namespace

Converted ToolsTextToUnicode(EncodingId from, std::string_view text, std::span<char> destination) {
    return Deliver(platform::DecodeToBigEndian(CodePageOf(from), text), destination);
}

Converted ToolsTextFromUnicode(EncodingId to, std::string_view units, std::span<char> destination) {
    const auto bytes = platform::EncodeFromBigEndian(CodePageOf(to), units);
    // If the encoder gives no result, the destination is not written to, not even with the part
    // that could be converted.
    return bytes ? Deliver(*bytes, destination) : Converted{ConvertStatus::NoSuchCharacter};
}

void ToolsPageContentsChanged(ModelPage page) { ModelPageNotifyContentsChanged(page); }

}  // namespace folivo::host
