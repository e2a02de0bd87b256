// What the script layer keeps for each document. The model's part of this is declared in its upcalls.h. The records
// are made and dropped in plugin/script/doc_context.cpp, above the objects and events that a new record needs.
#pragma once

#include <unordered_map>

#include "plugin/core/model/upcalls.h"
#include "plugin/script/engine/runtime.h"
#include "sdk/tracked.h"

namespace folivo::forms {

/// Any script may end it: across one, hold a DocRef.
struct DocJSContext : Tracked<DocJSContext> {
    DocJSContext(ModelDoc document, std::string origin) : doc(document), realm(std::move(origin)) {}

    const ModelDoc doc;
    /// The realm of its scripts: empty for a document of the user's, else the origin on the network that it came from.
    const std::string realm;
    /// Null until the document is shown.
    ViewDoc view;
    /// The scope and `this` of the document's scripts; `undefined` without an engine.
    js::Value docObject;
    /// Read from the form at first use.
    std::optional<NameList> calcOrder;
    std::unordered_map<FieldNode, js::Script> compiledCalculations;
    /// The field index is to be built before its next use.
    bool indexStale = true;
    /// The window's drawing is held back.
    bool delay = false;
    bool calculate = true;
};

/// A checked reference to a record.
class DocRef {
public:
    explicit DocRef(const DocJSContext& record) : handle_(record.handle()) {}

    bool isAlive() const { return DocJSContext::Find(handle_) != nullptr; }
    /// Raises kErrBadArgument once the record is gone.
    DocJSContext* operator->() const { return &DocJSContext::From(handle_); }

private:
    Handle<DocJSContext> handle_;
};

/// The document's record, made when it has none. The first call loads the application's script files.
/// Raises kErrBadArgument for a document that is not open.
DocJSContext& DocJSContextGet(ModelDoc doc);
/// Null when the document has none.
DocJSContext* DocJSContextFind(ModelDoc doc);

}  // namespace folivo::forms
