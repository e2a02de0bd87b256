#include "plugin/exchange/fdf/field_merge.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_name.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/exchange/fdf/button_icons.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/fdf_file.h"

namespace folivo::forms {
namespace {

/// No name that a field can have has more parts.
constexpr size_t kDeepestKids = kLongestFullName + 1;
/// Containers may be shared. Shared at every level, a few of them would stand for billions of fields.
constexpr int32_t kMostRepeats = 10'000;

/// The three keys that change one word of flags.
struct FlagKeys {
    FlagWord word;
    const Atom &replace, &set, &clear;

    bool contains(Atom name) const { return name == replace || name == set || name == clear; }

    /// Applies all three, so that their order in the FDF makes no difference.
    void Apply(ObjHandle element, FieldNode node) const {
        const auto bits = [&](Atom name) {
            return static_cast<uint32_t>(ObjDictGetInteger(element, name).value_or(0));
        };
        if (!ObjDictHasKey(element, replace)) {
            FieldSetFlags(node, word, (FieldNodeGetFlags(node, word) | bits(set)) & ~bits(clear));
        } else if (ObjDictGetInteger(element, replace)) {
            FieldSetFlags(node, word, bits(replace));
        }
    }
};

constexpr FlagKeys kFieldFlagKeys{FlagWord::Field, key::Ff, key::SetFf, key::ClrFf};
constexpr FlagKeys kAnnotFlagKeys{FlagWord::Annot, key::F, key::SetF, key::ClrF};

std::vector<ObjHandle> WidgetDicts(FieldNode field) {
    if (FieldNodeIsWidget(field)) return {FieldNodeGetObj(field)};
    if (!FieldNodeIsTerminal(field)) return {};
    std::vector<ObjHandle> kids = ObjElements(ObjDictGet(FieldNodeGetObj(field), key::Kids));
    std::erase_if(kids, std::not_fn(ObjIsDict));
    return kids;
}

class Merge {
public:
    explicit Merge(const ImportContext& context)
        : context_(context),
          objects_(ModelDocGetObjDoc(context.doc)),
          shiftJis_(ObjDictGetName(FDFGetDict(context.fdf), key::Encoding) == key::ShiftJis) {}

    const MergeOutcome& outcome() const { return outcome_; }

    void Elements(ObjHandle array, std::optional<std::string_view> prefix) {
        for (const ObjHandle element : ObjElements(array)) {
            // A field's script may have closed the document.
            if (!ModelDocIsValid(context_.doc)) return;
            const ObjHandle partial = ObjDictFind(element, key::T);
            if (!ObjIsString(partial)) Raise(FdfError::InvalidFdf);
            const std::string_view part = StrTerminated(ObjGetString(partial));
            const std::string name = prefix ? FieldFullNameAppend(*prefix, part) : std::string{part};
            ObjDictHasKey(element, key::Kids) ? Container(element, name) : Field(element, name);
        }
    }

private:
    void Container(ObjHandle element, std::string_view name) {
        if (!path_.FirstVisit(element) || path_.size() > kDeepestKids) Raise(FdfError::InvalidFdf);
        if (!seen_.FirstVisit(element) && ++repeats_ > kMostRepeats) Raise(FdfError::InvalidFdf);
        Elements(ObjDictGet(element, key::Kids), name);
        path_.erase(element);
    }

    void Field(ObjHandle element, std::string_view name) {
        FieldNode field = FieldFindByName(context_.doc, name);
        if (FieldNodeIsValid(field) && context_.redirect) field = context_.redirect(field, name);
        if (!FieldNodeIsValid(field)) return;

        for (const ObjEntry& entry : ObjEntries(element)) {
            if (FieldNodeIsValid(field)) Entry(element, entry, field);
        }
        // Last, so that the value meets the new options and flags.
        const ObjHandle value = ObjDictGet(element, key::V);
        if (!ObjIsNull(value) && FieldNodeIsValid(field)) {
            FieldSetValue(field, shiftJis_ && ObjIsString(value) ? FromShiftJis(value) : value);
        }
        if (context_.isReply) ObjDictRemove(element, key::AskForm);
    }

