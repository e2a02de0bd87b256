// A widget's AP, AS and H. A kind is N, D or R; kNoAtom as a state is no state. The readers never raise.
#pragma once

#include "sdk/document.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// N, I, O, P or T.
Atom WidgetGetHighlight(ModelAnnot widget);
void WidgetSetHighlight(ModelAnnot widget, Atom mode);

/// kNoAtom as the kind is any kind.
bool WidgetHasAp(ModelAnnot widget, Atom kind, Atom state);
/// The state's entry, or the kind's when that is one stream or no state is given.
ObjHandle WidgetGetApDict(ModelAnnot widget, Atom kind, Atom state);
/// Stores a stream; null removes it. kNoAtom as the kind removes the whole AP.
void WidgetMakeAp(ModelAnnot widget, Atom kind, Atom state, ObjHandle stream);

Atom WidgetGetAs(ModelAnnot widget);
void WidgetSetAs(ModelAnnot widget, Atom state);

}  // namespace folivo::forms
