// The mail table, "Pellum": an optional sibling.
#pragma once

#include "sdk/core.h"

namespace folivo {

/// Texts in UTF-8, which the mail program takes whole. Recipients are separated by commas or semicolons.
struct MailMessage {
    /// May go on as a mailto address does, with "?subject=", "cc", "bcc" and "body".
    std::string_view to = {};
    std::string_view cc = {};
    std::string_view bcc = {};
    std::string_view subject = {};
    std::string_view body = {};
    /// The path of a file, which the caller may remove afterwards.
    std::string_view attachment = {};
};

#define TABLE MailTable
#define TABLE_NAME "Pellum"
#define TABLE_VERSION 0x10000
#define TABLE_OPS "sdk/ops/mail.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
