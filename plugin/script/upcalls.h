// All that the script layer asks of the folders after it. Their owners include this file and define these.
// Texts are host-encoded.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plugin/core/base/resources.h"
#include "plugin/core/base/temporary_file.h"
#include "sdk/document.h"
#include "sdk/fdf_export_params.h"
#include "sdk/input.h"

namespace folivo::forms {

// core/templates/

/// What a spawn copies, and where it goes. Below and OnTop together ask for a new page.
enum class SpawnFlag : uint32_t { Contents = 0x01, Annots = 0x02, Below = 0x10, OnTop = 0x20 };
using SpawnFlags = Flags<SpawnFlag>;
/// Content and annotations on top of a page, or on a new one.
inline constexpr SpawnFlags kSpawnOverlay{SpawnFlag::Contents, SpawnFlag::Annots, SpawnFlag::OnTop};
inline constexpr SpawnFlags kSpawnNewPage = kSpawnOverlay | SpawnFlag::Below;

/// The named pages: the hidden ones, then the visible ones.
int32_t TemplateCount(ModelDoc doc);
/// Empty for an index out of range.
TextStr TemplateGetName(ModelDoc doc, int32_t index);
/// Copies a template onto `page`, or into a new page after it. False, with nothing changed, for an unknown name or
/// page. Without a `source` the target's own template gives up its annotations instead of being copied.
bool TemplateSpawn(ModelDoc source, ModelDoc target, std::string_view name, int32_t page, SpawnFlags flags);
/// Puts "P<page>.<name>." before the field names of the page's widgets from `firstAnnot` on.
/// Both take a name in the host encoding, or in UTF-16 after kUtf16Mark.
void TemplateRenameFields(ModelDoc doc, std::string_view name, int32_t page, int32_t firstAnnot);

// exchange/. Paths are native bytes.

/// Resets the listed fields, or all but those; all of them for a null list.
void FormResetFields(ModelDoc doc, ObjHandle fields, bool onlyListed);
/// Writes the fields into `fdf`, or into a new FDF document when that is null, and answers it. A failure closes it.
ObjDoc FDFExportFields(const FDFExportParams& params, ObjDoc fdf);
/// The list that selects every field with its value and its flags.
ObjHandle FDFFieldListAllWithFlags(ObjDoc doc);
/// Answers the file, still open.
File FDFSaveToFile(ObjDoc fdf, std::string_view path);
/// Imports an FDF file, or spawns its pages. Tells the user of a file that is no FDF, and raises for other failures.
void FDFOpenAndImport(ViewDoc window, ModelDoc doc, std::string_view path);
/// For a document that came from the network, the FDF file that `name` in it stands for, downloaded: the name is
/// seen from the document's own address only, and fetched over http or https only. Anything else, a path on disk
/// among them, raises kErrFileOpen, as a file that cannot be opened; a failed transfer raises too. Nothing for a
/// document from the user's own disk, which finds its files itself.
std::optional<TemporaryFile> FDFFetchForNetworkDoc(ModelDoc doc, std::string_view name);
/// Whether the document came from the network: downloaded, made from a download, or shown by a browser. What it
/// holds was written by a server.
bool DocIsFromNetwork(ModelDoc doc);
/// For a document from the network, what sets its scripts apart from those of other documents: the scheme, host and
/// port of its address, or the address itself where it has no host. Nothing for a document from the user's disk.
std::optional<std::string> DocOrigin(ModelDoc doc);
/// The file dialogs. Empty when the user cancels.
std::string FormDataChooseExportFile(ViewDoc window);
std::string FormDataChooseImportFile(ViewDoc window);

/// A new file whose name ends in ".<letter>df". The caller removes it.
std::string TempFileWithExt(char letter);

struct Submission {
    /// With `html`, its `submitButton` is the name or the pairs that follow those of the fields.
    FDFExportParams data;
    /// An FDF document to write into, which is taken over; null for a new one.
    ObjDoc begun;
    std::string address;
    /// URL-encoded pairs in place of FDF.
    bool html = false;
    bool useGet = false;
    /// The address that the page came from, if any.
    std::string referer;
    /// Of the click that submits, if one does.
    std::optional<Modifiers> modifiers;
};
/// Whether a sibling or a browser is there to carry a submission to that address.
bool SubmitIsPossible(ViewDoc window, std::string_view address);
/// Writes the data and sends it on its way. False for a kind of address that only a browser could serve.
bool Submit(const Submission& submission);

// authoring/

/// Why the script editor cannot accept its text, and the stretch to select. Lines and columns count from 0.
struct TextProblem {
    std::string message;
    int32_t line = 0, column = 0, length = 0;
};

struct TextDialog {
    TextStr initial;
    StringId title = IDS_FOLIVO_FORMS;
    TextStr description, secondDescription;
    /// Asked on OK; a problem keeps the dialog open.
    std::function<std::optional<TextProblem>(const TextStr& text)> check;
};
/// Runs the script editor. The edited text; nothing when the user cancels.
std::optional<TextStr> LaunchTextDialog(const TextDialog& dialog);

/// A dialog that manages named things. Only `names` is needed; a bool says whether a procedure did its work. Names
/// are in the host encoding, or in UTF-16 after kUtf16Mark where that lacks one of their characters.
struct ListDialog {
    StringId title;
    StringId description;
    std::function<std::vector<std::string>()> names;
    std::function<bool(std::string_view name)> add, edit, remove;
    std::function<void(std::string_view name)> goTo;
    std::function<void(std::string_view name, bool doubleClicked)> select;
    /// With these two, each name has a box that shows and switches its visibility.
    std::function<bool(std::string_view name)> isVisible;
    std::function<bool(std::string_view name, bool visible)> toggle;
    std::function<bool()> mayClose;
};
void LaunchListDialog(const ListDialog& dialog);

/// The answer, of at most `maxLength` characters; nothing when the user cancels. Texts are UTF-8.
std::optional<std::string> LaunchResponseDialog(std::string_view title, std::string_view question,
                                                std::string_view defaultAnswer, size_t maxLength, ViewDoc window);

/// Runs the calculation order dialog for the active document.
void MenuCalcOrderExecute(void* client);

/// Whether the form tool is the active tool and may edit the window's document.
bool FormToolIsActive(ViewDoc window);
/// Draws the highlights of the widgets on the visible pages, or without `draw` has them repainted. Never raises.
void FormToolShowFrames(ViewDoc window, bool draw);

/// Lets the user choose a page of a PDF file, which becomes the Form XObject `face` in `target`. False without one.
bool IconChooseFromFile(ObjDoc target, ObjHandle* face, ViewDoc window);

}  // namespace folivo::forms
