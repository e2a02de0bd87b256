// Stands in for a web browser that shows the viewer's documents.
#pragma once

#include <deque>

#include "tests/support/viewer.h"

namespace folivo::test {

/// While it lives, what is written to an address and the links that are opened end here.
class Browser {
public:
    explicit Browser(Viewer& viewer);
    ~Browser();

    /// Shows a PDF file as having come from `address`.
    Doc Show(const std::filesystem::path& file, const std::string& address);
    /// Hands over a server's FDF reply, and answers whether it was handled.
    bool Deliver(const Doc& doc, std::string_view fdf);

    struct Request {
        std::string address;
        /// The header block and the data.
        std::string bytes;
    };
    std::deque<Request> requests;
    /// The addresses given to LinkOpenURL.
    std::vector<std::string> links;

private:
    Viewer& viewer_;
    Proc displacedLink_ = nullptr;
};

}  // namespace folivo::test
