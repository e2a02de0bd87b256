// libFuzzer's entry. FOLIVO_FUZZ names the target.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

// Runs each input through one target, looked up at the first input and kept for the rest.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const name = std::getenv("FOLIVO_FUZZ");
    static const folivo::fuzz::Target target = folivo::fuzz::FindTarget(name ? name : "");
    if (!target) {
        std::fputs("Set FOLIVO_FUZZ to the name of a folder under fuzz/inputs.\n", stderr);
        // Skips exit handlers and static destructors; the message is out already, as stderr is
        // unbuffered.
        std::_Exit(2);
    }
    target(folivo::test::SharedViewer(), {reinterpret_cast<const char*>(data), size});
    return 0;
}
