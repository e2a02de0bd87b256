#include "tests/support/host_fixture.h"

namespace folivo::test {
namespace {

namespace fs = std::filesystem;
using Support = HostTest;

TEST_F(Support, PathsLeadFromOneFileToAnother) {
    const std::string form = Write("forms/a.pdf", "");
    const std::string data = Write("data/a.fdf", "");
    const struct {
        std::string text, base, path;
    } cases[] = {
        {"../data/a.fdf", form, data},
        {data, "", data},
        {"missing.fdf", form, ""},
        {"", form, ""},
        {"https://h/x.pdf", form, "https://h/x.pdf"},
        {"../go?x=1#FDF", "http://h/d/e/form.pdf", "http://h/d/go?x=1#FDF"},
        {"#FDF", "http://h/d/go#old", "http://h/d/go#FDF"},
        // A document from the web cannot name a file on disk by its absolute name.
        {data, "http://h/d/form.pdf", "http://h" + data},
    };
    for (const auto& [text, base, path] : cases) EXPECT_EQ(SupPathFromText(text, base).view(), path) << text;

    EXPECT_EQ(SupPathToText(form, data).view(), "../forms/a.pdf");
    EXPECT_EQ(SupPathToText(form, "").view(), form);
    const std::string withColon = Write("forms/re:new.pdf", "");
    EXPECT_EQ(SupPathFromText(SupPathToText(withColon, form), form).view(), withColon);
}

TEST_F(Support, FilesOpenWithoutTruncatingInAPrivateFolder) {
    const HostText path = SupPathNewTemporary();
    EXPECT_EQ(fs::status(fs::path{path.view()}.parent_path()).permissions(), fs::perms::owner_all);
    SupFileWrite(OwnedFile{SupFileOpen(path, FileMode::Write)}, "abcdef");
    SupFileWrite(OwnedFile{SupFileOpen(path, FileMode::Write)}, "XY");

    const OwnedFile file{SupFileOpen(path, FileMode::Read)};
    char block[10];
    SupFileSetPos(file, 1);
    EXPECT_EQ(std::string_view(block, SupFileRead(file, block, sizeof block)), "Ycdef");
    EXPECT_EQ(SupFileGetPos(file), SupFileGetSize(file));

    EXPECT_TRUE(SupFileRemove(path));
    EXPECT_FALSE(SupFileOpen(path, FileMode::Write));
    EXPECT_FALSE(SupFileOpen("http://127.0.0.1/", FileMode::Write));
    EXPECT_EQ(Try([] { SupFileWrite(OwnedFile{SupFileOpen("/dev/full", FileMode::Write)}, "x"); }), kErrDiskFull);
}

TEST_F(Support, RegisteredErrorsKeepTheirTexts) {
    const ErrorCode first = SupErrorRegister(4, "One");
    const ErrorCode second = SupErrorRegister(4, "Two");
    EXPECT_EQ(SupErrorGetText(first).view(), "One");
    EXPECT_EQ(SupErrorGetText(second).view(), "Two");
}

TEST_F(Support, FixedPointTextsAndLimits) {
    EXPECT_EQ(SupFixedToText(1.5_fx, 4).view(), "1.5");
    EXPECT_EQ(SupFixedToText(100_fx, 4).view(), "100");
    EXPECT_EQ(SupFixedToText(-0.001_fx, 2).view(), "0");
    EXPECT_EQ(SupFixedDiv(1_fx, 0_fx), Fixed::Max());
    EXPECT_EQ(SupFixedMul(30000_fx, -2_fx), Fixed::Min());
}

}  // namespace
}  // namespace folivo::test
