// What belongs to no window: language, version, notifications, alerts, beeps and help.
#include "host/viewer/viewer.h"

#include <QFile>
#include <QProcess>

#include "host/support/language.h"
#include "host/support/notifier.h"
#include "host/support/outside.h"
#include "platform/ui/desktop.h"

namespace folivo::host {

std::filesystem::path InstallationFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

ui::Answer Alert(std::string text, ui::Icon icon, ui::Buttons buttons) {
    const ModalScope modal;
    const ui::Window owner{WinGetPlatformWindow(nullptr)};
    return ui::ShowMessage(owner, {std::string{kProductName}, std::move(text), icon, buttons});
}

std::string ErrorText(ErrorCode code) {
    return TryOr("", [&] { return HostToUtf8(SupErrorGetText(code)); });
}

void Reporting(const std::function<void()>& body) {
    // A failed transfer has said why itself.
    if (const auto error = Try(body); error && *error != kErrTransfer) BestEffort([&] { Alert(ErrorText(*error)); });
}

bool OpenOnDesktop(std::string_view target) {
    if (Outside().open) return Outside().open(target);
    return QProcess::startDetached("xdg-open", {QFile::decodeName(std::string{target}.c_str())});
}

std::string_view ViewGetLanguage() { return gLanguage; }

ViewerVersion ViewGetVersion() { return {.major = 4, .minor = 0x0005}; }

void ViewRegisterNotification(int32_t type, ExtensionId, Proc listener, void* client) {
    ListenerAdd(type, listener, client);
}

void ViewUnregisterNotification(int32_t type, ExtensionId, Proc listener, void* client) {
    ListenerRemove(type, listener, client);
}

void ViewBeep(int32_t kind) {
    using enum ui::BeepKind;
    ui::Beep(kind == 0 || kind == 1 ? Error : kind == 2 ? Question : Information);
}

bool ViewOpenHelpFile(std::string_view name) {
    const auto path = InstallationFolder() / "share/folivo/help" / std::filesystem::path{name}.filename();
    if (std::error_code unreadable; !is_regular_file(path, unreadable)) {
        Alert("The help file \"" + HostToUtf8(name) + "\" is not installed.", ui::Icon::Information);
        return false;
    }
    if (path.extension() != ".pdf") return OpenOnDesktop(path.native());
    return static_cast<bool>(ViewOpenFile(path.native()));
}

void ViewUIPluginMissingAlert(ViewDoc, std::string_view message, Atom, std::string_view kind) {
    std::string text{message};
    if (const size_t place = text.find("%s"); place != text.npos) text.replace(place, 2, kind);
    Alert(HostToUtf8(text), ui::Icon::Warning);
}

}  // namespace folivo::host
