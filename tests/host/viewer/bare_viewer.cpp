#include "tests/host/viewer/bare_viewer.h"

namespace folivo::test {
namespace {

std::string TextAt(ObjHandle dict, std::string_view key) {
    return std::string{ObjGetString(ObjDictGet(dict, CoreAtomFromString(key)))};
}

host::Application& StartBare(Viewer& viewer) {
    viewer.options.plugIns.clear();
    return viewer.app();
}

}  // namespace

std::string PageWith(const std::string& entries) { return "/MediaBox[0 0 200 300]" + entries; }

std::string WidgetAt(const std::string& name, const std::string& rect, const std::string& entries) {
    return "<</Subtype/Widget/T(" + name + ")/Rect[" + rect + "]" + entries + ">>";
}

std::string Noting(const std::string& text, const std::string& entries) {
    return "<</S/Note/T(" + text + ")" + entries + ">>";
}

std::string StreamOf(const std::string& entries, const std::string& data) {
    return "<<" + entries + "/Length " + std::to_string(data.size()) + ">>\nstream\n" + data + "\nendstream";
}

BareViewer::BareViewer() : app(StartBare(viewer)) {
    ui::Unattended().message = [](const ui::MessageBox& box) {
        Note("alert: " + box.text);
        return ui::DefaultAnswer(box.buttons);
    };
    ViewRegisterActionHandler({.Perform = [](Action action, ViewDoc) { Note(TextAt(action.object, "T")); }},
                              CoreAtomFromString("Note"), "Note");
}

std::filesystem::path BareViewer::Write(const File& file) {
    Form form;
    form.WithoutForm().CatalogEntries(file.catalog);
    for (int index = 0; const std::string& page : file.pages) form.PageEntries(index++, page);
    for (int number = 20; const std::string& object : file.objects) form.Object(number++, object);
    return viewer.Write("file" + std::to_string(++filesWritten_) + ".pdf", form.Bytes());
}

std::string BareViewer::NameOf(ModelAnnot annot) { return TextAt(annot.object, "T"); }

void BareViewer::NoteWidgets() {
    ViewRegisterAnnotHandler({
        .DoClick =
            [](ModelAnnot annot, PageView view, DevPoint, Modifiers, int32_t clicks) {
                Note("click " + NameOf(annot) + " " + std::to_string(clicks));
                void* data = new (SupMemAlloc(sizeof annot)) ModelAnnot{annot};
                ViewDocSetSelection(ViewPageViewGetDoc(view), CoreAtomFromString("Annotation"), data);
                return true;
            },
        .HideFocus =
            [](ModelAnnot annot, PageView view) {
                EXPECT_FALSE(ViewDocGetSelectionType(ViewPageViewGetDoc(view)));
                Note("blur " + NameOf(annot));
            },
        .ShowFocus = [](ModelAnnot annot, PageView) { Note("focus " + NameOf(annot)); },
        .GetType = [] { return CoreAtomFromString("Widget"); },
        .DoKeyDown =
            [](ModelAnnot, KeyCode key, Modifiers modifiers) {
                Note("key " + std::to_string(key) + " " + std::to_string(modifiers.word()));
                return key != kKeyEscape;
            },
        .MouseEnter = [](ModelAnnot annot, PageView) { Note("enter " + NameOf(annot)); },
        .MouseExit = [](ModelAnnot annot, PageView) { Note("exit " + NameOf(annot)); },
    });
}

}  // namespace folivo::test
