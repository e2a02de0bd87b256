// The `automation` target: calls made from the input's lines by a client of the bus library's own, sent to the
// automation server over a connection inside the process, where the server's own entry takes them as it takes a
// client's on the session bus: the bus library decodes them, the server weighs and queues them, and its decoding and
// dispatch answer them with the members of the objects that it hands out.
#include <dbus/dbus.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServer>
#include <QLocale>
#include <QTimer>
#include <atomic>
#include <charconv>
#include <chrono>
#include <thread>

#include "fuzz/documents.h"
#include "fuzz/targets.h"
#include "platform/automation/bus_server.h"
#include "plugin/exchange/automation/server.h"

namespace folivo::fuzz {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kNoAnswer = "no answer\n";

/// Where the server connects, in the viewer's folder: the harness listens there, and its end of each connection is
/// the client.
class Listener {
public:
    explicit Listener(const QString& folder) : server_("unix:dir=" + folder) {
        QObject::connect(&server_, &QDBusServer::newConnection,
                         [this](const QDBusConnection& connection) { accepted_.emplace(connection); });
    }

    ~Listener() {
        if (accepted_) QDBusConnection::disconnectFromPeer(accepted_->name());
    }

    std::string address() const { return server_.address().toStdString(); }

    /// The harness's end of the connection that the server made last; none when it never came.
    DBusConnection* Accept() {
        const auto end = Clock::now() + std::chrono::seconds{5};
        while (!accepted_ && Clock::now() < end) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds{200});
        }
        return accepted_ ? static_cast<DBusConnection*>(accepted_->internalPointer()) : nullptr;
    }

private:
    QDBusServer server_;
    std::optional<QDBusConnection> accepted_;
};

/// One argument written into a message, as the signature that the input gave for it says (ArgumentsOf).
class Writer {
public:
    Writer(std::string_view text, const std::string& folder, int handle)
        : text_(text), folder_(folder), handle_(handle) {}

    bool Write(DBusMessageIter* into, DBusSignatureIter* type, int depth) {
        const int code = dbus_signature_iter_get_current_type(type);
        switch (code) {
            case DBUS_TYPE_ARRAY: return WriteArray(into, type, depth);
            case DBUS_TYPE_STRUCT: return WriteStruct(into, type, depth);
            case DBUS_TYPE_VARIANT: return WriteVariant(into, depth);
            default: return WriteBasic(into, code, Item(depth));
        }
    }

private:
    /// A value of a basic type: the rest of the text at the top, else up to the mark that ends an element.
    std::string Item(int depth) {
        const size_t end = depth == 0 ? text_.size() : std::min(text_.find_first_of(",)]}="), text_.size());
        std::string item{text_.substr(0, end)};
        text_.remove_prefix(end);
        return item;
    }

    bool Take(std::string_view marks) {
        if (text_.empty() || marks.find(text_.front()) == marks.npos) return false;
        text_.remove_prefix(1);
        return true;
    }

    template <typename Number>
    static Number NumberOf(const std::string& item) {
        Number number{};
        std::from_chars(item.data(), item.data() + item.size(), number);
        return number;
    }

    bool WriteBasic(DBusMessageIter* into, int code, std::string item) {
        DBusBasicValue value{};
        // A client's library refuses text that is not UTF-8, an object path or signature that is not one, and a
        // boolean other than 0 and 1: those are sent as the nearest that it takes.
        std::string text = QString::fromUtf8(item.data(), std::ssize(item)).toStdString();
        switch (code) {
            case DBUS_TYPE_STRING:
                // A path that a member is to write or read stays in the viewer's folder.
                if (text.starts_with('/')) text = folder_ + text;
                value.str = text.data();
                break;
            case DBUS_TYPE_OBJECT_PATH:
                if (!dbus_validate_path(text.c_str(), nullptr)) text = "/";
                value.str = text.data();
                break;
            case DBUS_TYPE_SIGNATURE:
                if (!dbus_signature_validate(text.c_str(), nullptr)) text.clear();
                value.str = text.data();
                break;
            case DBUS_TYPE_BOOLEAN: value.bool_val = item == "1" || item == "true"; break;
            case DBUS_TYPE_BYTE: value.byt = NumberOf<unsigned char>(item); break;
            case DBUS_TYPE_INT16: value.i16 = NumberOf<int16_t>(item); break;
            case DBUS_TYPE_UINT16: value.u16 = NumberOf<uint16_t>(item); break;
            case DBUS_TYPE_INT32: value.i32 = NumberOf<int32_t>(item); break;
            case DBUS_TYPE_UINT32: value.u32 = NumberOf<uint32_t>(item); break;
            case DBUS_TYPE_INT64: value.i64 = NumberOf<int64_t>(item); break;
            case DBUS_TYPE_UINT64: value.u64 = NumberOf<uint64_t>(item); break;
            case DBUS_TYPE_DOUBLE: value.dbl = std::strtod(item.c_str(), nullptr); break;
            // Any handle: the member sees only that one came.
            case DBUS_TYPE_UNIX_FD: value.fd = handle_; break;
            default: return false;
        }
        return dbus_message_iter_append_basic(into, code, &value);
    }

