// A client's strings, arrays and numbers as the plug-in's, and back.
#pragma once

#include "plugin/exchange/automation/automation_object.h"
#include "sdk/objects.h"
#include "sdk/text_str.h"

namespace folivo::forms {

/// Always UTF-16.
TextStr BstrToTextStr(const Bstr& string);
/// Up to the first zero character.
Bstr TextStrToBstr(const TextStr& text);
/// For the 7-bit names of things.
inline Bstr WordToBstr(std::string_view word) { return TextStrToBstr({word, Encoding::PdfDoc}); }

/// In the host's code page, with "?" for what that lacks, and up to the first zero character.
std::string BstrToAnsi(const Bstr& string);
/// A host path. No character is lost.
std::string BstrToPath(const Bstr& string);
/// The bytes of the text in PDFDocEncoding; empty when it cannot be written there.
std::string TextStrToPdfDocOrEmpty(const TextStr& text);

/// Fails with InvalidArg for anything but an array of strings.
std::vector<TextStr> VariantToTextArray(const automation::Variant& array);
/// A direct array of the names that are not empty and can be written in PDFDocEncoding.
ObjHandle FieldNamesToObj(ObjDoc doc, const std::vector<TextStr>& names);

/// Adds half a unit and cuts towards zero, also below zero.
Fixed FloatToFixed(float number);

}  // namespace folivo::forms
