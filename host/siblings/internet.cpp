// "Palvane".
#include <curl/curl.h>

#include <map>

#include "host/siblings/transfer.h"
#include "host/siblings/web.h"
#include "host/support/addresses.h"

namespace folivo::host {
namespace {

struct UserAgent {
    std::string name;
    std::string acceptedTypes;
};

/// The newest last.
std::map<int32_t, UserAgent> gUserAgents;
int32_t gUserAgentsAdded = 0;

}  // namespace

// The transfer library is loaded at its first call, and makes itself ready as its first transfer is made: a run
// that sends nothing loads neither it nor the libraries that it needs.
ErrorCode InetStart() { return 0; }

// The library itself stays up: the other siblings use it, and files may still be open.
void InetStop() { gUserAgents.clear(); }

int32_t InetUserAgentAdd(std::string_view name, std::string_view acceptedTypes) {
    if (name.empty() || HasControlByte(name) || HasControlByte(acceptedTypes)) return -1;
    gUserAgents[++gUserAgentsAdded] = {std::string{name}, std::string{acceptedTypes}};
    return gUserAgentsAdded;
}

void InetUserAgentRemove(int32_t agent) { gUserAgents.erase(agent); }

int32_t NewestUserAgent() { return gUserAgents.empty() ? 0 : gUserAgents.rbegin()->first; }

HostText InetURLResolve(std::string_view base, std::string_view relative) {
    return HostText{ResolveAddress(base, relative)};
}

bool InetURLIsSupported(std::string_view address) { return IsWebAddress(address) || SchemeOf(address) == "ftp"; }

File InetFileOpen(std::string_view address) {
    auto transfer = Transfer::To(address);
    return transfer ? transfer.release()->handle() : nullptr;
}

void InetFileSetUserAgent(File file, int32_t agent) {
    Transfer& transfer = Transfer::From(file);
    const auto known = gUserAgents.find(agent);
    if (known == gUserAgents.end()) return;
    transfer.SetHeader("User-Agent", known->second.name);
    transfer.SetHeader("Accept", known->second.acceptedTypes);
}

void InetReadAsync(File file, size_t size, ReadProc done, void* client) {
    Transfer& transfer = Transfer::From(file);
    transfer.WhenReady(size, [=, &transfer] {
        if (!transfer.ReportFailure()) return done(file, transfer.Take(size), size, 0, client);
        if (OpenFile::Find(file)) done(file, {}, size, kErrTransfer, client);
    });
}

}  // namespace folivo::host
