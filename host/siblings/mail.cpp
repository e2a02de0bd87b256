// "Pellum". The whole message goes to the desktop's mail program as one mailto address that is built here, so no
// text of a document can become an option or a header of its own.
#include <QFile>
#include <QProcess>
#include <QUrlQuery>
#include <algorithm>

#include "host/siblings/web.h"
#include "host/support/addresses.h"
#include "host/support/files.h"
#include "host/support/language.h"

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
    Mail mail{PercentDecode(HostToUtf8(message.to.substr(0, mark))), HostToUtf8(message.cc), HostToUtf8(message.bcc),
              HostToUtf8(message.subject), HostToUtf8(message.body)};
    const QUrlQuery query{QString::fromStdString(HostToUtf8(message.to.substr(mark))).mid(1)};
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
    if (QProcess::startDetached("xdg-email", arguments)) return true;

    if (!copy.empty()) SupFileRemove(copy);
    Alert("No mail program could be started.");
    return false;
}

}  // namespace folivo::host
