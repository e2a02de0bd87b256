// The engines' stand-ins for the desktop's programs and the network (host/support/outside.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/support/outside.h"

namespace folivo::fuzz {

/// Sends every request that would leave the process to the stand-ins below, from now on. Of the network, only the
/// servers at 127.0.0.1, 127.0.0.2 and 127.0.0.1:8080 answer, under "http", "https" and "ftp": a request for any other
/// gets a gateway's 502, and the redirects of a reply end at one of them.
void KeepInside();

/// What the stand-ins took since the last call, a line each: "open TARGET", "mail ARGUMENTS", "get ADDRESS" or
/// "post ADDRESS", "print N pages". From then on each takes what it is given again (Fail).
std::string TakeOutgoing();

/// Has the desktop fail to open what it is given ("open"), the mail program refuse the mail ("mail") or the printer
/// fail ("print"), until TakeOutgoing.
void Fail(std::string_view which);

/// The samples that the sound device has taken since the process began: the speech and sounds play on threads of
/// their own, each after the one before.
size_t SamplesPlayed();

/// The reply that each request gets from now on, until another is set.
void SetReply(host::IncomingReply reply);
/// The replies that the next requests get, one each in their order, the last one again for every request after.
void SetReplies(std::vector<host::IncomingReply> replies);

/// A reply read from bytes: its header lines as a server sends them, from a status line ("HTTP/1.1 200 OK") to the
/// empty line that no other status line follows (a redirect's lines come before those of the reply that it led to),
/// and then the body; or, shorter, a line of a status, a media type and an address that the request was redirected
/// to, each after a blank, and then the body, whose size the headers made of them announce. "cut " before either cuts
/// the body short.
host::IncomingReply ReplyOf(std::string_view bytes);

}  // namespace folivo::fuzz
