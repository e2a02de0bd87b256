// What the CMap files that the system installs for the PDF renderer say about the collections that they map into.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <map>
#include <mutex>

#include "host/objects/lexer.h"
#include "host/siblings/tools.h"

namespace folivo::host {

std::string RegistryIn(std::string_view cmap) {
    const size_t info = cmap.find("/CIDSystemInfo");
    if (info == cmap.npos) return {};
    Lexer lexer{cmap.substr(info + std::string_view{"/CIDSystemInfo"}.size())};
    std::string registry;
    BestEffort([&] {
        while (!lexer.AtEnd() && !lexer.Accept("end")) {
            if (lexer.Accept("/")) {
                if (lexer.Name() == "Registry" && lexer.Accept("(")) return void(registry = lexer.LiteralString());
            } else if (lexer.Accept("(")) {
                lexer.LiteralString();
            } else {
                lexer.Word();
            }
        }
    });
    return registry;
}

namespace {

/// Under each folder of shared data, one folder for each collection, holding the CMaps that map into it.
constexpr const char* kCMapFolder = "poppler/cMap";

std::string FindRegistry(std::string_view cmap) {
    const QString name = QString::fromUtf8(cmap.data(), static_cast<qsizetype>(cmap.size()));
    if (name.isEmpty() || name.contains('/')) return {};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QDir folder{data + '/' + kCMapFolder};
        // The CMaps of glyph numbers stand beside the folders of the collections.
        QStringList places{name};
        for (const QString& collection : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            places.append(collection + '/' + name);
        }
        for (const QString& place : places) {
            QFile file{folder.filePath(place)};
            if (!file.open(QIODevice::ReadOnly)) continue;
            if (std::string registry = RegistryIn(file.readAll().toStdString()); !registry.empty()) return registry;
        }
    }
    return {};
}

}  // namespace

HostText ToolsCMapGetRegistry(std::string_view cmap) {
    // The files do not change while the viewer runs, and fonts are made often.
    static std::mutex mutex;
    static auto& known = *new std::map<std::string, std::string, std::less<>>;
    const std::lock_guard lock{mutex};
    auto found = known.find(cmap);
    if (found == known.end()) found = known.emplace(std::string{cmap}, FindRegistry(cmap)).first;
    return HostText{found->second};
}

}  // namespace folivo::host
