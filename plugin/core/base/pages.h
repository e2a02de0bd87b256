// Pages and what is on them.
#pragma once

#include <functional>
#include <vector>

#include "sdk/document.h"

namespace folivo::forms {

/// A page that is released with its scope.
class AcquiredPage {
public:
    AcquiredPage(ModelDoc doc, int32_t index) : page_(ModelDocAcquirePage(doc, index)) {}
    AcquiredPage(const AcquiredPage&) = delete;
    AcquiredPage& operator=(const AcquiredPage&) = delete;
    ~AcquiredPage() { ModelPageRelease(page_); }

    operator ModelPage() const { return page_; }

private:
    ModelPage page_;
};

/// What is changed while it lives does not count as modifying the document.
class [[nodiscard]] KeepModifiedFlag {
public:
    explicit KeepModifiedFlag(ModelDoc doc) : doc_(doc), wasModified_(ModelDocGetFlags(doc).has(DocFlag::Modified)) {}
    KeepModifiedFlag(const KeepModifiedFlag&) = delete;
    KeepModifiedFlag& operator=(const KeepModifiedFlag&) = delete;
    ~KeepModifiedFlag() {
        if (!wasModified_) BestEffort([this] { ModelDocClearFlags(doc_, DocFlag::Modified); });
    }

    /// What was changed stays, and so the mark.
    void Count() { wasModified_ = true; }

private:
    ModelDoc doc_;
    bool wasModified_;
};

/// The document that owns an object.
inline ModelDoc ObjGetModelDoc(ObjHandle object) { return ModelDocFromObjDoc(ObjGetDoc(object)); }

/// The annotations of that subtype which the page holds now, first to last.
std::vector<ModelAnnot> PageAnnotsOfSubtype(ModelPage page, Atom subtype);

inline void PageRemoveAnnot(ModelPage page, ModelAnnot annot) {
    ModelPageRemoveAnnot(page, ModelPageGetAnnotIndex(page, annot));
}

/// Visits the annotations of a subtype, from the last one of the last page backwards, until `visit` answers false.
/// One for which `visit` raises, or that an earlier visit removed, is passed over.
void EnumAnnotsOfSubtype(ModelDoc doc, Atom subtype, const std::function<bool(ModelAnnot, ModelPage)>& visit);

}  // namespace folivo::forms
