// Annotations and actions.
#include "host/document/document.h"
#include "host/support/notifier.h"

namespace folivo::host {
namespace {

// The entry is read anew at each call and may be missing or of another type, so callers that
// depend on an array test for it.
ObjHandle AnnotsOf(ModelPage page) { return ObjDictGet(ModelPageGetObj(page), "Annots"_name); }

// The entry is replaced between the two notifications, so a listener to the first can still read
// the old value and a listener to the second finds the new one.
void ChangeEntry(ModelAnnot annot, Atom key, ObjHandle value) {
    ModelAnnotNotifyWillChange(annot, key);
    ObjDictPut(annot.object, key, value);
    ModelAnnotNotifyDidChange(annot, key, 0);
}

}  // namespace

int32_t ModelPageGetAnnotCount(ModelPage page) {
    const ObjHandle annots = AnnotsOf(page);
    return IsA(annots, ObjType::Array) ? ObjArrayLength(annots) : 0;
}

ModelAnnot ModelPageGetAnnot(ModelPage page, int32_t index) { return {ObjArrayGet(AnnotsOf(page), index)}; }

// Searches from the end, so -1 falls out when nothing matches, and at once for a page without
// annotations. With three entries the search starts at 2. An annotation that is listed twice gives
// its higher index.
int32_t ModelPageGetAnnotIndex(ModelPage page, ModelAnnot annot) {
    const ObjHandle annots = AnnotsOf(page);
    int32_t index = ModelPageGetAnnotCount(page) - 1;
    while (index >= 0 && ObjIdentity(ObjArrayGet(annots, index)) != ObjIdentity(annot.object)) --index;
    return index;
}

// The dictionary belongs to the page's document but is not yet in the page's Annots, and no
// listener hears of it. ModelPageAddAnnot does both.
ModelAnnot ModelAnnotCreate(ModelPage page, Atom subtype, const FixedRect& rect) {
    const ObjDoc doc = ObjGetDoc(ModelPageGetObj(page));
    return {NewDict(doc, Storage::Indirect,
                    {{"Type"_name, NewName(doc, "Annot"_name)},
                     {"Subtype"_name, NewName(doc, subtype)},
                     {"Rect"_name, NewRect(doc, SupMatrixTransformRect({}, rect))}})};
}

// Listeners to AnnotAdded see the annotation with no more than its Type, Subtype and Rect, as the
// caller can add other entries only after this returns.
ModelAnnot ModelPageCreateAnnot(ModelPage page, int32_t after, Atom subtype, const FixedRect& rect) {
    const ModelAnnot annot = ModelAnnotCreate(page, subtype, rect);
    ModelPageAddAnnot(page, after, annot);
    return annot;
}

void ModelPageAddAnnot(ModelPage page, int32_t after, ModelAnnot annot) {
    const ObjHandle dict = ModelPageGetObj(page);
    // Checked before the page is touched, so a bad argument does not leave an empty Annots array
    // behind.
    if (!IsA(annot.object, ObjType::Dict)) Raise(kErrBadArgument);
    if (!IsA(AnnotsOf(page), ObjType::Array)) ObjDictPut(dict, "Annots"_name, NewArray(ObjGetDoc(dict), {}));
    // INT32_MAX is tested by itself because adding 1 to it would overflow. Otherwise the new entry
    // goes one place further: after 2 means index 3.
    const bool last = after == kAfterLastAnnot || after == INT32_MAX;
    ObjArrayInsert(AnnotsOf(page), last ? INT32_MAX : after + 1, annot.object);
    // An annotation that was removed and is now put back must leave this set, or ModelAnnotIsValid
    // would go on refusing it. It happens before the notification, so listeners already find it
    // valid.
    Document::OfPage(page).removedAnnots.erase(annot.object.id);
    Notify(notification::AnnotAdded, annot, page);
}

// The annotation is fetched before listeners are told, and is then removed by its object instead
// of its index, which a listener could have made stale by changing the array. Its dictionary is
// not destroyed here; its id is noted so that handles still held elsewhere test as invalid.
void ModelPageRemoveAnnot(ModelPage page, int32_t index) {
    const ModelAnnot annot = ModelPageGetAnnot(page, index);
    Notify(notification::AnnotWillRemove, page, index);
    ObjArrayRemove(AnnotsOf(page), annot.object);
    Document::OfPage(page).removedAnnots.insert(annot.object.id);
}

// Needs an open document, an object that is a dictionary, and no record of removal. An annotation
// that was created but never added to a page passes too.
bool ModelAnnotIsValid(ModelAnnot annot) {
    const Document* document = Document::OfObjects(ObjDoc{annot.object.owner});
    return document && IsA(annot.object, ObjType::Dict) && !document->removedAnnots.contains(annot.object.id);
}

ModelAnnot ModelAnnotFromObj(ObjHandle dict) { return {dict}; }
ObjHandle ModelAnnotGetObj(ModelAnnot annot) { return annot.object; }
// Compares identity, not content: two dictionaries with the same entries are different
// annotations.
bool ModelAnnotEqual(ModelAnnot a, ModelAnnot b) { return ObjIdentity(a.object) == ObjIdentity(b.object); }

Atom ModelAnnotGetSubtype(ModelAnnot annot) { return NameOf(Lookup(annot.object, "Subtype"_name)); }

bool IsWidget(ModelAnnot annot) { return ModelAnnotGetSubtype(annot) == "Widget"_name; }

AnnotFlags ModelAnnotGetFlags(ModelAnnot annot) {
    const ObjHandle flags = ObjDictGet(annot.object, "F"_name);
    // A missing F, or one that is no number, reads as no flags set.
    return AnnotFlags::FromWord(NumberOf(flags) ? ObjGetInteger(flags) : 0);
}

void ModelAnnotSetFlags(ModelAnnot annot, AnnotFlags flags) {
    const auto word = static_cast<int32_t>(flags.word());
    ChangeEntry(annot, "F"_name, ObjNewInteger(ObjGetDoc(annot.object), Storage::Direct, word));
}

FixedRect ModelAnnotGetRect(ModelAnnot annot) {
    return RectOf(ObjDictGet(annot.object, "Rect"_name)).value_or(FixedRect{});
}

void ModelAnnotSetRect(ModelAnnot annot, const FixedRect& rect) {
    ChangeEntry(annot, "Rect"_name, NewRect(ObjGetDoc(annot.object), rect));
}

void ModelAnnotNotifyWillChange(ModelAnnot annot, Atom key) { Notify(notification::AnnotWillChange, annot, key); }

void ModelAnnotNotifyDidChange(ModelAnnot annot, Atom key, ErrorCode error) {
    Notify(notification::AnnotDidChange, annot, key, error);
}

// Only null is refused. An object of another type passes, so this does not promise a dictionary
// with an S entry.
bool ModelActionIsValid(Action action) { return !IsA(action.object, ObjType::Null); }
Action ModelActionFromObj(ObjHandle object) { return {object}; }
ObjHandle ModelActionGetObj(Action action) { return action.object; }
Atom ModelActionGetSubtype(Action action) { return NameOf(Lookup(action.object, "S"_name)); }

}  // namespace folivo::host
