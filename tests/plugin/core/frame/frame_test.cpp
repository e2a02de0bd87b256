#include <dlfcn.h>

#include "host/support/failure.h"
#include "host/support/tables.h"
#include "platform/settings/settings.h"
#include "plugin/core/base/resources.h"
#include "sdk/forms.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using forms::StringId;
using forms::StringLoad;

const std::filesystem::path kLibrary = BuildPath("lib/folivo/plugins/forms/foliform.so");

using Frame = ViewerTest;

TEST_F(Frame, TheLibraryExportsOneFunctionAndLinksNoneOfTheHostsLibraries) {
    const Finished symbols = RunProgram({"nm", "--dynamic", "--defined-only", "--format=just-symbols", kLibrary});
    EXPECT_EQ(symbols.out, "PlugInMain\n");
    const std::string needed = RunProgram({"readelf", "--dynamic", kLibrary}).out;
    EXPECT_THAT(needed, HasSubstr("libfolivo-platform"));
    for (const char* library : {"libQt", "libqpdf", "libpoppler", "libcurl"})
        EXPECT_THAT(needed, Not(HasSubstr(library)));
}

/// The library itself, against a core table that records what is asked of it.
TEST_F(Frame, TheHandshakeTakesTheHighestVersionGrantedAndStopsAtAMissingTable) {
    options.plugIns.clear();
    app();
    static std::vector<std::string> asked;
    static std::map<std::string_view, uint32_t> onlyAt;
    std::vector<Proc> core{CoreTable::entries, CoreTable::entries + CoreTable::kEndSlot};
    core[CoreTableGet.kSlot] = reinterpret_cast<Proc>(+[](Atom atom, uint32_t version) -> Table {
        const std::string_view name = CoreAtomToString(atom);
        asked.push_back(std::string{name} + std::to_string(version & 0xFF));
        return onlyAt.contains(name) && onlyAt[name] != version ? nullptr : CoreTableGet(atom, version);
    });

    const auto main = reinterpret_cast<PlugInMainProc>(dlsym(dlopen(kLibrary.c_str(), RTLD_NOW), kPlugInMainName));
    const AppData data;
    uint32_t version = 0;
    SetupProc setup = nullptr;
    SetupRecord record{.core = core.data()};
    ASSERT_TRUE(main(0x10000, &version, &setup, &data));
    EXPECT_EQ(version, 0x10000u);
    EXPECT_FALSE(setup(version, &record));
    ASSERT_TRUE(main(0x30000, &version, &setup, &data));
    EXPECT_EQ(version, kHandshakeVersion);

    onlyAt = {{"Tavrell", 0x40001}};
    EXPECT_FALSE(setup(version, &record));
    EXPECT_THAT(std::exchange(asked, {}), ElementsAre("Tavrell0"));
    onlyAt = {{"Hask", 0}};
    EXPECT_FALSE(setup(version, &record));
    EXPECT_THAT(std::exchange(asked, {}), ElementsAre("Tavrell0", "Mirl5", "Quenby5", "Lustrel5", "Hask0"));
    onlyAt = {{"Mirl", 0x40003}};
    ASSERT_TRUE(setup(version, &record));
    EXPECT_THAT(asked, ElementsAre("Tavrell0", "Mirl5", "Mirl4", "Mirl3", "Quenby5", "Lustrel5", "Hask0"));

    HandshakeRecord callbacks;
    EXPECT_FALSE(record.handshake(0x10000, &callbacks));
    EXPECT_EQ(callbacks.init, nullptr);
    ASSERT_TRUE(record.handshake(version, &callbacks));
    EXPECT_EQ(CoreAtomToString(callbacks.name), "Forms");
}

TEST_F(Frame, ThePlugInLoadsWithoutItsSiblingsAndServesEveryEntry) {
    options.withoutTables = {"Gavrik", "Palvane", "Tresk", "Morvik", "Pellum"};
    EXPECT_THAT(app().PlugInFailures(), IsEmpty());
    const Atom name = CoreAtomFromString("Forms");
    const Table table = CoreTableGet(name, 0x10001);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CoreTableGet(name, 0x10000), table);
    EXPECT_EQ(CoreTableGet(name, 0x10002), nullptr);
    EXPECT_EQ(std::count(table + 1, table + 47, nullptr), 0);
    static_assert(forms_api::FieldSetValue.kSlot == 13 && forms_api::FDFImportEntry.kSlot == 19 &&
                  forms_api::FormXObjectFromModelPage.kSlot == 28 && forms_api::IconChooseFromFile.kSlot == 42);

    for (const char* item : {"FoliForm:About", "FoliForm:FormsJSGuide", "FoliForm:Tools"}) {
        EXPECT_TRUE(ViewMenubarGetItem(ViewGetMenubar(), item)) << item;
    }
}

TEST_F(Frame, InitFailsCleanlyWithoutMemoryForItsState) {
    options.beforePlugIns = [] { host::gAllocationFailure.Arm(1); };
    EXPECT_THAT(app().PlugInFailures(), ElementsAre(HasSubstr("initialisation failed")));
    EXPECT_TRUE(Open(Form().Text("a")).window());
}

TEST_F(Frame, ALanguageLibraryComesFirstAndThePlugInFillsItsGaps) {
    options.language = "FRA";
    Write(PlugInFolder() / "foliform.FRA", "26\tBouton\n");
    // A library may keep the names of the plug-in's own table or leave them out.
    Write(PlugInFolder() / "foliform.DEU", "# Deutsch\r\n26\tSchaltfläche\\n\r\n28\tIDS_COMBO_BOX\tKombinationsfeld\n");
    platform::SettingWrite("Software/Quillant/Folivo/4.0/FoliForm/4.0/General/Language", "DEUTSCH");
    app();
    EXPECT_EQ(StringLoad(forms::IDS_BUTTON),
              "Schaltfl\xE4"
              "che\n");
    EXPECT_EQ(StringLoad(forms::IDS_TEXT), "Text");
    EXPECT_EQ(StringLoad(forms::IDS_COMBO_BOX), "Kombinationsfeld");
    EXPECT_EQ(StringLoad(StringId{9999}), "");
    EXPECT_TRUE(forms::ResLanguageExists("ENU") && forms::ResLanguageExists("FRA"));
    EXPECT_FALSE(forms::ResLanguageExists("ITA"));
}

TEST_F(Frame, AnotherPlugInListsFieldsAndHearsCommits) {
    options.plugIns.push_back({BuildPath("examples/field_lister.so")});
    testing::internal::CaptureStdout();
    // Buckets 22 down to 0: "a" is in 18, "A" in 15, "AB" in 11 and "Text1" in 1.
    Open(Form().Text("AB").Text("a").Text("Text1", {.widgets = 2}).Text("A")).Set("AB", "7");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "field a\nfield A\nfield AB\nfield Text1\ncommit AB = 7\n");
}

}  // namespace
}  // namespace folivo::test
