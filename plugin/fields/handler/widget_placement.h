// Putting a widget on another page so that it looks the same and stands in the same place as the viewer shows the
// pages.
#pragma once

#include <utility>
#include <vector>

#include "sdk/document.h"

namespace folivo::forms {

struct PageGeometry {
    /// The crop box.
    FixedRect box;
    int32_t rotation = 0;
    friend bool operator==(const PageGeometry&, const PageGeometry&) = default;
};

/// Gives `copy`, an annotation with appearance streams of its own, the rotation on a page `to` that `original` has with
/// `rect` on a page `from`. Where the copy stands is the caller's to say.
void WidgetCopyAppearanceTurned(ObjHandle original, ObjHandle copy, const FixedRect& rect, const PageGeometry& from,
                                const PageGeometry& to);

/// Makes further widgets of one widget's field. Those on pages of one geometry share their appearances.
class WidgetDuplicator {
public:
    WidgetDuplicator(ModelAnnot widget, ModelPage page);

    /// Adds a widget to the page, in the place where the original is on its own. Not valid after an error.
    ModelAnnot DuplicateTo(ModelPage page);

private:
    ModelAnnot Duplicate(ModelPage page);

    /// A widget for each geometry met so far, the original first.
    std::vector<std::pair<PageGeometry, ModelAnnot>> models_;
};

}  // namespace folivo::forms
