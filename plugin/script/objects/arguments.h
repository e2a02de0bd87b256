// Arguments that several objects read in the same way.
#pragma once

#include "plugin/script/engine/native.h"

namespace folivo::forms {

/// The string form as a file is to hold it: PDFDocEncoding where that will do, else UTF-16. A string that spells out
/// the bytes of a marked UTF-16 text is taken as that text.
TextStr PdfTextOf(const js::Value& value);
/// The string form in UTF-8, with nothing lost.
std::string Utf8Of(const js::Value& value);
/// An argument that need not be passed, in UTF-8.
std::string Utf8Or(const js::Call& call, size_t index, std::string_view absent = {});
/// A string of this UTF-8.
js::Value Utf8Value(std::string_view utf8);
/// The string form as the viewer's tables take a text: in the host encoding where every character fits, else as
/// UTF-16 after kUtf16Mark.
std::string ViewerTextOf(const js::Value& value);

/// A web address in ASCII, as browsers send one: each byte of the UTF-8 of any other character is escaped.
std::string AddressOf(const js::Value& value);

/// Fails with InvalidArguments for a text that would break out of its line in a mail header.
void RequireHeaderText(std::string_view text);

/// The arguments (ui, to, cc, bcc, subject, message), of which the first is needed.
class MailArguments {
public:
    explicit MailArguments(const js::Call& call);

    /// Answers as MailSend does.
    bool Send(ViewDoc window, std::string_view attachment = {}) const;

private:
    bool showDialog_;
    std::string to_, cc_, bcc_, subject_, body_;
};

}  // namespace folivo::forms
