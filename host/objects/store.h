// The objects of one file, in memory. They are read from the file one numbered object at a time, when first used.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sdk/objects.h"

namespace folivo::host {

class FileBytes;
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
    explicit Store(std::unique_ptr<FileBytes> file);
    explicit Store(std::string fileBytes);
    /// A catalog and an empty page tree.
    Store();
    /// For form data and scratch objects: a null root until SetRoot, and no file until a stream is decoded through a
    /// filter, which only the library has.
    struct OwnObjects {};
    explicit Store(OwnObjects);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    /// Null once the store is gone: an owner's number is never given twice.
    static Store* Find(ObjDoc doc);
    /// Raises kErrBadArgument where Find answers null.
    static Store& From(ObjDoc doc);
    static Store& Owner(ObjHandle object) { return From(ObjDoc{object.owner}); }

    ObjDoc handle() const { return ObjDoc{owner_}; }
    /// A store of its own objects is given a blank one when it first asks.
    PdfFile& file();
    /// A stream's data. Raises as PdfFile::StreamBytes does.
    std::string StreamBytes(ObjId stream, StreamMode mode);
    /// Whether a stream's data reads as it is stored: when asked for so, or when it names no filter to undo.
    bool ReadsAsStored(ObjId stream, StreamMode mode);
    ObjHandle Root() { return HandleOf(root_); }
    void SetRoot(ObjId root) { root_ = root; }

    ObjId Add(Value value, Storage storage);
    /// References to values stay valid while others are added.
    Value& operator[](ObjId id);
    /// The value as it is, Unread included.
    const Value& Peek(ObjId id) const { return objects_[id]; }
    bool IsIndirect(ObjId id) const { return indirect_[id]; }
    /// Whether the object is a numbered one that nobody has asked for yet.
    bool IsUnread(ObjId id) const { return std::holds_alternative<Unread>(objects_[id]); }

    /// The null handle for whatever reads as null.
    ObjHandle HandleOf(ObjId id);
    /// Raises kErrBadArgument for an object of another store.
    ObjId IdOf(ObjHandle object) const;

    /// Marks a value as changed since the file was read or last written. Reading is no change.
    void Touch(ObjId id) {
        if (id >= changed_.size()) changed_.resize(objects_.size());
        changed_[id] = true;
    }
    bool IsTouched(ObjId id) const { return id < changed_.size() && changed_[id]; }
    /// After a save: what the file holds is what the store holds.
    void ForgetTouches() { changed_.clear(); }

    /// Whether any of the objects has changed since the file was read or last written.
    bool modified() const { return modified_; }
    void SetModified(bool modified);
    /// Told as any store turns modified or back, so that the windows that show the mark can follow.
    static inline void (*onModifiedChange)() = nullptr;

private:
    bool modified_ = false;

    // A form has a few dozen objects a field, most of them small: the storage of each is kept apart, where it
    // takes a bit and not the eight bytes that its alignment beside the value would.
    /// Values that stay where they are while others are added, found by a shift and a mask.
    class Values {
    public:
        Value& operator[](ObjId id) { return chunks_[id >> kChunkBits][id & kChunkMask]; }
        const Value& operator[](ObjId id) const { return chunks_[id >> kChunkBits][id & kChunkMask]; }
        size_t size() const { return size_; }
        void push_back(Value value) {
            if ((size_ & kChunkMask) == 0) chunks_.push_back(std::make_unique<Value[]>(kChunkMask + 1));
            chunks_.back()[size_++ & kChunkMask] = std::move(value);
        }

    private:
        // Small: each FDF file, copy and scratch document has a store of its own, and most hold a handful of objects.
        static constexpr int kChunkBits = 7;
        static constexpr ObjId kChunkMask = (ObjId{1} << kChunkBits) - 1;
        std::vector<std::unique_ptr<Value[]>> chunks_;
        size_t size_ = 0;
    };

    uint32_t owner_ = 0;
    /// Object 0 is the null object.
    Values objects_ = [] {
        Values values;
        values.push_back({});
        return values;
    }();
    std::vector<bool> indirect_ = std::vector<bool>(1);
    /// Grown as values change: most are only read.
    std::vector<bool> changed_;
    std::unique_ptr<PdfFile> file_;
    ObjId root_ = 0;
};

}  // namespace folivo::host
