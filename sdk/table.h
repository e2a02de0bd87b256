// Tables of procedures: how host and plug-ins call one another.
//
// Each operation is declared once, with its contract, in a file under sdk/ops/:
//
//     OP(result, Name, (arguments))          may raise
//     SAFE_OP(result, Name, (arguments))     never raises, so a destructor may call it
//
// From that list sdk/declare_table.inc derives the slot numbers and the callers' functions, and
// sdk/serve_table.inc the declarations and the entries of whoever serves the table.
#pragma once

#include <cstdint>
#include <utility>

#include "sdk/error_codes.h"

namespace folivo {

/// A procedure of any signature, as a table holds it.
using Proc = void (*)();

/// Entry n, counting from 1, is operation n.
using Table = Proc*;

/// The callable name of operation `Slot` of `TableType`.
template <class TableType, int Slot, class Signature>
struct Op;

template <class TableType, int Slot, class Result, class... Args>
struct Op<TableType, Slot, Result(Args...)> {
    using Function = Result (*)(Args...);
    static constexpr int kSlot = Slot;

    /// Raises kErrBadArgument when the table was not granted.
    Result operator()(Args... args) const {
        if (!TableType::entries) throw Raised{kErrBadArgument};
        return reinterpret_cast<Function>(TableType::entries[Slot])(std::forward<Args>(args)...);
    }
};

}  // namespace folivo
