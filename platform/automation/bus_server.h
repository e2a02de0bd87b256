// Offers objects to other programs on the user's D-Bus session bus. docs/automation.md tells how they appear there.
#pragma once

#include "platform/automation/object.h"

namespace folivo::automation {

/// Lives on the user-interface thread, and holds its name for as long as it does. Without a bus, or when another
/// program has the name, no call ever arrives.
class BusServer {
public:
    struct Options {
        /// What the names of interfaces and errors begin with.
        std::string prefix;
        /// The name on the bus.
        std::string name;
        /// Appears under the name of its class, and is never released.
        Ref root;
        /// Tells that calls wait for ServeWaiting. Any event loop may run this, even one inside a script.
        std::function<void()> onWaiting;
        /// Where a peer listens that the server is to serve alone, in place of the session bus: no name is taken, and
        /// the peer's calls come in as a client's would.
        std::string peer;
    };

    explicit BusServer(Options options);
    /// Drops the references of all clients.
    ~BusServer();

    /// Answers the calls that have arrived, in their order.
    void ServeWaiting();
    /// Releases every object that the clients hold, as though each had released it, and hands out paths from the
    /// first again: for a peer that starts afresh.
    void DropClients();

private:
    class Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace folivo::automation
