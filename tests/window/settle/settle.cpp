// settle WINDOW: waits until the program that shows WINDOW has handled all the input sent to it so far.
// settle --close WINDOW: asks WINDOW to close, as the close button that a window manager draws does, and returns at
// once.
//
// Settling asks the window the question by which window managers tell a live program from a hung one (_NET_WM_PING),
// and waits for the answer. The program answers from its event loop, so the question waits behind every key and button
// event queued before it, and the answer comes only after those have been handled. Exit status 1 after 30 seconds
// without an answer, 2 for bad usage.
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kPatienceMs = 30'000;

xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::strlen(name), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply{
        xcb_intern_atom_reply(connection, cookie, nullptr), &free};
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

/// Sends the window one of the messages of the window manager's protocols: `protocol`, then the time and `rest`.
void SendProtocol(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocol,
                  std::array<uint32_t, 3> rest = {}) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Intern(connection, "WM_PROTOCOLS");
    message.data.data32[0] = protocol;
    message.data.data32[1] = XCB_CURRENT_TIME;
    std::copy(rest.begin(), rest.end(), message.data.data32 + 2);
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace

int main(int argc, char** argv) {
    const bool close = argc == 3 && std::strcmp(argv[1], "--close") == 0;
    char* end = nullptr;
    const xcb_window_t window = argc == 2 + close ? std::strtoul(argv[1 + close], &end, 0) : 0;
    if (window == 0 || *end != '\0') {
        std::fprintf(stderr, "usage: settle [--close] WINDOW\n");
        return 2;
    }
    // Closed on every way out, or the leak check of a sanitized build fails the drive.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned{xcb_connect(nullptr, nullptr),
                                                                             &xcb_disconnect};
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection)) return 1;
    if (close) {
        SendProtocol(connection, window, Intern(connection, "WM_DELETE_WINDOW"));
        return xcb_connection_has_error(connection) ? 1 : 0;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t ping = Intern(connection, "_NET_WM_PING");

    // The answer goes to the root window, for those who listen to its structure (as Qt sends it) or its substructure
    // (as the convention has it). Neither is redirection, which belongs to a window manager alone.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);

    // The answer repeats the question whole, so the last word tells it from the answers to other questions.
    const uint32_t token = static_cast<uint32_t>(getpid());
    SendProtocol(connection, window, ping, {window, 0, token});

    pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (int waited = 0; waited < kPatienceMs; waited += 100) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
            const bool answered = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && answer->window == root &&
                                  answer->data.data32[0] == ping && answer->data.data32[2] == window &&
                                  answer->data.data32[4] == token;
            free(event);
            if (answered) return 0;
        }
        if (xcb_connection_has_error(connection)) return 1;
        poll(&socket, 1, 100);
    }
    std::fprintf(stderr, "settle: window 0x%x gave no answer\n", window);
    return 1;
}
