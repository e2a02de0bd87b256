// The registry behind CoreTableGet.
#pragma once

#include <optional>
#include <vector>

#include "host/support/failure.h"
#include "sdk/errors.h"

namespace folivo::host {

/// Collects a table's entries: the visitor for the function that sdk/serve_table.inc makes.
class TableBuilder {
public:
    template <auto Function, bool MayRaise>
    void operator()() {
        entries_.push_back(reinterpret_cast<Proc>(MayRaise ? &Entry<Function>::Call : Function));
    }

    /// The table, which lives as long as the host.
    Table Finish();

private:
    template <auto Function>
    struct Entry;

    /// The operation's name in the signature of its entry, "... Function = folivo::host::ObjGetType]".
    static constexpr std::string_view OperationName(std::string_view entry) {
        const size_t start = entry.rfind("::") + 2;
        return entry.substr(start, entry.find_first_of(";]", start) - start);
    }

    template <class Result, class... Args, Result (*Function)(Args...)>
    struct Entry<Function> {
        static Result Call(Args... args) {
            // Found when this compiles: every host call comes through here.
            static constexpr std::string_view kName = OperationName(__PRETTY_FUNCTION__);
            if (gCallFailure.IsDue(kName)) Raise(kErrGeneral);
            return Function(std::forward<Args>(args)...);
        }
    };

    std::vector<Proc> entries_{nullptr};
};

/// Grants `table` under `name` at every version up to `highestVersion`.
void TablePublish(std::string_view name, uint32_t highestVersion, Table table);

/// Builds and publishes the table that `visit` lists. The host itself can call through it from then on.
template <class TableType>
void TableServe(void (*visit)(TableBuilder&)) {
    TableBuilder builder;
    visit(builder);
    TableType::entries = builder.Finish();
    TablePublish(TableType::kName, TableType::kVersion, TableType::entries);
}

/// From now on `name` is granted at that one version only, or with no version not at all.
void TableRestrict(std::string_view name, std::optional<uint32_t> version);

}  // namespace folivo::host
