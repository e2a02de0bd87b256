// The server's side of the four tables that reach out of the machine.
#pragma once

#include "host/viewer/viewer.h"
#include "sdk/internet.h"
#include "sdk/link.h"
#include "sdk/mail.h"
#include "sdk/web_capture.h"

namespace folivo::host {

#define TABLE_OPS "sdk/ops/internet.def"
#define TABLE_VISIT VisitInternetTable
#include "sdk/serve_table.inc"

#define TABLE_OPS "sdk/ops/web_capture.def"
#define TABLE_VISIT VisitWebCaptureTable
#include "sdk/serve_table.inc"

#define TABLE_OPS "sdk/ops/link.def"
#define TABLE_VISIT VisitLinkTable
#include "sdk/serve_table.inc"

#define TABLE_OPS "sdk/ops/mail.def"
#define TABLE_VISIT VisitMailTable
#include "sdk/serve_table.inc"

/// The user agent that was added last, under which requests are captured; 0 without one.
int32_t NewestUserAgent();

}  // namespace folivo::host
