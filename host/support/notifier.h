// Who listens to which notification.
#pragma once

#include <functional>

#include "sdk/notifications.h"

namespace folivo::host {

void ListenerAdd(int32_t type, Proc listener, void* client);
void ListenerRemove(int32_t type, Proc listener, void* client);

/// Calls `call`, in a frame of its own, for each listener that is registered both now and when its turn comes.
void ForEachListener(int32_t type, const std::function<void(Proc listener, void* client)>& call);

template <class... Args>
void Notify(Notification<Args...> notification, std::type_identity_t<Args>... args) {
    ForEachListener(notification.type, [&](Proc listener, void* client) {
        reinterpret_cast<typename Notification<Args...>::Listener>(listener)(args..., client);
    });
}

}  // namespace folivo::host
