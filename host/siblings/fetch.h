// Requests that run in the background, and what becomes of their replies.
#pragma once

#include "host/siblings/transfer.h"
#include "sdk/web_capture.h"

namespace folivo::host {

enum class Purpose { Show, Submit };

/// Sends the request at the next idle time. `doc`, if any, is the document that the reply belongs to.
void FetchStart(std::unique_ptr<Transfer> transfer, ModelDoc doc, Purpose purpose);

/// Shows what is at a web, ftp or file address; answers false for any other.
bool FetchAndShow(std::string_view address, ModelDoc doc, std::string_view referer = {});

/// Replies of that media type go to `procs` from now on.
void FetchAddHandler(std::string_view mediaType, const MimeHandlerProcs& procs);

/// Whether a request is under way, or its reply is still with its handler.
bool FetchIsUnderWay();
/// How many requests have failed since the start: in their transfer, or in the handler of their reply.
int64_t FetchFailureCount();

/// What the Cancel button does that appears while a request takes long.
void FetchStopAll();
/// Ends them all at once, for the viewer to quit.
void FetchCancelAll();

}  // namespace folivo::host
