/// The view and the editing modes together: primitives that vanish when drawn twice, the geometry rules of
/// the pair and boiler modes, and a net drawn with the mouse that undoes, redoes and reopens to the same bytes.
#include "bldmodel/document/dxf_container.h"
#include "bldmodel/document/dxf_view.h"
#include "bldmodel/modes/insert_modes.h"
#include "bldmodel/snap/geometry.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/errors/exception.h"
#include "corelib/messages/message_list.h"
#include "corelib/records/recordset.h"
#include "netview/net_view.h"
#include "netview/palette.h"
#include "netview/primitive_store.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"
#include "platform/core/files.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"
#include "support/support.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>

namespace {

using namespace netview;
using bldmodel::ZqPoint_t_;
using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;

Primitive line(std::int32_t x, std::int32_t color = 2) {
    Primitive p;
    p.kind = Primitive::Line;
    p.points = {ZqPoint_t_(x, 0), ZqPoint_t_(x + 100, 50)};
    p.color = color;
    return p;
}

TEST(PrimitiveStore, DrawingTwiceInTheInvertingModeLeavesNothing) {
    struct Case {
        const char* what;
        std::vector<std::pair<Primitive, int>> draws;
        std::size_t finals;
        std::size_t temporaries;
    };
    const Case cases[] = {
        {"preview drawn and taken back", {{line(0), 1}, {line(0), 1}}, 0, 0},
        {"final erased by an inverting drawing", {{line(0), 0}, {line(0), 1}}, 0, 0},
        {"highlight over a final line and off again", {{line(0), 0}, {line(0, 26), 1}, {line(0, 26), 1}}, 1, 0},
        {"two finals, one erased", {{line(0), 0}, {line(0), 0}, {line(0), 1}}, 1, 0},
        {"preview beside a final", {{line(0), 0}, {line(500), 1}}, 1, 1},
        // The preview falls onto the final line; taken back, it leaves the line final, below what is temporary.
        {"preview over a final line and taken back", {{line(0), 0}, {line(0), 1}, {line(0), 1}}, 1, 0},
        {"a line erased, then drawn over and taken back",
         {{line(0), 0}, {line(0), 1}, {line(0), 1}, {line(0), 1}},
         0,
         0},
    };
    for (const Case& c : cases) {
        PrimitiveStore store;
        for (const auto& [p, mode] : c.draws)
            store.draw(p, mode);
        EXPECT_EQ(store.finalCount(), c.finals) << c.what;
        EXPECT_EQ(store.temporaryCount(), c.temporaries) << c.what;
    }
}

TEST(PrimitiveStore, AClearedStoreKeepsNothingOfTheOldPictureThoughItKeepsItsEntries) {
    PrimitiveStore store;
    store.draw(line(0), 0);
    store.draw(line(500), 0);
    store.clear();
    EXPECT_EQ(store.finalCount(), 0u);
    EXPECT_TRUE(store.sorted(false).empty());
    // An inverting drawing of a line of the old picture is a new preview, not an erasure.
    store.draw(line(0), 1);
    EXPECT_EQ(store.temporaryCount(), 1u);
    EXPECT_EQ(store.finalCount(), 0u);
    store.draw(line(500), 0);
    store.prune();
    EXPECT_EQ(store.finalCount(), 1u);
    EXPECT_EQ(store.sorted(true).size(), 1u);
}

TEST(PrimitiveStore, ALongPreviewThatIsGivenBackLeavesTheRestOfThePictureAsItWas) {
    PrimitiveStore store;
    store.draw(line(0), 0);
    store.draw(line(0), 0);
    store.draw(line(500, 26), 1);
    // Each place the preview passed is drawn and taken back; their entries are given back on the way.
    for (std::int32_t x = 1000; x < 41000; x += 2) {
        store.draw(line(x, 6), 1);
        store.draw(line(x, 6), 1);
    }
    // A final line drawn over and erased as often keeps its count.
    for (int i = 0; i < 100; ++i) {
        store.draw(line(0), 1);
        store.draw(line(0), 0);
    }
    EXPECT_EQ(store.finalCount(), 2u);
    EXPECT_EQ(store.temporaryCount(), 1u);
    const std::vector<const Primitive*> shown = store.sorted(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(*shown[0], line(500, 26));
    ASSERT_EQ(store.sorted(false).size(), 1u);
    EXPECT_EQ(*store.sorted(false)[0], line(0));
    store.draw(line(500, 26), 1);
    store.draw(line(0), 1);
    store.draw(line(0), 1);
    EXPECT_EQ(store.temporaryCount(), 0u);
    EXPECT_EQ(store.finalCount(), 0u);
}

TEST(PairGeometry, ReturnPipeLiesAcrossTheSupplyOnTheCursorsSide) {
    using bldmodel::ZqModeDoubleLikeABC_t_;
    EXPECT_EQ(ZqModeDoubleLikeABC_t_::backOffset({1, 0, 0}, {0.6f, 0.8f, 0}, 400), ZqVectorLong_t_(0, 400, 0));
    EXPECT_EQ(ZqModeDoubleLikeABC_t_::backOffset({1, 0, 0}, {0.6f, -0.8f, 0}, 400), ZqVectorLong_t_(0, -400, 0));
    // Along the supply, forwards or back, there is no side.
    EXPECT_EQ(ZqModeDoubleLikeABC_t_::backOffset({1, 0, 0}, {-3, 0, 0}, 400), ZqVectorLong_t_());
    EXPECT_EQ(ZqModeDoubleLikeABC_t_::backOffset({0, 0, 1}, {1, 0, 0}, 400), ZqVectorLong_t_(400, 0, 0));
}

TEST(BoilerMode, BoxGrowsWithTheDrawnLengthBeyondAThirdOfItsDepth) {
    using pipecalc::RcModeSource_t_;
    EXPECT_EQ(RcModeSource_t_::boilerSize({0, 0, 0}, {5000, 0, 0}), ZqVectorLong_t_(5800, 1200, 1200));
    EXPECT_EQ(RcModeSource_t_::boilerSize({0, 0, 0}, {2000, 0, 0}), ZqVectorLong_t_(2800, 1200, 1200));
    EXPECT_EQ(RcModeSource_t_::boilerSize({0, 0, 0}, {200, 0, 0}), ZqVectorLong_t_(1200, 1200, 1200));
}

TEST(Options, TheRasterKeepsWholeCentimetres) {
    EXPECT_EQ(bldmodel::Zq3dData_t_::rasterUnits(0.237f), 480);
    EXPECT_EQ(bldmodel::Zq3dData_t_::rasterUnits(0.1f), 200);
    EXPECT_EQ(bldmodel::Zq3dData_t_::rasterUnits(0.004f), 0);
}

// The line below the view tells to the centimetre: a value a few millimetres below nought reads nought, and a
// height that rounds to nought is not told.
TEST(DrawInfo, WhatRoundsToNoughtReadsNoughtAndANoughtHeightIsNotTold) {
    const auto m = [](double v) { return QLocale().toString(v, 'f', 2); };
    struct Case {
        std::array<float, 3> at;
        std::optional<float> length;
        float height;
        QString text;
    };
    const Case cases[] = {
        {{-0.004F, 1.0F, -0.0001F}, std::nullopt, -0.0045F, QString("x %1  y %2  z %1 m").arg(m(0), m(1))},
        {{0, 0, 1.5F},
         0.004F,
         -0.006F,
         QString("x %1  y %1  z %2 m  Länge %1 m  Höhe %3 m").arg(m(0), m(1.5), m(-0.01))},
        {{0, 0, 2.8F}, 2.8F, 2.8F, QString("x %1  y %1  z %2 m  Länge %2 m  Höhe %2 m").arg(m(0), m(2.8))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(netview::NetView::drawInfoText(c.at, c.length, c.height, false), c.text);
}

class DrawnNet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        open();
    }
    void open(bldmodel::Dialogs* dialogs = nullptr) {
        view = std::make_unique<NetView>();
        view->resize(900, 700);
        view->show();
        // A view opened under the pointer shows its cursor there, and the pointer stays where a test before left
        // it: these pictures are taken with the pointer in the view's corner, where nothing is drawn. (Beside the
        // view, the cursor would stand on the origin, where the drawings begin.)
        QCursor::setPos(view->mapToGlobal(QPoint(0, 0)));
        view->open(folder.filePath("net"), dialogs);
        view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    }
    QPoint pixelOf(const ZqVectorLong_t_& p) { return view->toPixel(view->document().projectionStandard(p)).toPoint(); }
    void moveTo(const ZqVectorLong_t_& p) {
        QMouseEvent move(QEvent::MouseMove, pixelOf(p), view->mapToGlobal(pixelOf(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    }
    void click(const ZqVectorLong_t_& p) {
        moveTo(p);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(p));
    }
    void doubleClick(const ZqVectorLong_t_& p) {
        QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(p));
    }
    /// Two pipes along x, 0–4 m and 4.5–8 m: with the gap between them they stay two.
    void drawTwoRuns() {
        view->startMode(pipecalc::RcMode_PipeTo);
        for (std::int32_t x : {0, 4000, 4500, 8000}) {
            click({x, 0, 0});
            doubleClick({x, 0, 0});
        }
    }
    QByteArray netBytes() {
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }
    std::size_t count(std::int32_t kind) {
        std::size_t n = 0;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
            n += e->getKind() == std::uint32_t(kind) ? 1 : 0;
        return n;
    }

    /// A root at the origin, its pair across to y = -400; the double-pipe mode follows on from it.
    void placeRoot() {
        view->startMode(pipecalc::RcMode_Root);
        click({0, 0, 0});
        doubleClick({0, 0, 0});
        moveTo({0, -400, 0});
        click({0, -400, 0});
        // A root placed in free space waits for the click that turns it about its axis.
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            moveTo({-2000, -200, 0});
            click({-2000, -200, 0});
        }
    }

    /// The net saved with an insulation of 0.03 m for new pipes; answers the text of the settings document.
    QString savedWithInsulation() {
        pipecalc::RcNetStartData start = view->link().startData;
        start.startValues.IsoThick = 0.03f;
        view->setStartData(start);
        EXPECT_TRUE(view->save());
        const QByteArray sound = core::readFile(settingsPath());
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(sound.constData() + 2), (sound.size() - 2) / 2);
    }
    QString settingsPath() const { return folder.filePath("net_rcf.zq3"); }
    /// A second view on the net, opened over a settings document of these bytes with no copy of a damaged one beside.
    std::unique_ptr<NetView> reopenedWith(const QByteArray& bytes) {
        QFile::remove(settingsPath() + ".damaged");
        core::writeFile(settingsPath(), bytes);
        testing_support::ui().messages.clear();
        auto again = std::make_unique<NetView>();
        again->resize(900, 700);
        again->open(folder.filePath("net"), nullptr);
        return again;
    }
    /// The settings document's bytes for a text.
    static QByteArray settingsBytes(const QString& text) {
        return QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }

    QTemporaryDir folder;
    std::unique_ptr<NetView> view;
};

TEST_F(DrawnNet, TheRasterOfTheOptionsIsKeptWithTheNet) {
    using bldmodel::ZqDataContainer_t_;
    EXPECT_TRUE(view->container().getFlag(ZqDataContainer_t_::rasterOn)) << "a new net starts on the 0.1 m raster";
    EXPECT_EQ(view->container().lRasterSize, 200);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        if (on)
            view->container().setFlag(ZqDataContainer_t_::rasterOn);
        else
            view->container().resetFlag(ZqDataContainer_t_::rasterOn);
        view->container().lRasterSize = on ? 480 : 600;
        ASSERT_TRUE(view->save());
        open();
        EXPECT_EQ(view->container().getFlag(ZqDataContainer_t_::rasterOn) != 0, on);
        EXPECT_EQ(view->container().lRasterSize, on ? 480 : 600);
    }
}

