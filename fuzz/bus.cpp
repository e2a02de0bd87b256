// The `automation` target: calls as the session bus delivers them to the automation server, made from the input's
// lines, answered by the server's own decoding and dispatch, and by the members of the objects that it hands out.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusServer>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "fuzz/documents.h"
#include "fuzz/targets.h"
#include "platform/automation/bus/exports.h"
#include "plugin/exchange/automation/server.h"

namespace folivo::fuzz {
namespace {

QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), std::ssize(bytes)); }

/// An argument as the bus library hands it over, written "TYPE:VALUE" with the bus's letters for the types: s, o,
/// b, y, n, q, i, u, x, t, d; "as:" a list of strings separated by commas; "v:" a variant that holds the rest.
QVariant ArgumentOf(std::string_view token, const QString& folder) {
    const size_t colon = std::min(token.find(':'), token.size());
    const std::string_view type = token.substr(0, colon), value = token.substr(std::min(colon + 1, token.size()));
    const QString text = Text(value);
    if (type == "s") {
        // A path that a member is to write or read stays in the viewer's folder.
        return text.startsWith('/') ? folder + text : text;
    }
    if (type == "o") return QVariant::fromValue(QDBusObjectPath{text});
    if (type == "b") return text == "1" || text == "true";
    if (type == "y") return QVariant::fromValue(static_cast<uchar>(text.toUInt()));
    if (type == "n") return QVariant::fromValue(static_cast<short>(text.toShort()));
    if (type == "q") return QVariant::fromValue(static_cast<ushort>(text.toUShort()));
    if (type == "i") return text.toInt();
    if (type == "u") return text.toUInt();
    if (type == "x") return text.toLongLong();
    if (type == "t") return text.toULongLong();
    if (type == "d") return text.toDouble();
    if (type == "as") return text.split(',');
    if (type == "v") return QVariant::fromValue(QDBusVariant{ArgumentOf(value, folder)});
    return {};
}

/// A connection to a peer inside the process, with no bus between: a call that one end sends reaches the other as
/// the bus library decodes it, with its signature, as a call from a client reaches the automation server.
class Peers final : public QDBusVirtualObject {
public:
    explicit Peers(const QString& folder) : server_("unix:dir=" + folder) {
        QObject::connect(&server_, &QDBusServer::newConnection, [this](const QDBusConnection& connection) {
            served_.emplace(connection);
            served_->registerVirtualObject("/", this, QDBusConnection::SubPath);
        });
        client_.emplace(QDBusConnection::connectToPeer(server_.address(), "fuzz"));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{5};
        while (!served_ && std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
    }

    bool connected() const { return served_ && client_->isConnected(); }

    /// The call as the other end receives it; none when it never comes.
    std::optional<QDBusMessage> Deliver(const QDBusMessage& call) {
        if (!client_->send(call)) return std::nullopt;
        // The bus library's thread reads it, and hands it over on this thread or on its own.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{2};
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            std::unique_lock lock{mutex_};
            if (arrived_.wait_for(lock, std::chrono::milliseconds{1}, [&] { return !calls_.empty(); }))
                return std::exchange(calls_, {}).front();
        }
        return std::nullopt;
    }

private:
    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override {
        const std::lock_guard lock{mutex_};
        calls_.push_back(call);
        arrived_.notify_one();
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    QDBusServer server_;
    std::optional<QDBusConnection> served_, client_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<QDBusMessage> calls_;
};

std::string TextOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) return TextOf(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path().toStdString();
    if (value.metaType() == QMetaType::fromType<QList<QDBusObjectPath>>()) {
        std::string paths;
        for (const QDBusObjectPath& path : value.value<QList<QDBusObjectPath>>())
            paths += path.path().toStdString() + ",";
        return paths;
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        std::string entries;
        for (const auto& [name, entry] : value.toMap().asKeyValueRange())
            entries += name.toStdString() + "=" + TextOf(entry) + ",";
        return entries;
    }
    return value.toString().toStdString();
}

}  // namespace

/// A call a line: its object's path, its interface's name and member's joined by a full stop (the member alone for
/// the object's own interface), and its arguments (ArgumentOf), separated by blanks. The front window shows a form of
/// a field of each kind, which the calls reach through the application object's Fields.
std::string BusCalls(test::Viewer& viewer, std::string_view input) {
    const test::Form form = test::Form()
                                .PageEntries(0, kSmallPage)
                                .Text("a.text", {.value = "one", .rect = "10 170 110 190"})
                                .CheckBox("box", {.rect = "120 170 140 190"})
                                .List("list", {.options = {"(x)", "[(y)(Why)]"}, .rect = "10 100 110 160"})
                                .Button("button", {.rect = "120 100 220 160"});
    const QString folder = QString::fromStdString(viewer.folder().string());
    static Peers peers{folder};
    if (!peers.connected()) return "no peer\n";
    std::string report = WithForm(viewer, form, [&](test::Doc& doc) {
        automation::bus::Exports exports{
            "ZelvoAut", forms::ZelvoAppClassObject().CreateInstance(nullptr, automation::kDispatchInterface).value};
        std::string answers;
        while (!input.empty() && ViewDocIsValid(doc.window())) {
            std::string_view line = input.substr(0, input.find('\n'));
            input.remove_prefix(std::min(line.size() + 1, input.size()));
            const QString path = Text(TakeWord(line));
            const std::string_view named = TakeWord(line);
            const size_t stop = named.rfind('.');
            const QString interface = stop == named.npos ? QString{} : Text(named.substr(0, stop));
            const QString member = Text(stop == named.npos ? named : named.substr(stop + 1));
            QDBusMessage call = QDBusMessage::createMethodCall("ZelvoAut.App", path, interface, member);
            QVariantList arguments;
            while (!line.empty()) arguments << ArgumentOf(TakeWord(line), folder);
            call.setArguments(arguments);
            const std::optional<QDBusMessage> delivered = peers.Deliver(call);
            if (!delivered) {
                answers += "not delivered\n";
                continue;
            }
            const QDBusMessage answer = exports.Answer(*delivered);
            answers += answer.type() == QDBusMessage::ErrorMessage ? answer.errorName().toStdString() : "reply";
            for (const QVariant& value : answer.arguments()) answers += " " + TextOf(value);
            answers += "\n";
        }
        return answers;
    });
    CollectScriptGarbage();
    return report;
}

}  // namespace folivo::fuzz
