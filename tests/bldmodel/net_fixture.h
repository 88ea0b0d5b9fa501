/// A net window without a window: link and data container, document, a recording canvas over a canvas
/// that traces what reaches the screen, and a host view that records its notices.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/document/recording_canvas.h"
#include "support/sandbox.h"
#include "test_kinds.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace bldmodel::testing {

/// Logs the 2D calls and keeps, per primitive, whether it is on the screen after inverting drawing.
class TraceCanvas : public Canvas {
public:
    // One text per call, in the order of the calls; most calls that set window or element state
    // leave no entry.
    std::vector<std::string> log;
    std::set<std::string> inverted;  ///< primitives drawn an odd number of times in mode 1
    // Kept from the last setMode; only 1 has an effect here.
    std::int32_t mode = 0;

    void setMode(std::int32_t m) override { mode = m; }
    void startDraw() override {}
    void growBondingBox(ZqWinData_t_&) override {}
    void layerWin(ZqWinData_t_&, std::int32_t) override {}
    void colorWin(ZqWinData_t_&, std::int32_t) override {}
    void colorElem(ZqElementsABC_t_&, std::int32_t) override {}
    void color(std::int32_t c) override { log.push_back("color " + std::to_string(c)); }
    void colorRGB(std::int32_t c) override { log.push_back("rgb " + std::to_string(c)); }
    void resetColorWin(ZqWinData_t_&) override {}
    void resetColor() override {}
    void thickWin(ZqWinData_t_&, std::int32_t) override {}
    void thickElem(ZqElementsABC_t_&, std::int32_t) override {}
    void thick(std::int32_t) override {}
    void resetThickWin(ZqWinData_t_&) override {}
    void resetThick() override {}
    void styleWin(ZqWinData_t_&, std::int32_t) override {}
    void styleElem(ZqElementsABC_t_&, std::int32_t) override {}
    void style(std::int32_t s) override { log.push_back("style " + std::to_string(s)); }
    /// The lengths as whole numbers; scale and offset with two decimals.
    void dash(std::span<const float> lengths, float scale, float offset) override {
        std::ostringstream s;
        s << "dash";
        for (const float l : lengths)
            s << ' ' << std::lround(l);
        s << std::fixed << std::setprecision(2) << " scale " << scale << " offset " << offset;
        log.push_back(s.str());
    }
    void resetStyleWin(ZqWinData_t_&) override {}
    void resetStyle() override {}
    void pointWin(ZqWinData_t_&, const ZqVectorLong_t_&, std::int32_t) override {}
    void point(const ZqPoint_t_& p) override { draw("point " + text(p)); }
    void lineWin(ZqWinData_t_&, const ZqVectorLong_t_&, const ZqVectorLong_t_&, std::int32_t) override {}
    // The text is the identity of a primitive, so the same line drawn from its other end counts as
    // a different one and does not cancel the first.
    void line(const ZqPoint_t_& a, const ZqPoint_t_& b) override { draw("line " + text(a) + " " + text(b)); }
    void polyline(const ZqPoint_t_* points, std::int32_t count) override {
        std::string s = "poly";
        for (std::int32_t i = 0; i < count; ++i)
            s += " " + text(points[i]);
        draw(s);
    }
    ZqPoint_t_ fixedTextSize;  ///< when set, every text has this extent
    void textSize(const QString& t, ZqPoint_t_& size) override {
        // Without a fixed size a character is 400 wide and a text 700 high, so "DN" measures 800
        // by 700. A fixed size of (0,0) cannot be told from one that was not set.
        size = fixedTextSize == ZqPoint_t_() ? ZqPoint_t_(std::int32_t(t.size()) * 400, 700) : fixedTextSize;
    }
    void textVisible(bool) override {}
    void text(const ZqPoint_t_& at, const QString& t) override {
        // Texts go straight into the log and not through draw, so inverting does not track them.
        log.push_back("text " + text(at) + " " + t.toStdString());
    }
    void fixSizedText(const ZqPoint_t_& at, const QString& t) override {
        log.push_back("fixtext " + text(at) + " " + t.toStdString());
    }
    void freePart(ZqElementsABC_t_&, std::int32_t) override {}
    void cuboid(ZqElementsABC_t_&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void moveOrigin(const ZqPoint_t_&) override {}
    void zoom(std::int32_t m, const ZqRect_t_&) override { log.push_back("zoom " + std::to_string(m)); }

private:
    static std::string text(const ZqPoint_t_& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }
    void draw(const std::string& s) {
        log.push_back(s);
        // Drawing the same primitive a second time in mode 1 takes it off the screen again: the
        // first call finds nothing to erase and inserts it, the second erases it. In other modes
        // the set stays as it is.
        if (mode == 1 && !inverted.erase(s))
            inverted.insert(s);
    }
};

/// Records the notices of the model.
class RecordingHost : public ViewHost {
public:
    std::vector<std::int32_t> moveModes;
    std::vector<std::pair<bool, bool>> undoStates;
    std::vector<QString> pictures;
    bool pictureFails = false;

