// What libFuzzer calls: the target that FOLIVO_FUZZ_TARGET names, in one viewer for the whole run.
#include <cstdint>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const folivo::fuzz::Target target = folivo::fuzz::FindTarget(FOLIVO_FUZZ_TARGET);
    target(folivo::test::SharedViewer(), {reinterpret_cast<const char*>(data), size});
    return 0;
}
