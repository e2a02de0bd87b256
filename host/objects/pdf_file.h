// The file behind a store: the one place that knows the PDF library.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/objects/store.h"

namespace folivo::host {

struct Encryption {
    /// The file's P.
    uint32_t permissions;
    /// Its R: bits above 0x80 of P mean something only from 3 on.
    int32_t revision;
    bool openedByOwner;
};

/// Whatever the library throws becomes a raise.
class PdfFile {
public:
    /// Raises kErrNotPdf, kErrDamagedFile or kErrNeedsPassword.
    PdfFile(Store& store, std::unique_ptr<FileBytes> bytes);
    /// A blank file, with no encryption and no objects of its own, for a store that makes its objects itself.
    explicit PdfFile(Store& store);
    ~PdfFile();

    ObjId Root();
    /// The information dictionary, made when the file has none.
    ObjId Info();
    std::optional<Encryption> encryption();

    /// The value of an object that the store holds as Unread.
    Value Read(ObjId id);
    /// A stream's data.
    std::string StreamBytes(ObjId stream, StreamMode mode);

    /// Saves the document at `target`. Where the file was read whole and sound, that is the file's own bytes followed
    /// by an update of the objects that changed or were made, appended in place when the target is that file;
    /// otherwise it is a whole new file, compact. Either is encrypted as the file was. With `becomesFile`, the target
    /// is the document's file from then on, and what was saved is no change. Raises kErrFileChanged, writing nothing,
    /// when another program changed the file since it was read, and as writing a file does.
    void Save(const std::filesystem::path& target, bool becomesFile);

    /// The whole file as the store now has it, without the objects that nothing refers to, numbered afresh in a plain
    /// cross-reference table and with the data of its streams as they are. `sink` takes it a part at a time.
    void Write(const std::function<void(std::string_view part)>& sink);
    std::string Write();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

/// The clock that times a stream's filters, which may take a few seconds for each stream; past them its data cannot be
/// read. Null gives the steady clock back. A test sets one that it moves itself, so that its streams take as long as
/// it says on any machine.
using DecodingClock = std::chrono::steady_clock::time_point (*)();
void SetDecodingClock(DecodingClock clock);

/// `bytes` as the filter FlateDecode stores them.
std::string FlateEncode(std::string_view bytes);

}  // namespace folivo::host
