// The lists on which field events are announced.
#pragma once

#include "sdk/forms_types.h"

namespace folivo::forms {

/// The lists exist from the first of these calls to the second.
bool BroadcastListsNew();
void BroadcastListsFree();

/// Answers the listener's id, which counts from 1 within its list; -1 when there is no such list.
/// Either procedure may be null.
int32_t BroadcastAddListener(Broadcast list, BroadcastProc listener, BroadcastErrorProc onError, void* client);
/// Does nothing when there is no such list. Raises kErrBadArgument for an id that the list does not hold.
void BroadcastRemoveListener(Broadcast list, int32_t id);

/// Calls the listeners in the order added. When one raises, the rest are skipped, the error procedures of those
/// already called (that one included) run, and the error is raised again unless it is 0.
void BroadcastFire(Broadcast list, FieldEventData& data);

}  // namespace folivo::forms
