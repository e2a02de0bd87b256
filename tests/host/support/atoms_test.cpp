#include "host/objects/objects.h"
#include "host/support/support.h"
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

/// A literal that nothing but the test below writes: its atom is the code's, though it is first asked for late.
Atom LateLiteral() {
    using host::operator""_name;
    return "a literal that only this test writes"_name;
}

TEST_F(Atoms, ForgettingGivesTheNewNamesBackAndKeepsTheOlderOnesAndTheCodes) {
    const Atom older = CoreAtomFromString("an older name");
    // A full table too, as a long run would leave it.
    const host::AtomsMark mark = host::AtomsNow();
    const Atom late = LateLiteral();
    // A text with a block of its own.
    const Atom big = CoreAtomFromString(std::string(200'000, 'b'));
    std::vector<Atom> made;
    try {
        for (int index = 0;; ++index) made.push_back(CoreAtomFromString("filler " + std::to_string(index)));
    } catch (const Raised&) {
    }
    host::AtomsForgetSince(mark);

    EXPECT_EQ(CoreAtomToString(big), "");
    EXPECT_EQ(CoreAtomToString(made.front()), "");
    // The first of the names that came after the mark takes the first number that was given back.
    const Atom again = CoreAtomFromString("filler 1");
    EXPECT_EQ(again, big);
    EXPECT_EQ(CoreAtomToString(again), "filler 1");
    EXPECT_EQ(CoreAtomFromString("an older name"), older);
    EXPECT_EQ(CoreAtomToString(late), "a literal that only this test writes");
    EXPECT_EQ(CoreAtomFromString("a literal that only this test writes"), late);
    for (int index = 2; index < 40'000; ++index) {
        const std::string name = "filler " + std::to_string(index) + std::string(index % 7, 'y');
        ASSERT_EQ(CoreAtomToString(CoreAtomFromString(name)), name);
    }
}

}  // namespace
}  // namespace folivo::test
