#include "host/support/outside.h"

namespace folivo::host {

OutsideStandIn& Outside() {
    static OutsideStandIn standIn;
    return standIn;
}

}  // namespace folivo::host
