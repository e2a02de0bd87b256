/*
 * Makes, reads and changes the objects of a store through handles. Reads go through ValueOf, which
 * finds the value behind a handle, and As, which raises kErrBadArgument when it has another type.
 * Changes to dictionaries and arrays go through Changing, which also marks the object touched and
 * its store modified. Puts and removals first check whether they would change anything, so that
 * those without effect leave no mark. Containers hold ids rather than values, and an id becomes a
 * handle again as it is read.
 */
#include "host/objects/objects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/objects/pdf_file.h"
#include "host/objects/store.h"

namespace folivo::host {
namespace {

// A handle with id 0 is null and belongs to no store, so it is answered before an owner is looked
// for.
const Value& ValueOf(ObjHandle object) {
    static const Value null;
    if (object.id == 0) return null;
    Store& store = Store::Owner(object);
    return store[store.IdOf(object)];
}

// The reference leads to the value in the store itself, not to a copy. A null handle raises too,
// unless null is the type asked for.
template <class Type>
const Type& As(ObjHandle object) {
    const Type* value = std::get_if<Type>(&ValueOf(object));
    if (!value) Raise(kErrBadArgument);
    return *value;
}

// The one way here to a container that can be written to. As checks the type first, so a wrong
// object raises before anything is marked. Call it only once a change is certain, since the marks
// are made at once.
template <class Container>
Container& Changing(ObjHandle object) {
    auto& container = const_cast<Container&>(As<Container>(object));
    Store& store = Store::Owner(object);
    store.Touch(object.id);
    store.SetModified(true);
    return container;
}

/// Whether putting `put` where `there` is changes nothing: it is the same object, or both are direct and hold the
/// same number, name, string or boolean. A direct container has an identity of its own, which whoever put it changes
/// in place afterwards: it must be the one that is held.
bool Equal(Store& store, ObjId there, ObjId put) {
    if (there == put) return true;
    if (store.IsIndirect(there) || store.IsIndirect(put)) return false;
    const Value& a = store[there];
    const Value& b = store[put];
    // A whole number and a real are different types, so 1 and 1.0 are not equal and the put goes
    // ahead.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&]<class Type>(const Type& value) {
            if constexpr (std::is_same_v<Type, Dict> || std::is_same_v<Type, Array> ||
                          std::is_same_v<Type, StreamValue> || std::is_same_v<Type, Unread>) {
                return false;
            } else {
                return value == std::get<Type>(b);
            }
        },
        a);
}

ObjHandle New(ObjDoc doc, Storage storage, Value value) {
    Store& store = Store::From(doc);
    return store.HandleOf(store.Add(std::move(value), storage));
}

// Takes whole numbers and reals alike; As raises for anything else.
double NumberValue(ObjHandle number) {
    const auto* whole = std::get_if<int64_t>(&ValueOf(number));
    return whole ? static_cast<double>(*whole) : As<double>(number);
}

// Without this check, -1 would turn into a huge size_t, and ObjArrayPut would try to grow the
// array to it.
size_t CheckedIndex(int32_t index) {
    if (index < 0) Raise(kErrBadArgument);
    return index;
}

// True when Flate is the only filter, written either as a name or as an array of one. A longer
// chain leaves NameOf with the array itself, which has no name, so the answer is false.
bool NamesFlate(ObjHandle attributes) {
    const ObjHandle filter = ObjDictGet(attributes, "Filter"_name);
    const std::vector<ObjHandle> chain = ElementsOf(filter);
    return NameOf(chain.size() == 1 ? chain.front() : filter) == "FlateDecode"_name;
}

std::string StreamBytes(ObjHandle stream, StreamMode mode) {
    // Called only for its check: what is not a stream raises here.
    As<StreamValue>(stream);
    return Store::Owner(stream).StreamBytes(stream.id, mode);
}

}  // namespace

ObjHandle ObjNewNull() { return {}; }
ObjHandle ObjNewInteger(ObjDoc doc, Storage storage, int32_t value) { return New(doc, storage, int64_t{value}); }
ObjHandle ObjNewFixed(ObjDoc doc, Storage storage, Fixed value) {
    return New(doc, storage, FixedToShortestDecimal(value));
}
ObjHandle ObjNewReal(ObjDoc doc, Storage storage, double value) {
    // PDF has no way to write infinity or NaN.
    if (!std::isfinite(value)) Raise(kErrBadArgument);
    return New(doc, storage, value);
}
ObjHandle ObjNewBoolean(ObjDoc doc, Storage storage, bool value) { return New(doc, storage, value); }
ObjHandle ObjNewString(ObjDoc doc, Storage storage, std::string_view bytes) {
    return New(doc, storage, std::string{bytes});
}
ObjHandle ObjNewDict(ObjDoc doc, Storage storage) { return New(doc, storage, Dict{}); }
ObjHandle ObjNewArray(ObjDoc doc, Storage storage) { return New(doc, storage, Array{}); }

