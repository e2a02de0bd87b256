/*
 * Turns the Opt array of a choice field into a list of options and back, and finds options by
 * text. Reading starts at a widget, takes the Opt that its field node has or inherits, and
 * converts entries one by one; writing builds a new array and hands it to the field. An entry that
 * cannot be understood still yields an empty option, so positions in the list and in the array
 * agree. The searches answer such positions.
 */
#include "plugin/core/model/options.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"

namespace folivo::forms {
namespace {

ObjHandle OptionsArray(ModelAnnot widget) { return FieldGetInherited(FieldNodeFromAnnot(widget), key::Opt); }

// A pair holds the export value first and the shown text second: [(1) (One)] becomes item "One"
// with export value "1". An array of another length gives an empty option.
Option OptionOf(ObjHandle entry) {
    if (!ObjIsArray(entry)) return {ObjValueToText(entry)};
    const std::vector<ObjHandle> pair = ObjElements(entry);
    return pair.size() == 2 ? Option{ObjValueToText(pair[1]), ObjValueToText(pair[0])} : Option{};
}

// Writes a pair only when both texts are set. An option with just an export value "a" becomes the
// string (a), which reads back as item "a".
ObjHandle EntryOf(ObjDoc doc, const Option& option) {
    const auto string = [&](const std::string& text) { return ObjNewString(doc, Storage::Direct, text); };
    if (option.exportValue.empty()) return string(option.item);
    if (option.item.empty()) return string(option.exportValue);
    const ObjHandle pair = ObjNewArray(doc, Storage::Direct);
    ObjArrayAppend(pair, string(option.exportValue));
    ObjArrayAppend(pair, string(option.item));
    return pair;
}

}  // namespace

OptList FieldGetOptions(ModelAnnot widget) {
    OptList options;
    for (const ObjHandle entry : ObjElements(OptionsArray(widget))) options.push_back(OptionOf(entry));
    return options;
}

int32_t FieldCountOptions(ModelAnnot widget) {
    const ObjHandle options = OptionsArray(widget);
    return ObjIsArray(options) ? ObjArrayLength(options) : 0;
}

Option FieldGetOption(ModelAnnot widget, int32_t index) {
    const ObjHandle options = OptionsArray(widget);
    if (!ObjIsArray(options) || index < 0 || index >= ObjArrayLength(options)) Raise(kErrBadArgument);
    return OptionOf(ObjArrayGet(options, index));
}

void FieldSetOptions(ModelAnnot widget, const OptList& options) {
    const FieldNode node = FieldNodeFromAnnot(widget);
    if (!FieldNodeIsValid(node)) return;
    ObjHandle array;
    if (!options.empty()) {
        // An equal list leaves before the field is marked or its array replaced.
        if (options == FieldGetOptions(widget)) return;
        FieldMarkNeedsAppearance(node);
        array = ObjNewArray(FieldNodeGetObjDoc(node), Storage::Direct);
        for (const Option& option : options) ObjArrayAppend(array, EntryOf(ObjGetDoc(array), option));
    }
    if (FieldSetOptArray(node, array) != 0) Raise(kErrBadArgument);
}

int32_t OptListFind(const OptList& options, std::string_view text, int32_t fallback) {
    const auto same = [wanted = TextStr{text, Encoding::PdfText}](const std::string& each) {
        return TextStrEqual({each, Encoding::PdfText}, wanted);
    };
    // An empty text skips this pass, because it would match the first option without an export
    // value of its own.
    auto found = text.empty() ? options.end() : std::ranges::find_if(options, same, &Option::exportValue);
    if (found == options.end()) found = std::ranges::find_if(options, same, &Option::item);
    return found != options.end() ? static_cast<int32_t>(found - options.begin()) : fallback;
}

int32_t ChoiceFindDefaultIndex(FieldNode node) {
    const ObjHandle initial = FieldGetInheritable(node, Attr::DV);
    const ObjHandle options = FieldGetInherited(node, key::Opt);
    if (ObjIsNull(initial) || !ObjIsArray(options)) return 0;
    const int32_t index = OptFindIndex(initial, options);
    // Only a default that matches no option is dropped; the early return above leaves DV alone.
    if (index < 0) FieldNodeSetAttr(node, Attr::DV, {});
    return std::max(index, 0);
}

int32_t ChoiceFindTextIndex(FieldNode node, const TextStr& text) {
    const std::vector<ObjHandle> options = ObjElements(FieldGetInherited(node, key::Opt));
    // Starts at -1 for an empty list, so the loop does not run and -1 is the answer.
    auto index = static_cast<int32_t>(options.size()) - 1;
    while (index >= 0 && TextStrCompare(text, TextStrFromObj(OptEntryValue(options[index]))) != 0) --index;
    return index;
}

}  // namespace folivo::forms
