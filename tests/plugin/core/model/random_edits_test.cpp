// Edits in random order, from fixed seeds, against what must hold after any of them.
#include <random>

#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/widget_record.h"
#include "tests/plugin/core/model/model_test.h"

namespace folivo::test {
namespace {

using namespace forms;

constexpr int kSeeds = 12;
constexpr int kEditsPerSeed = 30;

std::vector<ModelAnnot> Widgets(ModelDoc doc) {
    std::vector<ModelAnnot> widgets;
    EnumAnnotsOfSubtype(doc, key::Widget, [&](ModelAnnot widget, ModelPage) {
        widgets.push_back(widget);
        return true;
    });
    return widgets;
}

/// All that the index knows of the widgets on the pages.
std::vector<std::string> Describe(const Doc& doc) {
    // Lines follow the order of the widgets on the pages, so a comparison also catches a widget
    // that moved.
    std::vector<std::string> lines;
    for (const ModelAnnot widget : Widgets(doc.model())) {
        const FieldNode node = FieldNodeFromAnnot(widget);
        lines.push_back(std::string{FieldNodeGetName(node)} + " " + std::string{FieldTypeName(node)} + " " +
                        std::to_string(FieldNodeGetFieldFlags(node).word()) + " " + Syntax(FieldGetValue(node)));
    }
    return lines;
}

/// The leaves below an array of fields, each of which must name its parent.
int CountLeaves(ObjHandle kids, ObjHandle parent) {
    int count = 0;
    for (const ObjHandle kid : ObjElements(kids)) {
        EXPECT_TRUE(ObjEqual(At(kid, "Parent"), parent)) << Syntax(kid);
        // A dictionary with a Kids array counts for what lies below it, another one for itself: a
        // field with two widgets gives two, a merged field one.
        count += ObjIsArray(At(kid, "Kids")) ? CountLeaves(At(kid, "Kids"), kid) : 1;
    }
    return count;
}

// A fixture that draws names, pages and kinds of edit from one generator, so that seeding it
// before a document is opened fixes the whole run. A second document serves as the source of
// inserted pages.
class RandomEdits : public ModelTest {
protected:
    static Form Start() {
        return Form()
            .Text("a", {.value = "1", .calculate = ";"})
            .Text("b.a", {.defaultValue = "d", .page = 1, .widgets = 2})
            .CheckBox("b.c", {.value = "Yes"})
            .Combo("c.a.b", {.options = {"(x)", "(y)"}, .page = 2});
    }

    // Gives 0 to count - 1. A count of zero would divide by zero, which Pick avoids by testing for
    // an empty list.
    int Below(size_t count) { return static_cast<int>(random_() % count); }
    template <class Item>
    Item Pick(const std::vector<Item>& items) {
        // With no widget left, this gives a null one, and the edit goes ahead with it.
        return items.empty() ? Item{} : items[Below(items.size())];
    }
    // Some names are also the parents of others, such as a and a.a, which makes creations and
    // renames collide.
    std::string Name() { return Pick<std::string>({"a", "b", "c", "a.a", "b.a", "b.c", "c.a", "c.a.b", "d"}); }
    std::string Kind() { return Pick<std::string>({"text", "text", "checkbox", "radiobutton", "listbox", "button"}); }

    /// Any of them may be refused.
    void Edit(ModelDoc doc) {
        // A refusal raised by a call ends here, so one bad edit does not end the run.
        BestEffort([&] {
            const ModelAnnot widget = Pick(Widgets(doc));
            const FieldNode node = FieldNodeFromAnnot(widget);
            const int page = Below(ModelDocGetPageCount(doc));
            const std::string name = Name(), kind = Kind();
            switch (Below(9)) {
                case 0:
                case 1: FieldCreate(doc, {name, Encoding::Host}, kind, page, {}, {50_fx, 20_fx}); break;
                case 2: FieldRemoveWidgets(doc, {name, Encoding::Host}); break;
                case 3: FieldRename(node, name); break;
                case 4: FieldSetValueFromText(widget, ObjType::String, name); break;
                case 5: FieldSetFieldFlags(node, FieldNodeGetFieldFlags(node) ^ FieldFlags{FieldFlag::Required}); break;
                case 6: {
                    WidgetRecord record = WidgetRecordRead(widget);
                    record.kind = FieldKindFromName(kind);
                    if (Below(2)) record.fullName = name;
                    WidgetRecordWrite(widget, record);
                    break;
                }
                // Takes the source's pages from page % 3 to 2, ends included: page 4 brings pages
                // 1 and 2.
                case 7: host::Document::From(doc).InsertPages(page, host::Document::From(source_), page % 3, 2); break;
                default: host::Document::From(doc).DeletePages(page, page);
            }
        });
    }