    void Entry(ObjHandle element, const ObjEntry& entry, FieldNode field) {
        // The FDF's Parent would cut the widget off from its field.
        if (entry.key == key::T || entry.key == key::V || entry.key == key::Parent) return;
        if (kFieldFlagKeys.contains(entry.key)) return kFieldFlagKeys.Apply(element, field);
        if (entry.key == key::AskForm) return NotePostBack(entry.value, field);

        const std::vector<ObjHandle> widgets = WidgetDicts(field);
        if (widgets.empty() || !kAnnotFlagKeys.contains(entry.key)) outcome_.valuesOnly = false;
        if (entry.key == key::Opt) {
            FieldSetOptArray(field, shiftJis_ ? OptionsFromShiftJis(entry.value) : Copy(entry.value));
        } else if (widgets.empty()) {
            ObjDictPut(FieldNodeGetObj(field), entry.key, Copy(entry.value));
            FieldNodeReadAttrBits(field);
        } else {
            for (const ObjHandle widget : widgets) WidgetEntry(element, entry, widget);
        }
    }

    void WidgetEntry(ObjHandle element, const ObjEntry& entry, ObjHandle dict) const {
        const ModelAnnot widget = ModelAnnotFromObj(dict);
        if (!ModelAnnotIsValid(widget)) return;
        if (kAnnotFlagKeys.contains(entry.key)) return kAnnotFlagKeys.Apply(element, FieldNodeFromAnnot(widget));
        if (entry.key == key::AP || entry.key == key::APRef || entry.key == key::IF) {
            if (entry.key == FDFLeadingIconKey(element)) FDFImportButtonIcons(context_, widget, element);
            return;
        }
        const ObjHandle copy = Copy(entry.value);
        ModelAnnotNotifyWillChange(widget, entry.key);
        ObjDictPut(dict, entry.key, copy);
        if (const FieldNode node = FieldNodeFindByDict(dict)) FieldNodeReadAttrBits(node);
        ModelAnnotNotifyDidChange(widget, entry.key, 0);
    }

    void NotePostBack(ObjHandle keys, FieldNode field) {
        if (!ObjIsArray(keys)) return;
        const ObjDoc fdf = context_.fdf;
        const ObjHandle request = ObjCopyToDoc(fdf, keys, Sharing::Copy);
        ObjArrayInsert(request, 0, ObjNewString(fdf, Storage::Direct, FieldNodeGetName(field)));
        if (ObjIsNull(outcome_.postBack)) outcome_.postBack = ObjNewArray(fdf, Storage::Direct);
        ObjArrayAppend(outcome_.postBack, request);
    }

    ObjHandle Copy(ObjHandle value) const { return ObjCopyToDoc(objects_, value, Sharing::Copy); }

    ObjHandle FromShiftJis(ObjHandle string) const {
        if (!ObjIsString(string)) Raise(FdfError::InvalidFdf);
        const std::string_view bytes = ObjGetString(string);
        if (StrIsMarked(bytes)) return ObjNewString(objects_, Storage::Direct, bytes);
        return TextStrToObj(objects_, {bytes, Encoding::ShiftJis});
    }

    ObjHandle OptionsFromShiftJis(ObjHandle options) const {
        const ObjHandle converted = ObjNewArray(objects_, Storage::Direct);
        for (const ObjHandle option : ObjElements(options)) {
            const std::vector<ObjHandle> texts = ObjElements(option);
            if (texts.size() != 2) {
                ObjArrayAppend(converted, FromShiftJis(option));
                continue;
            }
            const ObjHandle pair = ObjNewArray(objects_, Storage::Direct);
            for (const ObjHandle text : texts) ObjArrayAppend(pair, FromShiftJis(text));
            ObjArrayAppend(converted, pair);
        }
        return converted;
    }

    const ImportContext& context_;
    ObjDoc objects_;
    bool shiftJis_;
    /// The containers around the current element.
    ObjVisited path_, seen_;
    int32_t repeats_ = 0;
    MergeOutcome outcome_;
};

}  // namespace

MergeOutcome FDFMergeFields(const ImportContext& context, ObjHandle fields) {
    Merge merge{context};
    merge.Elements(fields, std::nullopt);
    return merge.outcome();
}

}  // namespace folivo::forms
