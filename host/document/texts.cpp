// Between the host encoding and the two forms of a PDF text.
#include "host/document/document.h"
#include "host/support/language.h"
#include "sdk/text_str.h"

namespace folivo::host {

using platform::CodePage;

EncodingId ModelGetDocEncodingTable() {
    // Every code page other than Shift-JIS is answered as Western.
    return HostCodePage() == CodePage::ShiftJis ? EncodingId::ShiftJis : EncodingId::Western;
}

HostText ModelTextPdfToHost(std::string_view text) {
    return HostText{EncodeLossy(HostCodePage(), Decode(CodePage::PdfDoc, text))};
}

HostText ModelTextUnicodeToHost(std::string_view text) {
    // The byte order mark is not part of the text, so it is taken off before decoding. Text
    // without one is read as big-endian all the same.
    if (text.starts_with(kUtf16Mark)) text.remove_prefix(kUtf16Mark.size());
    return HostText{EncodeLossy(HostCodePage(), platform::FromBigEndian(text))};
}

HostText ModelTextHostToPdf(std::string_view text) {
    return HostText{EncodeLossy(CodePage::PdfDoc, Decode(HostCodePage(), text))};
}

}  // namespace folivo::host
