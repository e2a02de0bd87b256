#include "tests/host/viewer/bare_viewer.h"

#include <fstream>
#include <map>

namespace folivo::test {
namespace {

std::filesystem::path NewFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "folivo-viewer-XXXXXX";
    return mkdtemp(pattern.data());
}

std::string TextAt(ObjHandle dict, std::string_view key) {
    return std::string{ObjGetString(ObjDictGet(dict, CoreAtomFromString(key)))};
}

std::string PdfOf(const std::map<int, std::string>& objects) {
    std::ostringstream file, table;
    file << "%PDF-1.3\n";
    table << "xref\n0 1\n0000000000 65535 f \n" << std::setfill('0');
    for (const auto& [number, text] : objects) {
        table << number << " 1\n" << std::setw(10) << file.tellp() << " 00000 n \n";
        file << number << " 0 obj\n" << text << "\nendobj\n";
    }
    const auto start = file.tellp();
    file << table.str() << "trailer <</Root 1 0 R/Size " << objects.rbegin()->first + 1 << ">>\nstartxref\n"
         << start << "\n%%EOF\n";
    return file.str();
}

}  // namespace

std::string PageWith(const std::string& entries) {
    return "<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 300]" + entries + ">>";
}

std::string WidgetAt(const std::string& name, const std::string& rect, const std::string& entries) {
    return "<</Subtype/Widget/T(" + name + ")/Rect[" + rect + "]" + entries + ">>";
}

std::string Noting(const std::string& text, const std::string& entries) {
    return "<</S/Note/T(" + text + ")" + entries + ">>";
}

std::string StreamOf(const std::string& entries, const std::string& data) {
    return "<<" + entries + "/Length " + std::to_string(data.size()) + ">>\nstream\n" + data + "\nendstream";
}

BareViewer::BareViewer() : folder(NewFolder()) {
    ui::Unattended().message = [](const ui::MessageBox& box) {
        Note("alert: " + box.text);
        return ui::DefaultAnswer(box.buttons);
    };
    ViewRegisterActionHandler({.Perform = [](Action action, ViewDoc) { Note(TextAt(action.object, "T")); }},
                              CoreAtomFromString("Note"), "Note");
}

BareViewer::~BareViewer() { remove_all(folder); }

std::filesystem::path BareViewer::Write(const File& file) {
    std::map<int, std::string> objects{{1, "<</Type/Catalog/Pages 2 0 R" + file.catalog + ">>"}};
    std::string kids;
    for (int number = 3; const std::string& page : file.pages) {
        kids += std::to_string(number) + " 0 R ";
        objects[number++] = page;
    }
    objects[2] = "<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(file.pages.size()) + ">>";
    for (int number = 20; const std::string& object : file.objects) objects[number++] = object;

    const auto path = folder / ("file" + std::to_string(++filesWritten_) + ".pdf");
    std::ofstream{path} << PdfOf(objects);
    return path;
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
