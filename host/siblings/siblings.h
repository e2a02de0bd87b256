#pragma once

namespace folivo::host {

/// Publishes the tables of the siblings that ship with the viewer: "Gavrik", "Palvane", "Tresk", "Morvik", "Pellum".
void ServeSiblings();

}  // namespace folivo::host
