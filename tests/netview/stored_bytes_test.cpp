// The files a pipe-net window writes, byte for byte as the copies kept under resources/stored_bytes: the net file,
// its picture and its settings after a save of the example net, the same after a calculation, the drawing export
// of the calculated net, and the save of a net drawn with one element of every kind of the tool bar. A changed
// byte in any of them changes what the program stores, which installations of other versions must still read.
// OMNIVAR_STORED_BYTES_OUT=<folder> also leaves there what the test wrote, to look at or to keep anew.
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/net_file.h"
#include "pipecalc/vdi/valve_catalogue.h"

#include "random_edits.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <set>

namespace {

using netview_tests::click;
using netview_tests::doubleClick;
using netview_tests::level;
using netview_tests::moveTo;

class StoredBytes : public netview_tests::RandomEdits {
protected:
    using Vector = corelib::ZqVectorLong_t_;

    QString file(const QString& suffix) const { return base + suffix; }
    QString netFile() const { return file(pipecalc::rcNetFileSuffix); }
    QString pictureFile() const { return file(QStringLiteral("_rc_pic") + bldmodel::ZqLinkContainer_t_::extension); }
    /// The picture is the view as the screen shows it, so at a scale factor of 2 it has twice the pixels each way;
    /// those are kept apart.
    QString keptPicture(const QString& name) {
        const qreal ratio = view().devicePixelRatio();
        return (ratio == 1 ? QString() : QString("scale%1/").arg(ratio)) + name + "_rc_pic.zq3";
    }

    /// Opens the net with the pointer resting outside the view: one inside is handed to the mode as the net opens,
    /// and the cursor's cross is drawn, exported and kept where it happened to rest.
    void openAway(const QString& name) {
        QCursor::setPos(-1000, -1000);
        open(name);
    }

    /// An element that stands free waits for a click that turns it; this one points it to `to`.
    void turnIfAsked(const Vector& to) {
        bldmodel::ZqModeABC_t_* mode = container().currentMode();
        if (!mode || !mode->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation))
            return;
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        moveTo(view(), to);
        click(view(), to);
    }

    /// Draws with the mouse, at fixed places, one element of every kind the tool bar places: a root and a boiler,
    /// a supply and a return pipe with the point-like elements on the supply, a pair, the bodies, a universal pipe
    /// and a global flag.
    void drawEveryKind() {
        netview::NetView& v = view();
        placeRoot({-8000, 8000, 0}, {-2000, 8000, 0});
        escape();
        drawFrom(pipecalc::RcMode_Kess, {4000, 8000, 0}, {{8000, 8000, 0}});
        turnIfAsked({8000, 10000, 0});
        escape();
        drawFrom(pipecalc::RcMode_PipeTo, {-8000, 4000, 0}, {{8000, 4000, 0}});
        escape();
        drawFrom(pipecalc::RcMode_PipeBack, {-8000, 2000, 0}, {{8000, 2000, 0}});
        escape();
        drawFrom(pipecalc::RcMode_Double, {-8000, 0, 0}, {{-2000, 0, 0}, {-2000, -4000, 0}});
        escape();
        dragBody(pipecalc::RcMode_Radiator, {2000, 0, 0}, {2000, 0, 0});
        escape();
        dragBody(pipecalc::RcMode_Special_Radiator, {2000, -3000, 0}, {2000, 0, 0});
        escape();
        dragBody(pipecalc::RcMode_Consumer, {2000, -6000, 0}, {2000, 0, 0});
        escape();
        drawFrom(bldmodel::ZqMode_Universal, {-8000, -8000, 0}, {{-4000, -8000, 0}});
        escape();
        v.startMode(bldmodel::ZqMode_GlobalFlag);
        level(v, {0, -8000, 0});
        click(v, {0, -8000, 0});
        doubleClick(v, {0, -8000, 0});
        escape();
        // On the supply pipe, 1 m apart; those that ask are turned 1 m up, away from the return.
        std::int32_t x = -6000;
        for (std::int32_t mode :
             {pipecalc::RcMode_Valve, pipecalc::RcMode_Pump, pipecalc::RcMode_Mixer, pipecalc::RcMode_Stopper,
              pipecalc::RcMode_Floor, pipecalc::RcMode_Transition, pipecalc::RcMode_Component}) {
            const Vector p{x, 4000, 0};
            v.startMode(mode);
            level(v, p);
            click(v, p);
            doubleClick(v, p);
            turnIfAsked(p + Vector{0, 2000, 0});
            escape();
            x += 2000;
        }
    }

