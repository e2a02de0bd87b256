#include "tests/support/browser.h"

#include "host/support/open_file.h"
#include "sdk/link.h"

namespace folivo::test {
namespace {

Browser* gBrowser = nullptr;

class RequestFile final : public host::OpenFile {
public:
    explicit RequestFile(Browser::Request& request) : OpenFile(request.address), request_(request) {}

    void Write(std::string_view bytes) override { request_.bytes += bytes; }

private:
    Browser::Request& request_;
};

bool NoteLink(ViewDoc, std::string_view address) {
    gBrowser->links.emplace_back(address);
    return true;
}

}  // namespace

Browser::Browser(Viewer& viewer) : viewer_(viewer) {
    viewer.app();
    gBrowser = this;
    host::gBrowserFileSystem = [this](std::string_view address, FileModes mode) {
        if (mode != FileMode::Write) return std::unique_ptr<RequestFile>{};
        return std::make_unique<RequestFile>(requests.emplace_back(Request{std::string{address}}));
    };
    if (LinkTable::IsPresent()) {
        displacedLink_ = SupTableSetEntry(LinkTable::entries, LinkOpenURL.kSlot, reinterpret_cast<Proc>(NoteLink));
    }
}

Browser::~Browser() {
    host::gBrowserFileSystem = nullptr;
    if (displacedLink_) SupTableSetEntry(LinkTable::entries, LinkOpenURL.kSlot, displacedLink_);
}

Doc Browser::Show(const std::filesystem::path& file, const std::string& address) {
    return {viewer_, viewer_.app().OpenInBrowser(file, address)};
}

bool Browser::Deliver(const Doc& doc, std::string_view fdf) {
    return viewer_.app().DeliverData(doc.window(), "FDF", fdf);
}

}  // namespace folivo::test