TEST_F(DrawnNet, ANetOpensInTheProjectionAndTheMoveModeItWasLeftIn) {
    view->setProjectionKind(bldmodel::ZqProjection_Dimetrie, 30, 10);
    // The last one is the default of a new document: a net left in it must not keep the one before.
    for (const std::int32_t move : {bldmodel::ZqMove_freeXY, bldmodel::ZqMove_XY, bldmodel::ZqMove_XYZ}) {
        SCOPED_TRACE(move);
        view->setMoveModeOf(move);
        ASSERT_TRUE(view->save());
        NetView again;
        again.resize(900, 700);
        QSignalSpy told(&again, &NetView::moveModeChanged);
        again.open(folder.filePath("net"), nullptr);
        EXPECT_EQ(again.document().getProjection(), bldmodel::ZqProjection_Dimetrie);
        EXPECT_FLOAT_EQ(again.document().getAlpha(), 30);
        EXPECT_FLOAT_EQ(again.document().getBeta(), 10);
        EXPECT_EQ(again.document().getMoveMode(), move);
        if (move != bldmodel::ZqMove_XYZ) {
            EXPECT_EQ(told.count(), 1) << "the window hears of the restored move mode";
        }
    }
}

TEST_F(DrawnNet, ANetOpensAtTheZoomAndPlaceItWasSavedAt) {
    drawTwoRuns();
    // Zoomed in about a point off the middle, so that neither "show all" nor the old centre gives this picture.
    view->zoomBy(1.7f, QPointF(200, 150));
    const ZqVectorLong_t_ end{8000, 0, 0};
    const QPoint saved = pixelOf(end);
    ASSERT_TRUE(view->save());
    NetView again;
    again.resize(900, 700);
    again.open(folder.filePath("net"), nullptr);
    const QPoint reopened = again.toPixel(again.document().projectionStandard(end)).toPoint();
    EXPECT_LE((reopened - saved).manhattanLength(), 1)
        << reopened.x() << "," << reopened.y() << " instead of " << saved.x() << "," << saved.y();
}

