// Automation's values and descriptions in the forms of the bus.
#pragma once

#include <QDBusMessage>

#include "platform/automation/type_library.h"

namespace folivo::automation::bus {

inline QString ToQt(std::string_view utf8) { return QString::fromUtf8(utf8.data(), std::ssize(utf8)); }

/// A value that automation has no type for becomes the empty Variant, which no parameter accepts.
Variant FromBus(const QVariant& value);
/// The bytes of text, as UTF-16, that the arguments carry, which is what makes a call long. Arrays of anything but
/// strings, which no member accepts and whose size only reading them would tell, count as too long.
qsizetype TextBytes(const QVariantList& arguments);
/// `pathOf` hands an object out.
QVariant ToBus(const Variant& value, Type type, const std::function<QString(const Ref&)>& pathOf);

/// The bus knows no property with parameters: such a one is a method there.
bool IsBusProperty(const Member& member);
/// How a member that is no bus property is invoked.
inline Access MethodAccess(const Member& member) { return member.call ? Access::Call : Access::Get; }

/// The name under which a class's interface goes on the bus.
inline QString InterfaceName(const Class& type, const QString& prefix) {
    return prefix + "." + ToQt(type.interface.name());
}
/// The introspection document of an object.
QString Introspect(const Class& type, const QString& prefix);

}  // namespace folivo::automation::bus
