#pragma once

#include <QIcon>
#include <string_view>

namespace folivo::host {

/// The picture of one of the viewer's own buttons, sharp at any size; null for a name without one.
QIcon IconOf(std::string_view name);

}  // namespace folivo::host