    /// Calculates as "Berechnen" does, with the valve data of the catalogue, and marks the net changed.
    void calculate() {
        netview::NetView& v = view();
        bldmodel::ZqElementsABC_t_* root = nullptr;
        ASSERT_TRUE(v.link().getCurrentRoot(root, true, 0));
        corelib::ZqFrame_t_ frame;
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(catalogue());
        const pipecalc::ValveCatalogue valves(*connection);
        EXPECT_TRUE(
            pipecalc::calculateNet(container().elements(), frame, pipecalc::readCatalogue(catalogue()), valves));
        container().setChanged(true);
        v.refresh();
    }

    /// Compares the file with the copy kept as `kept`, and names the first byte that differs. Nothing is masked:
    /// the settings hold no date, and the pointer's place they keep is where the test's own events left it.
    static void expectKept(const QString& path, const QString& kept) {
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = in.readAll();
        if (const QString out = qEnvironmentVariable("OMNIVAR_STORED_BYTES_OUT"); !out.isEmpty()) {
            const QString copied = QDir(out).filePath(kept);
            QDir().mkpath(QFileInfo(copied).path());
            QFile copy(copied);
            if (copy.open(QIODevice::WriteOnly))
                copy.write(bytes);
        }
        QFile reference(":/netview_tests/stored_bytes/" + kept);
        ASSERT_TRUE(reference.open(QIODevice::ReadOnly)) << "no copy kept of " << kept.toStdString();
        const QByteArray expected = reference.readAll();
        if (bytes == expected)
            return;
        qsizetype at = 0;
        while (at < bytes.size() && at < expected.size() && bytes[at] == expected[at])
            ++at;
        ADD_FAILURE() << kept.toStdString() << " differs from byte " << at << " on (" << bytes.size()
                      << " bytes written, " << expected.size()
                      << " kept): " << bytes.mid(at, 32).toHex(' ').toStdString() << " where "
                      << expected.mid(at, 32).toHex(' ').toStdString() << " was kept";
    }
};

TEST_F(StoredBytes, OfTheExampleNetItsCalculationAndItsDrawing) {
    pipecalc::createExampleNet(folder.filePath("haus") + pipecalc::rcNetFileSuffix);
    openAway("haus");
    ASSERT_FALSE(netElements().empty());
    ASSERT_TRUE(view().save());
    expectKept(netFile(), "example_rcd.zq3");
    expectKept(pictureFile(), keptPicture("example"));
    expectKept(settingsFile(), "example_rcf.zq3");

    // The results go into the net file; the settings stay as they were.
    calculate();
    ASSERT_TRUE(view().save());
    expectKept(netFile(), "calculated_rcd.zq3");
    expectKept(pictureFile(), keptPicture("calculated"));
    expectKept(settingsFile(), "example_rcf.zq3");

    ASSERT_TRUE(view().link().exportDxf());
    expectKept(file("_rc.dxf"), "calculated_rc.dxf");
}

TEST_F(StoredBytes, OfANetOfEveryKindOfTheToolBar) {
    openAway("kinds");
    drawEveryKind();
    std::set<std::uint32_t> kinds;
    for (bldmodel::ZqElementsABC_t_* e : container().elements())
        kinds.insert(e->getKind());
    for (std::int32_t kind : std::initializer_list<std::int32_t>{
             pipecalc::RcElem_ROOT, pipecalc::RcElem_RKES, pipecalc::RcElem_RR, pipecalc::RcElem_RHK,
             pipecalc::RcElem_RHKE, pipecalc::RcElem_RVEE, pipecalc::RcElem_RVB, pipecalc::RcElem_RVE,
             pipecalc::RcElem_RP, pipecalc::RcElem_RMIV, pipecalc::RcElem_RBL, pipecalc::RcElem_RBO,
             pipecalc::RcElem_RUP, pipecalc::RcElem_RKO, std::int32_t(bldmodel::ZqVirtual_universalPipe),
             std::int32_t(bldmodel::ZqVirtual_globalFlag)})
        EXPECT_TRUE(kinds.count(std::uint32_t(kind))) << "no element of kind " << kind << " was placed";
    ASSERT_EQ(faults(), "");
    ASSERT_TRUE(view().save());
    expectKept(netFile(), "kinds_rcd.zq3");
    expectKept(pictureFile(), keptPicture("kinds"));
    expectKept(settingsFile(), "kinds_rcf.zq3");
}

}  // namespace
