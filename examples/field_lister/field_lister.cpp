// A second plug-in, to show how one uses the "Forms" table. It prints the fields of each document that opens, and
// each value that is about to be committed. To try it, copy field_lister.so into lib/folivo/plugins/.
#include <cstdio>

#include "sdk/forms.h"
#include "sdk/handshake.h"
#include "sdk/viewer.h"

namespace {

using namespace folivo;
using namespace folivo::forms_api;

bool PrintField(FieldNode field, void*) {
    if (FieldNodeIsTerminal(field)) std::printf("field %s\n", std::string{FieldNodeGetName(field)}.c_str());
    return true;
}

void OnOpen(ViewDoc window, ErrorCode, void*) {
    const ScopedCallback print{PrintField};
    FieldEnum(ViewDocGetModelDoc(window), false, true, print.get(), nullptr);
}

void OnCommit(FieldEventData* event, void*) {
    const bool isSecret =
        FieldFlags::FromWord(FieldNodeGetFlags(event->field, FlagWord::Field)).has(FieldFlag::Password);
    std::printf("commit %s = %s\n", std::string{FieldNodeGetName(event->field)}.c_str(),
                isSecret ? "" : event->value->c_str());
}

bool Init() {
    if (!TableRequest<FormsTable>()) return false;
    Listen(notification::ViewDocDidOpen, Callback(OnOpen));
    return BroadcastAddListener(Broadcast::Commit, Callback(OnCommit), nullptr, nullptr) > 0;
}

bool Handshake(uint32_t, HandshakeRecord* record) {
    record->name = CoreAtomFromString("FieldLister");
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
