/// Opening a drawn net in the view: reading its file, building the picture, placing the flags and keeping the first
/// state for undo grow with the number of elements, not with its square.
#include "netview/net_view.h"
#include "shown_flags.h"
#include "support/pipe_net.h"
#include "support/ratio.h"

#include <QTemporaryDir>

namespace netview {
namespace {

/// Every kind's flag on, as the user ticks them in the flag dialog, and kept with the net.
void showAllFlags(const QString& base) {
    NetView view;
    view.resize(1000, 700);
    view.show();
    view.open(base, nullptr);
    shownflags::showFlags(view);
    view.link().saveData();
}

/// A comb of radiators as a net file, with the elements of a drawn net: per radiator two trunk pipes, two tees,
/// two branch pipes and the radiator.
QString combFile(int radiators, bool flags) {
    static QTemporaryDir folder;
    const QString base = folder.filePath(QString("kamm%1_%2").arg(radiators).arg(flags));
    if (!QFile::exists(base + "_rcd.zq3")) {
        pipecalc_tests::PipeNet net;
        pipecalc_tests::buildComb(net, radiators, [](int) { return 500.0F; });
        if (!net.init())
            throw std::runtime_error("the comb does not set up");
        net.list.save(base + "_rcd.zq3", 100);
        if (flags)
            showAllFlags(base);
    }
    return base;
}

bench::Body openComb(int radiators, bool flags = false) {
    return [radiators, flags](benchmark::State& state) {
        const QString base = combFile(radiators, flags);
        for (auto _ : state) {
            NetView view;
            view.resize(1000, 700);
            view.show();
            view.open(base, nullptr);
            view.repaint();
        }
    };
}

const bench::Ratio opening("Net view: open a comb, 4,800 : 1,200 radiators", 5, openComb(4800), openComb(1200));
const bench::Ratio openingFlags("Net view: open a comb with every flag shown, 1,200 : 300 radiators", 5,
                                openComb(1200, true), openComb(300, true));

}  // namespace
}  // namespace netview
