/*
 * Takes a field's value from an offered object to the stored V entry and on to the look of its
 * widgets. FieldSetValue screens the value, Commit lets the listeners judge it, StoreValue writes
 * it, and RebuildWidgets draws every node of the field's name through FieldBuildValueAppearance.
 * Resetting and choosing by index lead into the same functions, so they run the same listeners.
 * Because a listener may remove nodes, a node is checked again after the Commit and Format events.
 */
#include "plugin/core/model/field_value.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/rows.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/widget_ap.h"

namespace folivo::forms {
namespace {

bool IsOff(ObjHandle value) { return ObjNameOf(value) == key::Off; }

bool IsPassword(FieldNode node) {
    return FieldNodeGetType(node) == key::Tx && FieldNodeGetFieldFlags(node).has(FieldFlag::Password);
}

// Asks every namesake, since each widget of a button field can have an on state of its own.
bool SomeWidgetHasOnState(FieldNode field, Atom state) {
    return std::ranges::any_of(FieldNodesOfName(field), [&](FieldNode node) {
        return FieldNodeIsWidget(node) && WidgetGetOnState(FieldNodeGetAnnot(node)) == state;
    });
}

/// V and DV live on the field alone.
void SetOnField(FieldNode node, Attr attr, ObjHandle value) {
    // Reached through the first namesake, so that the same dictionary is written whichever widget
    // the caller holds.
    const FieldNode field = FieldNodeGetField(FieldIndexFirstOfName(node));
    FieldNodeSetAttr(field, attr, value);
    for (const FieldNode namesake : FieldNodesOfName(node)) {
        // A copy left on a namesake would keep the old value beside the new one.
        if (namesake != field && FieldNodeHasAttr(namesake, attr)) FieldNodeSetAttr(namesake, attr, {});
    }
}

void StoreValue(FieldNode field, const TextStr& text) {
    const ObjDoc doc = FieldNodeGetObjDoc(field);
    ObjHandle value;
    if (!text.empty()) {
        // A button's value is a name, other types keep a string. For an empty text `value` stays
        // null, which removes the entry.
        value = FieldNodeGetType(field) == key::Btn ? ObjNewName(doc, Storage::Direct, CoreAtomFromString(text.bytes()))
                                                    : ObjNewString(doc, Storage::Direct, text.bytes());
    }
    // Listed first, so that no error can leave a password stored and unlisted.
    if (IsPassword(field)) FormDictTouchVo(field);
    SetOnField(field, Attr::V, value);
}

void RebuildWidgets(FieldNode field) {
    // The value is read anew for each node, because a Format listener run for one widget may
    // change it before the next is drawn.
    for (const FieldNode node : FieldNodesOfName(field)) FieldBuildValueAppearance(node, FieldGetValue(field));
}

// `same` says that the field holds the value already. The listeners may rewrite `text` in place,
// so what is stored is their text and not the offered object: 7 offered and turned into 7.00 is
// stored as 7.00.
bool Commit(FieldNode field, ObjHandle value, bool same) {
    const TextStr offered = TextStrFromObj(value);
    TextStr text = offered;
    FieldEventData event{.doc = FieldNodeGetDoc(field), .field = field, .value = &text};
    BroadcastFire(Broadcast::Commit, event);
    // A refusal, or a listener that removed the field, ends the commit before anything is stored
    // or drawn.
    if (event.refusal || !FieldNodeIsValid(field)) return false;

    // An equal value is stored only if a listener altered its text; otherwise Recalculate is not
    // fired either, and the widgets are just drawn again.
    if (!same || TextStrCompare(text, offered) != 0) {
        StoreValue(field, text);
        BroadcastFire(Broadcast::Recalculate, event);
    }
    RebuildWidgets(field);
    return true;
}

/// Of an export value, the text shown for it.
ObjHandle DisplayValue(FieldNode node, ObjHandle value) {
    // With the options [[1 One] [2 Two]] the value 2 is shown as Two. A value that matches no
    // option is shown as it is.
    const ObjHandle options = FieldGetInherited(node, key::Opt);
    const int32_t index = OptFindIndex(value, options);
    const std::vector<ObjHandle> pair = ObjElements(index >= 0 ? ObjArrayGet(options, index) : ObjHandle{});
    return pair.size() > 1 && !ObjIsNull(pair[1]) ? pair[1] : value;
}

void Format(FieldNode node, TextStr& text) {
    // A Format listener that has this node drawn again comes back here. The state ends that
    // recursion, and the inner call leaves its text unformatted.
    if (FieldNodeHasState(node, NodeState::Formatting)) return;
    FieldNodeSetState(node, NodeState::Formatting, true);
    const ScopeExit formatted{[&] { FieldNodeSetState(node, NodeState::Formatting, false); }};
    FieldEventData event{.doc = FieldNodeGetDoc(node), .field = node, .value = &text};
    BroadcastFire(Broadcast::Format, event);
}

/// The object to store as a choice field's default; nothing when it is not among the options.
std::optional<ObjHandle> AcceptedChoice(FieldNode node, ObjHandle value) {
    const ObjHandle options = FieldGetInherited(node, key::Opt);
    // Without an Opt array there is nothing to check against, and null passes because it removes
    // the default.
    if (!ObjIsArray(options) || ObjIsNull(value)) return value;
    const ObjHandle option = OptFindValue(value, options);
    if (ObjIsNull(option)) return std::nullopt;
    // An indirect option is stored itself, so that the default refers to the same object as Opt.
    return ObjIsIndirect(option) ? option : value;
}

}  // namespace

bool FieldSetValue(FieldNode node, ObjHandle value) {
    if (!FieldNodeIsTerminal(node)) return false;
    const bool needsAppearance = FieldNeedsAppearance(node);
    const FieldNode field = FieldIndexFirstOfName(node);

    // A push button stores no value and runs no Commit listeners; at most this one widget is
    // drawn.
    if (FieldNodeIsPushButton(field)) {
        if (needsAppearance) FieldBuildValueAppearance(node, value);
        return true;
    }
    if (FieldNodeGetType(field) == key::Btn && ObjIsName(value)) {
        // Off becomes null, which compares equal to an absent V and removes V when stored.
        if (IsOff(value)) {
            value = {};
        } else if (!SomeWidgetHasOnState(field, ObjGetName(value))) {
            // The field would otherwise hold a state that none of its widgets can show.
            return false;
        }
    }

    const bool same = ObjEqualDeep(value, FieldGetValue(field));
    if (same && !needsAppearance) return true;
    if (!ObjIsArray(value) && !ObjIsDict(value)) return Commit(field, value, same);

    // An array or a dictionary cannot go through the commit, whose scripts deal in texts, and no text stands for it:
    // such a value is taken only where the field holds it already, and then its widgets are drawn again.
    if (same) RebuildWidgets(field);
    return same;
}

void FieldResetToDefault(FieldNode node) {
    if (!FieldNodeIsTerminal(node)) return;
    const ObjHandle initial = FieldGetInheritable(node, Attr::DV);
    if (ObjIsNull(initial) && !ObjElements(FieldGetInherited(node, key::Opt)).empty()) {
        ChoiceSetIndex(node, 0);
    } else {
        // Here `initial` is null for a field with neither a default nor options, which clears its
        // value.
        FieldSetValue(node, initial);
    }
}

void FieldBuildValueAppearance(FieldNode node, ObjHandle value) {
    if (!FieldNodeIsValid(node) || !FieldNodeIsWidget(node)) return;
    const ModelAnnot widget = FieldNodeGetAnnot(node);
    const Atom fieldType = FieldNodeGetType(node);
    // A hidden widget is not drawn, so its appearance is dropped and no Format event fires. A
    // button is excepted because its AP also holds the names of its states.
    if (FieldNodeGetAnnotFlags(node).has(AnnotFlag::Hidden) && fieldType != key::Btn && fieldType != key::Sig) {
        return ObjDictRemove(FieldNodeGetObj(node), key::AP);
    }

    const bool rebuild = FieldNeedsAppearance(node);
    const ObjHandle shown = DisplayValue(node, value);
    const Atom state = ObjNameOf(shown);
    if (!rebuild && state && ObjIsStream(WidgetGetApDict(widget, key::N, state))) return WidgetSetAs(widget, state);

    const FieldTypeProcs* type = FieldTypeFind(FieldNodeGetKind(node));
    if (!type) return;
    TextStr text = TextStrFromObj(shown);
    Format(node, text);
    // A Format listener may have removed the node.
    if (!FieldNodeIsValid(node)) return;
    if (type->BuildAppearance) type->BuildAppearance(widget, state, text, rebuild);
    FieldNodeSetState(node, NodeState::NeedsAppearance, false);
}

void FieldRefreshAppearance(FieldNode node) {
    if (FieldNodeGetFieldFlags(node).has(FieldFlag::NoRefresh)) return;
    // Without the mark, a button that has a stream for its state would only be switched to it and
    // not drawn anew.
    FieldMarkNeedsAppearance(node);
    FieldBuildValueAppearance(node, FieldGetValue(node));
}

void FieldRebuildOrReset(FieldNode node) {
    FieldMarkNeedsAppearance(node);
    const ObjHandle value = FieldGetValue(node);
    // The reset goes through FieldSetValue, with its listeners and all widgets of the field, while
    // the other branch draws this node alone. The mark above makes even a null default count as
    // work to do.
    ObjIsNull(value) ? FieldResetToDefault(node) : FieldBuildValueAppearance(node, value);
}

int32_t ChoiceFindValueIndex(FieldNode node) {
    return OptFindIndex(FieldGetValue(node), FieldGetInherited(node, key::Opt));
}

bool ChoiceSetIndex(FieldNode node, int32_t index) {
    if (index < 0) return true;
    const std::vector<ObjHandle> options = ObjElements(FieldGetInherited(node, key::Opt));
    if (!options.empty()) return FieldSetValue(node, OptEntryValue(RowOrFirst(options, index)));
    // Without options there is no value to set, so the widget is drawn empty and that counts as
    // done.
    FieldBuildValueAppearance(node, {});
    return true;
}

bool FieldSetDefaultValue(FieldNode node, ObjHandle value) {
    if (!FieldNodeIsConsistent(node) || FieldNodeIsPushButton(node)) return false;
    ObjHandle current = FieldGetInheritable(node, Attr::DV);
    if (FieldNodeGetType(node) == key::Btn) {
        // For a button, Off and no default mean the same, so both sides become null before they
        // are compared, and Off itself is not written.
        if (IsOff(current)) current = {};
        if (IsOff(value)) value = {};
    }
    if (ObjEqualDeep(current, value)) return true;

    if (FieldNodeGetType(node) == key::Ch) {
        // An error while reading the options gives the empty answer too, and so counts as a
        // refusal.
        const auto accepted = TryOr({}, [&] { return AcceptedChoice(node, value); });
        if (!accepted) return false;
        value = *accepted;
    }
    // The value may belong to another document, whose objects cannot be referred to from this one.
    SetOnField(node, Attr::DV, ObjCopyToDoc(FieldNodeGetObjDoc(node), value, Sharing::Share));
    return true;
}

int32_t FieldSetOptArray(FieldNode node, ObjHandle options) {
    if (!FieldNodeIsConsistent(node)) return 1;
    const FieldNode field = FieldNodeAbovePureWidget(node);
    const bool any = ObjIsArray(options) && ObjArrayLength(options) > 0;
    ObjDictPut(FieldNodeGetObj(field), key::Opt, any ? options : ObjHandle{});
    // Opt was written straight to the dictionary, past FieldNodeSetAttr, so the node's own bits
    // are read again.
    FieldNodeReadAttrBits(field);
    return 0;
}

ObjHandle OptEntryValue(ObjHandle entry) {
    if (!ObjIsArray(entry)) return entry;
    std::vector<ObjHandle> pair = ObjElements(entry);
    // Short arrays get null elements: [a] gives a, [] gives null, and [null b] gives b.
    pair.resize(2);
    return ObjIsNull(pair[0]) ? pair[1] : pair[0];
}

int32_t OptFindIndex(ObjHandle value, ObjHandle options) {
    // The search runs from the end, so of equal options the last wins: the value 1 in [1 2 1]
    // gives 2. Anything but an array starts at -1, which skips the loop.
    int32_t index = ObjIsArray(options) ? ObjArrayLength(options) - 1 : -1;
    while (index >= 0 && !ObjEqualDeep(OptEntryValue(ObjArrayGet(options, index)), value)) --index;
    return index;
}

ObjHandle OptFindValue(ObjHandle value, ObjHandle options) {
    const int32_t index = OptFindIndex(value, options);
    return index >= 0 ? OptEntryValue(ObjArrayGet(options, index)) : ObjHandle{};
}

}  // namespace folivo::forms