    struct Shown {
        std::int32_t id;
        std::int16_t netKind;
        bool byNumber;
    };
    std::vector<Shown> shown;
    void showElement(std::int32_t id, std::int16_t netKind, bool byNumber) override {
        shown.push_back({id, netKind, byNumber});
    }
    void loadData(corelib::CZqXml&) override {}
    void saveData(corelib::CZqXml&) override {}
    int stopMasks = 0;
    std::vector<std::string> states;  ///< colouring, inscriptions and background as the host was told
    // Only the number of calls is kept, not the value passed.
    void stopMask(bool) override { ++stopMasks; }
    void showUserInfo(const QString&) override {}
    void showQuickinfo(const core::Variant&) override {}
    struct DrawInfo {
        bool visible, dxf;
        float height;
        bool length;
        float lengthValue, x, y, z;
        bool outside;
    };
    std::vector<DrawInfo> drawInfos;
    void showDrawInfo(bool visible, bool dxf, float height, bool length, float lengthValue, float x, float y, float z,
                      bool outside) override {
        drawInfos.push_back({visible, dxf, height, length, lengthValue, x, y, z, outside});
    }
    bool saveActualPic(const QString& path) override {
        // The path is noted before the answer, so a failed picture is recorded as well.
        pictures.push_back(path);
        return !pictureFails;
    }
    // The names are built from the number, so a test can tell from a caption which name was asked
    // for; the short form below differs to show which of the two was used.
    QString getFlagName(std::int32_t name) override { return QString("Flag %1").arg(name); }
    QString getElementName(std::int32_t kind, std::int32_t) override { return QString("Kind %1").arg(kind); }
    void sendModiNames(std::int32_t, std::int32_t) override {}
    void sendUndoState(bool undo, bool redo) override { undoStates.emplace_back(undo, redo); }
    void setMode(std::int32_t, bool) override {}
    void setMoveMode(std::int32_t mode) override { moveModes.push_back(mode); }
    void noDataMask() override {}
    void loadMaskData(std::int32_t, std::uint32_t) override {}
    void openToolBox(std::int32_t, std::int32_t) override {}
    void closeToolBar() override {}
    QString getFlagNameShort(std::int32_t name) override { return QString("F%1").arg(name); }
    // Answers even the question for the count with an empty text; a test that needs enumerations
    // overrides this.
    QString getEnumName(std::int32_t, std::int32_t, std::int32_t) override { return {}; }
    void isColored(bool on) override { states.push_back(on ? "colored" : "uncolored"); }
    void isFlaged(bool on) override { states.push_back(on ? "flaged" : "unflaged"); }
    void isDxfOn(bool on) override { states.push_back(on ? "dxf" : "nodxf"); }
    QString getColorDescName(std::int32_t) override { return {}; }
    ZqPoint_t_ mouse;
    std::optional<ZqPoint_t_> setMousPos(std::int32_t x, std::int32_t y) override {
        // Keeps the position and answers it unchanged, as a host that can always place the mouse.
        mouse = {x, y};
        return mouse;
    }
};

/// One net window on the files `<folder>/net...`.
/// Writes `text` to the file at `path` and answers the path.
inline QString writeText(const QString& path, const std::string& text) {
    QFile f(path);
    // A file that cannot be opened fails the test but does not stop it, and the path is answered
    // all the same.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    // The file is not opened in text mode, so line ends and zero bytes arrive exactly as given.
    f.write(text.data(), qsizetype(text.size()));
    return path;
}

/// The window's questions all refused and nothing chosen; a test overrides those it answers.
class RefusingDialogs : public Dialogs {
public:
    // An empty name is the refusal, as 0 is for the choice of a root.
    QString askDxfFileName(const QString&) override { return {}; }
    bool editGroupData(corelib::CZqXml&) override { return false; }
    bool askRotateMirror(ZqRotateMirror_t_&) override { return false; }
    void saveFailed() override {}
    std::uint32_t chooseRoot(const QString&) override { return 0; }
    bool allowRootChange() override { return false; }
    bool editFlags(corelib::CZqXml&) override { return false; }
    bool editColors(corelib::CZqXml&) override { return false; }
    bool showOptions(ZqOptions_t_&) override { return false; }
    bool showView(ZqViewValues_t_&, corelib::IZqRecordset*) override { return false; }
    bool showFlagMove(std::int32_t&, std::int32_t&) override { return false; }
    void noRoot() override {}
    bool querySelection(bool) override { return false; }
    bool queryDelSelection(std::int32_t) override { return false; }
    bool querySaveNow(const QString&, const QString&) override { return false; }
    bool queryAllVisible() override { return false; }
    void setBusy(bool) override {}
};

// Its parts hold pointers to each other: the link to the host, the document to the canvas and the
// canvas to the screen. A copied or moved window would still point into the old one, so it has to
// stay where it was built.
struct NetWindow {
    explicit NetWindow(const QString& folder, const QString& symbolDescExt = {}, const QString& symbolBinExt = {})
        : link(1), container(link), canvas(document, &screen) {
        // Set ahead of init, so that elements made from then on are the test kinds.
        container.elements().setFactory(testkinds::make);
        link.setWinData(&host, nullptr, nullptr);
        document.init(&canvas);
        document.setProjection(ZqProjection_Isometrie, 0, 0);
        // The container takes over the calculation data, whose files all start with `net` in the
        // given folder.
        container.init(std::make_unique<ZqCalcData_t_>(folder + "/net", "_rcd.zq3", "rc", 100, nullptr, symbolDescExt,
                                                       symbolBinExt),
                       document, &host);
        container.resetFlag(ZqDataContainer_t_::rasterOn);
        document.redraw(true);
    }

