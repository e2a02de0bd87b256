#include "platform/automation/bus_server.h"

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

}  // namespace

class BusServer::Connection final : public QDBusVirtualObject {
public:
    Connection(const QString& address, Options options)
        : name_(bus::ToQt(options.name)),
          bus_(QDBusConnection::connectToBus(address, name_)),
          exports_(bus::ToQt(options.prefix), options.root),
          onWaiting_(std::move(options.onWaiting)) {
        // The objects come first, so that a client who sees the name finds them.
        hasName_ = bus_.isConnected() &&
                   bus_.registerVirtualObject(exports_.rootPath(), this, QDBusConnection::SubPath) &&
                   bus_.registerService(name_);
    }

    ~Connection() override {
        bus_.unregisterObject(exports_.rootPath(), QDBusConnection::UnregisterTree);
        // This waits for the bus, and so for the last replies to have gone out.
        if (hasName_) bus_.unregisterService(name_);
        QDBusConnection::disconnectFromBus(name_);
    }

    void ServeWaiting() {
        for (const QDBusMessage& call : std::exchange(waiting_, {})) {
            const QDBusMessage answer = exports_.Answer(call);
            if (call.isReplyRequired()) bus_.send(answer);
        }
    }

private:
    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override {
        waiting_.push_back(call);
        if (waiting_.size() == 1) onWaiting_();
        return true;
    }

    /// Never asked: handleMessage takes those calls too.
    QString introspect(const QString&) const override { return {}; }

    QString name_;
    QDBusConnection bus_;
    bus::Exports exports_;
    std::function<void()> onWaiting_;
    std::vector<QDBusMessage> waiting_;
    bool hasName_ = false;
};

BusServer::BusServer(Options options) {
    const QString address = SessionBusAddress();
    if (qApp && !address.isEmpty()) connection_ = std::make_unique<Connection>(address, std::move(options));
}

BusServer::~BusServer() = default;

void BusServer::ServeWaiting() {
    if (connection_) connection_->ServeWaiting();
}

}  // namespace folivo::automation
