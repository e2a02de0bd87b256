// Reading the text of a dialog template.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace folivo::ui {

/// One line of a template, with the lines that are indented below it.
struct TemplateLine {
    int32_t number = 0;
    std::string kind;
    int32_t id = 0;
    /// The name that the code gives the id, such as IDC_OK; every line with an id has one.
    std::string name;
    std::string text;
    /// A flag has the value 1.
    std::map<std::string, int32_t, std::less<>> options;
    std::vector<TemplateLine> children;

    bool has(std::string_view flag) const { return options.contains(flag); }
    int32_t option(std::string_view name, int32_t absent = 0) const {
        const auto found = options.find(name);
        return found != options.end() ? found->second : absent;
    }
    /// Throws std::invalid_argument, naming this line.
    [[noreturn]] void Refuse(std::string_view reason) const;
};

/// The template's first line, which holds all others.
TemplateLine ParseTemplate(std::string_view text);

}  // namespace folivo::ui
