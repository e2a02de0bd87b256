#include "plugin/exchange/fdf/fdf_file.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/temporary_file.h"
#include "plugin/exchange/fdf/errors.h"
#include "sdk/owned.h"

namespace folivo::forms {

ObjHandle FDFGetDict(ObjDoc fdf) {
    const ObjHandle dict = ObjDictFind(ObjDocGetRoot(fdf), key::FDF);
    if (!ObjIsDict(dict)) Raise(FdfError::InvalidFdf);
    return dict;
}

bool FDFHasPages(ObjDoc fdf) { return ObjIsArray(ObjDictGet(FDFGetDict(fdf), key::Pages)); }

OwnedFile FileOpenOrRaise(std::string_view path, Flags<FileMode> mode) {
    OwnedFile file{SupFileOpen(path, mode)};
    if (!file) Raise(kErrFileOpen);
    return file;
}

File FDFSaveToFile(ObjDoc fdf, std::string_view path) {
    OwnedFile file = FileOpenOrRaise(path, {FileMode::Read, FileMode::Write, FileMode::Create});
    ObjDocSave(fdf, file);
    return file.release();
}

std::string FDFSaveToTemporary(ObjDoc fdf) {
    TemporaryFile file;
    SupFileClose(FDFSaveToFile(fdf, file.path()));
    return file.release();
}

}  // namespace folivo::forms
