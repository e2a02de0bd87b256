// The dialog in which a script asks a question.
#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/strings.h"
#include "plugin/resources/dialog_ids.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {
namespace {

using namespace dialogs::response;

class ResponseDialog final : ModalDialog {
public:
    ResponseDialog(std::string_view title, std::string_view question, std::string_view defaultAnswer, size_t maxLength)
        : title_(title), question_(question), defaultAnswer_(defaultAnswer), maxLength_(maxLength) {}

    std::optional<std::string> Ask(ui::Window owner) {
        // The result of Run is not needed: answer_ is set just before Accept, so after a cancel it
        // is still nullopt.
        Run(IDD_RESPONSE, owner, "ResponseDialog");
        return std::move(answer_);
    }

private:
    void Open() override {
        window().SetText(title_);
        item(IDC_QUESTION).SetText(question_);
        const auto edit = item<ui::Edit>(IDC_ANSWER);
        edit.LimitLength(static_cast<int32_t>(maxLength_));
        edit.SetText(defaultAnswer_);
        // The default answer is selected as a whole, so that typing replaces it.
        edit.SelectAll();
    }

    void Clicked(int32_t id) override {
        if (id != ui::kOk) return;
        // An answer that is empty after trimming is still an answer, and differs from the nullopt
        // of a cancel.
        answer_ = StrTrim(item(IDC_ANSWER).text());
        Accept();
    }

    // Views, not copies: the caller's strings must last until Ask returns. LaunchResponseDialog
    // builds and runs the dialog in one expression, so its arguments do.
    const std::string_view title_, question_, defaultAnswer_;
    const size_t maxLength_;
    std::optional<std::string> answer_;
};

}  // namespace

std::optional<std::string> LaunchResponseDialog(std::string_view title, std::string_view question,
                                                std::string_view defaultAnswer, size_t maxLength, ViewDoc window) {
    return ResponseDialog{title, question, defaultAnswer, maxLength}.Ask(DialogOwner(window));
}

}  // namespace folivo::forms
