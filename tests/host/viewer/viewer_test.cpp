// Windows, actions, menus, selections and idle time.
#include <QMenu>

#include "host/resources/dialog_ids.h"
#include "host/support/failure.h"
#include "host/viewer/menus.h"
#include "host/viewer/prompt.h"
#include "platform/text/code_page.h"
#include "sdk/owned.h"
#include "tests/host/viewer/bare_viewer.h"
#include "tests/support/dialog_ids.h"

namespace folivo::test {
namespace {

Atom Name(std::string_view text) { return CoreAtomFromString(text); }

ObjHandle CatalogEntry(ViewDoc doc, std::string_view key) {
    return ObjDictGet(ObjDocGetRoot(ModelDocGetObjDoc(ViewDocGetModelDoc(doc))), Name(key));
}

void Touch(ViewDoc doc) {
    ModelPageCreateAnnot(ViewPageViewGetPage(ViewDocGetPageView(doc)), kAfterLastAnnot, Name("Text"), {});
}

class Windows : public BareViewer {
protected:
    static void NoteWithCount(const std::string& what) {
        int count = 0;
        ViewEnumDocs([](ViewDoc, void* count) { return ++*static_cast<int*>(count) > 0; }, &count);
        Note(what + " " + std::to_string(count));
    }
};

TEST_F(Windows, ListenersHearOpeningAndClosingInOrder) {
    const ViewDoc first = Open({{PageWith("")}});
    using namespace notification;
    Listen(ViewDocDidOpen, [](ViewDoc, ErrorCode, void*) { NoteWithCount("opened"); });
    Listen(ViewDocDidDeactivate, [](ViewDoc, void*) { Note("inactive"); });
    Listen(ViewDocDidActivate, [](ViewDoc, void*) { Note("active"); });
    Listen(ViewDocWillClose, [](ViewDoc, void*) { NoteWithCount("will close"); });
    Listen(DocWillClose, [](ModelDoc, void*) { NoteWithCount("document"); });
    Listen(ViewDocDidClose, [](ViewDoc doc, void*) {
        if (ModelDocIsValid(ViewDocGetModelDoc(doc))) NoteWithCount("closed");
    });

    const auto path = Write({{PageWith("/AA<</O" + Noting("page open") + "/C" + Noting("page close") + ">>")},
                             "/OpenAction" + Noting("open action")});
    const ViewDoc second = app.Open(path);
    EXPECT_THAT(Heard(), ElementsAre("opened 2", "inactive", "active", "open action", "page open"));
    EXPECT_EQ(app.Open(path), second);

    const ModelDoc doc = ViewDocGetModelDoc(second);
    app.Close(second);
    EXPECT_THAT(Heard(), ElementsAre("page close", "will close 2", "document 2", "closed 1", "active"));
    EXPECT_FALSE(ModelDocIsValid(doc));
    EXPECT_EQ(ViewGetActiveDoc(), first);
}

TEST_F(Windows, ClosingEndsTheSelectionAndAsksBeforeChangesAreLost) {
    NoteWidgets();
    const auto path = Write({{PageWith("/Annots[" + WidgetAt("a", "20 20 60 40") + "]")}});
    const auto closeWith = [&](ui::Answer answer) {
        const ViewDoc doc = app.Open(path);
        Touch(doc);
        app.Click(doc, At(30, 30));
        ui::Unattended().message = [=](const ui::MessageBox&) {
            EXPECT_EQ(Heard().back(), "blur a");
            return answer;
        };
        app.Execute("Close");
        return !ViewDocIsValid(doc);
    };
    const auto savedAnnots = [&] {
        const OwnedModelDoc saved{ModelDocOpen(path.native())};
        return ModelPageGetAnnotCount(ModelDocAcquirePage(saved, 0));
    };

    EXPECT_FALSE(closeWith(ui::Answer::Cancel));
    EXPECT_TRUE(closeWith(ui::Answer::No));
    EXPECT_EQ(savedAnnots(), 1);
    EXPECT_TRUE(closeWith(ui::Answer::Yes));
    EXPECT_EQ(savedAnnots(), 2);
}

TEST_F(Windows, AFailedSaveKeepsTheWindowOpen) {
    const ViewDoc doc = Open({{PageWith("")}});
    Touch(doc);
    remove_all(viewer.folder());
    app.Execute("Quit");
    EXPECT_TRUE(ViewDocIsValid(doc));
    EXPECT_THAT(Heard().back(), testing::HasSubstr("could not be saved"));
}

TEST_F(Windows, APlugInCanStandBeforeTheOpeningOfFiles) {
    static decltype(ViewOpenFile)::Function displaced;
    constexpr auto replacement = +[](std::string_view path) {
        Note("asked");
        return displaced(path);
    };
    displaced = reinterpret_cast<decltype(displaced)>(
        SupTableSetEntry(ViewerTable::entries, ViewOpenFile.kSlot, reinterpret_cast<Proc>(replacement)));
    EXPECT_TRUE(Open({{PageWith("")}}));
    EXPECT_THAT(Heard(), ElementsAre("asked"));
}

TEST_F(Windows, PrintsTheChosenPagesWithTheWidgetsThatAskForIt) {
    const std::string red = StreamOf("/BBox[0 0 1 1]", "1 0 0 rg 0 0 1 1 re f");
    const std::string widgets = WidgetAt("printed", "0 200 100 300", "/F 4/AP<</N 20 0 R>>") +
                                WidgetAt("not", "100 200 200 300", "/AP<</N 20 0 R>>");
    const ViewDoc doc = Open({{PageWith(""), PageWith("/Annots[" + widgets + "]")}, "", {red}});
    Listen(notification::DocDidPrint, [](ModelDoc, int32_t first, int32_t, ErrorCode error, void*) {
        if (error == 0) Note("printed " + std::to_string(first));
    });
    app.Execute("Print");
    EXPECT_THAT(Heard(), IsEmpty());

    ui::Unattended().file = [&](const ui::FileChooser&) { return viewer.folder() / "paper.pdf"; };
    ViewDocPrint(doc, {.interactive = false, .firstPage = 1, .lastPage = 7});
    EXPECT_THAT(Heard(), ElementsAre("printed 1"));
    const ViewDoc paper = app.Open(viewer.folder() / "paper.pdf");
    EXPECT_EQ(ModelDocGetPageCount(ViewDocGetModelDoc(paper)), 1);
    const auto picture = app.Render(paper, 0);
    EXPECT_LT(picture.at(60, 60).green, 16);
    EXPECT_GT(picture.at(160, 60).green, 240);
}

TEST_F(Windows, PrintingSuggestsThePaperThatTheFirstPageWasMadeFor) {
    const struct {
        const char* box;
        double width, height;
    } cases[] = {{"[0 0 612 792]", 612, 792}, {"[0 0 595 842]", 595, 842}, {"[0 0 792 612]", 792, 612}};
    for (const auto& [box, width, height] : cases) {
        SCOPED_TRACE(box);
        const ViewDoc doc = Open({{std::string{"/MediaBox"} + box}});
        const auto file = viewer.folder() / "paper.pdf";
        ui::Unattended().file = [&](const ui::FileChooser&) { return file; };
        ViewDocPrint(doc, {.interactive = false});
        const ViewDoc paper = app.Open(file);
        const FixedRect media = ModelPageGetMediaBox(ModelDocAcquirePage(ViewDocGetModelDoc(paper), 0));
        EXPECT_NEAR((media.right - media.left).ToDouble(), width, 1);
        EXPECT_NEAR(std::abs((media.top - media.bottom).ToDouble()), height, 1);
        app.Close(paper);
        app.Close(doc);
    }
}

using Actions = BareViewer;

TEST_F(Actions, AChainRunsDepthFirstAndEachOnce) {
    Open({{PageWith("")},
          "/OpenAction 20 0 R",
          {Noting("a", "/Next[21 0 R <</S/Unknown/Next 23 0 R>> 22 0 R]"), Noting("b", "/Next 22 0 R"),
           Noting("c", "/Next 20 0 R"), Noting("d")}});
    EXPECT_THAT(Heard(), ElementsAre("a", "b", "c", "d"));
}

TEST_F(Actions, AChainEndsWithItsWindow) {
    EXPECT_FALSE(Open({{PageWith("")}, "/OpenAction<</S/Named/N/Close/Next" + Noting("too late") + ">>"}));
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(Actions, PagesOpenAndCloseInTurnAndCannotLoopForEver) {
    const auto page = [](const std::string& name, const std::string& onOpen = "") {
        return PageWith("/AA<</O" + Noting("open " + name, onOpen) + "/C" + Noting("close " + name) + ">>");
    };
    Open(
        {{page("1"), page("2"), page("3", "/Next<</S/Named/N/NextPage>>"), page("4", "/Next<</S/Named/N/PrevPage>>")}});
    app.Execute("NextPage");
    EXPECT_THAT(Heard(), ElementsAre("open 1", "close 1", "open 2"));
    app.Execute("NextPage");
    EXPECT_LT(Heard().size(), 100U);
}

TEST_F(Actions, ALinkCannotStartAProgram) {
    Open({{PageWith("")}, "/OpenAction<</S/URI/URI(file:///bin/sh)>>"});
    EXPECT_THAT(Heard(), ElementsAre("alert: This link cannot be opened."));
}

TEST_F(Actions, CopiesLeavePagesAndSuccessorsBehind) {
    const ViewDoc source = Open({{PageWith("/Annots[20 0 R]")},
                                 "/Chain" + Noting("a", "/Next" + Noting("b")),
                                 {"<</Subtype/Text/P 200 0 R/T(note)/Rect[1 2 3 4]>>"}});
    const OwnedModelDoc other{ModelDocCreate()};
    const WindowlessView target{other};

    const ModelAnnot annot =
        ViewCopyAnnot(source, ModelPageGetAnnot(ViewPageViewGetPage(ViewDocGetPageView(source)), 0), target);
    EXPECT_EQ(ObjGetDoc(annot.object), ModelDocGetObjDoc(other));
    EXPECT_EQ(NameOf(annot), "note");
    EXPECT_FALSE(ObjDictHasKey(annot.object, Name("P")));

    ViewDocPerformAction(source, ViewCopyAction(source, {CatalogEntry(source, "Chain")}, target));
    EXPECT_THAT(Heard(), ElementsAre("a"));
    EXPECT_EQ(ViewGetActiveDoc(), source);
}

TEST_F(Actions, TheEditorWorksOnACopyAndLetsTheHandlerEdit) {
    using namespace host::dialogs::action_editor;
    const ViewDoc doc = Open({{PageWith(""), PageWith("")}, "/Link<</S/URI/URI(http://old.test/)>>"});
    const Action original{CatalogEntry(doc, "Link")};
    std::string type = "World Wide Web Link", answer = "http://new.test/", description;
    int32_t lastButton = ui::kCancel;
    ui::Unattended().dialog = [&](ui::Window dialog) {
        if (dialog.id() == host::dialogs::text_prompt::IDD_TEXT_PROMPT) {
            ui::user::Fill(dialog.item(host::dialogs::text_prompt::IDC_ANSWER), answer);
            return ui::user::Click(dialog.item(ui::kOk));
        }
        ui::user::Choose(dialog.item(IDC_TYPE), dialog.item<ui::List>(IDC_TYPE).Find(type));
        ui::user::Click(dialog.item(IDC_EDIT));
        description = dialog.item(IDC_FIRST_DESCRIPTION).text();
        ui::user::Click(dialog.item(lastButton));
    };

    EXPECT_FALSE(ViewDocEditAction(doc, "Edit", original));
    EXPECT_EQ(description, "http://new.test/");
    EXPECT_EQ(ObjGetString(ObjDictGet(original.object, Name("URI"))), "http://old.test/");
    EXPECT_TRUE(ModelDocGetFlags(ViewDocGetModelDoc(doc)).empty());

    type = "Go to View", answer = "2", lastButton = ui::kOk;
    ViewDocPerformAction(doc, ViewDocEditAction(doc, "Edit", original).value());
    EXPECT_EQ(ViewDocGetViewDef(doc).page, 1);
}

TEST_F(Actions, ThePromptsLabelTakesItsAltKeyAndTheMenuItemsAreNamedWithTheirMenus) {
    using namespace host::dialogs::action_editor;
    const ViewDoc doc = Open({{PageWith("")}, "/Run<</S/Named/N/ImportData>>"});
    for (const char* menu : {"Import", "Export"}) {
        const MenuItem item = ViewMenuItemCreate("&Form Data...", std::string{menu} + "Data", nullptr, {});
        ViewMenuItemSetExecuteProc(
            item, [](void*) {}, nullptr);
        ViewMenuAddItem(ViewMenubarGetMenu(ViewGetMenubar(), menu), item, kMenuEnd);
        ViewMenuItemRelease(item);
    }
    std::vector<std::string> offered;
    int32_t reached = 0;
    ui::Unattended().dialog = [&](ui::Window dialog) {
        if (dialog.id() != host::dialogs::choice_prompt::IDD_CHOICE_PROMPT) {
            ui::user::Choose(dialog.item(IDC_TYPE), dialog.item<ui::List>(IDC_TYPE).Find("Execute Menu Item"));
            return ui::user::Click(dialog.item(IDC_EDIT));
        }
        const ui::List list = dialog.item<ui::List>(host::dialogs::choice_prompt::IDC_ANSWER);
        for (int32_t index = 0; index < list.count(); ++index) offered.push_back(list.at(index).text);
        ui::user::Type(dialog.item(ui::kOk), "m", ui::Modifier::Alt);
        reached = ui::FocusedWindow().id();
    };
    ViewDocEditAction(doc, "Edit", Action{CatalogEntry(doc, "Run")});
    EXPECT_THAT(offered, testing::IsSupersetOf({"File > Import > Form Data...", "File > Export > Form Data..."}));
    EXPECT_EQ(reached, host::dialogs::choice_prompt::IDC_ANSWER);
}

TEST_F(Actions, TheEditorStandsOverTheDialogThatOpenedIt) {
    const ViewDoc doc = Open({{PageWith("")}, "/Link<</S/URI/URI(http://old.test/)>>"});
    namespace outer_dialog = test::dialogs::outer;
    ui::Window outer;
    std::optional<bool> overOuter;
    ui::Unattended().dialog = [&](ui::Window dialog) {
        if (dialog.id() != outer_dialog::IDD_OUTER) return static_cast<void>(overOuter = dialog.parent() == outer);
        outer = dialog;
        ViewDocEditAction(doc, "Edit", Action{CatalogEntry(doc, "Link")});
    };
    ui::RunDialog({outer_dialog::IDD_OUTER, outer_dialog::kText}, ui::Window{ViewDocGetWindow(doc)}, {});
    EXPECT_EQ(overOuter, true);
}

class Menus : public BareViewer {
protected:
    static MenuItem NewItem(const char* name, Shortcut shortcut = {}, Menu submenu = nullptr) {
        const MenuItem item = ViewMenuItemCreate(name, name, submenu, shortcut);
        ViewMenuItemSetExecuteProc(
            item, [](void* name) { Note(static_cast<char*>(name)); }, const_cast<char*>(name));
        return item;
    }
};

TEST_F(Menus, ATitleInUtf16ShowsEveryCharacter) {
    Open({{PageWith("")}});
    const Menu menu = ViewMenuCreate("Pop", "Pop");
    const MenuItem item =
        ViewMenuItemCreate(std::string{kUtf16Mark} + platform::ToBigEndian(u"Łódź 日本"), "x", nullptr, {});
    ViewMenuAddItem(menu, item, kMenuEnd);
    ViewMenuItemRelease(item);
    QMenu widget;
    host::Mirror(menu, widget);
    Q_EMIT widget.aboutToShow();
    ASSERT_EQ(widget.actions().size(), 1);
    EXPECT_EQ(widget.actions()[0]->text().toStdString(), "Łódź 日本");
    ViewMenuRelease(menu);
}

TEST_F(Menus, HiddenItemsAreFoundAndKeepTheirShortcuts) {
    Open({{PageWith("")}});
    const Menu hidden = ViewMenuCreate("Hidden", "Hidden");
    const MenuItem item = NewItem("Cue", {'e', {Modifier::Shift, Modifier::Control}});
    ViewMenuAddItem(hidden, item, kMenuEnd);
    ViewMenubarAddHiddenMenu(ViewGetMenubar(), hidden);
    ViewMenuItemRelease(item);
    ViewMenuRelease(hidden);
    app.Settle();

    EXPECT_EQ(ViewMenubarGetItem(ViewGetMenubar(), "Cue"), item);
    EXPECT_EQ(ViewMenuGetItemIndex(ViewMenubarGetMenu(ViewGetMenubar(), "Help"), item), -1);
    app.Type("e", {Modifier::Shift, Modifier::Control});
    EXPECT_THAT(Heard(), ElementsAre("Cue"));

    ViewMenuItemSetEnabledProc(
        item, [](void*) -> bool { Raise(kErrGeneral); }, nullptr);
    app.Type("e", {Modifier::Shift, Modifier::Control});
    EXPECT_FALSE(app.Execute("Cue"));
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(Menus, AShortcutAddedWhileAWindowIsOpenWorksThereAndInWindowsOpenedLater) {
    const ViewDoc first = Open({{PageWith("")}});
    const Menu hidden = ViewMenuCreate("Hidden", "Hidden");
    ViewMenuAddItem(hidden, NewItem("Cue", {'e', {Modifier::Shift, Modifier::Control}}), kMenuEnd);
    ViewMenubarAddHiddenMenu(ViewGetMenubar(), hidden);
    app.Settle();
    app.Type("e", {Modifier::Shift, Modifier::Control});
    EXPECT_THAT(Heard(), ElementsAre("Cue"));

    Open({{PageWith("")}});
    app.Type("e", {Modifier::Shift, Modifier::Control});
    EXPECT_THAT(Heard(), ElementsAre("Cue"));
    app.Activate(first);
    app.Type("e", {Modifier::Shift, Modifier::Control});
    EXPECT_THAT(Heard(), ElementsAre("Cue"));
}

TEST_F(Menus, APopupRunsTheChosenItemAndIsFreedWithAllItHolds) {
    const PageView view = ViewDocGetPageView(Open({{PageWith("")}}));
    const Menu popup = ViewMenuCreate("", "Popup"), submenu = ViewMenuCreate("", "More");
    const MenuItem deep = NewItem("deep");
    ViewMenuAddItem(submenu, deep, 0);
    ViewMenuAddItem(popup, NewItem("more", {}, submenu), kMenuEnd);
    ViewMenuAddItem(popup, NewItem("first"), 0);
    app.OnPopupMenu([](const std::vector<std::string>& names) {
        EXPECT_THAT(names, ElementsAre("first", "more", "deep"));
        return "deep";
    });
    ViewDoPopupMenu(view, popup, {});
    EXPECT_THAT(Heard(), ElementsAre("deep"));

    ViewMenuRelease(popup);
    EXPECT_EQ(Try([&] { ViewMenuItemExecute(deep); }), kErrBadArgument);
}

TEST_F(Windows, ASelectionOwnsItsDataFromItsGainOnAndIsNotSetWhenTheCallFailsBefore) {
    ViewRegisterSelectionServer({
        .GetType = [] { return Name("Fragile"); },
        .Gain = [](ViewDoc, void*) { Raise(kErrGeneral); },
        .Lose = [](ViewDoc, void* data) { Note("lose " + *static_cast<std::string*>(data)); },
    });
    const ViewDoc doc = Open({{PageWith("")}});
    const Atom fragile = Name("Fragile");
    std::string first = "first", second = "second";

    // The window has it, so the failure of its Gain is shown rather than raised to a caller that would free it.
    EXPECT_EQ(Try([&] { ViewDocSetSelection(doc, fragile, &first); }), std::nullopt);
    EXPECT_EQ(ViewDocGetSelectionType(doc), fragile);
    ASSERT_EQ(Heard().size(), 1);  // the alert

    host::gCallFailure.Arm(1);
    EXPECT_EQ(Try([&] { ViewDocSetSelection(doc, fragile, &second); }), kErrGeneral);
    EXPECT_EQ(host::gCallFailure.struck(), "ViewDocSetSelection");
    ViewDocClearSelection(doc);
    EXPECT_THAT(Heard(), ElementsAre("lose first"));
}

TEST_F(Menus, EditCommandsGoToTheSelectionOrElseToTheTool) {
    ViewRegisterSelectionServer({
        .GetType = [] { return Name("Things"); },
        .Lose = [](ViewDoc, void*) { Note("lose"); },
        .CanSelectAll = [](ViewDoc, void*) { return true; },
        .SelectAll = [](ViewDoc doc, void*) { ViewDocSetSelection(doc, Name("Things"), &notes); },
        .CanDelete = [](ViewDoc, void*) { return true; },
        .Delete = [](ViewDoc, void*) { return true; },
        .CanCopy = [](ViewDoc, void*) { return true; },
        .Copy = [](ViewDoc, void*) { Note("copy"); },
    });
    const ViewDoc doc = Open({{PageWith("")}});
    EXPECT_FALSE(app.Execute("SelectAll"));
    ViewSetActiveTool(ViewRegisterTool({.GetType = [] { return Name("Picker"); },
                                        .GetSelectionServer = [] { return ViewGetSelectionServer(Name("Things")); }}),
                      true);
    EXPECT_FALSE(app.Execute("Copy"));
    app.Type("ac", Modifier::Control);
    EXPECT_FALSE(app.Execute("Cut"));
    app.PressKey(ui::Key::Delete);
    EXPECT_THAT(Heard(), ElementsAre("copy"));
    EXPECT_FALSE(ViewDocGetSelectionType(doc));
}

using IdleTime = BareViewer;

TEST_F(IdleTime, ProceduresKeepTheirPeriodAndWaitOutAModalDialog) {
    static const IdleProc kOnce = [](void*) {
        Note("once");
        ViewRemoveIdleProc(kOnce, nullptr);
    };
    constexpr IdleProc kTick = [](void*) { Note("tick"); };
    {
        const ModalScope outer;
        ViewAddIdleProc(kOnce, nullptr, 0);
        { const ModalScope inner; }
        app.Wait(30);
        EXPECT_THAT(Heard(), IsEmpty());
    }
    ViewAddIdleProc(kTick, nullptr, 600);
    app.Settle();
    EXPECT_THAT(Heard(), ElementsAre("once"));

    ViewAddIdleProc(kTick, &app, 6);
    app.Wait(450);
    EXPECT_THAT(Heard().size(), testing::AllOf(testing::Ge(2U), testing::Le(5U)));
}

TEST_F(IdleTime, CancellingHoldsForOnePieceOfWork) {
    app.CancelProgress();
    EXPECT_TRUE(Progress{10}.IsCancelled());
    EXPECT_FALSE(Progress{10}.IsCancelled());
}

}  // namespace
}  // namespace folivo::test
