#include <algorithm>

#include "host/document/document.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/core/model/widget_ap.h"
#include "plugin/core/model/widget_look.h"
#include "plugin/script/events/run_script.h"
#include "tests/support/viewer.h"

namespace folivo::test {

using namespace forms;

ModelDoc Doc::model() const { return ViewDocGetModelDoc(window_); }
ObjDoc Doc::objects() const { return ModelDocGetObjDoc(model()); }
PageView Doc::view() const { return ViewDocGetPageView(window_); }

Doc& Doc::Click(std::string_view field, int widget) {
    viewer_->app().Click(window_, Middle(field, widget));
    return *this;
}

Doc& Doc::Keys(std::string_view text, Modifiers modifiers) {
    viewer_->app().Type(text, modifiers);
    return *this;
}

std::filesystem::path Doc::Save(std::string_view name) {
    const auto path = name.empty() ? host::Document::From(model()).path() : viewer_->folder() / name;
    viewer_->app().Save(window_, path);
    return path;
}

Doc Doc::Reopen() {
    const std::filesystem::path path = Save();
    Close();
    return viewer_->OpenFile(path);
}

void Doc::Close() { viewer_->app().Close(window_); }

std::string Doc::Eval(std::string_view script) const {
    const auto result = JSRunScriptGetResult(model(), TextStrConvert(TextStrFromUtf8(script), Encoding::Utf16));
    return result ? TextStrToUtf8(*result) : "(failed)";
}

bool Doc::Set(std::string_view field, std::string_view value) const {
    const FieldNode node = Node(field);
    const bool isName = FieldNodeGetType(node) == key::Btn;
    return FieldSetValue(node, isName ? ObjNewName(objects(), Storage::Direct, CoreAtomFromString(value))
                                      : TextStrToObj(objects(), TextStrFromUtf8(value)));
}

FieldNode Doc::Node(std::string_view field) const { return FieldFindByName(model(), field); }
ObjHandle Doc::Dict(std::string_view field) const { return FieldNodeGetObj(Node(field)); }

ModelAnnot Doc::Widget(std::string_view field, int widget) const {
    const std::vector<ObjHandle> kids = ObjElements(At(Dict(field), "Kids"));
    return ModelAnnotFromObj(kids.empty() ? Dict(field) : kids.at(widget));
}

host::Application::Spot Doc::Middle(std::string_view field, int widget) const {
    const ModelAnnot annot = Widget(field, widget);
    const FixedRect rect = ModelAnnotGetRect(annot);
    return {AnnotGetPage(annot), {rect.left + rect.width() / 2, rect.bottom + rect.height() / 2}};
}

std::string Doc::Value(std::string_view field) const {
    return TextStrToUtf8(TextStrFromObj(FieldGetValue(Node(field))));
}

std::string Doc::Appearance(std::string_view field, int widget) const {
    const ModelAnnot annot = Widget(field, widget);
    return Data(WidgetGetApDict(annot, key::N, WidgetGetAs(annot)));
}

std::vector<std::string> Doc::FieldNames() const {
    std::vector<std::string> names;
    for (const FieldNode node : FieldList(model(), {.firstOfNameOnly = true})) {
        if (FieldNodeIsTerminal(node)) names.emplace_back(FieldNodeGetName(node));
    }
    std::ranges::sort(names);
    return names;
}

ObjHandle Doc::Catalog() const { return ObjDocGetRoot(objects()); }
ObjHandle Doc::FormDict() const { return FormDictGet(model()); }
ObjHandle Doc::Page(int index) const { return ModelPageGetObj(AcquiredPage{model(), index}); }

}  // namespace folivo::test
