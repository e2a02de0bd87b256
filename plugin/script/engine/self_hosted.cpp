/*
 * Gives the script engine a name for the exact library build that is loaded, so that compiled code
 * from another build can be told apart. EngineBuildId takes the address of an engine function, and
 * VisitObject walks the loaded objects until one holds that address. ReadBuildId then turns that
 * object's build note into hex digits. Only if no digits were found does the name come from the
 * library's path, size and modification time.
 */
#include "plugin/script/engine/self_hosted.h"

#include <dlfcn.h>
#include <elf.h>
#include <jsapi.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

namespace folivo::forms::js {
namespace {

// Handed through the void pointer of dl_iterate_phdr: the address goes in, the digits come out.
struct Search {
    uintptr_t address;
    std::string digits;
};

// Segment addresses are relative to where the object was loaded, so dlpi_addr is added first. The
// end is exclusive: a segment of 0x1000 bytes at 0x4000 holds 0x4FFF but not 0x5000.
bool Holds(const dl_phdr_info& object, uintptr_t address) {
    return std::ranges::any_of(std::span{object.dlpi_phdr, object.dlpi_phnum}, [&](const ElfW(Phdr) & segment) {
        const uintptr_t start = object.dlpi_addr + segment.p_vaddr;
        return segment.p_type == PT_LOAD && address >= start && address < start + segment.p_memsz;
    });
}

/// The digits of the GNU build identifier among the notes of one segment, if it has one.
void ReadBuildId(const dl_phdr_info& object, const ElfW(Phdr) & segment, std::string& digits) {
    // Name and description are each padded to four bytes, so a size of 4 stays 4 and a size of 5
    // takes up 8.
    constexpr auto Aligned = [](uint32_t size) { return (size + 3) & ~uint32_t{3}; };
    const auto* at = reinterpret_cast<const uint8_t*>(object.dlpi_addr + segment.p_vaddr);
    const uint8_t* const end = at + segment.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
        const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
        const uint8_t* name = at + sizeof(ElfW(Nhdr));
        const uint8_t* description = name + Aligned(note->n_namesz);
        // The name size of 4 counts the terminating null, which memcmp compares too.
        if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
            for (const uint8_t byte : std::span{description, note->n_descsz}) {
                // High half first: the byte 0x3F adds "3f".
                digits += "0123456789abcdef"[byte >> 4];
                digits += "0123456789abcdef"[byte & 0xF];
            }
        }
        at = description + Aligned(note->n_descsz);
    }
}

int VisitObject(dl_phdr_info* object, size_t, void* data) {
    auto& search = *static_cast<Search*>(data);
    if (!Holds(*object, search.address)) return 0;
    for (const ElfW(Phdr) & segment : std::span{object->dlpi_phdr, object->dlpi_phnum}) {
        if (segment.p_type == PT_NOTE) ReadBuildId(*object, segment, search.digits);
    }
    // Anything but zero ends the walk. The right object ends it even without an identifier, which
    // leaves the digits empty for the caller to notice.
    return 1;
}

}  // namespace

bool EngineBuildId(JS::BuildIdCharVector* id) {
    const void* engine = reinterpret_cast<const void*>(&JS_NewContext);
    Search search{reinterpret_cast<uintptr_t>(engine), {}};
    dl_iterate_phdr(VisitObject, &search);
    std::string name = std::move(search.digits);
    Dl_info file{};
    struct stat facts {};
    // The order matters: dladdr fills in the path that stat then reads.
    if (name.empty() && dladdr(engine, &file) && file.dli_fname && stat(file.dli_fname, &facts) == 0) {
        // A library built without an identifier is known by its file, its size and its time.
        name = std::string{file.dli_fname} + ':' + std::to_string(facts.st_size) + ':' +
               std::to_string(facts.st_mtim.tv_sec) + '.' + std::to_string(facts.st_mtim.tv_nsec);
    }
    name.insert(0, "folivo-");
    return id->append(name.data(), name.size());
}

}  // namespace folivo::forms::js
