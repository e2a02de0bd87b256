// Comparing content streams as tokens, with numbers to within 0.001.
#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

#include "plugin/core/base/atoms.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_value.h"
#include "tests/support/fixture.h"

namespace folivo::test {

inline std::vector<std::string> Tokens(const std::string& content) {
    std::istringstream stream{content};
    return {std::istream_iterator<std::string>{stream}, {}};
}

inline bool SameToken(const std::string& a, const std::string& b) {
    char *endA = nullptr, *endB = nullptr;
    const double difference = std::strtod(a.c_str(), &endA) - std::strtod(b.c_str(), &endB);
    return a == b || (!*endA && !*endB && std::abs(difference) <= 0.001);
}

MATCHER_P(IsOps, ops, "") { return std::ranges::equal(Tokens(arg), Tokens(ops), SameToken); }

MATCHER_P(HasOps, ops, "") {
    const std::vector<std::string> tokens = Tokens(arg);
    return !std::ranges::search(tokens, Tokens(ops), SameToken).empty();
}

/// The strings that a content shows, without their parentheses and still escaped.
inline std::vector<std::string> Shown(const std::string& content) {
    std::vector<std::string> strings;
    for (size_t end = content.find(") Tj"); end != content.npos; end = content.find(") Tj", end + 1)) {
        const size_t start = content.rfind(" (", end) + 2;
        strings.push_back(content.substr(start, end - start));
    }
    return strings;
}

/// A shown string that is one glyph of a fallback font: two bytes, of which the first is 0 for the first 256 glyphs
/// that a document draws in it.
inline testing::Matcher<const std::string&> IsFallbackGlyph() { return testing::MatchesRegex(R"(\\000\\[0-7]{3})"); }

/// The normal appearance of the field's first widget, built anew.
inline std::string Rebuilt(const Doc& doc, std::string_view field) {
    forms::FieldRefreshAppearance(forms::FieldNodeFromAnnot(doc.Widget(field)));
    return doc.Appearance(field);
}

}  // namespace folivo::test
