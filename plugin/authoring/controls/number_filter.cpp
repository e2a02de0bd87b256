#include "plugin/authoring/controls/number_filter.h"

#include <algorithm>

#include "platform/ui/desktop.h"
#include "plugin/core/base/strings.h"

namespace folivo::forms {
namespace {

bool IsDigit(char32_t code) { return code >= '0' && code <= '9'; }

bool OrBeep(bool accepted) {
    if (!accepted) ui::Beep(ui::BeepKind::Error);
    return accepted;
}

}  // namespace

bool EditFilterNumberChar(const FilteredKey& key, Flags<NumberChar> also) {
    return OrBeep(key.navigation || CharIsControl(key.code) || IsDigit(key.code) ||
                  (key.is('.') && also.has(NumberChar::Point)) || (key.is('-') && also.has(NumberChar::Minus)));
}

bool EditFilterDigits(std::string_view text) { return OrBeep(std::ranges::all_of(text, IsDigit)); }

}  // namespace folivo::forms
