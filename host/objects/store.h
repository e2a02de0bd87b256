// The objects of one file, in memory. They are read from the file one numbered object at a time, when first used.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sdk/objects.h"

namespace folivo::host {

class PdfFile;

/// An object's place in its store. 0 is the null object.
using ObjId = uint32_t;

struct DictEntry {
    Atom key;
    ObjId value;
};
/// In the order in which the keys were put.
using Dict = std::vector<DictEntry>;
using Array = std::vector<ObjId>;

struct StreamValue {
    ObjId dict = 0;
    /// As stored. Null while the data is the file's.
    std::unique_ptr<std::string> bytes;
};

struct Unread {};

/// Direct containers nest no deeper. In practice, what does is a container that holds itself.
inline constexpr int kMostNesting = 500;

/// A real as a file holds it: in full, without an exponent.
std::string RealText(double value);

/// The alternatives are in the order of ObjType.
using Value = std::variant<std::monostate, int64_t, double, bool, Atom, std::string, Dict, Array, StreamValue, Unread>;

class Store {
public:
    /// Raises kErrNotPdf, kErrDamagedFile or kErrNeedsPassword.
    explicit Store(std::string fileBytes);
    /// A catalog and an empty page tree.
    Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    /// Null once the store is gone: an owner's number is never given twice.
    static Store* Find(ObjDoc doc);
    /// Raises kErrBadArgument where Find answers null.
    static Store& From(ObjDoc doc);
    static Store& Owner(ObjHandle object) { return From(ObjDoc{object.owner}); }

    ObjDoc handle() const { return ObjDoc{owner_}; }
    PdfFile& file() { return *file_; }
    ObjHandle Root() { return HandleOf(root_); }
    void SetRoot(ObjId root) { root_ = root; }

    ObjId Add(Value value, Storage storage);
    /// References to values stay valid while others are added.
    Value& operator[](ObjId id);
    bool IsIndirect(ObjId id) const { return objects_[id].storage == Storage::Indirect; }
    /// Whether the object is a numbered one that nobody has asked for yet.
    bool IsUnread(ObjId id) const { return std::holds_alternative<Unread>(objects_[id].value); }

    /// The null handle for whatever reads as null.
    ObjHandle HandleOf(ObjId id);
    /// Raises kErrBadArgument for an object of another store.
    ObjId IdOf(ObjHandle object) const;

    bool modified = false;

private:
    struct Object {
        Value value;
        Storage storage = Storage::Direct;
    };

    uint32_t owner_ = 0;
    std::deque<Object> objects_{1};
    std::unique_ptr<PdfFile> file_;
    ObjId root_;
};

}  // namespace folivo::host
