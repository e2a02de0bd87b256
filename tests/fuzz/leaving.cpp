#include "tests/fuzz/leaving.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

/// Where the notes go; null while nothing is watched. A fixed buffer, since a child that is about to start a program
/// may only make the calls that are safe after a fork, published whole to the threads that connect.
char gNotesPath[4096];
std::atomic<const char*> gNotes{nullptr};

// In a child that shares its parent's memory until it starts a program (Qt starts its programs so), code that the
// address sanitizer checks would mark the parent's stack: what runs there is left unchecked.
#define FOLIVO_UNCHECKED __attribute__((no_sanitize_address))

FOLIVO_UNCHECKED void Note(std::initializer_list<const char*> words) {
    const char* const path = gNotes.load(std::memory_order_acquire);
    if (!path) return;
    const int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return;
    char line[8192];
    size_t length = 0;
    for (const char* word : words) {
        for (const char* at = word ? word : "(null)"; *at && length + 2 < sizeof line; ++at) line[length++] = *at;
        line[length++] = ' ';
    }
    line[length - 1] = '\n';
    (void)!write(file, line, length);
    close(file);
}

/// The next definition of `name` after this one: the C library's.
template <class Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Found as the program starts: the loader is no function to call in a child after a fork.
const auto gConnect = Real<int(int, const sockaddr*, socklen_t)>("connect");
const auto gExecve = Real<int(const char*, char* const[], char* const[])>("execve");
const auto gExecv = Real<int(const char*, char* const[])>("execv");
const auto gExecvp = Real<int(const char*, char* const[])>("execvp");
const auto gExecvpe = Real<int(const char*, char* const[], char* const[])>("execvpe");
const auto gPosixSpawn = Real<decltype(posix_spawn)>("posix_spawn");
const auto gPosixSpawnp = Real<decltype(posix_spawnp)>("posix_spawnp");
const auto gFork = Real<pid_t()>("fork");

}  // namespace

extern "C" {

int connect(int socket, const sockaddr* address, socklen_t length) {
    char where[sizeof(sockaddr_un::sun_path) + 1] = "?";
    char port[8] = "";
    if (address && address->sa_family == AF_UNIX) {
        std::strncpy(where, reinterpret_cast<const sockaddr_un*>(address)->sun_path, sizeof(sockaddr_un::sun_path));
    } else if (address && address->sa_family == AF_INET) {
        const auto& internet = *reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &internet.sin_addr, where, sizeof where);
        std::snprintf(port, sizeof port, "%u", ntohs(internet.sin_port));
    } else if (address && address->sa_family == AF_INET6) {
        const auto& internet = *reinterpret_cast<const sockaddr_in6*>(address);
        inet_ntop(AF_INET6, &internet.sin6_addr, where, sizeof where);
        std::snprintf(port, sizeof port, "%u", ntohs(internet.sin6_port));
    }
    Note({"connect", where, port});
    return gConnect(socket, address, length);
}

FOLIVO_UNCHECKED int execve(const char* path, char* const arguments[], char* const environment[]) noexcept {
    Note({"execve", path});
    return gExecve(path, arguments, environment);
}

FOLIVO_UNCHECKED int execv(const char* path, char* const arguments[]) noexcept {
    Note({"execv", path});
    return gExecv(path, arguments);
}

FOLIVO_UNCHECKED int execvp(const char* file, char* const arguments[]) noexcept {
    Note({"execvp", file});
    return gExecvp(file, arguments);
}

FOLIVO_UNCHECKED int execvpe(const char* file, char* const arguments[], char* const environment[]) noexcept {
    Note({"execvpe", file});
    return gExecvpe(file, arguments, environment);
}

FOLIVO_UNCHECKED int posix_spawn(pid_t* child, const char* path, const posix_spawn_file_actions_t* actions,
                                 const posix_spawnattr_t* attributes, char* const arguments[],
                                 char* const environment[]) {
    Note({"posix_spawn", path});
    return gPosixSpawn(child, path, actions, attributes, arguments, environment);
}

FOLIVO_UNCHECKED int posix_spawnp(pid_t* child, const char* file, const posix_spawn_file_actions_t* actions,
                                  const posix_spawnattr_t* attributes, char* const arguments[],
                                  char* const environment[]) {
    Note({"posix_spawnp", file});
    return gPosixSpawnp(child, file, actions, attributes, arguments, environment);
}

FOLIVO_UNCHECKED pid_t fork() noexcept {
    Note({"fork"});
    return gFork();
}

}  // extern "C"

namespace folivo::test {

LeavingWatch::LeavingWatch(const std::filesystem::path& notes) : notes_(notes) {
    std::ofstream{notes_, std::ios::trunc};
    std::strncpy(gNotesPath, notes_.c_str(), sizeof gNotesPath - 1);
    gNotes.store(gNotesPath, std::memory_order_release);
}

LeavingWatch::~LeavingWatch() { gNotes.store(nullptr, std::memory_order_release); }

std::string LeavingWatch::Seen() const {
    std::ostringstream seen;
    seen << std::ifstream{notes_}.rdbuf();
    return seen.str();
}

}  // namespace folivo::test
