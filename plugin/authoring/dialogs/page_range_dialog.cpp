#include "plugin/authoring/dialogs/page_range_dialog.h"

#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/text.h"
#include "sdk/viewer.h"
#include "sdk/viewer_ui.h"

namespace folivo::forms {
namespace {

constexpr int32_t kTemplate = 1008;
enum : int32_t { kQuestion = 1018, kFirst = 1021, kLast = 1022, kPageCount = 1023, kAll = 1024, kSome = 1025 };

constexpr StringId kMsgBadRange = IDS_PLEASE_ENTER_VALID_PAGE;
constexpr StringId kDuplicateTitle = IDS_DUPLICATE_FIELD;
constexpr StringId kDuplicateQuestion = IDS_DUPLICATE_FIELD_WHICH_PAGES;

/// Pages are shown and typed as their labels.
class RangeDialog final : ModalDialog {
public:
    explicit RangeDialog(ViewDoc owner) : owner_(owner), range_{0, ModelDocGetPageCount(doc()) - 1} {}

    std::optional<PageRange> Ask() {
        return Run(kTemplate, DialogOwner(owner_)) ? std::optional{range_} : std::nullopt;
    }

private:
    ModelDoc doc() const { return ViewDocGetModelDoc(owner_); }

    void Open() override {
        window().SetText(StringLoadUtf8(kDuplicateTitle));
        item(kQuestion).SetText(StringLoadUtf8(kDuplicateQuestion));
        item(kFirst).SetText(HostToUtf8(ModelDocGetPageLabel(doc(), range_.first)));
        item(kLast).SetText(HostToUtf8(ModelDocGetPageLabel(doc(), range_.last)));
        item(kPageCount).SetText(HostToUtf8(ViewUIGetText(owner_)));
        item<ui::Check>(kAll).SetChecked(true);
    }

    void Clicked(int32_t id) override {
        const bool some = item<ui::Check>(kSome).checked();
        item(kFirst).Enable(some);
        item(kLast).Enable(some);
        if (id == ui::kOk && (!some || ReadRange())) Accept();
    }

    bool ReadRange() {
        const auto first = ReadPage(kFirst, 0);
        const auto last = first ? ReadPage(kLast, *first) : std::nullopt;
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
