// The dialog in which a script asks a question.
#include "plugin/core/base/dialogs.h"
#include "plugin/core/base/text.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {
namespace {

constexpr int32_t kTemplate = 1011;
enum : int32_t { kQuestion = 1018, kAnswer = 441 };

}  // namespace

std::optional<std::string> LaunchResponseDialog(std::string_view title, std::string_view question,
                                                std::string_view defaultAnswer, size_t maxLength, ViewDoc window) {
    const auto open = [&](ui::Window dialog, ui::msg::Init) {
        dialog.SetText(HostToUtf8(title));
        dialog.item(kQuestion).SetText(HostToUtf8(question));
        const auto edit = dialog.item<ui::Edit>(kAnswer);
        edit.LimitLength(static_cast<int32_t>(maxLength));
        edit.SetText(HostToUtf8(defaultAnswer));
        edit.SelectAll();
    };
    std::optional<std::string> answer;
    const auto obey = [&](ui::Window dialog, const ui::msg::Command& command) {
        if (command.id != ui::kOk || command.notice != ui::Notice::Clicked) return false;
        answer = HostFromUtf8(StrTrim(dialog.item(kAnswer).text()));
        ui::EndDialog(dialog, ui::kOk);
        return true;
    };
    DialogRun(kTemplate, DialogOwner(window), ui::On(open, obey), "ResponseDialog");
    return answer;
}

}  // namespace folivo::forms