TEST_F(DrawnNet, ANetWhoseSettingsAreMissingOrDamagedOpensShowingAllOfIt) {
    drawTwoRuns();
    view->zoomBy(1.7f, QPointF(200, 150));
    ASSERT_TRUE(view->save());
    const QString settings = folder.filePath("net_rcf.zq3");
    const QByteArray kept = [&] {
        QFile file(settings);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(kept.isEmpty());
    // The defaults written at the opening say nothing of where the net lies: the view fits it, as "show all" does.
    for (const QByteArray& content : {QByteArray(), QByteArray("no settings")}) {
        SCOPED_TRACE(content.toStdString());
        QFile::remove(settings);
        if (!content.isEmpty()) {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        NetView again;
        again.resize(900, 700);
        again.open(folder.filePath("net"), nullptr);
        EXPECT_FALSE(again.opensAtItsSavedView());
        const auto at = [&](const ZqVectorLong_t_& p) {
            return again.toPixel(again.document().projectionStandard(p)).toPoint();
        };
        const QPoint start = at({0, 0, 0}), end = at({8000, 0, 0});
        EXPECT_TRUE(again.rect().contains(start) && again.rect().contains(end))
            << start.x() << "," << start.y() << " " << end.x() << "," << end.y();
        again.zoomAll();
        EXPECT_LE((at({0, 0, 0}) - start).manhattanLength(), 1);
        EXPECT_LE((at({8000, 0, 0}) - end).manhattanLength(), 1);
        // Left unsaved and opened again in the same window, zoomed elsewhere meanwhile, it still shows all of it:
        // the defaults written at its opening did not take the view the window had then.
        again.zoomBy(5.0f, QPointF(100, 100));
        again.open(folder.filePath("net"), nullptr);
        EXPECT_FALSE(again.opensAtItsSavedView());
        EXPECT_LE((at({0, 0, 0}) - start).manhattanLength(), 1);
        EXPECT_LE((at({8000, 0, 0}) - end).manhattanLength(), 1);
    }
}

TEST_F(DrawnNet, AViewValueTheViewCannotTakeGivesWayToANewViewsAndTheRestOfTheSettingsStays) {
    drawTwoRuns();
    view->setProjectionKind(bldmodel::ZqProjection_Dimetrie, 30, 10);
    view->setMoveModeOf(bldmodel::ZqMove_freeXY);
    view->zoomBy(1.7f, QPointF(200, 150));
    const QString text = savedWithInsulation();
    const QString settings = settingsPath();
    const QByteArray sound = core::readFile(settings);
    const auto with = [&](const char* leaf, const char* value) {
        const QRegularExpression was(QStringLiteral("<%1 V=\"[^\"]*\"/>").arg(leaf));
        EXPECT_TRUE(text.contains(was)) << leaf;
        return settingsBytes(QString(text).replace(was, QStringLiteral("<%1 V=\"%2\"/>").arg(leaf, value)));
    };
    // Each says only how the window shows its net, and no save writes it: the window takes what a new one has in
    // its place, as for a leaf that is not there, rather than the defaults for everything the document holds.
    struct Case {
        const char* what;
        QByteArray bytes;
        std::int32_t projection;
        float alpha;
        std::int32_t moveMode;
        bool atSavedView;
    };
    const std::int32_t dimetric = bldmodel::ZqProjection_Dimetrie, isometric = bldmodel::ZqProjection_Isometrie;
    const std::int32_t free = bldmodel::ZqMove_freeXY, axes = bldmodel::ZqMove_XYZ;
    const Case cases[] = {
        {"no zoom kept", with("zoom", "0"), dimetric, 30, free, false},
        {"a zoom below 0", with("zoom", "-2"), dimetric, 30, free, false},
        {"a projection the view does not know", with("projection", "99"), isometric, 0, free, true},
        {"a move mode the view does not know", with("moveMode", "99"), dimetric, 30, axes, true},
        // The writer ends the document with a line end: a cut into it leaves the document whole.
        {"cut by one byte", sound.chopped(1), dimetric, 30, free, true},
        {"cut by three bytes", sound.chopped(3), dimetric, 30, free, true},
        {"cut by its line end", sound.chopped(4), dimetric, 30, free, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<NetView> reopened = reopenedWith(c.bytes);
        NetView& again = *reopened;
        ASSERT_TRUE(again.isOpen());
        EXPECT_TRUE(testing_support::ui().messages.empty());
        EXPECT_FALSE(QFile::exists(settings + ".damaged"));
        EXPECT_EQ(again.document().getProjection(), c.projection);
        EXPECT_FLOAT_EQ(again.document().getAlpha(), c.alpha);
        EXPECT_EQ(again.document().getMoveMode(), c.moveMode);
        EXPECT_EQ(again.opensAtItsSavedView(), c.atSavedView);
        EXPECT_EQ(again.link().startData.startValues.IsoThick, 0.03f);
    }
}

TEST_F(DrawnNet, ADamagedSettingsDocumentIsKeptAsideAndTheWarningNamesWhatAndWhere) {
    drawTwoRuns();
    const QString soundText = savedWithInsulation();
    const QString settings = settingsPath();
    const auto changed = [&](const QString& from, const QString& to) {
        EXPECT_TRUE(soundText.contains(from)) << from.toStdString();
        return settingsBytes(QString(soundText).replace(from, to));
    };
    const QString thick = QStringLiteral("<IsoThick V=\"%1\"/>");
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* cause;
    };
    const Case cases[] = {
        {"the start values renamed", changed(QStringLiteral("StartValues>"), QStringLiteral("StartWerte>")),
         "Der Zweig „StartValues“ fehlt."},
        {"an insulation of letters", changed(thick.arg("0.03"), thick.arg("dick")),
         "bei „IsoThick“ = „dick“ im Zweig „RR 0“"},
        {"an undo size beyond 32 bits",
         changed(QStringLiteral("<undoElemCount V=\""), QStringLiteral("<undoElemCount V=\"99999999999")),
         "Überlauf bei „undoElemCount“"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<NetView> reopened = reopenedWith(c.bytes);
        NetView& again = *reopened;
        ASSERT_TRUE(again.isOpen());
        ASSERT_EQ(testing_support::ui().messages.size(), 1u);
        EXPECT_THAT(testing_support::ui().messages.front().text, testing_support::HasText(QString::fromUtf8(c.cause)))
            << testing_support::ui().messages.front().text.toStdString();
        EXPECT_TRUE(QFile::exists(settings + ".damaged"));
        EXPECT_NE(again.link().startData.startValues.IsoThick, 0.03f) << "the defaults apply";
    }
}

TEST_F(DrawnNet, AFailedModelCallShowsItsPlaceAndTheDetailsOfTheError) {
    // A mode that the model asks for and that cannot start, as its question to the user fails: the error carries
    // where it was raised and a list of details, which the error window shows under it.
    // It outlives the view, which the fixture drops after the test.
    static struct FailingQuestion : netview_tests::ScriptedDialogs {
        bool querySelection(bool) override {
            corelib::ZqExceptionError_t_ error("ZQ_UNREACH: no valve here");
            error.errorList().addError(7, "the pipe has no room left");
            throw error;
        }
    } dialogs;
    view.reset();
    open(&dialogs);
    core::RecordingUi& ui = testing_support::ui();
    ui.errors.clear();
    ui.messages.clear();
    QSignalSpy told(view.get(), &NetView::errorRaised);
    static_cast<bldmodel::ViewHost&>(*view).setMode(pipecalc::RcMode_Connect, false);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
    const core::ErrorReport& shown = ui.errors.front();
    EXPECT_TRUE(shown.description.startsWith("NetView->setMode: ZQ_UNREACH: no valve here"))
        << shown.description.toStdString();
    EXPECT_THAT(shown.file.toStdString(), testing::EndsWith("net_view_test.cpp"));
    ASSERT_EQ(shown.errorList.size(), 1);
    EXPECT_TRUE(shown.errorList.front().endsWith("the pipe has no room left"));
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.at(0).at(1).toString(), "NetView->setMode: ZQ_UNREACH: no valve here");
}

TEST_F(DrawnNet, RootThenPairUndoRedoAndReopenToTheSameBytes) {
    const QByteArray empty = netBytes();
    placeRoot();
    ASSERT_EQ(count(pipecalc::RcElem_ROOT), 1u);
    EXPECT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);

    // The root is a pair already, so the supply drawn from it brings its return along.
    moveTo({4000, 0, 0});
    click({8000, 0, 0});
    EXPECT_EQ(count(pipecalc::RcElem_RR), 2u);
    view->container().currentMode()->undraw();
    const QByteArray drawn = netBytes();

    while (view->container().canUndo())
        view->undo();
    view->container().currentMode()->undraw();
    EXPECT_EQ(netBytes(), empty);
    while (view->container().canRedo())
        view->redo();
    view->container().currentMode()->undraw();
    EXPECT_EQ(netBytes(), drawn);

    ASSERT_TRUE(view->save());
    open();
    EXPECT_EQ(netBytes(), drawn);
}

TEST_F(DrawnNet, ARectangleToTheLeftTakesCrossingPipesToTheRightOnlyEnclosedOnes) {
    view->container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
    // Two runs with a gap between them: drawn end to end they would become one pipe.
    drawTwoRuns();
    ASSERT_EQ(count(pipecalc::RcElem_RR), 2u);
    view->startMode(bldmodel::ZqMode_Select);
    const auto drag = [&](const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
        view->container().selected().clear();
        moveTo(from);
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(from));
        moveTo(to);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(to));
        return view->container().selected().getCount();
    };
    // Pipes from 0 to 2 m and from 2.25 to 4 m; the rectangles reach from -0.5 m to 1.5 or 2.5 m.
    EXPECT_EQ(drag({5000, -1000, 0}, {-1000, 1000, 0}), 2) << "right to left takes what it crosses";
    EXPECT_EQ(drag({-1000, -1000, 0}, {5000, 1000, 0}), 1) << "left to right takes what it encloses";
    EXPECT_EQ(drag({3000, -1000, 0}, {-1000, 1000, 0}), 1);
    EXPECT_EQ(drag({-1000, -1000, 0}, {3000, 1000, 0}), 0);

    // Selecting and deselecting again leaves the very same picture.
    view->container().selected().clear();
    view->container().currentMode()->undraw();
    const QImage before = view->grab().toImage();
    const auto toggle = [&] {
        moveTo({9000, -1000, 0});
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf({9000, -1000, 0}));
        moveTo({-1000, 1000, 0});
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf({-1000, 1000, 0}));
    };
    toggle();
    EXPECT_EQ(view->container().selected().getCount(), 2);
    EXPECT_NE(view->grab().toImage(), before);
    toggle();
    EXPECT_EQ(view->container().selected().getCount(), 0);
    moveTo({9000, -1000, 0});
    view->container().currentMode()->undraw();
    EXPECT_EQ(view->grab().toImage(), before);

    // The selection goes as one step and comes back with it.
    drag({9000, -1000, 0}, {-1000, 1000, 0});
    view->deleteSelection();
    EXPECT_EQ(count(pipecalc::RcElem_RR), 0u);
    view->undo();
    EXPECT_EQ(count(pipecalc::RcElem_RR), 2u);
}

