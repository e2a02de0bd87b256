/*
 * Numbers and writes the objects queued from a root, then ends the text with a trailer.
 */
#include "host/objects/fdf.h"
#include "host/objects/pdf_file.h"
#include "host/objects/writer.h"

namespace folivo::host {

std::string FdfWrite(ObjHandle root) {
    Store& store = Store::Owner(root);
    std::string data;
    ObjectWriter writer{store, std::string{kFdfHeader}.append(kBinaryComment), [&](ObjId stream) -> std::string_view {
                            // The view answered lasts until the next stream replaces `data`.
                            return data = store.StreamBytes(stream, StreamMode::Stored);
                        }};
    // Asked first, so that the root is object 1, as the trailer says.
    writer.NumberOf(root.id);
    writer.WriteQueued();
    return std::move(writer.out() += "trailer\n<</Root 1 0 R>>\n%%EOF\n");
}

}  // namespace folivo::host
