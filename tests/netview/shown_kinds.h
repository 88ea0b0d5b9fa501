/// A new window shows no element kind's flag; a test that looks at flags or quick info switches every kind on, as the
/// user does in the flag dialog.
#pragma once

#include "netview/net_view.h"
#include "netview/view_settings.h"

#include <gtest/gtest.h>

namespace netview_tests {

inline void showEveryKind(netview::NetView& view) {
    netview::FlagSettings settings;
    ASSERT_TRUE(settings.read(view.link().settings()));
    for (auto& list : settings.lists)
        for (netview::FlagKind& kind : list)
            if (kind.element)
                kind.visible = true;
    settings.write(view.link().settings());
    view.link().reloadFlags();
}

}  // namespace netview_tests
