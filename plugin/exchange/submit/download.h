// FDF replies that come through the web capture. Each is read at idle times and then imported, or made into pages,
// or kept until the form that it names has been read too.
#pragma once

namespace folivo::forms {

/// Asks the web capture for the replies of the FDF's media type.
void FdfDownloadRegister();
/// Drops those under way, with their files.
void FdfDownloadFreeAll();

}  // namespace folivo::forms
