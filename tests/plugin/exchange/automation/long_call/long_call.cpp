// long_call PATH INTERFACE METHOD BYTES: calls the method of the object at PATH of ZelvoAut.App on the session bus
// with one string of BYTES letters, which no command-line client can pass, and prints the error of the answer, or
// "reply" for a reply. Exit status 1 when no answer comes, 2 for bad usage.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    QCoreApplication application{argc, argv};
    QDBusMessage call = QDBusMessage::createMethodCall("ZelvoAut.App", argv[1], argv[2], argv[3]);
    call << QString(static_cast<qsizetype>(std::strtoll(argv[4], nullptr, 10)), QLatin1Char('x'));
    const QDBusMessage answer = QDBusConnection::sessionBus().call(call, QDBus::Block, 60'000);
    if (answer.type() == QDBusMessage::ReplyMessage) {
        std::puts("reply");
        return 0;
    }
    std::printf("%s\n", qPrintable(answer.errorName()));
    return answer.errorName() == "org.freedesktop.DBus.Error.NoReply" ? 1 : 0;
}
