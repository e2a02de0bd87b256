// The core table, which a plug-in gets in the handshake.
#pragma once

#include <string_view>

#include "sdk/table.h"
#include "sdk/types.h"

namespace folivo {

class ExceptionFrame;

/// Returns control to the block that `frame` guards. It never returns to its caller.
using RestoreProc = void (*)(ExceptionFrame* frame);

/// Answers false to stop the enumeration.
using ExtensionEnumProc = bool (*)(ExtensionId extension, void* client);

#define TABLE CoreTable
#define TABLE_NAME ""
#define TABLE_VERSION 0x20000
#define TABLE_OPS "sdk/ops/core.def"
#include "sdk/declare_table.inc"

/// Asks the host for a table, after which its operations can be called. Answers whether it was granted.
template <class TableType>
bool TableRequest(uint32_t version = TableType::kVersion) {
    TableType::entries = CoreTableGet(CoreAtomFromString(TableType::kName), version);
    return TableType::IsPresent();
}

/// The identifier that the host gave this module in the handshake.
inline ExtensionId gExtensionId;

/// CoreCallbackNew for this module, keeping the procedure's type. For procedures that live until unload.
template <class Function>
Function* Callback(Function* procedure) {
    return reinterpret_cast<Function*>(CoreCallbackNew(gExtensionId, reinterpret_cast<Proc>(procedure)));
}

/// A callback for one enumeration or one stream, released with its scope.
template <class Function>
class ScopedCallback {
public:
    explicit ScopedCallback(Function* procedure) : callback_(Callback(procedure)) {}
    ScopedCallback(const ScopedCallback&) = delete;
    ScopedCallback& operator=(const ScopedCallback&) = delete;
    ~ScopedCallback() { CoreCallbackFree(reinterpret_cast<Proc>(callback_)); }

    Function* get() const { return callback_; }

private:
    Function* callback_;
};

}  // namespace folivo
