/*
 * Serves the file operations on handles: opening takes the browser's file system for an address
 * and the disk for anything else, and later calls turn the handle back into its OpenFile and
 * forward to a virtual method. Rename and remove need no handle and go to the C library by path.
 */
#include "host/support/open_file.h"

#include <cstdio>

#include "host/support/addresses.h"
#include "host/support/files.h"
#include "host/support/support.h"

namespace folivo::host {

File SupFileOpen(std::string_view path, FileModes mode) {
    // Calling the empty std::function would throw, so an address without a browser ends here as a
    // failed open.
    if (IsAddress(path) && !gBrowserFileSystem) return nullptr;
    auto file = IsAddress(path) ? gBrowserFileSystem(path, mode) : DiskFileOpen(path, mode);
    // release() passes ownership to the handle; the object then lives until its Close.
    return file ? file.release()->handle() : nullptr;
}

void SupFileClose(File file) {
    if (OpenFile* open = OpenFile::Find(file)) open->Close();
}

size_t SupFileRead(File file, char* buffer, size_t size) { return OpenFile::From(file).Read({buffer, size}); }
void SupFileWrite(File file, std::string_view bytes) { OpenFile::From(file).Write(bytes); }
int64_t SupFileGetPos(File file) { return OpenFile::From(file).Position(); }
void SupFileSetPos(File file, int64_t position) { OpenFile::From(file).Seek(position); }
int64_t SupFileGetSize(File file) { return OpenFile::From(file).Size(); }

void SupFileEndHere(File file) { OpenFile::From(file).EndHere(); }
HostText SupFileGetPath(File file) { return HostText{OpenFile::From(file).path()}; }

bool SupFileRename(std::string_view from, std::string_view to) {
    return std::rename(std::string{from}.c_str(), std::string{to}.c_str()) == 0;
}

bool SupFileRemove(std::string_view path) { return std::remove(std::string{path}.c_str()) == 0; }

}  // namespace folivo::host
