// Compiles the engine's own scripts as a step of the build, into a source file of the plug-in
// (plugin/script/engine/self_hosted.h): the engine's start then decodes them, which costs a third of compiling them.
// Usage: self_hosted_code FILE.cpp
#include <jsapi.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "plugin/script/engine/self_hosted.h"

namespace {

std::vector<uint8_t> gCode;

bool Keep(JSContext*, JS::SelfHostedCache code) {
    gCode.assign(code.begin(), code.end());
    return true;
}

}  // namespace

int main(int count, char** arguments) {
    if (count != 2) {
        std::fputs("Usage: self_hosted_code FILE.cpp\n", stderr);
        return 2;
    }
    JS::SetProcessBuildIdOp(folivo::forms::js::EngineBuildId);
    if (!JS_Init()) return 1;
    JSContext* context = JS_NewContext(JS::DefaultHeapMaxBytes);
    const bool made = context && JS::InitSelfHostedCode(context, nullptr, Keep);
    if (context) JS_DestroyContext(context);
    JS_ShutDown();
    if (!made || gCode.empty()) return 1;

    std::ofstream file{arguments[1]};
    file << "// Made by tools/self_hosted_code.cpp as the plug-in was built.\n"
            "#include \"plugin/script/engine/self_hosted.h\"\n\n"
            "namespace folivo::forms::js {\n\n"
            "alignas(16) const uint8_t kSelfHostedCode[] = {";
    for (size_t i = 0; i < gCode.size(); ++i) file << (i % 32 == 0 ? "\n" : "") << int{gCode[i]} << ',';
    file << "\n};\nconst size_t kSelfHostedCodeSize = sizeof kSelfHostedCode;\n\n}  // namespace folivo::forms::js\n";
    return file.flush() ? 0 : 1;
}
