#include "tests/support/host_fixture.h"

namespace folivo::test {
namespace {

using namespace std::string_literals;
using Atoms = HostTest;

TEST_F(Atoms, NamesOfAnyBytesGetTheNextIdsAndKeepThem) {
    std::vector<std::string> names = {
        ""s,
        "Name"s,
        "Na\0me"s,
        "Na\0mf"s,
        "\0"s,
        "\0\0"s,
        std::string(64 << 10, 'x'),
        std::string((64 << 10) + 1, 'x'),
        std::string(200'000, '\0'),
    };
    // Enough short names to fill several chunks.
    for (int index = 0; index < 40'000; ++index)
        names.push_back("n\0"s + std::to_string(index) + std::string(index % 7, 'y'));

    const Atom first = CoreAtomFromString("a name nothing else uses");
    std::vector<std::string_view> views;
    for (size_t index = 0; index < names.size(); ++index) {
        const Atom atom = CoreAtomFromString(names[index]);
        if (names[index].empty() && atom.id < first.id) continue;  // the host may have met "" already
        ASSERT_EQ(atom.id, first.id + 1 + views.size()) << index;
        views.push_back(CoreAtomToString(atom));
    }
    // Views taken early still hold their text once later chunks have been taken, and each name finds its atom again.
    for (size_t index = 0, view = 0; index < names.size(); ++index) {
        const Atom atom = CoreAtomFromString(std::string{names[index]});
        EXPECT_EQ(CoreAtomToString(atom), names[index]) << index;
        if (atom.id > first.id) {
            EXPECT_EQ(views[view++], names[index]) << index;
        }
    }
    EXPECT_EQ(CoreAtomToString(kNoAtom), "");
}

TEST_F(Atoms, AFullTableRaisesForANewNameOnly) {
    const Atom known = CoreAtomFromString("known");
    std::vector<Atom> made;
    try {
        for (int index = 0;; ++index) made.push_back(CoreAtomFromString("filler " + std::to_string(index)));
    } catch (const Raised& raised) {
        EXPECT_EQ(raised.code, kErrNoMemory);
    }
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.back().id, kNoAtom.id - 1);
    EXPECT_EQ(CoreAtomFromString("known"), known);
    EXPECT_EQ(CoreAtomToString(made.back()), "filler " + std::to_string(made.size() - 1));
}

}  // namespace
}  // namespace folivo::test
