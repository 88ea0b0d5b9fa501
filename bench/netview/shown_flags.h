/// A view of the benchmarks that shows every kind's flag.
#pragma once

#include "netview/net_view.h"
#include "netview/view_settings.h"

namespace shownflags {

/// Every kind's flag on, as the user ticks them in the flag dialog.
inline void showFlags(netview::NetView& view) {
    netview::FlagSettings settings;
    settings.read(view.link().settings());
    for (auto& list : settings.lists)
        for (netview::FlagKind& kind : list)
            if (kind.element)
                kind.visible = true;
    settings.write(view.link().settings());
    view.link().reloadFlags();
    if (!view.container().installationInfo().bVisible)
        view.link().invertFlags();
}

}  // namespace shownflags
