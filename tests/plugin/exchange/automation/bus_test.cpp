// The viewer as a program, driven from other processes. Each gdbus is a connection of its own.
#include <future>

#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

// Runs the built viewer under dbus-run-session, so each run has a bus of its own and cannot meet
// the viewer of another test.
class AutomationBus : public ViewerTest {
protected:
    // The form has the terminal fields d and a.b. Their parent a counts too, which gives the Count
    // of 3 that the tests expect.
    std::string Drive(const std::string& commands) {
        const auto file = Write("form.pdf", Form().Text("d", {.value = "1"}).Text("a.b").Bytes());
        const Finished run = RunProgram(
            {"dbus-run-session", "--", "env", "long_call=" + BuildPath("tests/long_call").string(),
             SourcePath("tests/plugin/exchange/automation/client.sh"), BuildPath("bin/folivo"), file, commands});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
};

// Paths are numbered as objects are handed out. Adding a widget to d answers with d's own Field2,
// and the enumeration gives new numbers only to a and a.b. Releasing the collection ends its path,
// while d goes on working.
TEST_F(AutomationBus, ObjectsArePathsUntilTheyAreReleased) {
    EXPECT_EQ(
        Drive(R"sh(
        get $fields Count
        d=$(call $fields IFields.Item d | path)
        put $d TextSize '<9>'
        get $d TextSize
        call $fields IFields.Add d text 0 10 10 90.5 30
        put $d Value "<'名'>"
        get $fields _NewEnum
        call $fields IFields.Release
        get $fields Count
        get $d Value
    )sh"),
        "(<3>,)\n()\n(<int16 9>,)\n(objectpath '/ZelvoApp/Field2',)\n()\n"
        "(<[objectpath '/ZelvoApp/Field3', '/ZelvoApp/Field4', '/ZelvoApp/Field2']>,)\n()\n"
        "Error: GDBus.Error:ZelvoAut.Error.H80010108: 0x80010108: There is no such object, or it has been released\n"
        "(<'名'>,)\n");
}

// The error's name spells the code with H in place of 0x, so grep finds one code for each failure,
// and xargs joins them in the order of the calls.
TEST_F(AutomationBus, FailuresCarryTheirCodeAndDescription) {
    EXPECT_EQ(Drive(R"sh(
        a=$(call $fields IFields.Item a | path)
        get $a Value
        {
            call $fields IFields.Item x
            get $a Colour
            put $a IsHidden "<'yes'>"
            call $a IFields.Item d
            call $fields IFields.ExportAsHtml out '' false "<[<'d'>]>"
        } | grep -o '0x[0-9A-F]*' | xargs
    )sh"),
              "Error: GDBus.Error:ZelvoAut.Error.H80040202: 0x80040202: "
              "This property or method applies to terminal fields, or their annotations\n"
              "0x8002802B 0x80020006 0x80020005 0x80004002 0x80070057\n");
}

// Passing nothing and passing 0x80020004 as a uint32 both export every field that has a value. An
// empty list exports none, which leaves only the pair of the submit button.
TEST_F(AutomationBus, AnOmittedListIsNotAnEmptyOne) {
    EXPECT_EQ(Drive(R"sh(
        pairs() { call $fields IFields.ExportAsHtml "$PWD/out" go false "$@" > /dev/null; cat out; rm out; echo; }
        pairs
        pairs '<uint32 0x80020004>'
        pairs '<@as []>'
        pairs "<['d']>"
    )sh"),
              "d=1&go=\nd=1&go=\ngo=\nd=1&go=\n");
}

// Field2 is the path that the first field gets without introspection as well, so showing the
// properties must not use up a number.
TEST_F(AutomationBus, IntrospectionShowsTheTypeLibraryAndHandsNothingOut) {
    EXPECT_THAT(Drive(R"sh(
        gdbus introspect --session --dest ZelvoAut.App --object-path /ZelvoApp
        gdbus introspect --session --dest ZelvoAut.App --object-path $fields
        call $fields IFields.Item d
    )sh"),
                AllOf(HasSubstr("interface ZelvoAut.IZelvoApp"), HasSubstr("readonly i Count = 3;"),
                      HasSubstr("Item(in  s bstrFieldName,"), HasSubstr("DispatchId(\"-4\")"),
                      HasSubstr("Help(\"method Add\")"), HasSubstr("'/ZelvoApp/Field2'")));
}

// A million letters reach Item, which knows no such field. 64 << 20, or 67108864, letters are
// refused with another code, and the same viewer must still answer afterwards.
TEST_F(AutomationBus, ACallTooLongIsRefusedAndTheNextIsAnswered) {
    EXPECT_EQ(Drive(R"sh(
        long() { "$long_call" $fields ZelvoAut.IFields Item $1; }
        long 1000000
        long $((64 << 20))
        get $fields Count
        call $fields IFields.Item d | path
    )sh"),
              "ZelvoAut.Error.H8002802B\nZelvoAut.Error.H80070057\n(<3>,)\n/ZelvoApp/Field2\n");
}

TEST_F(AutomationBus, CallsWaitForARunningScript) {
    // The script leaves 'half way' in the field for 1.5 seconds. A call answered in the middle of
    // it would read that value.
    Write("slow.js", R"(
        getField('d').value = 'half way';
        for (const start = Date.now(); Date.now() - start < 1500;);
        getField('d').value = 'done';)");
    // The time-out lets ExecuteThisJavascript return before the slow script starts. The loop then
    // reads until the value is no longer 1, and the first other value it sees must be 'done'.
    EXPECT_EQ(Drive(R"sh(
        d=$(call $fields IFields.Item d | path)
        call $fields IFields.AddDocJavascript slow "\"function slow() { $(tr -d '\n' < slow.js) }\""
        call $fields IFields.ExecuteThisJavascript "\"timer = app.setTimeOut('slow()', 1)\""
        for try in {1..200}; do value=$(get $d Value); [[ $value == "(<'1'>,)" ]] || break; done
        echo $value
    )sh"),
              "()\n('',)\n(<'done'>,)\n");
}

TEST_F(AutomationBus, CallsWaitForAModalLoop) {
    // Only a viewer in this process can be held modal, so the test runs itself again on a bus of its own.
    if (!std::getenv("FOLIVO_TEST_BUS")) {
        // The variable sends the second run past this branch, so it does not start a third.
        const Finished run = RunProgram({"dbus-run-session", "--", "env", "FOLIVO_TEST_BUS=1",
                                         std::filesystem::read_symlink("/proc/self/exe"),
                                         "--gtest_filter=AutomationBus.CallsWaitForAModalLoop"});
        // The text is checked because a filter that matched no test would not print it.
        EXPECT_THAT(run.out, HasSubstr("PASSED  ] 1 test"));
        return;
    }
    Open(Form().Text("d"));
    ViewBeginModal();
    // The client needs a thread of its own, as this one has to keep the viewer's loop running
    // through Wait.
    auto client = std::async(std::launch::async, [] {
        return RunProgram({"gdbus", "call", "--session", "--dest", "ZelvoAut.App", "--object-path", "/ZelvoApp",
                           "--method", "org.freedesktop.DBus.Properties.Get", "ZelvoAut.IZelvoApp", "Fields"});
    });
    const auto isAnswered = [&] { return client.wait_for(std::chrono::seconds{0}) == std::future_status::ready; };
    // The viewer handles events here while still modal, so a call that was not held back would be
    // answered by now.
    app().Wait(1000);
    EXPECT_FALSE(isAnswered());
    ViewEndModal();
    while (!isAnswered()) app().Wait(10);
    EXPECT_THAT(client.get().out, HasSubstr("/ZelvoApp/Fields1"));
}

TEST_F(AutomationBus, IsFoundInTheUsersRuntimeFolderWithoutAnAddress) {
    const auto file = Write("form.pdf", Form().Text("d").Bytes());
    const std::filesystem::path runtime = folder() / "runtime";
    std::filesystem::create_directory(runtime);
    // The dash becomes $0, so the runtime folder is $1. A second trap replaces the first and must
    // therefore name both the viewer and the daemon, which is job %1. The viewer gets no bus
    // address, only XDG_RUNTIME_DIR, and has to find the socket named bus in it.
    const Finished run = RunProgram({"bash", "-c", R"sh(
        runtime=$1 viewer=$2 file=$3
        dbus-daemon --session --nofork --address="unix:path=$runtime/bus" 2> /dev/null &
        trap "kill $!" EXIT
        for try in {1..200}; do [[ -S $runtime/bus ]] && break; sleep 0.05; done
        env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" "$viewer" --batch "$file" --wait 60000 &
        trap "kill $! %1" EXIT
        export DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/bus
        gdbus wait --session --timeout 30 ZelvoAut.App &&
            gdbus call --session --dest ZelvoAut.App --object-path /ZelvoApp \
                --method org.freedesktop.DBus.Properties.Get ZelvoAut.IZelvoApp Fields
    )sh",
                                     "-", runtime, BuildPath("bin/folivo"), file});
    EXPECT_EQ(run.out, "(<objectpath '/ZelvoApp/Fields1'>,)\n") << run.err;
}

// The second viewer prints 2, as scripts count only the terminal fields. The Count of 3 after it
// still comes from the first viewer, which kept the name.
TEST_F(AutomationBus, ASecondViewerWorksAndLeavesTheNameToTheFirst) {
    EXPECT_EQ(Drive(R"sh(
        "$viewer" --batch "$file" --eval 'event.value = numFields'
        get $fields Count
    )sh"),
              "2\n(<3>,)\n");
}

}  // namespace
}  // namespace folivo::test
