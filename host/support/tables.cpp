/*
 * Keeps the tables of procedures and grants them by name and version. Finished tables go to Keep,
 * which owns them for good and notes their size. Each name leads to a function that picks the
 * table for a version, and CoreTableGet consults the restrictions before it asks that function.
 */
#include "host/support/tables.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "host/support/support.h"

namespace folivo::host {
namespace {

std::map<std::string, std::function<Table(uint32_t version)>, std::less<>> gServers;
std::map<std::string, std::optional<uint32_t>, std::less<>> gRestrictions;

std::map<Table, int32_t> gEntryCounts;

Table Keep(std::vector<Proc> entries) {
    // Never destroyed: objects with static lifetime free their memory through a table.
    static auto* tables = new std::deque<std::vector<Proc>>;
    // Neither the move nor a growing deque changes the address of the entries, which is the
    // table's identity to callers.
    std::vector<Proc>& kept = tables->emplace_back(std::move(entries));
    // Slot 0 is not counted: a vector of 4 has a count of 3, and slots 1 to 3 can be set.
    gEntryCounts[kept.data()] = static_cast<int32_t>(kept.size()) - 1;
    return kept.data();
}

}  // namespace

Table TableBuilder::Finish() { return Keep(std::move(entries_)); }

void TablePublish(std::string_view name, uint32_t highestVersion, Table table) {
    // Publishing a name again replaces its server, whereas SupTableServerNew leaves a taken name
    // alone and returns null.
    gServers[std::string{name}] = [=](uint32_t version) { return version <= highestVersion ? table : nullptr; };
}

void TableRestrict(std::string_view name, std::optional<uint32_t> version) {
    gRestrictions[std::string{name}] = version;
}

Table CoreTableGet(Atom name, uint32_t version) {
    const std::string_view text = CoreAtomToString(name);
    const auto restriction = gRestrictions.find(text);
    // An empty optional differs from every number, so a restriction without a version refuses them
    // all.
    if (restriction != gRestrictions.end() && restriction->second != version) return nullptr;
    const auto server = gServers.find(text);
    return server != gServers.end() ? server->second(version) : nullptr;
}

TableServer SupTableServerNew(std::string_view name, TableProvider provider) {
    // The map has grown by the time of the next new server, so no two get the same number.
    const TableServer server{gServers.size() + 1};
    const auto serve = [=](uint32_t version) { return provider(server, version); };
    return gServers.emplace(name, serve).second ? server : nullptr;
}

Table SupTableNew(TableServer server, int32_t count) {
    if (!server || count < 0) Raise(kErrBadArgument);
    return Keep(std::vector<Proc>(count + 1));
}

Proc SupTableSetEntry(Table table, int32_t slot, Proc callback) {
    const auto count = gEntryCounts.find(table);
    if (count == gEntryCounts.end() || slot < 1 || slot > count->second) Raise(kErrBadArgument);
    // The table changes in place, so whoever holds it calls the new entry from now on; the old one
    // is returned so that a replacement can call on to it.
    return std::exchange(table[slot], callback);
}

bool SupTableIsValid(Table table) { return gEntryCounts.contains(table); }

}  // namespace folivo::host