    QString netPath() const { return container.calcData()->netFilePath(); }
    QByteArray netBytes() {
        // Writes the elements as they are now into memory; the net file is not touched.
        std::ostringstream out(std::ios::binary);
        container.elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }
    /// Places an element for good as one undo step.
    bool place(ZqElementsABC_t_* element) {
        auto step = std::make_unique<Zq3dReverse_t_>(1);
        // The element gets its number before it is added, so the net and the undo step see it with
        // its final one.
        element->setId(document.getNewId());
        bool final = true;
        // The step is only lent here, to be filled; its ownership passes on with saveUndo below.
        const bool ok = document.netEditing().add(element, nullptr, step.get(), final, nullptr, nullptr, true);
        // A refused element does not belong to the net, so it is freed here and the caller must
        // not use its pointer again.
        if (!ok)
            delete element;
        // The step is handed over in both cases, also after a refusal.
        container.saveUndo(std::move(step), true);
        return ok;
    }
    ZqElementsABC_t_* pipe(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        auto* p = new testkinds::TestPipe(a, b);
        // After a refusal `p` is already deleted, so null is answered in its place.
        return place(p) ? p : nullptr;
    }
    /// Two free pipes 1.5 m apart joined to each other, as a body and its valve are; nulls when one is not placed.
    std::pair<ZqElementsABC_t_*, ZqElementsABC_t_*> joinedPipes() {
        // By the distance named above, 3000 units are 1.5 m, which makes each pipe of 2000 units 1
        // m long.
        ZqElementsABC_t_* a = pipe({0, 0, 0}, {2000, 0, 0});
        ZqElementsABC_t_* b = pipe({0, 3000, 0}, {2000, 3000, 0});
        // When only one pipe was refused, the other stays in the net.
        if (!a || !b)
            return {nullptr, nullptr};
        // The join is set on both sides, as each element knows only its own partner.
        a->setJoined(b);
        b->setJoined(a);
        return {a, b};
    }
    // Removes the element with this number as an undo step of its own. The number must belong to
    // an element of the net, as the result of the lookup is passed on without a check.
    void erase(std::uint32_t id) {
        auto step = std::make_unique<Zq3dReverse_t_>(2);
        document.netEditing().remove(container.elements().getElem(id), step.get(), nullptr, true, nullptr);
        container.saveUndo(std::move(step), true);
    }
    std::vector<ZqElementsABC_t_*> ofKind(std::uint32_t kind) {
        std::vector<ZqElementsABC_t_*> found;
        // The order is that of the container, and the pointers still belong to the net.
        for (ZqElementsABC_t_* e : container.elements())
            if (e->getKind() == kind)
                found.push_back(e);
        return found;
    }

    testing_support::Sandbox* sandbox = nullptr;
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The container is given the link, and the canvas the document and the screen, so
    // each has to come after what it uses.
    RecordingHost host;
    TraceCanvas screen;
    ZqLinkContainer_t_ link;
    Zq3dData_t_ document;
    ZqDataContainer_t_ container;
    RecordingCanvas canvas;
};

/// The layer of each LINE entity of a DXF file, in the file's order.
inline QStringList layersOfLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // Lines must end in CR and LF; with LF alone the whole file would be a single line and the
    // result empty.
    const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
    QStringList layers;
    // A DXF file is made of pairs, a group code line and a value line. Code 0 with the value LINE
    // starts an entity, whose pairs are then walked two lines at a time up to the next code 0, and
    // code 8 gives the layer. So 0, LINE, 8, Pipes adds "Pipes". Codes may be padded with blanks
    // and are therefore trimmed, while the values are taken as they are.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].trimmed() == "0" && lines[i + 1] == "LINE")
            for (qsizetype k = i + 2; k + 1 < lines.size() && lines[k].trimmed() != "0"; k += 2)
                if (lines[k].trimmed() == "8")
                    layers << lines[k + 1];
    return layers;
}

}  // namespace bldmodel::testing
