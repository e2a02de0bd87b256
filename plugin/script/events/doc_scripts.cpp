#include "plugin/script/events/doc_scripts.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/name_tree.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/script/context/doc_context.h"
#include "plugin/script/context/script_files.h"
#include "plugin/script/events/event_record.h"
#include "plugin/script/events/js_action.h"

namespace folivo::forms {
namespace {

constexpr StringId kMsgRomanOnly = IDS_YOUR_NAME_MUST_CONTAIN;

std::vector<NameTreeEntry> Entries(ModelDoc doc) { return NameTreeEntries(doc, key::JavaScript); }

/// In the host encoding, or in UTF-16 where that lacks one of its characters.
std::string HostName(const NameTreeEntry& entry) { return TextStrToHostOrUtf16(TextStrFromObj(entry.name)); }

/// By the name that the user sees, which finds a key in either of the PDF's encodings.
std::optional<NameTreeEntry> FindEntry(ModelDoc doc, std::string_view name) {
    const auto entries = Entries(doc);
    const auto found = std::ranges::find(entries, name, HostName);
    return found != entries.end() ? std::optional{*found} : std::nullopt;
}

void DocJSRunNamedScript(const DocJSContext& record, Action action) {
    const js::Value self = record.docObject;
    const TextStr script = JSActionGetText(action);
    if (self.isUndefined() || script.empty()) return;
    const auto loading = JSLoadingScripts();
    EventRecord event{.view = record.view};
    const EventScope current{event};
    js::Run(js::Compile({TextStrToUtf16(script)}, js::Scope::Object), self);
}

}  // namespace

void DocScriptsRun(ModelDoc doc) {
    for (const NameTreeEntry& entry : Entries(doc)) {
        BestEffort([&] { DocJSRunNamedScript(DocJSContextGet(doc), ModelActionFromObj(entry.value)); });
    }
}

void DocScriptsReload(ViewDoc window) {
    DocJSClose(window, true);
    DocJSOpen(window);
}

std::vector<std::string> DocScriptNames(ModelDoc doc) {
    std::vector<std::string> names;
    std::ranges::transform(Entries(doc), std::back_inserter(names), HostName);
    return names;
}

bool DocScriptNew(ModelDoc doc, std::string_view name) {
    if (AppLanguageIsJapanese() && std::ranges::any_of(name, [](unsigned char byte) { return byte > '~'; })) {
        MsgBoxId(ui::Icon::Stop, ui::Buttons::Ok, kMsgRomanOnly);
        return false;
    }
    const TextStr shownName = TextStrNew(name, StrIsMarked(name) ? Encoding::Utf16 : Encoding::Host);
    TextStr blank{"function ", Encoding::PdfDoc};
    TextStrAppend(blank, shownName);
    TextStrAppend(blank, {"()\r{\r}", Encoding::PdfDoc});
    const auto script = JSEditScript(blank);
    if (!script || script->empty() || TextStrCompare(blank, *script) == 0) return false;
    return !Try([&] {
        const ObjDoc objects = ModelDocGetObjDoc(doc);
        const ObjHandle action = ModelActionGetObj(JSActionNew(objects, *script));
        ModelNameTreePut(ModelDocCreateNameTree(doc, key::JavaScript), TextStrToObj(objects, shownName), action);
    });
}

bool DocScriptEdit(ModelDoc doc, std::string_view name) {
    const auto entry = FindEntry(doc, name);
    return !entry || JSActionEdit(ModelActionFromObj(entry->value));
}

void DocScriptDelete(ModelDoc doc, std::string_view name) {
    if (const auto entry = FindEntry(doc, name)) {
        ModelNameTreeRemove(ModelDocGetNameTree(doc, key::JavaScript), ObjValueToText(entry->name));
    }
}

void DocScriptsCopy(ModelDoc source, ModelDoc target) {
    const ObjDoc objects = ModelDocGetObjDoc(target);
    for (const NameTreeEntry& entry : Entries(source)) {
        const NameTree tree = ModelDocCreateNameTree(target, key::JavaScript);
        if (!ObjIsNull(ModelNameTreeGet(tree, ObjValueToText(entry.name)))) continue;
        ModelNameTreePut(tree, ObjCopyToDoc(objects, entry.name, Sharing::Share),
                         ObjCopyToDoc(objects, entry.value, Sharing::Share));
    }
}

}  // namespace folivo::forms
