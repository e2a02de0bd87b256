/*
 * Converts values between the bus and automation, and writes the XML that describes an object to
 * bus clients. Incoming arguments pass through TextBytes, which measures them, and FromBus;
 * results leave through ToBus, which follows the declared type of the result. The signatures in
 * the XML come from the same declared types, so Signature and ToBus have to agree.
 */
#include "platform/automation/bus/marshal.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QXmlStreamWriter>
#include <limits>

namespace folivo::automation::bus {
namespace {

// Introspect appends this to the interface of the class. The requests named here are the ones that
// Exports answers itself, so the two must be changed together.
constexpr const char* kStandardInterfaces = R"(
    <interface name="org.freedesktop.DBus.Introspectable">
        <method name="Introspect"><arg name="xml" type="s" direction="out"/></method>
    </interface>
    <interface name="org.freedesktop.DBus.Properties">
        <method name="Get">
            <arg name="interface" type="s"/><arg name="name" type="s"/><arg name="value" type="v" direction="out"/>
        </method>
        <method name="Set">
            <arg name="interface" type="s"/><arg name="name" type="s"/><arg name="value" type="v"/>
        </method>
        <method name="GetAll">
            <arg name="interface" type="s"/><arg name="values" type="a{sv}" direction="out"/>
        </method>
    </interface>
)";

// Integers of every width arrive here as a double. 7 becomes an int32_t, while 3000000000 is above
// INT32_MAX and stays a double; 64-bit values beyond 2^53 may already have been rounded.
Variant NumberFromBus(double number) {
    if (number < INT32_MIN || number > INT32_MAX) return number;
    return static_cast<int32_t>(number);
}

Array StringsFromBus(const QStringList& strings) {
    Array array{Type::String};
    for (const QString& string : strings) array.elements.emplace_back(string.toStdU16String());
    return array;
}

// Walks to the first null reference and hands out each object on the way, so a client receives the
// whole list at once and has a path to release for each element.
QList<QDBusObjectPath> PathsOf(Enumerator objects, const std::function<QString(const Ref&)>& pathOf) {
    QList<QDBusObjectPath> paths;
    while (const Ref object = objects.Next()) paths.emplace_back(pathOf(object));
    return paths;
}

// Must name the bus type that ToBus produces: Float travels as a double, hence "d", and an
// enumerator as an array of object paths, "ao". Types without a case are announced as a variant.
const char* Signature(Type type) {
    switch (type) {
        case Type::Bool: return "b";
        case Type::Int16: return "n";
        case Type::Int32: return "i";
        case Type::Float: return "d";
        case Type::String: return "s";
        case Type::Object: return "o";
        case Type::Enumerator: return "ao";
        default: return "v";
    }
}

// Writes one interface element into the string it is given. The stream writer accepts attributes
// only directly after a start element, so each element gets its attributes before any annotation
// or argument is nested in it.
class InterfaceWriter {
public:
    InterfaceWriter(QString& text, const QString& prefix) : xml_(&text), prefix_(prefix) {
        xml_.setAutoFormatting(true);
    }

