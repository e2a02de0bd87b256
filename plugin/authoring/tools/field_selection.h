// The widgets that an author has selected: the data of the selection type "Fields". The operations on a window's
// selection that the Widget handler shares are declared in plugin/fields/upcalls.h.
#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

#include "plugin/fields/upcalls.h"

namespace folivo::forms {

/// Widgets of one page, each once. One of them is the anchor, by which the others are aligned and sized.
class FieldSelection {
public:
    FieldSelection() = default;
    /// Without an anchor among them, the topmost is it.
    explicit FieldSelection(const std::vector<ModelAnnot>& widgets, ModelAnnot anchor = {});

    const std::vector<ModelAnnot>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    bool contains(ModelAnnot widget) const { return members_.contains(ObjIdentity(widget.object)); }
    /// Not valid while the selection is empty.
    ModelAnnot anchor() const { return anchor_; }
    bool isAnchor(ModelAnnot widget) const { return !empty() && ModelAnnotEqual(widget, anchor_); }

    /// In page space.
    FixedRect Bounds() const;

private:
    std::vector<ModelAnnot> items_;
    std::unordered_set<uint64_t> members_;
    ModelAnnot anchor_;
};

/// The selection behind the viewer's data, which first loses the widgets that have left their page.
FieldSelection& FieldSelectionFromData(void* data);
/// A copy of the window's selection, which stays whatever becomes of that. Empty for one of another type.
FieldSelection FieldSelectionOf(ViewDoc window);
void FieldSelectionSet(ViewDoc window, FieldSelection selection);
/// Adds to the window's selection, or replaces one of another type.
void FieldSelectionAddList(ViewDoc window, FieldSelection more);

/// The widgets of the shown page that the rectangle touches.
FieldSelection FieldSelectionFromRect(PageView view, const DevRect& rect);

/// Whether the window's fields may be laid out, whatever the active tool.
bool ViewDocFieldsEditable(ViewDoc window);

/// A page, and the view that stands for its document.
struct PageInView {
    ViewDoc view;
    ModelPage page;
};
/// Copies each widget to the page `to`, at the rectangle that `place` gives for it and turned so that it looks the
/// same. Answers the copies that could be made; `copied` gets their originals.
FieldSelection FieldSelectionCopy(const FieldSelection& selection, PageInView from, PageInView to,
                                  const std::function<FixedRect(ModelAnnot)>& place,
                                  std::vector<ModelAnnot>* copied = nullptr);

}  // namespace folivo::forms
