// A plug-in for the benchmarks: when the viewer first draws a page, it prints the milliseconds since the moment that
// FOLIVO_STARTED gives (the monotonic clock, in nanoseconds) and ends the viewer there.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "sdk/handshake.h"
#include "sdk/viewer.h"

namespace {

using namespace folivo;

void OnDraw(PageView, const DevRect&, void*) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* started = std::getenv("FOLIVO_STARTED");
    const double nanoseconds = now.tv_sec * 1e9 + now.tv_nsec - (started ? std::atof(started) : 0);
    std::printf("%.3f\n", nanoseconds / 1e6);
    std::fflush(stdout);
    _exit(0);
}

bool Init() {
    ViewAddDrawProc(Callback(OnDraw), nullptr);
    return true;
}

bool Handshake(uint32_t, HandshakeRecord* record) {
    record->name = CoreAtomFromString("FirstPaint");
    record->init = Callback(Init);
    return true;
}

bool Setup(uint32_t version, SetupRecord* record) {
    if (version != kHandshakeVersion) return false;
    gExtensionId = record->extension;
    CoreTable::entries = record->core;
    record->handshake = Callback(Handshake);
    return TableRequest<SupportTable>() && TableRequest<ViewerTable>();
}

}  // namespace

extern "C" bool PlugInMain(uint32_t, uint32_t* version, folivo::SetupProc* setup, const folivo::AppData*) {
    *version = folivo::kHandshakeVersion;
    *setup = Setup;
    return true;
}
