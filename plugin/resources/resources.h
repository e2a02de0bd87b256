// The plug-in's own resources: the data files of this folder, which the build puts into the library.
// (The folders "JavaScripts" and "SoundCues" are not among them: they are installed as files.)
#pragma once

#include <span>
#include <string_view>

namespace folivo::forms {

struct Resource {
    /// Relative to this folder, such as "dialogs/1005-submit.dialog".
    std::string_view path;
    std::string_view bytes;
};

/// All of them, ordered by path.
std::span<const Resource> BuiltInResources();

}  // namespace folivo::forms
