/*
 * Moves text between a dialog's controls, which hold UTF-8, and the host encoding or PDF text, and
 * fills lists from string ids.
 */
#include "plugin/authoring/properties/control_group.h"

#include "platform/text/code_page.h"
#include "plugin/core/base/text.h"

namespace folivo::forms {

void ControlGroup::EnableItems(std::initializer_list<int32_t> ids, bool enabled) const {
    for (const int32_t id : ids) Item(id).Enable(enabled);
}

std::string ControlGroup::HostTextOf(int32_t id, size_t most) const {
    // Cut as UTF-16, before the conversion, so the limit counts its units and not bytes of the
    // host encoding.
    return HostFromUtf8(platform::ToUtf8(platform::FromUtf8(Item(id).text()).substr(0, most)));
}

void ControlGroup::SetHostText(int32_t id, std::string_view text) const { Item(id).SetText(HostToUtf8(text)); }

TextStr ControlGroup::FieldTextOf(int32_t id, size_t most) const {
    return TextStrFromUtf16(platform::FromUtf8(Item(id).text()).substr(0, most));
}

void ControlGroup::SetFieldText(int32_t id, const TextStr& text) const { Item(id).SetText(TextStrToUtf8(text)); }

void ControlGroup::Fill(int32_t id, std::span<const StringId> labels, int32_t selection) const {
    List(id).Clear();
    ListFillFromIds(List(id), labels, selection);
}

}  // namespace folivo::forms
