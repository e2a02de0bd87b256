/*
 * Turns the text of a dialog template into a tree of lines, nested by their indentation.
 * ParseTemplate cuts the text into lines, skips blank ones and comments, and hangs what ParseLine
 * makes of each below the nearest earlier line that is indented less. ParseLine reads the kind,
 * then an id with its name, then texts and options in any order, while its helpers take what they
 * have read off the front of the same view. Bad input ends in Refuse, which throws, so a caller
 * never gets half a tree.
 */
#include "platform/ui/template_text.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace folivo::ui {
namespace {

constexpr std::string_view kOptions[] = {
    "bold",   "button", "center", "collapse", "columns",  "default",  "digits",   "disabled",  "editable",
    "grow",   "height", "hidden", "multiple", "nowrap",   "password", "readonly", "resizable", "right",
    "sorted", "span",   "tab",    "ticks",    "vertical", "width",    "wrap",
};

/// Takes everything before the first of `ends` off `text`.
std::string_view TakeUntil(std::string_view& text, std::string_view ends) {
    // Without an end character everything is taken. The end itself stays: "width=40" cut at "="
    // leaves "=40".
    const std::string_view taken = text.substr(0, text.find_first_of(ends));
    text.remove_prefix(taken.size());
    return taken;
}

/// Answers whether more than a comment is left.
bool SkipBlanks(std::string_view& text) {
    // Skipping \r lets files with CRLF line ends through. A tab is not a blank here.
    text.remove_prefix(std::min(text.find_first_not_of(" \r"), text.size()));
    return !text.empty() && text.front() != '#';
}

int32_t Number(std::string_view digits, const TemplateLine& line) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number);
    // The whole word must be a number that fits: "", "12a" and "3000000000" are all refused.
    if (error != std::errc{} || end != digits.end()) line.Refuse("a number is expected");
    return number;
}

std::string TakeQuoted(std::string_view& rest, const TemplateLine& line) {
    std::string text;
    for (size_t at = 1; at < rest.size(); ++at) {
        if (rest[at] == '"') {
            rest.remove_prefix(at + 1);
            return text;
        }
        const bool escaped = rest[at] == '\\' && at + 1 < rest.size();
        if (escaped) ++at;
        // \n becomes a line feed, and any other character after a backslash stands for itself, so
        // \" does not end the text.
        text += escaped && rest[at] == 'n' ? '\n' : rest[at];
    }
    line.Refuse("the text has no end");
}

void AddOption(std::string_view word, TemplateLine& line) {
    const std::string name{TakeUntil(word, "=")};
    if (std::ranges::count(kOptions, name) == 0) line.Refuse("unknown option " + name);
    // A bare word is a flag with the value 1. An option given twice keeps its later value.
    line.options[name] = word.empty() ? 1 : Number(word.substr(1), line);
}

bool IsName(std::string_view word) {
    const auto nameCharacter = [](char character) {
        return (character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9') || character == '_';
    };
    return !word.empty() && word.front() >= 'A' && word.front() <= 'Z' && std::ranges::all_of(word, nameCharacter);
}

/// The code finds a control by the name that stands after its id, so an id without a name is refused.
void TakeIdAndName(std::string_view& rest, TemplateLine& line) {
    const std::string_view digits = TakeUntil(rest, " \r");
    line.id = Number(digits, line);
    const std::string_view name = SkipBlanks(rest) ? TakeUntil(rest, " \r") : std::string_view{};
    if (!IsName(name)) line.Refuse("the id " + std::string{digits} + " has no name, a word such as IDC_OK after it");
    line.name = name;
}

bool StartsIdOrName(std::string_view rest) {
    // Needs a rest that is not empty, which SkipBlanks has made sure of. Options are in lower
    // case, so a capital cannot begin one.
    return (rest.front() >= '0' && rest.front() <= '9') || (rest.front() >= 'A' && rest.front() <= 'Z');
}

TemplateLine ParseLine(std::string_view rest, int32_t number) {
    TemplateLine line{.number = number, .kind = std::string{TakeUntil(rest, " \r")}};
    // The id stands right after the kind, where the build's list of names looks for it too.
    if (SkipBlanks(rest) && rest.front() >= '0' && rest.front() <= '9') TakeIdAndName(rest, line);
    while (SkipBlanks(rest)) {
        if (rest.front() == '"') {
            line.text = TakeQuoted(rest, line);
        } else if (StartsIdOrName(rest)) {
            line.Refuse("an id and its name come right after the kind: " + std::string{TakeUntil(rest, " \r")});
        } else {
            AddOption(TakeUntil(rest, " \r"), line);
        }
    }
    return line;
}

}  // namespace

void TemplateLine::Refuse(std::string_view reason) const {
    throw std::invalid_argument("dialog template, line " + std::to_string(number) + ": " + std::string{reason});
}

TemplateLine ParseTemplate(std::string_view text) {
    struct Open {
        ptrdiff_t indent;
        TemplateLine* line;
    };
    TemplateLine file;
    // The file itself is the outermost entry. Its indent of -1 is below that of a real line, so
    // the stack never runs empty.
    std::vector<Open> open{{-1, &file}};
    for (int32_t number = 1; !text.empty(); ++number) {
        const std::string_view whole = TakeUntil(text, "\n");
        if (!text.empty()) text.remove_prefix(1);
        std::string_view content = whole;
        if (!SkipBlanks(content)) continue;

        const ptrdiff_t indent = content.data() - whole.data();
        while (open.back().indent >= indent) open.pop_back();
        // With indents 0, 2, 4, 2, the fourth line closes the third and second and goes below the
        // first. Growing a list of children moves only siblings, which are closed by then, so the
        // pointers in `open` stay valid.
        open.push_back({indent, &open.back().line->children.emplace_back(ParseLine(content, number))});
    }
    if (file.children.size() != 1) file.Refuse("one line must hold all others");
    return std::move(file.children.front());
}

}  // namespace folivo::ui