    void SetUp() override { source_ = Open(Start()).model(); }

    std::mt19937 random_;
    ModelDoc source_;
};

TEST_F(RandomEdits, TheIndexSaysWhatTheSavedFileSays) {
    for (int seed = 0; seed < kSeeds && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        random_.seed(seed);
        Doc doc = Open(Start());
        for (int i = 0; i < kEditsPerSeed && !HasFailure(); ++i) {
            Edit(doc.model());
            // Leaves and widgets on the pages must match in number after each edit, also a refused
            // one; a half-made field would leave a surplus on one side.
            EXPECT_EQ(CountLeaves(At(doc.FormDict(), "Fields"), {}), std::ssize(Widgets(doc.model())));
        }
        // Saved and read again, the document must describe itself as before, so nothing of this
        // may live in the index alone.
        const std::vector<std::string> before = Describe(doc);
        doc = doc.Reopen();
        EXPECT_EQ(Describe(doc), before);
        doc.Close();
    }
}

TEST_F(RandomEdits, ListenersMayEditSaveAndCloseAtEveryEvent) {
    std::optional<Doc> doc;
    int depth = 0;
    for (const Broadcast list :
         {Broadcast::Commit, Broadcast::Recalculate, Broadcast::Format, Broadcast::FieldSplit, Broadcast::FieldAlone}) {
        Hear(list, [&](FieldEventData& event) {
            // An edit inside a listener raises events of its own. The depth is raised before it is
            // tested, so listeners act at depths 1 and 2 and do nothing deeper down.
            const ScopedValue nested{depth, depth + 1};
            const int whim = Below(60);
            if (depth > 2 || !doc || !ViewDocIsValid(doc->window())) return;
            // Out of 60 draws, 20 lead to a further edit and one each to a save, a close and an
            // error.
            if (whim < 20) Edit(event.doc);
            if (whim == 20) doc->Save("as" + std::to_string(Below(100)) + ".pdf");
            if (whim == 21) doc->Close();
            if (whim == 22) Raise(kErrGeneral);
        });
    }
    for (int seed = 0; seed < kSeeds; ++seed) {
        random_.seed(seed);
        doc = Open(Start());
        // A listener may close the document midway, so the model handle is kept apart, and the
        // remaining edits then run against a closed document.
        const ModelDoc model = doc->model();
        for (int i = 0; i < kEditsPerSeed; ++i) Edit(model);
        if (ViewDocIsValid(doc->window())) doc->Close();
    }
    // With doc empty the listeners return at once, and the last step shows that a new document can
    // still be opened and edited.
    doc.reset();
    EXPECT_TRUE(Open(Start()).Set("a", "still works"));
}

TEST_F(RandomEdits, ATangleOfDictionariesCostsNoSoundField) {
    constexpr int kTangled = 8;
    const auto reference = [&] { return std::to_string(1 + Below(kTangled)) + " 0 R "; };
    for (int seed = 0; seed < kSeeds * 3; ++seed) {
        SCOPED_TRACE(seed);
        random_.seed(seed);
        Form form;
        form.Text("first", {.value = "1"}).FormEntries(seed % 2 ? "/NeedAppearances true" : "");
        for (int number = 1; number <= kTangled; ++number) {
            // The draws give absent, dotted and non-string names, parents that may form loops, and
            // kids that may be shared or listed twice.
            std::string entries = Pick<std::string>({"", "/T(a)", "/T(b)", "/T(a.b)", "/T 1"});
            if (Below(2)) entries += kTextWidget;
            if (Below(3)) entries += "/Parent " + reference();
            if (Below(2)) entries += "/Kids[" + reference() + reference() + "]";
            entries += Pick<std::string>({"", "/FT/Btn", "/V[1]", "/Ff(x)", "/NeedAppearances false", "/AA 3"});
            form.Object(number, "<<" + entries + ">>").Fields(reference()).Annots(reference());
        }
        Doc doc = Open(form.Text("last", {.value = "2"}));
        // What becomes of the tangle is left open; the two sound fields must be there, whatever
        // else is found.
        EXPECT_THAT(doc.FieldNames(), testing::IsSupersetOf({"first", "last"}));
        doc = doc.Reopen();
        EXPECT_EQ(doc.Value("first") + doc.Value("last"), "12");
        // These edits have no expected outcome; the run has to get through them and close.
        for (int i = 0; i < 8; ++i) Edit(doc.model());
        doc.Close();
    }
}

}  // namespace
}  // namespace folivo::test
