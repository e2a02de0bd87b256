#include "plugin/core/templates/templates.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/name_tree.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/script/upcalls.h"
#include "sdk/signature.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

std::string NameOf(const NameTreeEntry& entry) { return TextStrToHostOrUtf16(TextStrFromObj(entry.name)); }

void PagesTreeCleanup(ModelDoc doc, int32_t, int32_t, ErrorCode error, void*) {
    if (!doc || error != 0) return;
    BestEffort([&] {
        for (const NameTreeEntry& entry : NameTreeEntries(doc, key::Pages)) {
            if (ObjIsNull(entry.value))
                ModelNameTreeRemove(ModelDocGetNameTree(doc, key::Pages), ObjValueToText(entry.name));
        }
    });
    if (SignatureTable::IsPresent()) SigDocFieldRemoved(doc);
}

}  // namespace

std::string TemplateNameToPdf(std::string_view name) {
    return StrIsMarked(name) ? std::string{name} : ModelTextHostToPdf(name).str();
}

ObjHandle TemplateTreeGet(ModelDoc doc, Atom tree, std::string_view name) {
    const NameTree names = ModelDocGetNameTree(doc, tree);
    return ModelNameTreeIsValid(names) ? ModelNameTreeGet(names, TemplateNameToPdf(name)) : ObjHandle{};
}

void TemplateTreePut(ModelDoc doc, Atom tree, std::string_view name, ObjHandle value) {
    const ObjHandle key = ObjNewString(ModelDocGetObjDoc(doc), Storage::Direct, TemplateNameToPdf(name));
    ModelNameTreePut(ModelDocCreateNameTree(doc, tree), key, value);
}

void TemplateTreeRemove(ModelDoc doc, Atom tree, std::string_view name) {
    const NameTree names = ModelDocGetNameTree(doc, tree);
    if (ModelNameTreeIsValid(names)) ModelNameTreeRemove(names, TemplateNameToPdf(name));
}

std::optional<Template> TemplateLookup(ModelDoc doc, std::string_view name) {
    const ObjHandle page = TemplateTreeGet(doc, key::Pages, name);
    if (ObjDictGetName(page, key::Type) == key::Page) return Template{page, true};
    const ObjHandle hidden = TemplateTreeGet(doc, key::Templates, name);
    if (ObjDictGetName(hidden, key::Type) == key::Template) return Template{hidden, false};
    return std::nullopt;
}

std::vector<std::string> TemplateNames(ModelDoc doc) {
    std::vector<std::string> names;
    for (const Atom tree : {key::Templates, key::Pages}) {
        for (const NameTreeEntry& entry : NameTreeEntries(doc, tree)) names.push_back(NameOf(entry));
    }
    return names;
}

int32_t TemplateCount(ModelDoc doc) { return static_cast<int32_t>(TemplateNames(doc).size()); }

TextStr TemplateGetName(ModelDoc doc, int32_t index) {
    for (const Atom tree : {key::Templates, key::Pages}) {
        const std::vector<NameTreeEntry> entries = NameTreeEntries(doc, tree);
        if (index >= 0 && index < std::ssize(entries)) return TextStrFromObj(entries[index].name);
        index -= static_cast<int32_t>(entries.size());
    }
    return {};
}

std::optional<std::string> TemplatePageName(ModelPage page) {
    for (const NameTreeEntry& entry : NameTreeEntries(ModelPageGetDoc(page), key::Pages)) {
        if (ObjEqual(entry.value, ModelPageGetObj(page))) return NameOf(entry);
    }
    return std::nullopt;
}

void PagesTreeCleanupRegister() { Listen(notification::PagesDidDelete, Callback(PagesTreeCleanup)); }

}  // namespace folivo::forms
