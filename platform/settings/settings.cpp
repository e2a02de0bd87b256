#include "platform/settings/settings.h"

#include <sys/stat.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace folivo::platform {
namespace {

/// Latin-1 keeps every byte, whatever the caller's encoding.
QString FromBytes(std::string_view bytes) { return QString::fromLatin1(bytes.data(), std::ssize(bytes)); }

/// Whether the key holds exactly this text (and not, say, a list that a person typed).
bool Holds(const QSettings& settings, const QString& key, const QString& text) {
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QString && value.toString() == text;
}

/// Whether making the changes would leave every key as it is.
bool ChangesNothing(QSettings& settings, const SettingChanges& changes) {
    for (const auto& [key, bytes] : changes.writes) {
        if (!Holds(settings, FromBytes(key), FromBytes(bytes))) return false;
    }
    // A removal changes something if it takes a key that no write puts back.
    for (const std::string& removal : changes.removals) {
        if (settings.contains(FromBytes(removal)) && !changes.writes.contains(removal)) return false;
        settings.beginGroup(FromBytes(removal));
        const QStringList under = settings.allKeys();
        settings.endGroup();
        for (const QString& key : under) {
            if (!changes.writes.contains(removal + '/' + key.toLatin1().toStdString())) return false;
        }
    }
    return true;
}

/// The file, read once and kept. Another process (a second viewer) may change it at any time, so each use first
/// looks whether it did; and each change is written through at once, so that a crash loses nothing.
class Store {
public:
    std::optional<std::string> Read(std::string_view key) {
        const std::lock_guard lock{mutex_};
        const QSettings& settings = Current();
        // The same key is asked for at each drawing and each key typed, and gives the same text until the file changes.
        if (const auto known = texts_.find(key); known != texts_.end()) return known->second;
        const QVariant value = settings.value(FromBytes(key));
        std::optional<std::string> text;
        // Someone who edits the file may leave commas unquoted, which makes the text a list.
        if (value.isValid()) text = value.toStringList().join(',').toLatin1().toStdString();
        return texts_.emplace(std::string{key}, std::move(text)).first->second;
    }

    void Change(const SettingChanges& changes) {
        const std::lock_guard lock{mutex_};
        QSettings& settings = Current();
        if (ChangesNothing(settings, changes)) return;
        for (const std::string& key : changes.removals) settings.remove(FromBytes(key));
        for (const auto& [key, bytes] : changes.writes) settings.setValue(FromBytes(key), FromBytes(bytes));
        texts_.clear();
        settings.sync();
        seen_ = Look();
    }

private:
    /// What tells one version of the file from another; all zeros while there is none.
    struct Version {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};

        bool operator==(const Version& other) const {
            return std::tie(device, inode, size, modified.tv_sec, modified.tv_nsec) ==
                   std::tie(other.device, other.inode, other.size, other.modified.tv_sec, other.modified.tv_nsec);
        }
    };

    /// One stat: much less than the look that QSettings::sync takes.
    Version Look() const {
        struct stat status {};
        if (stat(path_.c_str(), &status) != 0) return {};
        return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
    }

    /// Up to date with the file.
    QSettings& Current() {
        if (place_.Moved() || !settings_) {
            const QString path =
                QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/folivo/settings.ini";
            if (!settings_ || settings_->fileName() != path) {
                settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
                path_ = QFile::encodeName(path).toStdString();
                seen_ = Look();
                texts_.clear();
                return *settings_;
            }
        }
        if (const Version now = Look(); now != seen_) {
            settings_->sync();
            seen_ = now;
            texts_.clear();
        }
        return *settings_;
    }

    /// What the file's folder comes from: the variables that QStandardPaths reads for it, which are much cheaper to
    /// compare than the folder is to find.
    class Place {
    public:
        /// Whether any of them differs from the last call.
        bool Moved() {
            const bool testing = QStandardPaths::isTestModeEnabled();
            const char* const configHome = std::getenv("XDG_CONFIG_HOME");
            const char* const home = std::getenv("HOME");
            // Unset and empty are alike to QStandardPaths.
            const auto same = [](const std::string& kept, const char* now) { return kept == (now ? now : ""); };
            if (testing == testing_ && same(configHome_, configHome) && same(home_, home)) return false;
            testing_ = testing;
            configHome_ = configHome ? configHome : "";
            home_ = home ? home : "";
            return true;
        }

    private:
        bool testing_ = false;
        std::string configHome_, home_;
    };

    std::mutex mutex_;
    Place place_;
    std::unique_ptr<QSettings> settings_;
    std::string path_;
    Version seen_;
    /// Hashed, not sorted: the keys share a long common start, which each comparison of a sorted search would read
    /// again, and a pane that draws asks for dozens of them.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    /// What the keys read since the file last changed gave.
    std::unordered_map<std::string, std::optional<std::string>, KeyHash, std::equal_to<>> texts_;
};

Store& TheStore() {
    // Never destroyed: a use while the process ends must still find it.
    static Store& store = *new Store;
    return store;
}

}  // namespace

std::optional<std::string> SettingRead(std::string_view key) { return TheStore().Read(key); }

void SettingWrite(std::string_view key, std::string_view bytes) {
    TheStore().Change({.writes = {{std::string{key}, std::string{bytes}}}});
}

void SettingsChange(const SettingChanges& changes) { TheStore().Change(changes); }

}  // namespace folivo::platform
