#include "plugin/core/base/pages.h"

namespace folivo::forms {

std::vector<ModelAnnot> PageAnnotsOfSubtype(ModelPage page, Atom subtype) {
    std::vector<ModelAnnot> annots;
    for (int32_t i = 0, count = ModelPageGetAnnotCount(page); i < count; ++i) {
        const ModelAnnot annot = ModelPageGetAnnot(page, i);
        if (ModelAnnotGetSubtype(annot) == subtype) annots.push_back(annot);
    }
    return annots;
}

void EnumAnnotsOfSubtype(ModelDoc doc, Atom subtype, const std::function<bool(ModelAnnot, ModelPage)>& visit) {
    for (int32_t index = ModelDocGetPageCount(doc) - 1; index >= 0 && ModelDocIsValid(doc); --index) {
        if (index >= ModelDocGetPageCount(doc)) continue;  // a visit has deleted pages
        const AcquiredPage page{doc, index};
        const std::vector<ModelAnnot> annots = PageAnnotsOfSubtype(page, subtype);
        for (auto annot = annots.rbegin(); annot != annots.rend(); ++annot) {
            if (!TryOr(true, [&] { return !ModelAnnotIsValid(*annot) || visit(*annot, page); })) return;
        }
    }
}

}  // namespace folivo::forms
