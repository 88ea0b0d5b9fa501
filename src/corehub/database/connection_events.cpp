#include "corehub/database/connection_events.h"

namespace corehub {

ConnectionEvents& connectionEvents() {
    // Never destroyed: connections may close while the program ends.
    static auto* const events = new ConnectionEvents;
    return *events;
}

}  // namespace corehub
