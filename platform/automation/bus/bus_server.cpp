#include "platform/automation/bus_server.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QFileInfo>
#include <QUrl>
#include <utility>

#include "platform/automation/bus/exports.h"
#include "platform/automation/bus/marshal.h"

namespace folivo::automation {
namespace {

/// Empty without a bus. Left to itself, the bus library would start one.
QString SessionBusAddress() {
    if (QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); !address.isEmpty()) return address;
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo::exists(folder + "/bus")) return {};
    return "unix:path=" + QUrl::toPercentEncoding(folder + "/bus", "/");
}

/// The most text that one call may carry; a longer one is refused as it arrives.
constexpr qsizetype kLongestCall = 32 << 20;

/// The bus library stops reading a connection while the calls that it has read and not yet freed hold more than its
/// limit, 63 MiB unless told, and here it never started again: one call of 64 MiB left every later one without a
/// reply. The limit is raised past the longest message that the bus carries, 128 MiB, and one accepted call more.
void LetEveryMessageIn(const QDBusConnection& bus) {
    constexpr long kUnreadBytes = (128L << 20) + 2 * kLongestCall;
    using SetLimit = void (*)(void* connection, long bytes);
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return;
    if (auto set = reinterpret_cast<SetLimit>(dlsym(library, "dbus_connection_set_max_received_size")))
        set(bus.internalPointer(), kUnreadBytes);
    dlclose(library);
}

}  // namespace

class BusServer::Connection final : public QDBusVirtualObject {
public:
    Connection(const QString& address, Options options)
        : name_(bus::ToQt(options.name)),
          isPeer_(!options.peer.empty()),
          bus_(isPeer_ ? QDBusConnection::connectToPeer(address, name_)
                       : QDBusConnection::connectToBus(address, name_)),
          exports_(bus::ToQt(options.prefix), options.root),
          onWaiting_(std::move(options.onWaiting)) {
        if (bus_.isConnected()) LetEveryMessageIn(bus_);
        // The objects come first, so that a client who sees the name finds them.
        const bool served =
            bus_.isConnected() && bus_.registerVirtualObject(exports_.rootPath(), this, QDBusConnection::SubPath);
        hasName_ = served && !isPeer_ && bus_.registerService(name_);
    }

    ~Connection() override {
        bus_.unregisterObject(exports_.rootPath(), QDBusConnection::UnregisterTree);
        // This waits for the bus, and so for the last replies to have gone out.
        if (hasName_) bus_.unregisterService(name_);
        if (isPeer_)
            QDBusConnection::disconnectFromPeer(name_);
        else
            QDBusConnection::disconnectFromBus(name_);
    }

    void DropClients() { exports_.Forget(); }

    void ServeWaiting() {
        for (const QDBusMessage& call : std::exchange(waiting_, {})) {
            const QDBusMessage answer = exports_.Answer(call);
            if (call.isReplyRequired()) bus_.send(answer);
        }
    }

private:
    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override {
        // Refused as it arrives, rather than when the viewer is next idle, a long call is freed at once.
        if (bus::TextBytes(call.arguments()) > kLongestCall) {
            if (call.isReplyRequired()) bus_.send(exports_.Refuse(call, {HResult::InvalidArg}));
            return true;
        }
        waiting_.push_back(call);
        if (waiting_.size() == 1) onWaiting_();
        return true;
    }

    /// Never asked: handleMessage takes those calls too.
    QString introspect(const QString&) const override { return {}; }

    QString name_;
    bool isPeer_;
    QDBusConnection bus_;
    bus::Exports exports_;
    std::function<void()> onWaiting_;
    std::vector<QDBusMessage> waiting_;
    bool hasName_ = false;
};

BusServer::BusServer(Options options) {
    const QString address = options.peer.empty() ? SessionBusAddress() : bus::ToQt(options.peer);
    if (qApp && !address.isEmpty()) connection_ = std::make_unique<Connection>(address, std::move(options));
}

BusServer::~BusServer() = default;

void BusServer::ServeWaiting() {
    if (connection_) connection_->ServeWaiting();
}

void BusServer::DropClients() {
    if (connection_) connection_->DropClients();
}

}  // namespace folivo::automation