    void Write(const Interface& interface, const QString& name) {
        Open("interface", name);
        Annotate(prefix_ + ".Id", ToQt(interface.id()));
        Annotate(prefix_ + ".Help", ToQt(interface.help()));
        Annotate("org.freedesktop.DBus.Property.EmitsChangedSignal", "false");
        for (const Member& member : interface.members()) {
            // Both leave their element open, so that the annotations below land inside it; the
            // writeEndElement after them closes it.
            IsBusProperty(member) ? OpenProperty(member) : OpenMethod(member);
            Annotate(prefix_ + ".DispatchId", QString::number(member.id));
            Annotate(prefix_ + ".Help", ToQt(member.help()));
            xml_.writeEndElement();
        }
        // Not a member of any class: Exports carries it out itself, so it has to be added by hand.
        Open("method", "Release");
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

private:
    void Open(const char* element, const QString& name) {
        xml_.writeStartElement(element);
        xml_.writeAttribute("name", name);
    }

    void OpenProperty(const Member& member) {
        Open("property", ToQt(member.name));
        xml_.writeAttribute("type", Signature(member.get->result.type));
        xml_.writeAttribute("access", member.put ? "readwrite" : "read");
    }

    void OpenMethod(const Member& member) {
        // A getter with parameters has no call function, and MethodAccess then selects the getter,
        // whose parameters become the "in" arguments.
        const Function& function = *member.Find(MethodAccess(member));
        Open("method", ToQt(member.name));
        for (const Parameter& parameter : function.parameters) WriteArgument(parameter, "in");
        if (function.result.type != Type::Void) WriteArgument(function.result, "out");
    }

    void WriteArgument(const Parameter& parameter, const char* direction) {
        Open("arg", ToQt(parameter.name));
        xml_.writeAttribute("type", Signature(parameter.type));
        xml_.writeAttribute("direction", direction);
        if (parameter.optional) Annotate(prefix_ + ".Optional", "true");
        xml_.writeEndElement();
    }

    void Annotate(const QString& name, const QString& value) {
        Open("annotation", name);
        xml_.writeAttribute("value", value);
        xml_.writeEndElement();
    }

    QXmlStreamWriter xml_;
    QString prefix_;
};

}  // namespace

// Counts two bytes for each UTF-16 unit: the string "abc" gives 6, and so does the list "ab", "c".
// Numbers and other small values add nothing, and a variant counts as its content does.
qsizetype TextBytes(const QVariantList& arguments) {
    constexpr qsizetype kUnknown = std::numeric_limits<qsizetype>::max();
    qsizetype bytes = 0;
    for (const QVariant& argument : arguments) {
        if (argument.metaType() == QMetaType::fromType<QDBusVariant>()) {
            // An argument of unknown size inside a variant makes the whole call's unknown; the sum would overflow.
            const qsizetype inner = TextBytes({argument.value<QDBusVariant>().variant()});
            if (inner == kUnknown) return kUnknown;
            bytes += inner;
        } else if (argument.typeId() == QMetaType::QString) {
            bytes += argument.toString().size() * 2;
        } else if (argument.typeId() == QMetaType::QStringList) {
            for (const QString& string : argument.toStringList()) bytes += string.size() * 2;
        } else if (argument.metaType() == QMetaType::fromType<QDBusArgument>() ||
                   argument.typeId() == QMetaType::QByteArray) {
            return kUnknown;
        }
    }
    return bytes;
}

// Variants are unwrapped by recursion, however deeply they are nested.
Variant FromBus(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        const QVariant inner = value.value<QDBusVariant>().variant();
        // A client omits an argument by sending this code as an unsigned integer inside a variant.
        // It must be recognised before the recursion, which would turn it into an ordinary number;
        // outside a variant it is one.
        const bool omitted = inner.typeId() == QMetaType::UInt && HResult{inner.toUInt()} == HResult::ParamNotFound;
        return omitted ? HResult::ParamNotFound : FromBus(inner);
    }
    switch (value.typeId()) {
        case QMetaType::Bool: return value.toBool();
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return NumberFromBus(value.toDouble());
        case QMetaType::Double: return value.toDouble();
        case QMetaType::QString: return value.toString().toStdU16String();
        case QMetaType::QStringList: return StringsFromBus(value.toStringList());
        default: return {};
    }
}

// The value must hold what the declared type maps to, since the pointers from find are
// dereferenced unchecked: Int16 is held as an int32_t and Float as a double. Void yields an
// invalid QVariant, from which Serve makes a reply without arguments.
QVariant ToBus(const Variant& value, Type type, const std::function<QString(const Ref&)>& pathOf) {
    switch (type) {
        case Type::Bool: return *value.find<bool>();
        case Type::Int16: return QVariant::fromValue(static_cast<short>(*value.find<int32_t>()));
        case Type::Int32: return *value.find<int32_t>();
        case Type::Float: return *value.find<double>();
        case Type::String: return QString::fromStdU16String(*value.find<Bstr>());
        case Type::Object: return QVariant::fromValue(QDBusObjectPath{pathOf(*value.find<Ref>())});
        case Type::Enumerator: return QVariant::fromValue(PathsOf(*value.find<Enumerator>(), pathOf));
        default: return {};
    }
}

bool IsBusProperty(const Member& member) { return member.get && member.get->parameters.empty(); }

QString Introspect(const Class& type, const QString& prefix) {
    QString interface;
    // The writer appends straight to the string and never starts a document, so there is no XML
    // declaration and the text can be nested in the node element.
    InterfaceWriter{interface, prefix}.Write(type.interface, InterfaceName(type, prefix));
    return "<node>" + interface + kStandardInterfaces + "</node>\n";
}

}  // namespace folivo::automation::bus