    /// "[A,B]", or at the top A,B to the end; of bytes, the text's own bytes too; a dictionary's entries K=V.
    bool WriteArray(DBusMessageIter* into, DBusSignatureIter* type, int depth) {
        DBusSignatureIter element;
        dbus_signature_iter_recurse(type, &element);
        char* signature = dbus_signature_iter_get_signature(&element);
        DBusMessageIter array;
        bool written = dbus_message_iter_open_container(into, DBUS_TYPE_ARRAY, signature, &array);
        dbus_free(signature);
        if (!written) return false;
        const bool bracketed = Take("[{");
        if (!bracketed && dbus_signature_iter_get_current_type(&element) == DBUS_TYPE_BYTE) {
            for (const char byte : Item(depth)) {
                const unsigned char value = byte;
                written = written && dbus_message_iter_append_basic(&array, DBUS_TYPE_BYTE, &value);
            }
        } else if (bracketed || !text_.empty()) {
            do {
                if (bracketed && !text_.empty() && (text_.front() == ']' || text_.front() == '}')) break;
                written = written && WriteElement(&array, &element, depth + 1);
            } while (written && Take(","));
        }
        if (bracketed) Take("]}");
        return dbus_message_iter_close_container(into, &array) && written;
    }

    bool WriteElement(DBusMessageIter* array, DBusSignatureIter* element, int depth) {
        if (dbus_signature_iter_get_current_type(element) != DBUS_TYPE_DICT_ENTRY) return Write(array, element, depth);
        DBusSignatureIter field;
        dbus_signature_iter_recurse(element, &field);
        DBusMessageIter entry;
        if (!dbus_message_iter_open_container(array, DBUS_TYPE_DICT_ENTRY, nullptr, &entry)) return false;
        bool written = Write(&entry, &field, depth);
        Take("=");
        written = written && dbus_signature_iter_next(&field) && Write(&entry, &field, depth);
        return dbus_message_iter_close_container(array, &entry) && written;
    }

    /// "(A,B)".
    bool WriteStruct(DBusMessageIter* into, DBusSignatureIter* type, int depth) {
        DBusSignatureIter field;
        dbus_signature_iter_recurse(type, &field);
        DBusMessageIter fields;
        if (!dbus_message_iter_open_container(into, DBUS_TYPE_STRUCT, nullptr, &fields)) return false;
        Take("(");
        bool written = true;
        do {
            written = Write(&fields, &field, depth + 1);
            Take(",");
        } while (written && dbus_signature_iter_next(&field));
        Take(")");
        return dbus_message_iter_close_container(into, &fields) && written;
    }

    /// "TYPE:VALUE" again; a type that is not one holds an empty string.
    bool WriteVariant(DBusMessageIter* into, int depth) {
        const size_t colon = std::min(text_.find(':'), text_.size());
        std::string signature{text_.substr(0, colon)};
        text_.remove_prefix(std::min(colon + 1, text_.size()));
        if (!dbus_signature_validate_single(signature.c_str(), nullptr)) signature = DBUS_TYPE_STRING_AS_STRING;
        DBusSignatureIter type;
        dbus_signature_iter_init(&type, signature.c_str());
        DBusMessageIter variant;
        if (!dbus_message_iter_open_container(into, DBUS_TYPE_VARIANT, signature.c_str(), &variant)) return false;
        const bool written = Write(&variant, &type, depth);
        return dbus_message_iter_close_container(into, &variant) && written;
    }

    std::string_view text_;
    const std::string& folder_;
    int handle_;
};