ObjHandle ObjNewName(ObjDoc doc, Storage storage, Atom value) {
    if (!value) Raise(kErrBadArgument);
    return New(doc, storage, value);
}

ObjHandle NewStream(ObjDoc doc, std::string bytes, ObjHandle attributes) {
    As<Dict>(attributes);
    // The stream holds only the id of its dictionary, so later changes to that dictionary are
    // changes to the stream's attributes.
    const ObjId dict = Store::From(doc).IdOf(attributes);
    return New(doc, Storage::Indirect, StreamValue{dict, std::make_unique<std::string>(std::move(bytes))});
}

ObjHandle ObjNewStream(ObjDoc doc, Stream data, ObjHandle attributes, bool encode) {
    if (IsA(attributes, ObjType::Null)) attributes = ObjNewDict(doc, Storage::Direct);
    std::string bytes = StreamReadAll(data);
    // The bytes are encoded only when the attributes name Flate alone. With any other filter, or
    // none, they are stored as they came, even if `encode` is set.
    return NewStream(doc, encode && NamesFlate(attributes) ? FlateEncode(bytes) : std::move(bytes), attributes);
}

void ObjDestroy(ObjHandle object) {
    if (IsA(object, ObjType::Null)) return;
    Store& store = Store::Owner(object);
    // The id stays and now holds null, so containers that still refer to it need no update. A
    // second call finds null and returns early.
    store[object.id] = {};
    store.Touch(object.id);
}

// The alternatives of Value must stand in the same order as the enumerators of ObjType, since the
// index of one is taken for the other.
ObjType ObjGetType(ObjHandle object) { return static_cast<ObjType>(ValueOf(object).index()); }

bool ObjIsIndirect(ObjHandle object) {
    return !IsA(object, ObjType::Null) && Store::Owner(object).IsIndirect(object.id);
}

ObjDoc ObjGetDoc(ObjHandle object) { return Store::Owner(object).handle(); }

bool ObjEqual(ObjHandle a, ObjHandle b) {
    // Nulls are equal whatever their identities.
    return ObjIdentity(a) == ObjIdentity(b) || (IsA(a, ObjType::Null) && IsA(b, ObjType::Null));
}

int32_t ObjGetInteger(ObjHandle number) {
    // Flag words are often written without a sign.
    const double value = std::clamp<double>(std::round(NumberValue(number)), INT32_MIN, UINT32_MAX);
    return static_cast<int32_t>(static_cast<int64_t>(value));
}

Fixed ObjGetFixed(ObjHandle number) { return Fixed::FromDouble(NumberValue(number)); }
double ObjGetReal(ObjHandle number) { return NumberValue(number); }
bool ObjGetBoolean(ObjHandle boolean) { return As<bool>(boolean); }
Atom ObjGetName(ObjHandle name) { return As<Atom>(name); }
// The view points at the stored string, and is no longer valid once that object is destroyed.
std::string_view ObjGetString(ObjHandle string) { return As<std::string>(string); }

// A missing key gives the null handle, but an object that is not a dictionary raises.
ObjHandle ObjDictGet(ObjHandle dict, Atom key) {
    const Dict& entries = As<Dict>(dict);
    const auto entry = std::ranges::find(entries, key, &DictEntry::key);
    return entry != entries.end() ? Store::Owner(dict).HandleOf(entry->value) : ObjHandle{};
}

bool ObjDictHasKey(ObjHandle dict, Atom key) { return ObjDictGet(dict, key).id != 0; }

void ObjDictPut(ObjHandle dict, Atom key, ObjHandle value) {
    // A dictionary keeps no entry for null: putting null removes the key.
    if (IsA(value, ObjType::Null)) return ObjDictRemove(dict, key);
    if (!key) Raise(kErrBadArgument);
    Store& store = Store::Owner(dict);
    const ObjId id = store.IdOf(value);
    const Dict& there = As<Dict>(dict);
    const auto found = std::ranges::find(there, key, &DictEntry::key);
    // Putting back what is already there leaves the object and its store unmarked.
    if (found != there.end() && Equal(store, found->value, id)) return;
    Dict& entries = Changing<Dict>(dict);
    const auto entry = std::ranges::find(entries, key, &DictEntry::key);
    // A new key goes to the end, and a replaced value keeps its entry's place.
    if (entry == entries.end()) return entries.push_back({key, id});
    entry->value = id;
}

void ObjDictRemove(ObjHandle dict, Atom key) {
    const Dict& entries = As<Dict>(dict);
    const auto entry = std::ranges::find(entries, key, &DictEntry::key);
    // Removing a key that is not there marks nothing.
    if (entry != entries.end()) Changing<Dict>(dict).erase(entry);
}