TEST_F(DrawnNet, InTheFreePlaneTheCursorStaysUnderThePointerWhenAModeStartsFromAPointOfItsOwn) {
    // The root ends with a click beside it and one that turns it; the pair mode that follows starts at the root,
    // not where the last click was. In "Frei in XY" the cursor must still lie under the pointer.
    view->container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
    view->setMoveModeOf(bldmodel::ZqMove_freeXY);
    placeRoot();
    ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
    for (const bool zoomed : {false, true}) {
        // Showing all changes the zoom; the cursor stays under the pointer.
        if (zoomed)
            view->zoomAll();
        for (const ZqVectorLong_t_& at : {ZqVectorLong_t_(4000, 0, 0), ZqVectorLong_t_(4000, -800, 0)}) {
            moveTo(at);
            EXPECT_EQ(view->container().currentMode()->getCur3d(), at) << at.x << "," << at.y << " " << zoomed;
        }
    }
}

TEST_F(DrawnNet, APairInFreeSpaceTakesItsReturnSideFromTheCursor) {
    view->container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
    view->startMode(pipecalc::RcMode_Double);
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    moveTo({2000, 0, 0});
    click({4000, 0, 0});
    // The supply is placed; the cursor now points to the side of the return.
    moveTo({4000 + 600, 800, 0});
    click({4000 + 600, 800, 0});
    std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> pipes;
    for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
        if (e->getKind() == pipecalc::RcElem_RR)
            pipes.emplace_back(e->open(0).aPos, e->open(1).aPos);
    ASSERT_EQ(pipes.size(), 2u);
    EXPECT_EQ(pipes[0].first, ZqVectorLong_t_(0, 0, 0));
    EXPECT_EQ(pipes[0].second, ZqVectorLong_t_(4000, 0, 0));
    EXPECT_EQ(pipes[1].first, ZqVectorLong_t_(0, 400, 0));
    EXPECT_EQ(pipes[1].second, ZqVectorLong_t_(4000, 400, 0));
}

TEST_F(DrawnNet, AClickWithTheRedMouseBeepsAndChangesNothing) {
    static int beeps;
    beeps = 0;
    view->startMode(pipecalc::RcMode_Valve);
    bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
    const QByteArray before = netBytes();
    click({3000, 3000, 0});  // nothing there to put a valve on
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(netBytes(), before);
}

}  // namespace

namespace {

TEST_F(DrawnNet, TheCheckChangesNothingOfTheNet) {
    // A pipe whose axis is of unit length to float precision, yet a last bit different once normalised again, as a
    // slightly slanted run gives it. Linking the net for the check would normalise it: the next save would write
    // other bytes than the edit did, outside any undo step.
    placeRoot();
    moveTo({4000, 0, 0});
    click({8000, 0, 0});
    view->container().currentMode()->undraw();
    const corelib::ZqVectorFloat_t_ slanted(std::bit_cast<float>(0xbf7ffff3u), std::bit_cast<float>(0xba9d4949u), 0);
    ASSERT_NE(std::memcmp(&slanted, &static_cast<const corelib::ZqVectorFloat_t_&>(slanted.norm()), sizeof slanted), 0)
        << "the fixture no longer shows the fault";
    for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
        if (e->getKind() == std::uint32_t(pipecalc::RcElem_RR))
            e->setBaseAxis(0, slanted);
    view->container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
    const QByteArray before = netBytes();
    corelib::CZqErrList messages;
    view->checkNet(messages);
    EXPECT_EQ(netBytes(), before);
    EXPECT_FALSE(view->container().getFlag(bldmodel::ZqDataContainer_t_::Changed));
}

TEST_F(DrawnNet, TheCheckListsALinkToAMissingElementAndNothingForASoundNet) {
    placeRoot();
    moveTo({4000, 0, 0});
    click({8000, 0, 0});
    view->container().currentMode()->undraw();
    ASSERT_EQ(count(pipecalc::RcElem_RR), 2u);

    corelib::CZqErrList messages;
    messages.addError(corelib::CZqErrMsg(corelib::ZqModulRC, 1, corelib::ZqErrKindError, "alt"));
    EXPECT_TRUE(view->checkNet(messages));
    EXPECT_TRUE(messages.isEmpty());

    // A link to an element that is no longer there.
    bldmodel::ZqElementsABC_t_* pipe = nullptr;
    for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
        if (e->getKind() == std::uint32_t(pipecalc::RcElem_RR))
            pipe = e;
    ASSERT_NE(pipe, nullptr);
    pipe->open(0).lNeighbourID = 987654;
    EXPECT_FALSE(view->checkNet(messages));
    ASSERT_EQ(messages.m_colErrMsg.size(), 1u);
    EXPECT_TRUE(messages.m_colErrMsg[0].m_sMsg.contains("987654"));
}

}  // namespace

