/*
 * Turns a failure code into text for people: eight hexadecimal digits, then a description. The
 * general sentences serve only when a failure carries no info of its own.
 */
#include "platform/automation/result.h"

#include <iomanip>
#include <sstream>

#include "platform/text/code_page.h"

namespace folivo::automation {
namespace {

std::string_view GeneralDescription(HResult code) {
    switch (code) {
        case HResult::MemberNotFound: return "The member cannot be used in this way";
        case HResult::TypeMismatch: return "An argument has the wrong type";
        case HResult::UnknownName: return "The object has no member of that name";
        case HResult::Overflow: return "A number is out of range";
        case HResult::BadParamCount: return "The number of arguments is wrong";
        case HResult::ElementNotFound: return "There is no element of that name";
        case HResult::Disconnected: return "There is no such object, or it has been released";
        case HResult::OutOfMemory: return "There is not enough memory";
        case HResult::InvalidArg: return "An argument is not valid";
        // Codes without a sentence of their own end here, Fail and NoInterface among them.
        default: return "The operation failed";
    }
}

}  // namespace

std::string ResultDigits(HResult code) {
    std::ostringstream digits;
    // A scoped enum has no stream output, hence the cast; the fill keeps small codes at full
    // width, so False gives 00000001.
    digits << std::hex << std::uppercase << std::setfill('0') << std::setw(8) << static_cast<uint32_t>(code);
    return digits.str();
}

std::string FailureText(const Failure& failure) {
    const std::string code = "0x" + ResultDigits(failure.code) + ": ";
    // The presence of info decides, not its content: an empty description leaves nothing after the
    // colon.
    return code +
           (failure.info ? platform::ToUtf8(failure.info->description) : std::string{GeneralDescription(failure.code)});
}

}  // namespace folivo::automation
