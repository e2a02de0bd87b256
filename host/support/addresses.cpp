/*
 * Takes address texts apart, resolves them and cuts them down with libcurl's URL parser. SchemeOf
 * looks at the bytes alone, and the public functions test the scheme through it before they hand a
 * text to a ParsedAddress. RefererFor builds on WithoutSecrets and OriginOf. Each ParsedAddress
 * owns its parser handle, so calls share no state.
 */
#include "host/support/addresses.h"

#include <curl/curl.h>

#include <QByteArray>
#include <memory>

namespace folivo::host {
namespace {

constexpr std::string_view kSchemeBytes = "abcdefghijklmnopqrstuvwxyz0123456789+-.";

QByteArray Bytes(std::string_view text) { return {text.data(), std::ssize(text)}; }

class ParsedAddress {
public:
    /// A further call resolves its text against what is there.
    bool Set(std::string_view text) {
        // The first flag admits schemes for which libcurl has no protocol, the second admits
        // spaces in the text.
        constexpr unsigned kFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
        return !HasControlByte(text) &&
               curl_url_set(url_.get(), CURLUPART_URL, std::string{text}.c_str(), kFlags) == CURLUE_OK;
    }

    // A null text makes libcurl drop the part.
    void Clear(CURLUPart part) { curl_url_set(url_.get(), part, nullptr, 0); }
    void Set(CURLUPart part, const char* text) { curl_url_set(url_.get(), part, text, 0); }

    std::string Get(CURLUPart part, unsigned flags = 0) const {
        char* text = nullptr;
        curl_url_get(url_.get(), part, &text, flags);
        // libcurl allocates the text and leaves it to the caller to free, which happens here once
        // the returned string holds its copy. A part that is absent leaves the pointer null and
        // reads as empty.
        const std::unique_ptr<char, decltype(&curl_free)> owner{text, curl_free};
        return text ? text : "";
    }

private:
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url_{curl_url(), curl_url_cleanup};
};

}  // namespace

std::string SchemeOf(std::string_view text) {
    const size_t colon = text.find(':');
    // A single letter is a drive.
    if (colon == text.npos || colon < 2) return {};
    std::string scheme = AsciiLower(text.substr(0, colon));
    return scheme.front() >= 'a' && scheme.find_first_not_of(kSchemeBytes) == scheme.npos ? scheme : std::string{};
}

std::string ResolveAddress(std::string_view base, std::string_view relative) {
    // An absolute address is handed back byte for byte, without libcurl's rewriting and whatever
    // the base is.
    if (IsAddress(relative)) return std::string{relative};
    ParsedAddress address;
    if (!IsAddress(base) || !address.Set(base)) return {};
    // An empty address, or a fragment alone, stays in the base's own document, where the library would take the base's
    // last segment off.
    if (relative.empty() || relative.starts_with('#'))
        return std::string{base.substr(0, base.find('#'))}.append(relative);
    return address.Set(relative) ? address.Get(CURLUPART_URL) : std::string{};
}

std::string OriginOf(std::string_view address) {
    ParsedAddress parsed;
    if (!IsAddress(address) || !parsed.Set(address)) return {};
    const std::string host = AsciiLower(parsed.Get(CURLUPART_HOST));
    const std::string port = parsed.Get(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return host.empty() || port.empty() ? "" : AsciiLower(parsed.Get(CURLUPART_SCHEME)) + "://" + host + ":" + port;
}

std::string WithoutSecrets(std::string_view address) {
    ParsedAddress parsed;
    if (!IsAddress(address) || !parsed.Set(address)) return std::string{address};
    parsed.Clear(CURLUPART_USER);
    parsed.Clear(CURLUPART_PASSWORD);
    parsed.Clear(CURLUPART_OPTIONS);
    parsed.Clear(CURLUPART_FRAGMENT);
    return parsed.Get(CURLUPART_URL);
}

std::string RefererFor(std::string_view page, std::string_view target) {
    if (!IsWebAddress(page)) return {};
    std::string bare = WithoutSecrets(page);
    if (OriginOf(page) == OriginOf(target)) return bare;
    ParsedAddress parsed;
    if (!parsed.Set(bare)) return {};
    parsed.Clear(CURLUPART_QUERY);
    parsed.Set(CURLUPART_PATH, "/");
    return parsed.Get(CURLUPART_URL);
}

std::string FileAtAddress(std::string_view address) {
    ParsedAddress parsed;
    return SchemeOf(address) == "file" && parsed.Set(address) ? parsed.Get(CURLUPART_PATH, CURLU_URLDECODE) : "";
}

std::string AsciiLower(std::string_view text) { return Bytes(text).toLower().toStdString(); }

}  // namespace folivo::host
