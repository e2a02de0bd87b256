// The objects that clients on the bus hold, and what a message means to them.
#pragma once

#include <QDBusMessage>
#include <QHash>

#include "platform/automation/object.h"

namespace folivo::automation::bus {

class Exports {
public:
    Exports(QString prefix, const Ref& root);

    /// All other paths lie under it.
    const QString& rootPath() const { return rootPath_; }
    /// The reply or the error.
    QDBusMessage Answer(const QDBusMessage& call);
    /// The error, on any thread.
    QDBusMessage Refuse(const QDBusMessage& call, const Failure& failure) const;
    /// Lets go of every object but the root, and numbers paths from the first again.
    void Forget();

private:
    // These throw a Failure.
    QVariantList Serve(const QDBusMessage& call);
    QVariantList ServeProperties(Object& object, const QDBusMessage& call);
    const Member& MemberOf(const Object& object, const QString& interface, const QString& name) const;
    /// Not valid for a function without a result.
    QVariant Invoke(Object& object, const Member& member, Access access, const QVariantList& arguments);

    QVariantMap PlainProperties(Object& object);
    /// An object keeps its path until it is released, and no path is used twice until Forget() lets go of them all.
    QString PathOf(const Ref& object);
    void Release(const QString& path);

    QString prefix_;
    QString rootPath_;
    QHash<QString, Ref> objects_;
    QHash<const Object*, QString> paths_;
    uint64_t handedOut_ = 0;
};

}  // namespace folivo::automation::bus
