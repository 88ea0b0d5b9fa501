/// A pipe-net window without a window: the pipe net's link container under a data container and document, as the
/// editor holds a net, with its undo.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/net_fixture.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/net/link_container.h"
#include "support/support.h"

#include <QDir>

#include <memory>

namespace pipecalc_tests {

struct PipeWindow {
    QString folder = testing_support::tempPath("rohrnetz");
    pipecalc::RcLinkContainer_t_ link;
    // The container lets go of its document when it ends, so the document outlives it.
    bldmodel::Zq3dData_t_ document;
    bldmodel::testing::TraceCanvas screen;
    bldmodel::RecordingCanvas canvas{document, &screen};
    bldmodel::testing::RecordingHost host;
    bldmodel::ZqDataContainer_t_ container{link};

    PipeWindow() {
        QDir().mkpath(folder);
        container.elements().setFactory([](std::uint32_t kind) { return pipecalc::createRcElement(kind); });
        link.setWinData(&host, nullptr, nullptr);
        document.init(&canvas);
        document.setProjection(bldmodel::ZqProjection_Side, 0, 0);
        container.init(std::make_unique<bldmodel::ZqCalcData_t_>(folder + "/net", "_rcd.zq3", "rc", 100), document,
                       &host);
    }
    template <class Kind>
    Kind* add(const corelib::ZqVectorLong_t_& a, const corelib::ZqVectorLong_t_& b) {
        auto* e = new Kind();
        e->setId(document.getNewId());
        e->open(0).aPos = a;
        if (e->getOpenCount() > 1)
            e->open(1).aPos = b;
        e->setBasesAndOpens();
        document.netEditing().drawAndAdd(e);
        return e;
    }
};

}  // namespace pipecalc_tests
