// The table of full names, against an ordered map, through runs that wrap around its end, grow it and pack its names.
#include <map>
#include <random>

#include "plugin/core/model/node.h"
#include "tests/support/host_fixture.h"

namespace folivo::test {
namespace {

using namespace forms;

class NameTableTest : public HostTest {};

TEST_F(NameTableTest, FindsWhatIsLeftAfterAnyInsertsAndErases) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random{seed};
        // Few names keep the table small, so that runs often reach its end and start again at the front.
        const int names = seed < 3 ? 12 : 600;
        NameEntries entries;
        NameTable table;
        struct Known {
            NameEntries::iterator entry;
            FieldNode first;
        };
        std::map<std::string, Known> expected;
        for (int step = 0; step < 4000; ++step) {
            const std::string name = "n" + std::to_string(random() % names);
            const FieldNode first{random() % 3 ? step + 1u : 0u};
            if (const auto known = expected.find(name); known == expected.end()) {
                const NameEntry* made = &table.FindOrInsert(name, entries);
                EXPECT_EQ(made, &entries.front()) << name;
                expected.emplace(name, Known{entries.begin(), {}});
            } else if (random() % 3 == 0) {
                // A name that the table holds is found, and no entry is added.
                const size_t held = entries.size();
                EXPECT_EQ(&table.FindOrInsert(name, entries), &*known->second.entry) << name;
                EXPECT_EQ(entries.size(), held) << name;
            } else if (random() % 2) {
                EXPECT_EQ(table.Erase(*known->second.entry), known->second.entry) << name;
                entries.erase(known->second.entry);
                expected.erase(known);
            } else {
                table.SetFirst(*known->second.entry, first);
                known->second.first = first;
            }
            ASSERT_EQ(table.size(), expected.size());
        }
        for (int i = 0; i < names; ++i) {
            const std::string name = "n" + std::to_string(i);
            const auto known = expected.find(name);
            EXPECT_EQ(table.Find(name), known == expected.end() ? nullptr : &*known->second.entry)
                << seed << " " << name;
            EXPECT_EQ(table.FirstOf(name), known == expected.end() ? nullptr : known->second.first)
                << seed << " " << name;
        }
        EXPECT_EQ(table.Find(""), nullptr);
        EXPECT_EQ(table.FirstOf(""), nullptr);
        table.Clear();
        EXPECT_EQ(table.Find("n1"), nullptr);
    }
}

}  // namespace
}  // namespace folivo::test
