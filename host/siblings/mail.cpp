// "Pellum". The whole message goes to the desktop's mail program as one mailto address that is built here, so no
// text of a document can become an option or a header of its own.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QUrlQuery>
#include <algorithm>
#include <chrono>
#include <memory>

#include "host/siblings/web.h"
#include "host/support/addresses.h"
#include "host/support/files.h"
#include "host/support/outside.h"

namespace folivo::host {
namespace {

/// In UTF-8.
struct Mail {
    std::string to, cc, bcc, subject, body;
};

constexpr std::pair<const char*, std::string Mail::*> kHeaders[] = {
    {"cc", &Mail::cc}, {"bcc", &Mail::bcc}, {"subject", &Mail::subject}, {"body", &Mail::body}};

Mail MailOf(const MailMessage& message) {
    const size_t mark = std::min(message.to.find('?'), message.to.size());
    Mail mail{PercentDecode(message.to.substr(0, mark)), std::string{message.cc}, std::string{message.bcc},
              std::string{message.subject}, std::string{message.body}};
    const QUrlQuery query{QString::fromStdString(std::string{message.to.substr(mark)}).mid(1)};
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        for (const auto& [header, member] : kHeaders) {
            if (name.toLower() == header && (mail.*member).empty()) mail.*member = value.toStdString();
        }
    }
    for (std::string* recipients : {&mail.to, &mail.cc, &mail.bcc}) std::ranges::replace(*recipients, ';', ',');
    std::ranges::replace_if(
        mail.subject,
        [](char byte) {
            return HasControlByte({&byte, 1});
        },
        ' ');
    return mail;
}

std::string AddressOf(const Mail& mail) {
    constexpr std::string_view kInRecipients = "@,";
    std::string address = "mailto:" + PercentEncode(mail.to, kInRecipients);
    for (char separator = '?'; const auto& [header, member] : kHeaders) {
        if ((mail.*member).empty()) continue;
        address +=
            std::exchange(separator, '&') + std::string{header} + '=' + PercentEncode(mail.*member, kInRecipients);
    }
    return address;
}

/// The mail program reads the attachment when it pleases, perhaps after the viewer has gone.
std::string KeepCopy(const std::filesystem::path& attachment) {
    const std::string bytes = FileReadAll(attachment);
    const HostText unique = SupPathNewTemporary();
    SupFileRemove(unique);
    std::string copy = unique.str() + attachment.extension().native();
    FileReplace(copy, bytes);
    return copy;
}

/// How long the mail program has to fail. One that is still running then has the mail in front of the user.
constexpr std::chrono::seconds kMailProgramPatience{5};

/// Answers whether the desktop's mail program took the mail: it failed when it could not start, or when it ended
/// with a failure while it was watched, as it does when the desktop has no mail program at all.
bool HandOver(const QStringList& arguments) {
    if (Outside().mail) {
        std::vector<std::string> texts;
        for (const QString& argument : arguments) texts.push_back(argument.toStdString());
        return Outside().mail(texts);
    }
    auto program = std::make_unique<QProcess>();
    program->setStandardOutputFile(QProcess::nullDevice());
    program->setStandardErrorFile(QProcess::nullDevice());
    program->start("xdg-email", arguments);
    if (!program->waitForStarted()) return false;
    const auto giveUp = std::chrono::steady_clock::now() + kMailProgramPatience;
    while (program->state() != QProcess::NotRunning && std::chrono::steady_clock::now() < giveUp) {
        program->waitForFinished(20);
        // The window is painted meanwhile, but takes no input, which could close the document that is mailed.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (program->state() == QProcess::NotRunning) {
        return program->exitStatus() == QProcess::NormalExit && program->exitCode() == 0;
    }
    // Owned by nobody from now on, so that a mail program still open when the viewer ends is left to the user.
    QObject::connect(program.get(), &QProcess::finished, program.get(), &QObject::deleteLater);
    program.release();
    return true;
}

}  // namespace

bool MailSend(ViewDoc, bool, const MailMessage& message) {
    const Mail mail = MailOf(message);
    if (HasControlByte(mail.to + mail.cc + mail.bcc)) {
        Alert("The mail address is not valid.");
        return false;
    }
    const std::string copy = message.attachment.empty() ? "" : KeepCopy(message.attachment);
    QStringList arguments{"--utf8"};
    if (!copy.empty()) arguments << "--attach" << QFile::decodeName(copy.c_str());
    arguments << QString::fromStdString(AddressOf(mail));
    if (HandOver(arguments)) return true;

    if (!copy.empty()) SupFileRemove(copy);
    Alert("No mail program could be started.");
    return false;
}

}  // namespace folivo::host
