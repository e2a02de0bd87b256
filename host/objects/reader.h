// Values in PDF's syntax, read into a store.
#pragma once

#include <functional>
#include <optional>

#include "host/objects/lexer.h"
#include "host/objects/store.h"

namespace folivo::host {

/// A numbered object's number and generation.
struct ObjNumber {
    uint64_t number, generation;
};

/// Reads from a lexer that it shares with its owner. A reference "n g R" becomes the object that `refer` answers for
/// it. What is malformed raises kErrDamagedFile.
class ValueReader {
public:
    using Refer = std::function<ObjId(ObjNumber)>;
    /// In a PDF file an entry of null is no entry. Form data keeps it as it was written.
    enum class NullEntries { Dropped, Kept };

    ValueReader(Store& store, Lexer& lexer, Refer refer, NullEntries nulls)
        : store_(store), lexer_(lexer), refer_(std::move(refer)), nulls_(nulls) {}

    /// What the strings read become, such as decrypted.
    using Unseal = std::function<std::string(std::string bytes)>;
    void UnsealWith(Unseal unseal) { unseal_ = std::move(unseal); }

    /// Takes "number generation keyword" if that comes next.
    std::optional<ObjNumber> AcceptNumbered(std::string_view keyword);
    /// A reference, or a direct object added to the store.
    ObjId ReadObject(int depth = 0);
    /// What a numbered object holds, up to "stream" or "endobj".
    Value ReadValue(int depth = 0);

private:
    std::string Unsealed(std::string bytes) const;
    Dict ReadDict(int depth);
    Array ReadArray(int depth);

    Store& store_;
    Lexer& lexer_;
    Refer refer_;
    NullEntries nulls_;
    Unseal unseal_;
};

/// The value of a word: null, a boolean or a number.
Value ValueOfWord(std::string_view word);

}  // namespace folivo::host
