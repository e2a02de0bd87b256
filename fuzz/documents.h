// What the whole-viewer targets share: a document in a file in memory, in a window, for each input.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/targets.h"
#include "sdk/errors.h"
#include "tests/support/viewer.h"

namespace folivo::fuzz {

/// The path of a file in memory that holds the bytes: there is one for a document (0) and one for an FDF file (1).
std::string InMemory(std::string_view bytes, int which = 0);

/// Opens the bytes as a document in a window, works on it, and closes it again: answers what the work reported, and
/// how it failed.
std::string WithFile(test::Viewer& viewer, std::string_view bytes, const std::function<std::string(test::Doc&)>& work);
std::string WithForm(test::Viewer& viewer, const test::Form& form, const std::function<std::string(test::Doc&)>& work);

/// Closes the windows in front of `keep` (of all, for none): those that an input's replies and links opened. Answers
/// the values of their fields (Values), and how many.
std::string CloseOthers(test::Viewer& viewer, ViewDoc keep);

/// Each field's value, a line each.
std::string Values(const test::Doc& doc);

/// Takes away, as it ends, what the scripts that ran meanwhile added to the root object and to `global`, the local
/// ones and each origin's: they are everyone's, or all of an origin's documents', and would stay for the rest of the
/// run, so that each input would start where the last left off and end with more memory in use than it began with.
class RootKept {
public:
    RootKept();
    RootKept(const RootKept&) = delete;
    RootKept& operator=(const RootKept&) = delete;
    ~RootKept();

private:
    /// By the realm's name.
    std::map<std::string, std::vector<std::string>> names_;
};

/// Splits the text at its NULs.
std::vector<std::string> PartsOf(std::string_view input);
/// Takes the text up to its first line end, and the line end.
inline std::string_view TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}
/// Takes the text up to its first blank, and the blank.
inline std::string_view TakeWord(std::string_view& text) {
    const std::string_view word = text.substr(0, text.find(' '));
    text.remove_prefix(std::min(word.size() + 1, text.size()));
    return word;
}

/// What a raise that ended a step says in a report.
std::string Raised(std::optional<ErrorCode> error);

/// The script engine's garbage, collected after an input whose scripts run (targets.cpp says why).
void CollectScriptGarbage();

/// The `automation` target (bus.cpp).
std::string BusCalls(test::Viewer& viewer, std::string_view input);
/// The `batch` target (parts.cpp).
std::string BatchRun(test::Viewer& viewer, std::string_view input);
/// The `network` and `open-fdf` targets (network.cpp).
std::string NetworkReply(test::Viewer& viewer, std::string_view input);
std::string OpenFdf(test::Viewer& viewer, std::string_view input);
/// Readers of the parts of a document and of the files around one (parts.cpp), by the names of their targets.
Target FindPartReader(std::string_view name);
/// Opens the file windowless, as a plug-in opens one, with a blank one kept open for the whole run beside it: the
/// script engine collects its garbage as the last document closes, which would take longer than the rest of an input.
ModelDoc OpenWindowless(test::Viewer& viewer, const std::string& path);
/// Closes it, and collects what its scripts' objects leave, so that the input ends with the memory it began with.
void CloseWindowless(ModelDoc doc);

/// A page no larger than the widgets need: each input paints it, and a smaller one costs less.
inline constexpr const char* kSmallPage = "/MediaBox[0 0 240 200]";

}  // namespace folivo::fuzz
