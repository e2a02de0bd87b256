#include "plugin/exchange/fdf/file_dialogs.h"

#include <cstdlib>
#include <filesystem>

#include "plugin/core/base/dialogs.h"
#include "plugin/core/base/strings.h"
#include "plugin/exchange/fdf/locations.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

namespace fs = std::filesystem;

constexpr StringId kTitleChooseForm = IDS_SELECT_FILE_CONTAINING_FORM;
constexpr StringId kTitleImport = IDS_SELECT_FILE_CONTAINING_FORM_2;
constexpr StringId kTitleExport = IDS_EXPORT_FORM_DATA_AS;
constexpr StringId kLabelSelect = IDS_SELECT;

struct FileKind {
    std::string_view extension;
    /// Labels and patterns in turn, each ended by "|".
    StringId filters;
};
constexpr FileKind kPdf{"pdf", IDS_FOLIVO_PDF_PDF_ALL};
constexpr FileKind kFdf{"fdf", IDS_FORM_DATA_FDF_FDF};

enum class Purpose { Open, Save };

std::string TakeUpTo(std::string_view& text, std::string_view end) {
    return std::string{StrBetween(text, {}, end).value_or("")};
}

std::vector<ui::FileFilter> FiltersOf(const FileKind& kind) {
    const std::string parts = StringLoadUtf8(kind.filters);
    std::vector<ui::FileFilter> filters;
    for (std::string_view rest = parts; !rest.empty() && !rest.starts_with('|');) {
        filters.push_back({.label = TakeUpTo(rest, "|"), .pattern = TakeUpTo(rest, "|")});
    }
    return filters;
}

std::string FileDialogRun(Purpose purpose, const FileKind& kind, StringId title, ViewDoc parent,
                          std::string folder = {}) {
    const std::string extension{kind.extension};
    const ui::FileChooser chooser{.save = purpose == Purpose::Save,
                                  .title = StringLoadUtf8(title),
                                  .folder = std::move(folder),
                                  .name = "*." + extension,
                                  .filters = FiltersOf(kind),
                                  .extension = extension,
                                  .acceptLabel = purpose == Purpose::Open ? StringLoadUtf8(kLabelSelect) : ""};
    const ModalScope modal;
    const std::optional<std::string> name = ui::ChooseFile(parent ? DialogOwner(parent) : ui::Window{}, chooser);
    return name ? SupPathFromPlatformName(*name).str() : "";
}

std::vector<fs::path> SearchFolders() {
    std::error_code unknown;
    std::vector<fs::path> folders{fs::read_symlink("/proc/self/exe", unknown).parent_path(), "."};
    const char* variable = std::getenv("PATH");
    for (std::string_view rest = variable ? variable : ""; !rest.empty();) folders.emplace_back(TakeUpTo(rest, ":"));
    return folders;
}

/// Form data is looked for, and kept, beside its form.
std::string FolderOf(ViewDoc window) {
    return window ? fs::path{DocGetFileText(ViewDocGetModelDoc(window))}.parent_path().native() : "";
}

}  // namespace

std::string FormDataChooseImportFile(ViewDoc window) {
    return FileDialogRun(Purpose::Open, kFdf, kTitleImport, window, FolderOf(window));
}

std::string FormDataChooseExportFile(ViewDoc window) {
    return FileDialogRun(Purpose::Save, kFdf, kTitleExport, window, FolderOf(window));
}

std::string FormChooseFormFile(std::string_view beside) {
    return FileDialogRun(Purpose::Open, kPdf, kTitleChooseForm, nullptr, fs::path{beside}.parent_path());
}

std::string FileFindOnSystemPath(std::string_view name) {
    for (const fs::path& folder : SearchFolders()) {
        const fs::path path = (folder / name).lexically_normal();
        std::error_code unreadable;
        if (fs::is_regular_file(path, unreadable)) return SupPathFromPlatformName(path.native()).str();
    }
    return {};
}

}  // namespace folivo::forms
