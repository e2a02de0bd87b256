#pragma once

namespace folivo::host {

/// What the Cancel button of the progress dialog does. It holds until the current piece of work, or the next, ends.
void CancelProgress();

}  // namespace folivo::host
