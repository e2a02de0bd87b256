// Carrying the parts of one page dictionary, or template dictionary, to another.
#pragma once

#include <initializer_list>
#include <string_view>

#include "sdk/document.h"

namespace folivo::forms {

/// Where what is added goes in relation to what a page has.
enum class Layer : bool { Below, OnTop };

/// Copies the entries that the source has or inherits. Indirect objects of the target's document are shared.
void PageDictCopyInherited(ObjHandle source, std::initializer_list<Atom> keys, ObjHandle target);
/// Copies likewise every entry that the target lacks, but for `except` and the content, resources, annotations, beads
/// and parent.
void PageDictCopyOthers(ObjHandle source, ObjHandle target, Atom except = kNoAtom);

/// Adds the source's content streams to the target's, and replaces its resources. Without content, does nothing.
void TemplateCopyContents(ObjHandle source, ObjHandle target, Layer layer);
/// Paints the source in the middle of the page, as the Form XObject `name` (PDF text).
void TemplateOverlayXObject(ObjHandle source, ObjHandle page, std::string_view name, Layer layer);

/// Adds copies of the source's annotations, fitted to the target; widgets get fields in its document. One that cannot
/// be copied is left out. The copies point to the target when that is a page.
void TemplateCopyAnnots(ObjHandle source, ObjHandle target, Layer layer);
/// Adds the source's annotations themselves.
void TemplateTakeAnnots(ObjHandle source, ObjHandle target, Layer layer);

}  // namespace folivo::forms