namespace {

TEST_F(DrawnNet, TheMiddleButtonDragsThePictureAlongAndOnlyWhileHeld) {
    const QPoint from(100, 100), to(160, 130), later(300, 200);
    const ZqPoint_t_ grabbed = view->toStandard(from);
    const QByteArray before = netBytes();
    QTest::mousePress(view.get(), Qt::MiddleButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &move);
    QTest::mouseRelease(view.get(), Qt::MiddleButton, Qt::NoModifier, to);
    const ZqPoint_t_ under = view->toStandard(to);
    EXPECT_NEAR(under.x, grabbed.x, 1);
    EXPECT_NEAR(under.y, grabbed.y, 1);

    QMouseEvent free(QEvent::MouseMove, later, view->mapToGlobal(later), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &free);
    const ZqPoint_t_ still = view->toStandard(to);
    EXPECT_EQ(still.x, under.x);
    EXPECT_EQ(still.y, under.y);
    EXPECT_EQ(netBytes(), before);
}

/// Confirms the view dialog with the height range of the record: from 0 m up to 3 m.
struct FirstStoreyDialogs : netview_tests::ScriptedDialogs {
    bool showView(bldmodel::ZqViewValues_t_& values, corelib::IZqRecordset*) override {
        values.viewAll = false;
        return true;
    }
};

TEST_F(DrawnNet, ElementsThatANarrowerRangeHidesLeaveTheSelectionAndTheirHighlight) {
    FirstStoreyDialogs dialogs;
    open(&dialogs);
    const QString path = folder.filePath("net_dxf.zq3");
    corehub::createDatabase(path, bldmodel::dxfViewDatabase());
    corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(path);
    corelib::RecordsetPtr settings = connection->getTable(bldmodel::dxfViewTable);
    settings->clearVars();
    settings->setValue("Nr", 0);
    settings->setValue("lowerVisible", 0.0);
    settings->setValue("upperVisible", 3.0);
    settings->update();
    settings->readBlock(0);
    view->container().calcData()->pViewSettings = settings.get();

    view->container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
    drawTwoRuns();
    view->startMode(bldmodel::ZqMode_Free);
    std::vector<bldmodel::ZqElementsABC_t_*> pipes;
    for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
        if (e->getKind() == pipecalc::RcElem_RR)
            pipes.push_back(e);
    ASSERT_EQ(pipes.size(), 2u);
    // The second run goes up to the next storey, 3.5 m above the first.
    for (std::uint16_t o = 0; o < 2; ++o)
        pipes[1]->open(o).aPos.z = bldmodel::ZqVectorFrame_t_::calcMeterToInternal(3.5);
    view->refresh();

    bldmodel::Zq3dData_t_& doc = view->document();
    const auto lit = [&] {
        std::size_t n = 0;
        for (const Primitive* p : view->store().sorted(true))
            n += p->color == Palette_Highlight ? 1 : 0;
        return n;
    };
    const auto select = [&](std::initializer_list<bldmodel::ZqElementsABC_t_*> elements) {
        doc.drawSelection(false);
        view->container().selected().clear();
        for (bldmodel::ZqElementsABC_t_* e : elements)
            view->container().selected().add(e->getId());
        doc.drawSelection(true);
        return lit();
    };
    const std::size_t lower = select({pipes[0]});
    ASSERT_GT(lower, 0u);
    ASSERT_GT(select({pipes[0], pipes[1]}), lower);

    bool changed = false;
    ASSERT_TRUE(view->showViewDlg(changed));
    ASSERT_FALSE(doc.getFlag(bldmodel::Zq3dData_t_::AllVisible));
    EXPECT_FALSE(pipes[1]->isVisible(doc, -1));
    ASSERT_EQ(view->container().selected().getCount(), 1);
    EXPECT_EQ(view->container().selected()[0], pipes[0]->getId());
    EXPECT_EQ(lit(), lower) << "the hidden run keeps no highlight";
    // A delete now reaches only the run that is shown.
    const std::uint32_t shown = pipes[0]->getId(), hidden = pipes[1]->getId();
    dialogs.answer = true;
    view->deleteSelection();
    EXPECT_EQ(view->container().elements().getElem(shown), nullptr);
    EXPECT_NE(view->container().elements().getElem(hidden), nullptr);
    // The window goes before the dialogs and the record it was given.
    view.reset();
}

TEST_F(DrawnNet, ShowingAllTakesInTheFloorPlanUnderAnEmptyNet) {
    // A plan of 30 m by 20 m in millimetres, far from the net's origin.
    const char* plan = "0\nSECTION\n2\nENTITIES\n"
                       "0\nLINE\n8\nW\n10\n100000\n20\n50000\n11\n130000\n21\n70000\n"
                       "0\nENDSEC\n0\nEOF\n";
    const QString path = folder.filePath("plan.dxf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(plan);
    file.close();
    ASSERT_TRUE(view->container().dxf().load(path, {0.001}));
    view->document().setFlag(bldmodel::Zq3dData_t_::DxfVisible);
    view->refresh();
    view->zoomAll();
    const auto& box = view->container().dxf().grownBox();
    for (const auto& corner : {ZqVectorLong_t_(std::int32_t(box[0]), std::int32_t(box[1]), 0),
                               ZqVectorLong_t_(std::int32_t(box[2]), std::int32_t(box[3]), 0)}) {
        const QPoint at = pixelOf(corner);
        EXPECT_TRUE(view->rect().contains(at)) << at.x() << ", " << at.y();
    }
}

TEST_F(DrawnNet, FourLinetypesOfAFloorPlanKeepTheirDashesAndGapsAtEveryZoom) {
    // Four lines of 10 m, each in a linetype whose patterns fill it a whole number of times, so that nothing is
    // stretched: dashed, centre, dash-dot (a dot) and phantom; metres as the drawing's unit.
    struct Type {
        std::string name;
        std::vector<double> elements;
    };
    const std::vector<Type> types = {{"DASHED", {0.5, -0.5}},
                                     {"CENTER", {1.25, -0.25, 0.25, -0.25}},
                                     {"DASHDOT", {0.5, -0.25, 0, -0.25}},
                                     {"PHANTOM", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}}};
    std::ostringstream dxf;
    dxf << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n70\n4\n";
    for (const Type& t : types) {
        double total = 0;
        for (const double e : t.elements)
            total += std::fabs(e);
        dxf << "0\nLTYPE\n2\n"
            << t.name << "\n70\n0\n3\n-\n72\n65\n73\n"
            << t.elements.size() << "\n40\n"
            << total << "\n";
        for (const double e : t.elements)
            dxf << "49\n" << e << "\n74\n0\n";
    }
    dxf << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (std::size_t i = 0; i < types.size(); ++i)
        dxf << "0\nLINE\n8\nW\n6\n" << types[i].name << "\n10\n0\n20\n" << 2 * i << "\n11\n10\n21\n" << 2 * i << "\n";
    dxf << "0\nENDSEC\n0\nEOF\n";
    const QString path = folder.filePath("linetypes.dxf");
    core::writeFile(path, QByteArray::fromStdString(dxf.str()));
    ASSERT_TRUE(view->container().dxf().load(path, {1}));
    view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
    view->document().setFlag(bldmodel::Zq3dData_t_::DxfVisible);
    view->refresh();

    // Whether the pattern inks the place `at` pixels along the line, painted as the view paints it: a dot two
    // pixels long, `slack` pixels allowed at every end of a dash for antialiasing and the painter's rounding.
    const auto inked = [](const Type& t, double perMetre, double at, double slack) -> std::optional<bool> {
        std::vector<std::pair<double, bool>> pattern{{t.elements[0] / 2, true}};
        for (std::size_t i = 1; i < t.elements.size(); ++i)
            pattern.emplace_back(std::fabs(t.elements[i]), t.elements[i] >= 0);
        pattern.emplace_back(t.elements[0] / 2, true);
        double period = 0;
        for (auto& [length, dash] : pattern)
            period += length *= perMetre;
        at = std::fmod(at, period);
        // A short dash grows to two pixels about its middle, as the view draws it; the gaps here are wide enough.
        double from = 0;
        for (const auto& [length, dash] : pattern) {
            const double grow = dash ? std::max(0.0, 2 - length) / 2 : 0;
            const double begin = from - grow, end = from + length + grow;
            if (dash && (std::fabs(at - begin) < slack || std::fabs(at - end) < slack))
                return std::nullopt;
            if (dash && at >= begin && at < end)
                return true;
            from += length;
        }
        return false;
    };
    for (const float zoom : {1.0f, 2.5f}) {
        SCOPED_TRACE(zoom);
        view->zoomAll();
        view->zoomBy(zoom, QPointF(450, 350));
        const QImage image = view->grab().toImage();
        // At a scale factor the grab has more pixels than the view; the pattern is measured in the view's.
        const double ratio = image.devicePixelRatio();
        for (std::size_t i = 0; i < types.size(); ++i) {
            SCOPED_TRACE(types[i].name);
            const std::int32_t y = std::int32_t(4000 * i);
            const QPointF start = view->toPixel(view->document().projectionStandard({0, y, 0}));
            const QPointF end = view->toPixel(view->document().projectionStandard({20000, y, 0}));
            const double perMetre = (end.x() - start.x()) / 10;
            const int row = int(std::lround(start.y() * ratio));
            if (row < 2 || row > image.height() - 3)
                continue;  // zoomed in, the line lies outside the window
            ASSERT_GT(perMetre, 20);
            int dashes = 0, wrong = 0;
            bool wasInked = false;
            for (int x = std::max(0, int(start.x() * ratio) + 1); x < std::min(image.width(), int(end.x() * ratio));
                 ++x) {
                // The line may lie between two rows; the darker of three counts.
                int darkest = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    darkest = std::min(darkest, qGray(image.pixel(x, row + dy)));
                const bool ink = darkest < 245;
                dashes += ink && !wasInked;
                wasInked = ink;
                const std::optional<bool> expected = inked(types[i], perMetre, (x + 0.5) / ratio - start.x(), 2);
                wrong += expected && *expected != ink;
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_GE(dashes, 4);
        }
    }
    // Zoomed out until the gaps would be narrower than a pixel, the lines are solid.
    view->zoomAll();
    view->zoomBy(0.02f, QPointF(450, 350));
    const QImage image = view->grab().toImage();
    const double ratio = image.devicePixelRatio();
    const QPointF start = view->toPixel(view->document().projectionStandard({0, 0, 0})) * ratio;
    const QPointF end = view->toPixel(view->document().projectionStandard({20000, 0, 0})) * ratio;
    ASSERT_GT(end.x() - start.x(), 4);
    for (int x = int(start.x()) + 1; x < int(end.x()) - 1; ++x) {
        int darkest = 255;
        for (int dy = -1; dy <= 1; ++dy)
            darkest = std::min(darkest, qGray(image.pixel(x, int(std::lround(start.y())) + dy)));
        EXPECT_LT(darkest, 245) << x;
    }
}

// The linetypes architects use, with their elements in mm as a plan drawn in mm carries them.
struct Type {
    std::string name;
    std::vector<double> elements;
};
const std::vector<Type> types = {
    {"DASHED", {12.7, -6.35}},
    {"CENTER", {31.75, -6.35, 6.35, -6.35}},
    {"DASHDOT", {12.7, -6.35, 0, -6.35}},
    {"PHANTOM", {31.75, -6.35, 6.35, -6.35, 6.35, -6.35}},
    {"DOT", {0, -6.35}},
    {"HIDDEN", {6.35, -3.175}},
    {"DIVIDE", {12.7, -6.35, 0, -6.35, 0, -6.35}},
    {"BORDER", {12.7, -6.35, 12.7, -6.35, 0, -6.35}},
};

double periodOf(const Type& t) {
    double total = 0;
    for (const double e : t.elements)
        total += std::fabs(e);
    return total;
}

// Opens the tables section with the LTYPE table of those linetypes.
void writeLinetypeTable(std::ostream& dxf) {
    dxf << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n70\n8\n";
    for (const Type& t : types) {
        dxf << "0\nLTYPE\n2\n"
            << t.name << "\n70\n0\n3\n-\n72\n65\n73\n"
            << t.elements.size() << "\n40\n"
            << periodOf(t) << "\n";
        for (const double e : t.elements)
            dxf << "49\n" << e << "\n74\n0\n";
    }
}

TEST_F(DrawnNet, TheLinetypesArchitectsUseKeepEveryGroupAtOrdinaryZoomsOfAPlanInMillimetres) {
    // The patterns as a plan drawn in mm carries them, each line a whole number of patterns long, so that nothing is
    // stretched; the painted runs along each line are measured at zooms of a few pixels per millimetre.
    std::ostringstream dxf;
    dxf.precision(17);
    writeLinetypeTable(dxf);
    dxf << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    std::vector<double> lengths;
    for (std::size_t i = 0; i < types.size(); ++i) {
        lengths.push_back(periodOf(types[i]) * std::round(3000 / periodOf(types[i])));
        dxf << "0\nLINE\n8\nW\n6\n"
            << types[i].name << "\n10\n0\n20\n"
            << 8 * i << "\n11\n"
            << lengths.back() << "\n21\n"
            << 8 * i << "\n";
    }
    dxf << "0\nENDSEC\n0\nEOF\n";
    const QString path = folder.filePath("linetypes_mm.dxf");
    core::writeFile(path, QByteArray::fromStdString(dxf.str()));
    ASSERT_TRUE(view->container().dxf().load(path, {0.001}));
    view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
    view->document().setFlag(bldmodel::Zq3dData_t_::DxfVisible);
    view->refresh();

    // The runs the pattern paints between `from` and `to` pixels along the line: the elements times `perUnit`, a dot
    // or a dash shorter than two pixels grown to two pixels about its middle, and the line beginning in the middle
    // of the first element. The gaps here are wide enough to give a dot all it takes.
    const auto runsOf = [](const Type& t, double perUnit, double from, double to) {
        std::vector<std::pair<double, double>> runs;
        double at = -t.elements[0] / 2 * perUnit;
        while (at < to) {
            for (const double e : t.elements) {
                const double l = std::fabs(e) * perUnit;
                const double grow = e >= 0 ? std::max(0.0, 2 - l) / 2 : 0;
                if (e >= 0 && at + l + grow > from && at - grow < to)
                    runs.emplace_back(at - grow, at + l + grow);
                at += l;
            }
        }
        return runs;
    };
    view->zoomAll();
    const auto perUnitNow = [&] {
        const QPointF a = view->toPixel(view->document().projectionStandard({0, 0, 0}));
        const QPointF b = view->toPixel(view->document().projectionStandard({2000, 0, 0}));
        return (b.x() - a.x()) / 1000;
    };
    for (const double perUnit : {2.9, 3.4, 4.1, 4.7, 5.6, 7.3}) {
        view->zoomBy(float(perUnit / perUnitNow()), view->toPixel(view->document().projectionStandard({3000, 64, 0})));
        SCOPED_TRACE(perUnitNow());
        ASSERT_NEAR(perUnitNow(), perUnit, 0.05);
        const QImage image = view->grab().toImage();
        const double ratio = image.devicePixelRatio();
        for (std::size_t i = 0; i < types.size(); ++i) {
            SCOPED_TRACE(types[i].name);
            const std::int32_t y = std::int32_t(16 * i);
            const QPointF start = view->toPixel(view->document().projectionStandard({0, y, 0}));
            const int row = int(std::lround(start.y() * ratio));
            ASSERT_TRUE(row >= 2 && row < image.height() - 2);
            // The painted runs along the line, in the view's pixels from its start.
            const int first = std::max(0, int(start.x() * ratio) + 1), last = image.width() - 2;
            std::vector<std::pair<double, double>> painted;
            bool wasInked = false;
            for (int x = first; x <= last; ++x) {
                int darkest = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    darkest = std::min(darkest, qGray(image.pixel(x, row + dy)));
                const bool ink = darkest < 245;
                const double along = (x + 0.5) / ratio - start.x();
                if (ink && !wasInked)
                    painted.emplace_back(along, along);
                if (ink)
                    painted.back().second = along;
                wasInked = ink;
            }
            const double from = (first + 0.5) / ratio - start.x(), to = (last + 0.5) / ratio - start.x();
            const std::vector<std::pair<double, double>> expected = runsOf(types[i], perUnit, from - 100, to + 100);
            // Runs cut by the window's edges are not compared. Each painted run is the expected one nearest to it, of
            // its length, and the next painted run is the next expected one: no dash, dot or group is missing. The
            // painter may round the pattern to its own sub-pixel steps, so the runs are matched one by one.
            std::erase_if(painted, [&](const auto& r) { return r.first < from + 2 || r.second > to - 2; });
            ASSERT_GE(painted.size(), 4u);
            std::optional<std::size_t> previous;
            double previousBegin = 0;
            for (const auto& [begin, end] : painted) {
                const auto nearest =
                    std::min_element(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
                        return std::fabs(a.first - begin) < std::fabs(b.first - begin);
                    });
                const std::size_t at = std::size_t(nearest - expected.begin());
                EXPECT_NEAR(end + 1 - begin, nearest->second - nearest->first, 2) << at;
                if (previous) {
                    EXPECT_EQ(at, *previous + 1) << "a run is missing before " << at;
                    if (at == *previous + 1) {
                        EXPECT_NEAR(begin - previousBegin, nearest->first - expected[*previous].first, 1.5) << at;
                    }
                }
                previous = at;
                previousBegin = begin;
            }
        }
    }
}

TEST_F(DrawnNet, PatternsWithGapsOfAFewPixelsKeepEveryGroupAlongLinesAtAnAngleAndAcrossPolylineVertices) {
    // A plan in mm whose linetype scale makes the gaps one to three pixels wide at a few pixels per millimetre: the
    // width at which a dot, drawn two pixels long, leaves less than a pixel of the gap after it. Every dash and dot
    // must be where the pattern puts it, along lines at an angle, along a polyline whose vertices fall inside dashes,
    // and along a line with a scale of its own.
    const double ltscale = 0.07;
    const auto typeOf = [&](const std::string& name) {
        return *std::find_if(types.begin(), types.end(), [&](const Type& t) { return t.name == name; });
    };
    // What is drawn, in mm: lines from a to b, or a polyline along x through the given x values.
    struct Curve {
        std::string type;
        double ax, ay, bx, by;
        double scale = 1;
        std::vector<double> vertices = {};
    };
    std::vector<Curve> curves;
    const auto lineAt = [&](const std::string& type, double ax, double ay, double degrees, double length,
                            double scale = 1) {
        const double period = periodOf(typeOf(type)) * ltscale * scale;
        length = period * std::round(length / period);
        const double a = degrees * M_PI / 180;
        curves.push_back({type, ax, ay, ax + length * std::cos(a), ay + length * std::sin(a), scale});
    };
    for (std::size_t i = 0; i < types.size(); ++i)
        lineAt(types[i].name, 0, 4.0 * double(i), 0, 60);
    lineAt("DASHDOT", 0, 40, 0, 60, 2.5);
    for (const std::string type : {"DASHDOT", "DOT"}) {
        lineAt(type, 70, type == "DOT" ? -25 : 0, 30, 40);
        lineAt(type, type == "DOT" ? 55 : 40, -45, 120, 35);
    }
    // Polylines along x with vertices every 0.5 to 2 mm, a whole number of patterns long, the pattern running on
    // across the vertices.
    for (const std::string type : {"DASHDOT", "DOT"}) {
        const double period = periodOf(typeOf(type)) * ltscale;
        const double length = period * std::round(60 / period);
        Curve c{type, 0, type == "DOT" ? 36.0 : 32.0, length, type == "DOT" ? 36.0 : 32.0};
        for (double x = 0, step = 0.5; x < length; x += step, step = step >= 2 ? 0.5 : step + 0.5)
            c.vertices.push_back(x);
        c.vertices.push_back(length);
        curves.push_back(c);
    }

    std::ostringstream dxf;
    dxf.precision(17);
    dxf << "0\nSECTION\n2\nHEADER\n9\n$LTSCALE\n40\n" << ltscale << "\n0\nENDSEC\n";
    writeLinetypeTable(dxf);
    dxf << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (const Curve& c : curves) {
        if (c.vertices.empty()) {
            dxf << "0\nLINE\n8\nW\n6\n" << c.type << "\n48\n" << c.scale << "\n10\n" << c.ax << "\n20\n" << c.ay;
            dxf << "\n11\n" << c.bx << "\n21\n" << c.by << "\n";
        } else {
            // Flag 128: the pattern runs on from one vertex to the next.
            dxf << "0\nPOLYLINE\n8\nW\n6\n" << c.type << "\n66\n1\n70\n128\n10\n0\n20\n0\n30\n0\n";
            for (const double x : c.vertices)
                dxf << "0\nVERTEX\n8\nW\n10\n" << x << "\n20\n" << c.ay << "\n30\n0\n";
            dxf << "0\nSEQEND\n8\nW\n";
        }
    }
    dxf << "0\nENDSEC\n0\nEOF\n";
    const QString path = folder.filePath("small_gaps_mm.dxf");
    core::writeFile(path, QByteArray::fromStdString(dxf.str()));
    ASSERT_TRUE(view->container().dxf().load(path, {0.001}));
    view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
    view->document().setFlag(bldmodel::Zq3dData_t_::DxfVisible);
    view->refresh();

    // The journal keeps whole internal units (two per mm): a curve is measured between its ends as drawn.
    const auto pixelAt = [&](double x, double y) {
        return view->toPixel(view->document().projectionStandard(
            {std::int32_t(std::lround(2 * x)), std::int32_t(std::lround(2 * y)), 0}));
    };
    view->zoomAll();
    const auto perUnitNow = [&] { return (pixelAt(1000, 0).x() - pixelAt(0, 0).x()) / 1000; };
    for (const double perUnit : {2.9, 3.4, 4.1, 4.7, 5.6, 7.3}) {
        view->zoomBy(float(perUnit / perUnitNow()), pixelAt(52, -2));
        SCOPED_TRACE(perUnitNow());
        ASSERT_NEAR(perUnitNow(), perUnit, 0.05);
        const QImage image = view->grab().toImage();
        const double ratio = image.devicePixelRatio();
        for (const Curve& c : curves) {
            SCOPED_TRACE(c.type + (c.vertices.empty() ? " line" : " polyline") + " from " + std::to_string(c.ax) +
                         ", " + std::to_string(c.ay));
            const QPointF a = pixelAt(c.ax, c.ay), b = pixelAt(c.bx, c.by);
            const double length = QLineF(a, b).length();
            const QPointF along = (b - a) / length, across(-along.y(), along.x());
            // Whether the line is inked at `s` pixels from its start: the pixel there or one beside it across the
            // line, which antialiasing may darken instead.
            const auto inkedAt = [&](double s) {
                int darkest = 255;
                for (const int k : {-1, 0, 1}) {
                    const QPointF p = (a + along * s + across * double(k)) * ratio;
                    const int x = int(std::floor(p.x())), y = int(std::floor(p.y()));
                    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
                        darkest = std::min(darkest, qGray(image.pixel(x, y)));
                }
                return darkest < 245;
            };
            ASSERT_TRUE(QRectF(view->rect()).contains(a) && QRectF(view->rect()).contains(b));
            // The pattern in pixels, fitted to the curve as drawn: a whole number of patterns, the first beginning in
            // the middle of its first dash.
            const Type& t = typeOf(c.type);
            const double px = perUnit * ltscale * c.scale;
            const double period = periodOf(t) * px;
            int patterns = int(std::floor(length / period));
            if (length - patterns * period > period / 2)
                ++patterns;
            ASSERT_GT(patterns, 4);
            const double stretch = length / (patterns * period);
            int missing = 0, filled = 0, dashes = 0;
            double at = -t.elements[0] / 2 * px * stretch;
            for (int n = 0; n <= patterns; ++n) {
                for (std::size_t i = 0; i < t.elements.size(); ++i) {
                    const double l = std::fabs(t.elements[i]) * px * stretch;
                    const auto shortDash = [&](std::size_t k) {
                        return t.elements[k % t.elements.size()] * px * stretch < 2;
                    };
                    if (t.elements[i] >= 0) {
                        // A dash is inked in its middle, a dot where it lies.
                        const double mid = at + l / 2;
                        if (mid > 2 && mid < length - 2) {
                            ++dashes;
                            missing += !inkedAt(mid);
                        }
                    } else if (at > 2 && at + l < length - 2) {
                        // A gap wide enough to be seen is blank in its middle; a dot beside it may take a pixel.
                        const double from = at + (shortDash(i + t.elements.size() - 1) ? 1 : 0);
                        const double to = at + l - (shortDash(i + 1) ? 1 : 0);
                        filled += to - from >= 2.5 && inkedAt((from + to) / 2);
                    }
                    at += l;
                }
            }
            EXPECT_GT(dashes, 8);
            EXPECT_EQ(missing, 0) << "of " << dashes << " dashes and dots";
            EXPECT_EQ(filled, 0);
        }
    }
}

TEST_F(DrawnNet, FlagsPlacedAnewComeBackToTheirElementsAsOneUndoStep) {
    netview_tests::ScriptedDialogs dialogs;
    dialogs.answer = true;
    open(&dialogs);
    placeRoot();
    moveTo({4000, 0, 0});
    click({8000, 0, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RR), 2u);
    view->container().currentMode()->undraw();
    netview_tests::showEveryKind(*view);
    if (!view->container().installationInfo().bVisible)
        view->link().invertFlags();
    view->refresh();

    const std::int16_t index = view->document().getInfoRectIndex();
    const auto boxOf = [&](std::uint32_t id) {
        bldmodel::ZqElementsABC_t_* e = view->container().elements().getElem(id);
        return e ? *e->getInscriptionRect(std::int16_t(0), index) : bldmodel::ZqRect_t_();
    };
    std::uint32_t pipe = 0;
    for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
        if (e->getKind() == std::uint32_t(pipecalc::RcElem_RR) &&
            e->getInscriptionRect(std::int16_t(0), index)->isJustified())
            pipe = e->getId();
    ASSERT_NE(pipe, 0u) << "no pipe shows a flag";
    // The user dragged the flag far off its pipe.
    bldmodel::ZqRect_t_ far = boxOf(pipe);
    far = bldmodel::ZqRect_t_(far.x1 + 90000, far.y1, far.x2 + 90000, far.y2);
    *view->container().elements().getElem(pipe)->getInscriptionRect(std::int16_t(0), index) = far;
    const std::size_t steps = view->container().undoStack().getCount();

    ASSERT_TRUE(view->document().showFlagMoveDlg());
    EXPECT_EQ(dialogs.asked.back(), "showFlagMove 1");
    const bldmodel::ZqRect_t_ placed = boxOf(pipe);
    EXPECT_TRUE(placed.isJustified());
    EXPECT_GT(std::abs(placed.x1 - far.x1), 45000) << "the flag stayed where it was dragged";
    // One step, holding the pipe as it was with its flag far off.
    ASSERT_EQ(view->container().undoStack().getCount(), steps + 1);
    std::unique_ptr<bldmodel::Zq3dReverse_t_> step = view->container().undoStack().pop();
    EXPECT_EQ(step->getMode(), bldmodel::ZqMode_ShowFlagMove);
    const bldmodel::ZqElementsABC_t_* before = view->container().elements().getElem(pipe);
    ASSERT_TRUE(step->getFirstChangeOf(before));
    EXPECT_EQ(*const_cast<bldmodel::ZqElementsABC_t_*>(before)->getInscriptionRect(std::int16_t(0), index), far);
    view->container().undoStack().push(std::move(step));

    view->undo();
    EXPECT_EQ(boxOf(pipe), far) << "undone, the flag is back where it was dragged";
    view->redo();
    EXPECT_EQ(boxOf(pipe), placed);
}

/// Whether the segment a–b passes through the rectangle (its edges count).
bool crosses(const bldmodel::ZqRect_t_& r, bldmodel::ZqPoint_t_ a, bldmodel::ZqPoint_t_ b) {
    return bldmodel::ZqWqInterface_t_::meetsWindow({r.x1, r.y1}, {r.x2, r.y2}, a, b);
}

TEST_F(DrawnNet, FlagsPlacedAnewStandClearOfOneAnotherAndOfThePipes) {
    netview_tests::ScriptedDialogs dialogs;
    dialogs.answer = true;
    open(&dialogs);
    placeRoot();
    // A double run with short legs close together: every flag at its usual place would cover a neighbour's.
    for (const ZqVectorLong_t_& p : {ZqVectorLong_t_{1200, 0, 0}, ZqVectorLong_t_{1200, 1200, 0},
                                     ZqVectorLong_t_{2400, 1200, 0}, ZqVectorLong_t_{2400, 0, 0}}) {
        moveTo(p);
        click(p);
    }
    ASSERT_GE(count(pipecalc::RcElem_RR), 6u);
    view->container().currentMode()->undraw();
    netview_tests::showEveryKind(*view);
    if (!view->container().installationInfo().bVisible)
        view->link().invertFlags();
    view->refresh();
    const std::int16_t index = view->document().getInfoRectIndex();
    const auto snapshot = [&] {
        std::vector<std::pair<std::uint32_t, bldmodel::ZqRect_t_>> boxes;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
            for (std::int16_t k = 0; bldmodel::ZqRect_t_* r = e->getInscriptionRect(k, index); ++k)
                if (r->isJustified())
                    boxes.emplace_back(e->getId(), *r);
        return boxes;
    };
    const std::size_t steps = view->container().undoStack().getCount();

    std::vector<std::pair<std::uint32_t, bldmodel::ZqRect_t_>> first;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(view->document().showFlagMoveDlg());
        const auto boxes = snapshot();
        // The root's flag and one for each run of the pair.
        ASSERT_GE(boxes.size(), 3u);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].second.intersect(boxes[j].second))
                    << "the flags of elements " << boxes[i].first << " and " << boxes[j].first << " overlap";
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            if (e->getKind() != std::uint32_t(pipecalc::RcElem_RR))
                continue;
            const bldmodel::ZqPoint_t_ a = view->document().projectionStandard(e->open(0).aPos);
            const bldmodel::ZqPoint_t_ b = view->document().projectionStandard(e->open(1).aPos);
            for (const auto& [id, box] : boxes)
                EXPECT_FALSE(crosses(box, a, b)) << "the flag of element " << id << " covers pipe " << e->getId();
        }
        // The same net gives the same places, and each round is one step.
        if (round == 0)
            first = boxes;
        else
            EXPECT_EQ(boxes, first);
        EXPECT_EQ(view->container().undoStack().getCount(), steps + round + 1);
    }
}

}  // namespace
