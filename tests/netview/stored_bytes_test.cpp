// The files a pipe-net window writes, byte for byte as the copies kept under resources/stored_bytes: the net file,
// its picture and its settings after a save of the example net, the same after a calculation, the drawing export
// of the calculated net, and the save of a net drawn with one element of every kind of the tool bar. A changed
// byte in any of them changes what the program stores, which installations of other versions must still read.
// A net file an earlier version wrote reads and writes back as it was.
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
    ASSERT_EQ(missingKinds(), "");
    ASSERT_EQ(faults(), "");
    ASSERT_TRUE(view().save());
    expectKept(netFile(), "kinds_rcd.zq3");
    expectKept(pictureFile(), keptPicture("kinds"));
    expectKept(settingsFile(), "kinds_rcf.zq3");
}

// The every-kind net as the version before wrote it, whose risers of the radiator's and the consumer's strands had
// other frames: read and saved again, every byte comes back, each value as it was read, a negative zero as well.
TEST_F(StoredBytes, ANetFileWrittenBeforeReadsAndWritesBackUnchanged) {
    const QString kept = "kinds_before_rcd.zq3";
    const QString path = folder.filePath("before") + pipecalc::rcNetFileSuffix;
    ASSERT_TRUE(QFile::copy(":/netview_tests/stored_bytes/" + kept, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    openAway("before");
    ASSERT_FALSE(netElements().empty());
    container().setChanged(true);
    ASSERT_TRUE(view().save());
    expectKept(netFile(), kept);
}

}  // namespace
