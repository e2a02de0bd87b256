// The web-capture table, "Tresk": an optional sibling that sends requests and hands the replies on.
#pragma once

#include "sdk/host_text.h"
#include "sdk/input.h"

namespace folivo {

struct CaptureRequest {
    std::string_view address;
    /// Whose document the reply belongs to.
    ViewDoc window;
    /// A whole header line, "Referer: ...\r\n", or empty.
    std::string_view referer = {};
    /// Of the click that caused the request, if one did.
    std::optional<Modifiers> modifiers = {};
    /// Whether it carries a form's data, so that the user is told when it has arrived.
    bool isSubmission = false;
};

enum class DownloadStatus : uint8_t {
    Starting = 0,
    Receiving = 1,
    Received = 2,
    Complete = 3,
    Cancelled = 4,
    Failed = 5
};

/// Which members of a status message are set.
enum class StatusField : uint16_t {
    BlockSize = 0x01,
    TotalSize = 0x02,
    Kind = 0x04,
    Status = 0x08,
    Error = 0x20,
    Address = 0x40,
};

struct DownloadStatusMessage {
    uint32_t size = sizeof(DownloadStatusMessage);
    int32_t id = 0;
    Flags<StatusField> fields = {};
    int64_t blockSize = 0;
    int64_t totalSize = 0;
    std::string_view address = {};
    DownloadStatus status = DownloadStatus::Starting;
    uint8_t kind = 2;
    ErrorCode error = 0;
};

enum class DownloadResult : uint16_t { Cancelled = 4, Failed = 16, OpenedWindow = 32, Done = 64 };

struct DownloadEndMessage {
    uint32_t size = sizeof(DownloadEndMessage);
    DownloadResult result = DownloadResult::Done;
    ErrorCode error = 0;
};

/// None of them raises.
struct FdfDownloadOwnerProcs {
    /// The last call.
    void (*End)(void* data, void* extra, const DownloadEndMessage& message);
    void (*Status)(void* data, void* extra, const DownloadStatusMessage& message);
    /// The document that the stream belongs to. Where that is null, `data` is the document as client data.
    ModelDoc (*GetDoc)(void* data, void* extra);
};

/// Whom a handler reports to.
struct DownloadOwner {
    void* data = nullptr;
    const FdfDownloadOwnerProcs* procs = nullptr;
    void* extra = nullptr;
};

struct MimeHandlerProcs {
    /// Takes over `reply`, a file of the internet table, numbers the download in `id`, and answers its own record of
    /// it. `userAgent` is for further requests; 0 leaves that to the handler.
    void* (*New)(File reply, const DownloadOwner& owner, int32_t* id, int32_t userAgent) = nullptr;
    /// The user has had enough. The end message follows in its own time.
    void (*Stop)(void* download) = nullptr;
    /// The viewer is quitting. The end message is due at once.
    void (*Cancel)(void* download) = nullptr;
};

#define TABLE WebCaptureTable
#define TABLE_NAME "Tresk"
#define TABLE_VERSION 0x10000
#define TABLE_OPS "sdk/ops/web_capture.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
