#include "platform/settings/settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace folivo::platform {
namespace {

QSettings Open() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QSettings{folder + "/folivo/settings.ini", QSettings::IniFormat};
}

/// Latin-1 keeps every byte, whatever the caller's encoding.
QString FromBytes(std::string_view bytes) { return QString::fromLatin1(bytes.data(), std::ssize(bytes)); }

}  // namespace

std::optional<std::string> SettingRead(std::string_view key) {
    const QVariant value = Open().value(FromBytes(key));
    if (!value.isValid()) return std::nullopt;
    // Someone who edits the file may leave commas unquoted, which makes the text a list.
    return value.toStringList().join(',').toLatin1().toStdString();
}

void SettingWrite(std::string_view key, std::string_view bytes) { Open().setValue(FromBytes(key), FromBytes(bytes)); }

void SettingsChange(const SettingChanges& changes) {
    QSettings settings = Open();
    for (const std::string& key : changes.removals) settings.remove(FromBytes(key));
    for (const auto& [key, bytes] : changes.writes) settings.setValue(FromBytes(key), FromBytes(bytes));
}

}  // namespace folivo::platform
