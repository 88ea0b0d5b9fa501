/// A new window shows no element kind's flag; a test that looks at flags or quick info switches every kind on, as the
/// user does in the flag dialog.
#pragma once

#include "netview/net_view.h"
#include "netview/view_settings.h"
#include "pipecalc/net/example_net.h"

#include <QTemporaryDir>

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

/// The example net opened in the plan view, 900 × 700 pixels, with every kind's flag shown and the whole net in sight.
inline void openExampleNetWithFlags(netview::NetView& view, const QTemporaryDir& folder) {
    pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));
    view.resize(900, 700);
    view.show();
    view.open(folder.filePath("net"), nullptr);
    view.setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    showEveryKind(view);
    if (!view.container().installationInfo().bVisible)
        view.link().invertFlags();
    view.zoomAll();
}

}  // namespace netview_tests
