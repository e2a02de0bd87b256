/*
 * Serves streams from memory: each is a heap object with its bytes and a read position, which
 * reads move forward until nothing is left.
 */
#include "host/support/support.h"
#include "sdk/tracked.h"

namespace folivo::host {
namespace {

struct MemoryStream : Tracked<MemoryStream, Stream> {
    explicit MemoryStream(std::string all) : bytes(std::move(all)) {}

    std::string bytes;
    size_t position = 0;
};

}  // namespace

// Whoever holds the handle owns the stream, until SupStreamClose.
Stream StreamFromString(std::string bytes) { return (new MemoryStream{std::move(bytes)})->handle(); }

std::string StreamReadAll(Stream stream) {
    MemoryStream& source = MemoryStream::From(stream);
    // The exchange puts the position at the end and yields the old one: with 4 of 10 bytes read,
    // this returns the last 6, and a second call returns none.
    return source.bytes.substr(std::exchange(source.position, source.bytes.size()));
}

Stream SupStreamFromMemory(std::string_view bytes) { return StreamFromString(std::string{bytes}); }

size_t SupStreamRead(Stream stream, char* buffer, size_t size) {
    MemoryStream& source = MemoryStream::From(stream);
    // copy() stops at the end of the bytes, so the position cannot pass it; at the end the count
    // is 0.
    const size_t count = source.bytes.copy(buffer, size, source.position);
    source.position += count;
    return count;
}

void SupStreamClose(Stream stream) { delete MemoryStream::Find(stream); }

}  // namespace folivo::host
