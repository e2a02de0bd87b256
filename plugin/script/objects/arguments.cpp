/*
 * Turns script values into the encodings that files, the viewer, mail and web addresses take,
 * starting from the value's UTF-16 units. MailArguments reads a whole mail call through Utf8Or, so
 * arguments left out become empty strings, and Send passes them to MailSend. A wrong argument
 * count or a line break in a header field fails in the constructor, before there is anything to
 * send.
 */
#include "plugin/script/objects/arguments.h"

#include "platform/text/code_page.h"
#include "platform/text/percent_encoding.h"
#include "plugin/core/base/text.h"
#include "sdk/mail.h"

namespace folivo::forms {

TextStr PdfTextOf(const js::Value& value) {
    const std::u16string units = value.utf16();
    if (!units.starts_with(u"\xFE\xFF")) return TextStrFromUtf16(units);
    // Each unit is one byte here: the units FE FF 00 41 become the UTF-16 text "A".
    return {std::string(units.begin(), units.end()), Encoding::Utf16};
}

std::string Utf8Of(const js::Value& value) { return platform::ToUtf8(value.utf16()); }

std::string Utf8Or(const js::Call& call, size_t index, std::string_view absent) {
    return index < call.count() ? Utf8Of(call[index]) : std::string{absent};
}

js::Value Utf8Value(std::string_view utf8) { return js::Value::Utf16(platform::FromUtf8(utf8)); }

std::string ViewerTextOf(const js::Value& value) { return TextStrToHostOrUtf16(TextStrFromUtf16(value.utf16())); }

std::string AddressOf(const js::Value& value) {
    // Every ASCII byte stands as it is; the bytes of other characters go as escapes.
    static const std::string kAscii = [] {
        std::string bytes(0x80, '\0');
        for (int code = 0; code < 0x80; ++code) bytes[code] = static_cast<char>(code);
        return bytes;
    }();
    // The percent sign is ASCII and stays, so an existing %20 is not escaped twice, while é
    // becomes %C3%A9.
    return platform::PercentEncode(Utf8Of(value), kAscii);
}

void RequireHeaderText(std::string_view text) {
    js::Require(text.find_first_of("\r\n") == std::string_view::npos, js::Error::InvalidArguments);
}

MailArguments::MailArguments(const js::Call& call)
    : showDialog_(call[0].boolean()),
      to_(Utf8Or(call, 1)),
      cc_(Utf8Or(call, 2)),
      bcc_(Utf8Or(call, 3)),
      subject_(Utf8Or(call, 4)),
      body_(Utf8Or(call, 5)) {
    call.RequireCount(1, 6);
    // The body may hold line breaks, so it is left out of this check.
    RequireHeaderText(to_ + cc_ + bcc_ + subject_);
}

bool MailArguments::Send(ViewDoc window, std::string_view attachment) const {
    return MailSend(window, showDialog_, {to_, cc_, bcc_, subject_, body_, attachment});
}

}  // namespace folivo::forms