/// The arguments, separated by blanks, each "TYPE:VALUE" where TYPE is any one complete type of the bus's letters
/// ("s:one", "ay:bytes", "ai:[1,2]", "a{sv}:{a=s:x,b=i:2}", "(is):(1,two)", "g:a{sv}", "h:", "v:i:3"). One whose
/// TYPE is none is not sent, and nor is the call.
bool ArgumentsOf(DBusMessage* call, std::string_view line, const std::string& folder, int handle) {
    DBusMessageIter arguments;
    dbus_message_iter_init_append(call, &arguments);
    while (!line.empty()) {
        const std::string_view token = TakeWord(line);
        const size_t colon = std::min(token.find(':'), token.size());
        const std::string signature{token.substr(0, colon)};
        if (!dbus_signature_validate_single(signature.c_str(), nullptr)) return false;
        DBusSignatureIter type;
        dbus_signature_iter_init(&type, signature.c_str());
        Writer writer{token.substr(std::min(colon + 1, token.size())), folder, handle};
        if (!writer.Write(&arguments, &type, 0)) return false;
    }
    return true;
}

/// A value of the answer: a variant as what it holds, an array's elements each followed by a comma, a dictionary's
/// entries as K=V, a structure's fields in brackets.
std::string TextOf(DBusMessageIter* value) {
    DBusBasicValue basic{};
    const int code = dbus_message_iter_get_arg_type(value);
    if (dbus_type_is_basic(code)) dbus_message_iter_get_basic(value, &basic);
    switch (code) {
        case DBUS_TYPE_STRING:
        case DBUS_TYPE_OBJECT_PATH:
        case DBUS_TYPE_SIGNATURE: return basic.str;
        case DBUS_TYPE_BOOLEAN: return basic.bool_val ? "true" : "false";
        case DBUS_TYPE_BYTE: return std::to_string(basic.byt);
        case DBUS_TYPE_INT16: return std::to_string(basic.i16);
        case DBUS_TYPE_UINT16: return std::to_string(basic.u16);
        case DBUS_TYPE_INT32: return std::to_string(basic.i32);
        case DBUS_TYPE_UINT32: return std::to_string(basic.u32);
        case DBUS_TYPE_INT64: return std::to_string(basic.i64);
        case DBUS_TYPE_UINT64: return std::to_string(basic.u64);
        case DBUS_TYPE_DOUBLE: return QString::number(basic.dbl, 'g', QLocale::FloatingPointShortest).toStdString();
        case DBUS_TYPE_UNIX_FD: close(basic.fd); return "handle";
        default: break;
    }
    DBusMessageIter inner;
    dbus_message_iter_recurse(value, &inner);
    std::string text;
    const auto each = [&](std::string_view between) {
        for (bool first = true; dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_INVALID; first = false) {
            if (!first) text += between;
            text += TextOf(&inner);
            dbus_message_iter_next(&inner);
        }
    };
    switch (code) {
        case DBUS_TYPE_VARIANT: each(""); return text;
        case DBUS_TYPE_DICT_ENTRY: each("="); return text;
        case DBUS_TYPE_STRUCT: each(","); return "(" + text + ")";
        case DBUS_TYPE_ARRAY:
            while (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_INVALID) {
                text += TextOf(&inner) + ",";
                dbus_message_iter_next(&inner);
            }
            return text;
        default: return "?";
    }
}

/// The answer's line: "reply" or the error's name, then its values.
std::string AnswerOf(DBusMessage* answer) {
    std::string line =
        dbus_message_get_type(answer) == DBUS_MESSAGE_TYPE_ERROR ? dbus_message_get_error_name(answer) : "reply";
    DBusMessageIter values;
    if (dbus_message_iter_init(answer, &values)) {
        do line += " " + TextOf(&values);
        while (dbus_message_iter_next(&values));
    }
    return line + "\n";
}

/// Wakes the user-interface thread, which waits for events, as the answer comes on the bus library's thread.
void WakeOnAnswer(DBusPendingCall*, void*) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

/// The automation server and the harness's end of its connection.
struct Served {
    explicit Served(const std::string& folder)
        : listener(QString::fromStdString(folder)),
          server({
              .prefix = "ZelvoAut",
              .name = "fuzz-automation",
              .root = forms::ZelvoAppClassObject().CreateInstance(nullptr, automation::kDispatchInterface).value,
              .onWaiting = [this] { waiting = true; },
              .peer = listener.address(),
          }),
          client(listener.Accept()) {}

