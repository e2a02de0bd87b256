/*
 * Turns a bus message into a call on an automation object, and the outcome into a reply. Answer
 * runs Serve, which finds the object by its path and then chooses between introspection,
 * properties, release and an ordinary member; a Failure thrown on the way becomes an error reply.
 * One table maps paths to the references that the clients hold, another maps those objects back to
 * their paths, and the two must change together.
 */
#include "platform/automation/bus/exports.h"

#include <QDBusVariant>

#include "platform/automation/bus/marshal.h"

namespace folivo::automation::bus {

Exports::Exports(QString prefix, const Ref& root)
    : prefix_(std::move(prefix)), rootPath_("/" + ToQt(root->type().name)) {
    // The root is not entered in paths_, so a member that returns it hands it out under a numbered
    // path, which can be released without touching this entry.
    objects_.insert(rootPath_, root);
}

QDBusMessage Exports::Answer(const QDBusMessage& call) {
    try {
        return call.createReply(Serve(call));
    } catch (const Failure& failure) {
        return Refuse(call, failure);
    }
}

QDBusMessage Exports::Refuse(const QDBusMessage& call, const Failure& failure) const {
    // No part of an error's name may begin with a digit.
    const QString name = prefix_ + ".Error.H" + ToQt(ResultDigits(failure.code));
    return call.createErrorReply(name, ToQt(FailureText(failure)));
}

QVariantList Exports::Serve(const QDBusMessage& call) {
    // A path that was never handed out, or was released, gives a null reference, and the call
    // fails with Disconnected.
    const Ref object = objects_.value(call.path());
    Require(object != nullptr, HResult::Disconnected);
    if (call.interface() == "org.freedesktop.DBus.Introspectable") return {Introspect(object->type(), prefix_)};
    if (call.interface() == "org.freedesktop.DBus.Properties") return ServeProperties(*object, call);
    // Comes before the lookup of members and ignores the interface, so a member called Release
    // could not be reached this way.
    if (call.member() == "Release") {
        Release(call.path());
        return {};
    }

    const Member& member = MemberOf(*object, call.interface(), call.member());
    Require(!IsBusProperty(member), HResult::MemberNotFound);
    const QVariant result = Invoke(*object, member, MethodAccess(member), call.arguments());
    return result.isValid() ? QVariantList{result} : QVariantList{};
}

QVariantList Exports::ServeProperties(Object& object, const QDBusMessage& call) {
    const QVariantList arguments = call.arguments();
    // Joining name and signature checks the number and types of the arguments at once, which makes
    // the fixed indexes below valid.
    const QString request = call.member() + "(" + call.signature() + ")";
    if (request == "GetAll(s)") {
        const QString interface = arguments[0].toString();
        const bool isOwn = interface.isEmpty() || interface == InterfaceName(object.type(), prefix_);
        return {isOwn ? PlainProperties(object) : QVariantMap{}};
    }
    Require(request == "Get(ss)" || request == "Set(ssv)", HResult::MemberNotFound);
    const Member& member = MemberOf(object, arguments[0].toString(), arguments[1].toString());
    if (call.member() == "Get") return {QVariant::fromValue(QDBusVariant{Invoke(object, member, Access::Get, {})})};
    Invoke(object, member, Access::Put, {arguments[2]});
    return {};
}

const Member& Exports::MemberOf(const Object& object, const QString& interface, const QString& name) const {
    Require(interface.isEmpty() || interface == InterfaceName(object.type(), prefix_), HResult::NoInterface);
    const Member* member = object.type().interface.Find(name.toStdString());
    Require(member, HResult::UnknownName);
    return *member;
}

QVariant Exports::Invoke(Object& object, const Member& member, Access access, const QVariantList& arguments) {
    std::vector<Variant> values;
    for (const QVariant& argument : arguments) values.push_back(FromBus(argument));
    const Outcome<Variant> outcome = object.Invoke(member.id, access, values);
    if (outcome.code != HResult::Ok) throw Failure{outcome.code, outcome.info};
    // Find cannot return null here: without a function for this access, the object's Invoke would
    // not have given Ok.
    return ToBus(outcome.value, member.Find(access)->result.type, [this](const Ref& result) { return PathOf(result); });
}

// Tools ask for all properties just to look. They must not be handed objects, which they would never release.
QVariantMap Exports::PlainProperties(Object& object) {
    QVariantMap values;
    for (const Member& member : object.type().interface.members()) {
        if (!IsBusProperty(member)) continue;
        const Type type = member.get->result.type;
        if (type == Type::Object || type == Type::Enumerator) continue;
        const Outcome<Variant> outcome = object.Invoke(member.id, Access::Get);
        // A property whose getter fails is left out, and the rest are still returned.
        if (outcome.code == HResult::Ok) values.insert(ToQt(member.name), ToBus(outcome.value, type, {}));
    }
    return values;
}

QString Exports::PathOf(const Ref& object) {
    // The counter is shared by all classes: under the root path "/App", a first object of class
    // Page gets "/App/Page1" and a Line after it "/App/Line2".
    QString& path = paths_[object.get()];
    if (path.isEmpty()) {
        path = rootPath_ + "/" + ToQt(object->type().name) + QString::number(++handedOut_);
        objects_.insert(path, object);
    }
    return path;
}

void Exports::Forget() {
    const Ref root = objects_.value(rootPath_);
    objects_ = {{rootPath_, root}};
    paths_.clear();
    handedOut_ = 0;
}

void Exports::Release(const QString& path) {
    // The taken reference lives until the end of the statement, so the object still exists while
    // its pointer serves as the key.
    if (path != rootPath_) paths_.remove(objects_.take(path).get());
}

}  // namespace folivo::automation::bus
