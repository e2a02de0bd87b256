/*
 * Holds temporary files in a list until it is cleared, and makes temporary files with a chosen
 * ending.
 */
#include "plugin/exchange/fdf/pending_files.h"

#include <vector>

#include "plugin/script/upcalls.h"

namespace folivo::forms {
namespace {

std::vector<TemporaryFile> gPendingFiles;

}  // namespace

void PendingDeleteAdd(TemporaryFile file) { gPendingFiles.push_back(std::move(file)); }

void PendingFileListFree() { gPendingFiles.clear(); }

std::string TempFileWithExt(char letter) {
    TemporaryFile file;
    // The letter 'f' gives the ending ".fdf".
    std::string named = file.path() + '.' + letter + "df";
    const bool renamed = SupFileRename(file.path(), named);
    // Ownership is given up, so the file outlives this function; after a failed rename it still
    // has its plain name.
    std::string plain = file.release();
    return renamed ? named : plain;
}

}  // namespace folivo::forms