    Listener listener;
    std::atomic<bool> waiting = false;
    automation::BusServer server;
    DBusConnection* client;
};

/// Sends the call and has the server answer it when it says that calls wait, as the viewer does when it is idle.
std::string Exchange(Served& served, DBusMessage* call) {
    DBusPendingCall* pending = nullptr;
    // The time limit is the harness's own: one of the bus library's would be a timer of the connection's thread,
    // which no other thread may start.
    if (!dbus_connection_send_with_reply(served.client, call, &pending, DBUS_TIMEOUT_INFINITE) || !pending)
        return "not sent\n";
    dbus_pending_call_set_notify(pending, WakeOnAnswer, nullptr, nullptr);
    QTimer limit;
    limit.setSingleShot(true);
    // A call that is never answered is rare, and the unoptimised build under load may take seconds over one that is.
    limit.start(8000);
    // The call reaches the server as an event of this thread, and the answer wakes it.
    while (!dbus_pending_call_get_completed(pending) && limit.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (served.waiting.exchange(false)) served.server.ServeWaiting();
    }
    // The bus library aborts the process when a reply that has not come is taken.
    DBusMessage* answer = dbus_pending_call_get_completed(pending) ? dbus_pending_call_steal_reply(pending) : nullptr;
    if (!answer) dbus_pending_call_cancel(pending);
    dbus_pending_call_unref(pending);
    if (!answer) return std::string{kNoAnswer};
    std::string line = AnswerOf(answer);
    dbus_message_unref(answer);
    return line;
}

}  // namespace

/// A call a line: its object's path, its interface's name and member's joined by a full stop (the member alone for
/// the object's own interface), and its arguments (ArgumentsOf). A call whose names the bus does not allow is not
/// sent. The front window shows a form of a field of each kind, which the calls reach through the application
/// object's Fields.
std::string BusCalls(test::Viewer& viewer, std::string_view input) {
    const test::Form form = test::Form()
                                .PageEntries(0, kSmallPage)
                                .Text("a.text", {.value = "one", .rect = "10 170 110 190"})
                                .CheckBox("box", {.rect = "120 170 140 190"})
                                .List("list", {.options = {"(x)", "[(y)(Why)]"}, .rect = "10 100 110 160"})
                                .Button("button", {.rect = "120 100 220 160"});
    const std::string folder = viewer.folder().string();
    // One server for the run, which each input finds as it began: its clients' objects dropped, and its paths counted
    // from 1 again. It is made again for a new folder, which a replay's viewers each have of their own, and after a
    // call that was lost.
    static std::optional<Served> served;
    static std::string servedFolder;
    static bool lost = false;
    if (!served || servedFolder != folder || lost) {
        served.reset();
        served.emplace(folder);
        servedFolder = folder;
        lost = false;
    }
    static const int handle = open("/dev/null", O_RDONLY | O_CLOEXEC);
    std::string report = WithForm(viewer, form, [&](test::Doc& doc) {
        if (!served->client) return std::string{"no peer\n"};
        std::string answers;
        while (!input.empty() && ViewDocIsValid(doc.window())) {
            std::string_view line = TakeLine(input);
            const std::string path{TakeWord(line)};
            const std::string_view named = TakeWord(line);
            const size_t stop = named.rfind('.');
            const std::string interface { stop == named.npos ? std::string_view{} : named.substr(0, stop) };
            const std::string member{stop == named.npos ? named : named.substr(stop + 1)};
            if (!dbus_validate_path(path.c_str(), nullptr) || !dbus_validate_member(member.c_str(), nullptr) ||
                (!interface.empty() && !dbus_validate_interface(interface.c_str(), nullptr))) {
                answers += "not sent\n";
                continue;
            }
            DBusMessage* call = dbus_message_new_method_call(
                nullptr, path.c_str(), interface.empty() ? nullptr : interface.c_str(), member.c_str());
            const std::string answer =
                call && ArgumentsOf(call, line, folder, handle) ? Exchange(*served, call) : "not sent\n";
            if (call) dbus_message_unref(call);
            answers += answer;
            // A connection that lost a call would leave each call after it to wait as long.
            lost = answer == kNoAnswer;
            if (lost) break;
        }
        served->server.DropClients();
        return answers;
    });
    CollectScriptGarbage();
    return report;
}

}  // namespace folivo::fuzz
