// File specifications.
#include "host/document/document.h"
#include "host/support/addresses.h"

namespace folivo::host {
namespace {

/// The string that holds the name; null without one.
ObjHandle NameString(FileSpec spec) {
    // The object itself comes first, as a specification may be a plain string; then the
    // dictionary's entries in this order. The first string wins, so an F of another type does not
    // hide a DOS string.
    for (const ObjHandle name : {spec.object, Lookup(spec.object, "F"_name), Lookup(spec.object, "Unix"_name),
                                 Lookup(spec.object, "DOS"_name)}) {
        if (IsA(name, ObjType::String)) return name;
    }
    return {};
}

}  // namespace

bool ModelFileSpecIsValid(FileSpec spec) { return IsA(NameString(spec), ObjType::String); }
FileSpec ModelFileSpecFromObj(ObjHandle object) { return {object}; }
ObjHandle ModelFileSpecGetObj(FileSpec spec) { return spec.object; }

FileSpec ModelFileSpecFromPath(ModelDoc doc, std::string_view path, std::string_view base) {
    // An empty path gives a null specification, which ModelFileSpecIsValid refuses.
    if (path.empty()) return {};
    return {ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, SupPathToText(path, base))};
}

HostText ModelFileSpecGetText(FileSpec spec) {
    return ModelFileSpecIsValid(spec) ? HostText{ObjGetString(NameString(spec))} : HostText{};
}

HostText ModelFileSpecAcquirePath(FileSpec spec, std::string_view base) {
    const HostText text = ModelFileSpecGetText(spec);
    // The FS entry decides what `base` means: for "URL" the text is resolved against it as an
    // address, otherwise it is converted to a path with it.
    const bool isAddress = NameOf(Lookup(spec.object, "FS"_name)) == "URL"_name;
    return isAddress ? HostText{ResolveAddress(base, text)} : SupPathFromText(text, base);
}

}  // namespace folivo::host
