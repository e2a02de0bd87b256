// Converting an argument runs script code, and setting a value runs more: the field or the document may be gone
// in the middle of any native.
#include "plugin/core/base/strings.h"
#include "tests/plugin/script/script_fixture.h"

namespace folivo::test {
namespace {

using Hostile = ScriptTest;

/// `trap` calls `strike` at its first conversion, and then reads as 1. `members` lists an object's properties and
/// methods, and `use` sets or calls one with the trap in every place.
constexpr char kTools[] = R"(
    var trap = {toString() { strike(); return '1'; }, get length() { strike(); return 1; }, 0: '1'};
    function members(object) { return Object.getOwnPropertyNames(Object.getPrototypeOf(object)); }
    function use(object, member, count) {
        try {
            var isMethod = typeof object[member] == 'function';
            if (isMethod) object[member](...Array(count).fill(trap)); else object[member] = trap;
        } catch (error) {}
    })";

// The script hands its result back through event.value, as one string with commas between the
// names, and the loop takes one name off the front of rest per round. rest only points into list,
// so list has to outlive the loop.
std::vector<std::string> Members(const Doc& doc, const std::string& object) {
    const std::string list = doc.Eval("event.value = members(" + object + ").join()");
    std::vector<std::string> names;
    for (std::string_view rest = list; !rest.empty();) names.push_back(forms::StrNextToken(rest, false));
    return names;
}

Form WithTools() { return Form().Script("tools", kTools); }

TEST_F(Hostile, FieldThatGoesInTheMiddleOfANative) {
    const std::vector<std::string> members = Members(Open(WithTools().Text("a")), "getField('a')");
    ASSERT_GT(members.size(), 50u);
    // The validate and format scripts stay idle until armed is true, so a field can go either
    // straight from the trap or later, when setting a value runs these scripts.
    const std::string removeItself = "if (armed) removeField(event.target.name)";
    const FieldSpec spec{.options = {"(1)", "(2)"}, .widgets = 2, .validate = removeItself, .format = removeItself};
    // Without this first value, reading armed would throw a ReferenceError in the round whose
    // strike does not set it.
    Form form = WithTools().Script("unarmed", "var armed = false");
    for (const std::string& member : members) {
        form.Text(member + ".text", spec).Button(member + ".button", spec).List(member + ".list", spec);
        form.Radio(member + ".radio", {"1", "2"}, spec);
    }
    for (const std::string strike : {"removeField(name)", "armed = true"}) {
        auto doc = Open(form);
        // With the first strike, the global name tells which field to remove. The next count then
        // gets null from getField, and use catches the TypeError.
        const std::string left = doc.Eval("function strike() {" + strike + R"(}
            for (var member of members(getField('value.text'))) {
                for (var kind of ['text', 'button', 'list', 'radio']) {
                    var name = member + '.' + kind;
                    for (var count = 1; count < 3; count++) use(getField(name), member, count);
                }
            }
            event.value = numFields)");
        // Both bounds are strict: 60 members would make 240 fields, and the count left must lie
        // from 1 to 239, so at least one field went and at least one stayed.
        EXPECT_THAT(forms::StrToInt(left), AllOf(testing::Gt(0), testing::Lt(std::ssize(members) * 4))) << strike;
        EXPECT_EQ(ValueOf(doc.Reopen(), "numFields"), left);
    }
}

TEST_F(Hostile, DocumentThatClosesInTheMiddleOfANative) {
    int closed = 0;
    for (const std::string& member : Members(Open(WithTools()), "this")) {
        const Doc doc = Open(WithTools().Text("1"));
        // Only the box that strike opens closes the document; a box with another text is just
        // answered with Ok.
        ui::Unattended().message = [&](const ui::MessageBox& box) {
            if (box.text == "close") closed += ViewCloseDoc(doc.window(), true);
            return ui::Answer::Ok;
        };
        doc.Eval(
            "function strike() { app.alert('close') }"
            "for (var count = 1; count < 5; count++) use(this, '" +
            member + "', count)");
    }
    // Without this bound the test would also pass if the trap never struck.
    EXPECT_GT(closed, 20);
    EXPECT_EQ(ValueOf(Open(Form().Text("a")), "numFields"), "1");
}

TEST_F(Hostile, ChangingAPropertyKeepsTextsThatTheHostEncodingLacks) {
    auto doc = Open(Form().Text("a", {.entries = "/TU<FEFF3042>"}));
    doc.Eval("getField('a').alignment = 'right'");
    // Only the alignment was set, so the four bytes of /TU must come back unchanged; a trip
    // through the host encoding would lose the character.
    EXPECT_EQ(Syntax(doc.Dict("a"), "TU"), "(\xFE\xFF\x30\x42)");
}

}  // namespace
}  // namespace folivo::test
