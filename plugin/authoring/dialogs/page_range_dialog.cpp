/*
 * Lets the user choose between the whole document and a range of its pages, and answers with
 * zero-based indexes. The range starts as the whole document and fills the boxes as page labels.
 * On OK the labels are turned back into indexes, and a refused one keeps the dialog open for
 * another try.
 */
#include "plugin/authoring/dialogs/page_range_dialog.h"

#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/text.h"
#include "plugin/resources/dialog_ids.h"
#include "sdk/viewer.h"
#include "sdk/viewer_ui.h"

namespace folivo::forms {
namespace {

using namespace dialogs::page_range;

constexpr StringId kMsgBadRange = IDS_PLEASE_ENTER_VALID_PAGE;
constexpr StringId kDuplicateTitle = IDS_DUPLICATE_FIELD;
constexpr StringId kDuplicateQuestion = IDS_DUPLICATE_FIELD_WHICH_PAGES;

/// Pages are shown and typed as their labels.
class RangeDialog final : ModalDialog {
public:
    // doc() reads owner_, so owner_ has to stay declared ahead of range_. A document of ten pages
    // gives {0, 9}.
    explicit RangeDialog(ViewDoc owner) : owner_(owner), range_{0, ModelDocGetPageCount(doc()) - 1} {}

    std::optional<PageRange> Ask() {
        return Run(IDD_PAGE_RANGE, DialogOwner(owner_)) ? std::optional{range_} : std::nullopt;
    }

private:
    ModelDoc doc() const { return ViewDocGetModelDoc(owner_); }

    void Open() override {
        window().SetText(StringLoadUtf8(kDuplicateTitle));
        item(IDC_QUESTION).SetText(StringLoadUtf8(kDuplicateQuestion));
        item(IDC_FIRST).SetText(HostToUtf8(ModelDocGetPageLabel(doc(), range_.first)));
        item(IDC_LAST).SetText(HostToUtf8(ModelDocGetPageLabel(doc(), range_.last)));
        item(IDC_PAGE_COUNT).SetText(HostToUtf8(ViewUIGetText(owner_)));
        item<ui::Check>(IDC_ALL).SetChecked(true);
    }

    void Clicked(int32_t id) override {
        const bool some = item<ui::Check>(IDC_FROM).checked();
        item(IDC_FIRST).Enable(some);
        item(IDC_LAST).Enable(some);
        // With the whole document chosen the boxes are not read, and range_ still holds what the
        // constructor gave it.
        if (id == ui::kOk && (!some || ReadRange())) Accept();
    }

    bool ReadRange() {
        const auto first = ReadPage(IDC_FIRST, 0);
        // The first page is the lower bound of the last: after index 4, index 2 is refused and 4
        // itself is taken. A refused first box skips the second, so one OK brings up one message
        // at most.
        const auto last = first ? ReadPage(IDC_LAST, *first) : std::nullopt;
        if (last) range_ = {*first, *last};
        return last.has_value();
    }

    /// Refuses, with a message, anything but a page from `least` on.
    std::optional<int32_t> ReadPage(int32_t id, int32_t least) const {
        const int32_t page = ModelDocFindPageLabel(doc(), HostFromUtf8(item(id).text()));
        if (page >= least) return page;
        MsgBoxIdParent(owner_, ui::Icon::Stop, ui::Buttons::Ok, kMsgBadRange);
        item(id).Focus();
        item<ui::Edit>(id).SelectAll();
        return std::nullopt;
    }

    const ViewDoc owner_;
    PageRange range_;
};

}  // namespace

std::optional<PageRange> LaunchPageRangeDialog(PageView view) { return RangeDialog{ViewPageViewGetDoc(view)}.Ask(); }

}  // namespace folivo::forms
