/*
 * Turns the field names that a script passes into an array object in the document's store, which a
 * ScriptFieldList owns from its constructor to its destructor. The argument is first brought to a
 * vector of texts, and an empty vector stands for all fields. Otherwise each text becomes a plain
 * string, or for an export a small array of the name and the keys wanted with it.
 */
#include "plugin/script/objects/field_list.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {
namespace {

std::vector<TextStr> NamesOf(const js::Value& names) {
    if (names.isString() && !names.utf16().empty()) return {PdfTextOf(names)};
    std::vector<TextStr> texts;
    for (const js::Value& name : names.elements()) texts.push_back(PdfTextOf(name));
    return texts;
}

/// The entry that asks for a field's value and both its words of flags.
ObjHandle EntryWithFlags(ObjDoc store, ObjHandle name) {
    const ObjHandle entry = ObjNewArray(store, Storage::Direct);
    ObjArrayAppend(entry, name);
    for (const Atom wanted : {key::V, key::F, key::Ff})
        ObjArrayAppend(entry, ObjNewName(store, Storage::Direct, wanted));
    return entry;
}

}  // namespace

ScriptFieldList::ScriptFieldList(ModelDoc doc, const js::Value& names, Flags flags) {
    const std::vector<TextStr> texts = NamesOf(names);
    const ObjDoc store = ModelDocGetObjDoc(doc);
    // Must stand before the first object is made, since it guards the document's modified flag
    // until the constructor ends.
    const KeepModifiedFlag unmodified{doc};
    if (texts.empty()) {
        if (flags == Flags::Exported) list_ = FDFFieldListAllWithFlags(store);
        return;
    }
    list_ = ObjNewArray(store, Storage::Direct);
    for (const TextStr& text : texts) {
        const ObjHandle name = ObjNewString(store, Storage::Direct, text.bytes());
        ObjArrayAppend(list_, flags == Flags::Exported ? EntryWithFlags(store, name) : name);
    }
}

ScriptFieldList::~ScriptFieldList() {
    BestEffort([this] { ObjDestroy(list_); });
}

}  // namespace folivo::forms