std::vector<std::pair<Atom, ObjHandle>> EntriesOf(ObjHandle dict) {
    std::vector<std::pair<Atom, ObjHandle>> entries;
    if (!IsA(dict, ObjType::Dict)) return entries;
    entries.reserve(As<Dict>(dict).size());
    for (const auto& [key, id] : As<Dict>(dict)) {
        // Entries whose value comes back as null are left out, as if the key were absent.
        if (const ObjHandle value = Store::Owner(dict).HandleOf(id); value.id != 0) entries.emplace_back(key, value);
    }
    return entries;
}

bool ObjEnum(ObjHandle dict, ObjEnumProc visit, void* client) {
    // EntriesOf would give an empty list for a wrong type; this raises instead.
    As<Dict>(dict);
    // Walks a list made beforehand, so `visit` may change the dictionary. Entries that it removes
    // are still visited. The first false ends the walk and is the answer; an empty dictionary
    // gives true.
    return std::ranges::all_of(EntriesOf(dict),
                               [&](const auto& entry) { return visit(entry.first, entry.second, client); });
}

int32_t ObjArrayLength(ObjHandle array) { return static_cast<int32_t>(As<Array>(array).size()); }

std::vector<ObjHandle> ElementsOf(ObjHandle array) {
    if (!IsA(array, ObjType::Array)) return {};
    // One look for the array, not one for each element: reading an element adds objects, and moves none.
    Store& store = Store::Owner(array);
    const Array& elements = As<Array>(array);
    std::vector<ObjHandle> handles;
    handles.reserve(elements.size());
    // Null elements are kept, unlike in EntriesOf, so that places in the list match those in the
    // array.
    for (size_t i = 0; i < elements.size(); ++i) handles.push_back(store.HandleOf(elements[i]));
    return handles;
}

std::optional<FixedRect> RectOf(ObjHandle array) {
    if (!IsA(array, ObjType::Array)) return std::nullopt;
    // As ElementsOf reads them, but without a list: this is asked at each drawing and hit of every annotation. The
    // first four numbers count.
    Store& store = Store::Owner(array);
    const Array& elements = As<Array>(array);
    std::array<Fixed, 4> n;
    size_t count = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        // Elements that are not numbers are passed over and take up no place among the four.
        if (const auto number = NumberOf(store.HandleOf(elements[i])); number && count < n.size()) n[count++] = *number;
    }
    if (count < n.size()) return std::nullopt;
    // The corners may be any two opposite ones: [110 50 10 200] gives 10, 200, 110, 50, that is
    // lower x, higher y, higher x, lower y.
    return FixedRect{std::min(n[0], n[2]), std::max(n[1], n[3]), std::max(n[0], n[2]), std::min(n[1], n[3])};
}

ObjHandle ObjArrayGet(ObjHandle array, int32_t index) {
    const Array& elements = As<Array>(array);
    if (CheckedIndex(index) >= elements.size()) Raise(kErrBadArgument);
    return Store::Owner(array).HandleOf(elements[index]);
}

void ObjArrayPut(ObjHandle array, int32_t index, ObjHandle value) {
    const size_t place = CheckedIndex(index);
    Store& store = Store::Owner(array);
    const ObjId id = store.IdOf(value);
    if (const Array& there = As<Array>(array); place < there.size() && Equal(store, there[place], id)) return;
    Array& elements = Changing<Array>(array);
    // Putting at 5 in an array of two makes it six long, and places 2 to 4 hold id 0, which is
    // null. Putting null stores it and removes nothing, unlike in a dictionary.
    if (place >= elements.size()) elements.resize(place + 1);
    elements[place] = id;
}

void ObjArrayInsert(ObjHandle array, int32_t index, ObjHandle value) {
    const size_t place = CheckedIndex(index);
    const ObjId id = Store::Owner(array).IdOf(value);
    Array& elements = Changing<Array>(array);
    // A place at or past the end appends, without filling a gap as ObjArrayPut does.
    elements.insert(place < elements.size() ? elements.begin() + index : elements.end(), id);
}

void ObjArrayRemove(ObjHandle array, ObjHandle value) {
    const Array& elements = As<Array>(array);
    // Looks for the same id, not an equal value, and takes out only the first: an object held
    // twice stays once.
    const auto element = std::find(elements.begin(), elements.end(), Store::Owner(array).IdOf(value));
    if (element != elements.end()) Changing<Array>(array).erase(element);
}

ObjHandle ObjStreamGetDict(ObjHandle stream) { return Store::Owner(stream).HandleOf(As<StreamValue>(stream).dict); }
// Counts the bytes as stored, before any filter is undone, and fetches them all to do so.
size_t ObjStreamLength(ObjHandle stream) { return StreamBytes(stream, StreamMode::Stored).size(); }
Stream ObjStreamOpen(ObjHandle stream, StreamMode mode) { return StreamFromString(StreamBytes(stream, mode)); }

ObjHandle ObjDocGetRoot(ObjDoc doc) { return Store::From(doc).Root(); }

}  // namespace folivo::host
