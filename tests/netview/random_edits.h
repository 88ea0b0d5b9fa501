/// A pipe-net window driven by random edits through the mouse and the keys, with what must hold after each of them;
/// its first edits can be given, as those that draw one element of every kind of the tool bar.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/virtual_elements.h"
#include "corelib/messages/frame.h"
#include "corelib/xml/document.h"
#include "netview/mask_form.h"
#include "netview/net_view.h"
#include "netview/net_window.h"
#include "netview/strand_list.h"
#include "netview/view_settings.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/first_start.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"
#include "support/random_walk.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <unordered_set>

namespace netview_tests {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

inline constexpr std::int32_t metre = 2000;

/// Says yes to every question, turns by what the run chose, and of several roots takes one at random or cancels.
struct RandomDialogs : ScriptedDialogs {
    RandomDialogs() { answer = true; }
    bool askRotateMirror(bldmodel::ZqRotateMirror_t_& values) override {
        values = turn;
        return true;
    }
    std::uint32_t chooseRoot(const QString& rootsXml) override {
        std::vector<std::uint32_t> ids;
        corelib::CZqXml xml;
        if (xml.initXML(rootsXml, 100)) {
            xml.reset();
            xml.forEachBranch(bldmodel::ZqLinkContainer_t_::getXmlName(bldmodel::ZqXmlName_elem),
                              [&] { ids.push_back(std::uint32_t(xml.getCurBranchID().toInt())); });
        }
        // One chance more than there are roots: the last is "Abbrechen".
        const auto at = std::size_t(std::uniform_int_distribution<int>(0, int(ids.size()))(choices));
        rootAsked = true;
        rootChosen = at < ids.size() && !cancelEveryChoice ? ids[at] : 0;
        return rootChosen;
    }
    bldmodel::ZqRotateMirror_t_ turn;
    /// The root choices draw from a sequence of their own, so that the other edits of a seed stay what they were.
    std::mt19937 choices;
    bool rootAsked = false;
    std::uint32_t rootChosen = 0;
    bool cancelEveryChoice = false;
};

/// The seeds and edits per seed of a run: one seed and a few hundred edits unless the environment asks for more.
struct RunSize {
    std::vector<unsigned> seeds;
    int edits;
};

inline RunSize runSize() {
    testing_support::WalkSize size = testing_support::walkSize(300);
    return {std::move(size.seeds), size.steps};
}

/// The net file's bytes and the settings file's, the latter without the pointer's stored place.
struct Bytes {
    QByteArray net;
    QString settings;
    /// Each element's record in the net file, by id, to name what differs.
    std::map<std::uint32_t, std::pair<std::uint32_t, QByteArray>> records;
    bool operator==(const Bytes& other) const { return net == other.net && settings == other.settings; }
};

/// Which of the two files differ, and where the settings do first.
inline std::string difference(const Bytes& was, const Bytes& is) {
    std::string out;
    if (was.net != is.net) {
        out += " (net file, " + std::to_string(was.net.size()) + " bytes then, " + std::to_string(is.net.size()) +
               " now; elements";
        for (const auto& [id, record] : was.records) {
            const auto now = is.records.find(id);
            if (now == is.records.end())
                out += " " + std::to_string(id) + " gone";
            else if (now->second != record) {
                qsizetype at = 0;
                while (at < record.second.size() && record.second[at] == now->second.second[at])
                    ++at;
                out += " " + std::to_string(id) + " of kind " + std::to_string(record.first) + " at byte " +
                       std::to_string(at);
            }
        }
        for (const auto& [id, record] : is.records)
            if (!was.records.count(id))
                out += " " + std::to_string(id) + " new";
        out += ")";
    }
    if (was.settings != is.settings) {
        const QStringList a = was.settings.split('>'), b = is.settings.split('>');
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        out += " (settings file: " + a.value(i).toStdString() + " then, " + b.value(i).toStdString() + " now)";
    }
    return out;
}

class RandomEdits : public ::testing::Test {
protected:
    enum Kind {
        Pipe,
        Pair,
        Radiator,
        SpecialRadiator,
        Consumer,
        Point,
        Source,
        Universal,
        GlobalFlag,
        Delete,
        Move,
        Copy,
        Turn,
        Connect,
        Flag,
        Take,
        Calculate,
        KindCount
    };

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        pipecalc::createCatalogue(catalogue());
    }

    /// Tells how the edits were drawn.
    void TearDown() override {
        const std::size_t all = tally.alongAxes + tally.freePlane;
        if (all > 0)
            std::cout << "[          ] " << all << " edits on the raster, " << tally.alongAxes << " of them ("
                      << tally.alongAxes * 100 / all << " %) along the axes\n";
    }

    QString catalogue() const { return folder.filePath("Katalog_RC.zq3"); }

    void open(const QString& name) {
        strands.reset();
        mask.reset();
        window.reset();
        base = folder.filePath(name);
        window = std::make_unique<netview::NetWindow>();
        window->widget()->resize(1000, 760);
        window->widget()->show();
        window->init(base, &dialogs);
        // A short double-click time, so that a click after a pause is no double click and the run is quick.
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 20;
        netview::NetView& v = view();
        v.setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        v.container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        v.setMoveModeOf(bldmodel::ZqMove_freeXY);
        v.container().undoStack().setLimit(std::size_t(-1));
        // The data form and the strand list follow every step, as in the editor's window.
        mask = std::make_unique<netview::MaskForm>(*window);
        strands = std::make_unique<netview::StrandList>(v);
        QObject::connect(&v, &netview::NetView::maskRequested, mask.get(), &netview::MaskForm::showElement);
        QObject::connect(&v, &netview::NetView::maskClosed, mask.get(), &netview::MaskForm::clear);
        QObject::connect(&v, &netview::NetView::undoStateChanged, mask.get(), [this] {
            if (mask->element())
                mask->showElement(mask->element());
        });
        QObject::connect(&v, &netview::NetView::undoStateChanged, strands.get(), &netview::StrandList::refresh);
        // An error the view caught and showed is a fault of the edit, though the net may look whole after it.
        QObject::connect(&v, &netview::NetView::errorRaised, &v, [this](std::int32_t, const QString& text) {
            if (editFault.empty())
                editFault = "the view showed the error \"" + text.toStdString() + "\"";
        });
    }

    /// Switches on, in every list of the flags, the lines that show a value of the partner a calculation paired a
    /// pipe with, and makes what is left to throttle the line the pipes are coloured by. With `shown` the flags are
    /// also switched on, so that every picture after a calculation lays those lines out; the colouring is not, as
    /// the first editing mode would end it.
    void showPartnerLines(bool shown) {
        showFlagLines({pipecalc::RcFlagName_pDiff, pipecalc::RcFlagName_pRest}, false);
        bldmodel::ZqLinkContainer_t_& link = view().link();
        link.setColorDesc(pipecalc::RcColorName_pRest);
        if (shown && !container().installationInfo().bVisible)
            link.invertFlags();
        link.saveData();
    }

    /// Switches on, in every list of the flags, the lines of the given names and the kinds that hold them; with
    /// `shown` the flags are also switched on.
    void showFlagLines(std::initializer_list<std::int32_t> names, bool shown) {
        bldmodel::ZqLinkContainer_t_& link = view().link();
        netview::FlagSettings flags;
        ASSERT_TRUE(flags.read(link.settings()));
        for (std::vector<netview::FlagKind>& list : flags.lists)
            for (netview::FlagKind& kind : list)
                for (netview::FlagLine& line : kind.lines)
                    if (std::find(names.begin(), names.end(), line.name) != names.end())
                        line.visible = kind.visible = true;
        flags.write(link.settings());
        link.reloadFlags();
        if (shown && !container().installationInfo().bVisible)
            link.invertFlags();
    }

    netview::NetView& view() { return window->Zq3d(); }
    QString settingsFile() const {
        return base + "_" + pipecalc::RcLinkContainer_t_::settingsName + bldmodel::ZqLinkContainer_t_::extension;
    }
    bldmodel::ZqDataContainer_t_& container() { return view().container(); }

    std::vector<ZqElementsABC_t_*> netElements() {
        std::vector<ZqElementsABC_t_*> out;
        for (ZqElementsABC_t_* e : container().elements())
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual))
                out.push_back(e);
        return out;
    }
    std::vector<ZqElementsABC_t_*> ofKind(std::int32_t kind) {
        std::vector<ZqElementsABC_t_*> out;
        for (ZqElementsABC_t_* e : netElements())
            if (e->getKind() == std::uint32_t(kind))
                out.push_back(e);
        return out;
    }
    /// How many elements of each kind the net holds.
    std::map<std::uint32_t, int> kindCounts() {
        std::map<std::uint32_t, int> out;
        for (ZqElementsABC_t_* e : netElements())
            ++out[e->getKind()];
        return out;
    }
    /// Each link that only one of its ends knows.
    std::string oneSidedLinks() {
        std::string out;
        for (ZqElementsABC_t_* e : container().elements())
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
                if (!e->open(n).hasNeighbour())
                    continue;
                const ZqElementsABC_t_* other = container().elements().getElem(e->open(n).lNeighbourID);
                // An element sitting on another hangs on it by its opening 0; that one is marked as carrying it.
                bool back = other && e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) && n == 0 &&
                            other->getDbFlag(ZqElementsABC_t_::ZqGetExtra);
                for (std::uint16_t m = 0; other && m < other->getOpenCount() && !back; ++m)
                    back = other->open(m).lNeighbourID == e->getId();
                if (!back)
                    out += std::to_string(e->getId()) + " names " + std::to_string(e->open(n).lNeighbourID) +
                           ", which does not name it back; ";
            }
        return out;
    }
    /// The ids of the pipes that show the way of a flow.
    std::set<std::uint32_t> pipesShowingFlow() {
        std::set<std::uint32_t> ids;
        for (ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_RR))
            if (e->showsFlow())
                ids.insert(e->getId());
        return ids;
    }
    /// Calculates the net as it stands and draws it anew. False where the calculation did not come through.
    bool calculate() {
        corelib::ZqFrame_t_ frame;
        pipecalc::RcCalc calc(container().elements(), frame, pipecalc::readCatalogue(catalogue()));
        const bool through = calc.calc();
        view().refresh();
        return through;
    }

    // Where to click: on openings and along pipes, or in the free space around the net, on the raster.

    int any(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return any(100) < percent; }
    static ZqVectorLong_t_ onRaster(ZqVectorLong_t_ p) {
        p.round(200);
        return p;
    }
    ZqVectorLong_t_ somewhere() {
        const std::vector<ZqElementsABC_t_*> all = netElements();
        if (all.empty() || chance(15))
            return {(any(21) - 10) * metre / 2, (any(21) - 10) * metre / 2, 0};
        ZqElementsABC_t_* e = all[std::size_t(any(int(all.size())))];
        const std::uint16_t n = e->getOpenCount();
        if (n == 0)
            return onRaster(e->open(0).aPos);
        const ZqVectorLong_t_ a = e->open(std::uint16_t(any(n))).aPos;
        if (e->getKind() == pipecalc::RcElem_RR && chance(50))
            return onRaster((e->open(0).aPos + e->open(1).aPos) / 2);
        return a;
    }
    ZqVectorLong_t_ away() {
        const std::int32_t length = (1 + any(6)) * metre / 2;
        switch (any(4)) {
        case 0: return {length, 0, 0};
        case 1: return {-length, 0, 0};
        case 2: return {0, length, 0};
        default: return {0, -length, 0};
        }
    }
    static std::string at(const ZqVectorLong_t_& p) {
        return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
    }

    void escape() { QTest::keyClick(&view(), Qt::Key_Escape); }
    /// A click on the element as the selection mode takes it; with `add` into the selection.
    void select(const ZqVectorLong_t_& p, bool add) {
        view().startMode(add ? bldmodel::ZqMode_SelectAdd : bldmodel::ZqMode_Select);
        level(view(), p);
        click(view(), p);
    }
    /// A rectangle dragged from `a` to `b` in the selection mode.
    void selectRectangle(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        netview::NetView& v = view();
        v.startMode(bldmodel::ZqMode_Select);
        level(v, a);
        moveTo(v, a);
        QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, pixelOf(v, a));
        for (int step = 1; step <= 3; ++step)
            moveTo(v, a + (b - a) * step / 3);
        QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, pixelOf(v, b));
    }
    /// Picks something to work on: one element, a rectangle, a branch or two elements.
    std::string chooseSelection() {
        const ZqVectorLong_t_ p = somewhere();
        switch (any(4)) {
        case 0: select(p, false); return "select " + at(p);
        case 1: {
            const ZqVectorLong_t_ q = p + away() + away();
            selectRectangle(p, q);
            return "select from " + at(p) + " to " + at(q);
        }
        case 2: {
            view().startMode(chance(50) ? bldmodel::ZqMode_Branch : bldmodel::ZqMode_BranchAdd);
            level(view(), p);
            click(view(), p);
            return "branch " + at(p);
        }
        default: {
            const ZqVectorLong_t_ q = somewhere();
            select(p, false);
            select(q, true);
            return "select " + at(p) + " and " + at(q);
        }
        }
    }
    /// Grabs the selection at `grip` in the mode, drags it to `to` and fixes it there.
    void drag(std::int32_t mode, const ZqVectorLong_t_& grip, const ZqVectorLong_t_& to) {
        netview::NetView& v = view();
        v.startMode(mode);
        level(v, grip);
        click(v, grip);
        moveTo(v, to);
        click(v, to);
        doubleClick(v, to);
    }
    /// Clicks from `start` through `points`, a double click ends the run.
    void drawFrom(std::int32_t mode, const ZqVectorLong_t_& start, const std::vector<ZqVectorLong_t_>& points) {
        netview::NetView& v = view();
        v.startMode(mode);
        level(v, start);
        click(v, start);
        doubleClick(v, start);
        for (const ZqVectorLong_t_& p : points) {
            moveTo(v, p);
            click(v, p);
        }
        doubleClick(v, points.back());
    }
    /// A root at `start` with its return 0.2 m across the way to `to`, turned that way when it stands free; the
    /// pair that follows from it runs to `to`. A root drawn so comes in active.
    void placeRoot(const ZqVectorLong_t_& start, const ZqVectorLong_t_& to) {
        netview::NetView& v = view();
        v.startMode(pipecalc::RcMode_Root);
        level(v, start);
        click(v, start);
        doubleClick(v, start);
        const ZqVectorLong_t_ way = to - start;
        const ZqVectorLong_t_ across = way.x != 0 ? ZqVectorLong_t_(0, -400, 0) : ZqVectorLong_t_(-400, 0, 0);
        moveTo(v, start + across);
        click(v, start + across);
        if (v.container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            const ZqVectorLong_t_ turn = start + across / 2 + way;
            moveTo(v, turn);
            click(v, turn);
        }
        moveTo(v, start + way / 2);
        click(v, to);
        doubleClick(v, to);
    }
    /// A body dragged along `along` from `start` and fixed, as radiators and consumers are placed.
    void dragBody(std::int32_t mode, const ZqVectorLong_t_& start, const ZqVectorLong_t_& along) {
        netview::NetView& v = view();
        v.startMode(mode);
        level(v, start);
        click(v, start);
        doubleClick(v, start);
        moveTo(v, start + along);
        click(v, start + along);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        moveTo(v, start + along);
        doubleClick(v, start + along);
    }

    std::string edit(Kind kind) {
        netview::NetView& v = view();
        const ZqVectorLong_t_ p = somewhere();
        switch (kind) {
        case Pipe: {
            const bool supply = chance(50);
            const ZqVectorLong_t_ q = p + away();
            drawFrom(supply ? pipecalc::RcMode_PipeTo : pipecalc::RcMode_PipeBack, p, {q});
            return std::string(supply ? "supply" : "return") + " pipe " + at(p) + " to " + at(q);
        }
        case Pair: {
            std::vector<ZqVectorLong_t_> points{p + away()};
            if (chance(50))
                points.push_back(points.back() + away());
            drawFrom(pipecalc::RcMode_Double, p, points);
            std::string text = "pair " + at(p);
            for (const ZqVectorLong_t_& q : points)
                text += " to " + at(q);
            return text;
        }
        case Radiator:
        case SpecialRadiator:
        case Consumer: {
            const std::int32_t mode = kind == Radiator          ? pipecalc::RcMode_Radiator
                                      : kind == SpecialRadiator ? pipecalc::RcMode_Special_Radiator
                                                                : pipecalc::RcMode_Consumer;
            const ZqVectorLong_t_ along = away();
            dragBody(mode, p, along);
            return "body of mode " + std::to_string(mode) + " at " + at(p) + " along " + at(along);
        }
        case Point: {
            static constexpr std::int32_t modes[] = {pipecalc::RcMode_Valve,    pipecalc::RcMode_Pump,
                                                     pipecalc::RcMode_Mixer,    pipecalc::RcMode_Stopper,
                                                     pipecalc::RcMode_Floor,    pipecalc::RcMode_Transition,
                                                     pipecalc::RcMode_Component};
            // In turn, so that a few edits place every kind.
            const std::int32_t mode = modes[nPoints++ % std::size(modes)];
            const std::size_t depth = container().undoStack().getCount();
            v.startMode(mode);
            level(v, p);
            click(v, p);
            std::string text = "point of mode " + std::to_string(mode) + " at " + at(p);
            if (asRecorded || std::uniform_int_distribution<int>(0, 1)(ways) == 0) {
                doubleClick(v, p);
                return text;
            }
            // Turned by a click 2 m aside after the double-click time, as a user turns it; a mixer goes on into its
            // follow-on pipe then, which is left by Escape, by another mode or by undo.
            static const ZqVectorLong_t_ asides[] = {
                {2 * metre, 0, 0}, {-2 * metre, 0, 0}, {0, 2 * metre, 0}, {0, -2 * metre, 0}};
            const ZqVectorLong_t_ q = p + asides[std::uniform_int_distribution<int>(0, 3)(ways)];
            QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
            moveTo(v, q);
            click(v, q);
            text += " turned to " + at(q);
            const int leave = std::uniform_int_distribution<int>(0, 2)(ways);
            // Undo takes back the placing; where nothing was placed it would take back the edit before.
            if (leave == 0 || (leave == 2 && container().undoStack().getCount() == depth))
                return text + ", Escape";
            switch (leave) {
            case 1: v.startMode(bldmodel::ZqMode_Free); return text + ", another mode";
            default:
                view().undo();
                if (bldmodel::ZqModeABC_t_* now = container().currentMode(); !now || now->getName() != mode)
                    editFault = "undo left the mode " + (now ? std::to_string(now->getName()) : std::string("none")) +
                                ", not the placing mode " + std::to_string(mode);
                return text + ", undo";
            }
        }
        case Source: {
            const std::int32_t mode = chance(50) ? pipecalc::RcMode_Root : pipecalc::RcMode_Kess;
            const ZqVectorLong_t_ q = p + away();
            if (mode == pipecalc::RcMode_Root && !asRecorded)
                placeRoot(p, q);
            else
                drawFrom(mode, p, {q});
            return "source of mode " + std::to_string(mode) + " " + at(p) + " to " + at(q);
        }
        case Universal: {
            const ZqVectorLong_t_ q = p + away();
            drawFrom(bldmodel::ZqMode_Universal, p, {q});
            return "universal pipe " + at(p) + " to " + at(q);
        }
        case GlobalFlag: {
            v.startMode(bldmodel::ZqMode_GlobalFlag);
            level(v, p);
            click(v, p);
            doubleClick(v, p);
            return "global flag at " + at(p);
        }
        case Delete: {
            const std::string chosen = chooseSelection();
            QTest::keyClick(&v, Qt::Key_Delete);
            // The pointer goes on over the net, where the deleted elements were.
            moveTo(v, p);
            moveTo(v, somewhere());
            return chosen + ", delete";
        }
        case Move:
        case Copy: {
            const std::string chosen = chooseSelection();
            const ZqVectorLong_t_ to = p + away();
            drag(kind == Move ? bldmodel::ZqMode_SelectMove : bldmodel::ZqMode_SelectCopy, p, to);
            return chosen + (kind == Move ? ", move " : ", copy ") + at(p) + " to " + at(to);
        }
        case Turn: {
            const std::string chosen = chooseSelection();
            dialogs.turn = {};
            dialogs.turn.fAngle = float(90 * (1 + any(3)));
            const ZqVectorLong_t_ to = p + away();
            drag(bldmodel::ZqMode_SelectRotMir, p, to);
            return chosen + ", turn " + std::to_string(int(dialogs.turn.fAngle)) + " at " + at(p) + " to " + at(to);
        }
        case Connect: {
            const ZqVectorLong_t_ a = somewhere(), b = a + away() + away();
            selectRectangle(a, b);
            v.startMode(pipecalc::RcMode_Connect);
            level(v, p);
            moveTo(v, p);
            click(v, p);
            return "select from " + at(a) + " to " + at(b) + ", connect at " + at(p);
        }
        case Flag: {
            v.startMode(bldmodel::ZqMode_InscriptionOnOff);
            level(v, p);
            click(v, p);
            return "flag on/off at " + at(p);
        }
        case Take: {
            std::vector<ZqElementsABC_t_*> all = netElements();
            // The flags and universal pipes have a form too, with their free text.
            if (!asRecorded)
                for (ZqElementsABC_t_* e : container().elements())
                    if (e->getKind() == bldmodel::ZqVirtual_globalFlag ||
                        e->getKind() == bldmodel::ZqVirtual_universalPipe)
                        all.push_back(e);
            if (all.empty())
                return "no form to take";
            const std::uint32_t id = all[std::size_t(any(int(all.size())))]->getId();
            mask->showElement(id);
            std::vector<QLineEdit*> fields;
            for (QLineEdit* field : mask->findChildren<QLineEdit*>())
                if (field->isEnabled() && !field->isReadOnly())
                    fields.push_back(field);
            std::string text = "form of " + std::to_string(id);
            if (!fields.empty()) {
                const int which = any(int(fields.size()));
                const QString typed = QString::number(any(50)) + (chance(50) ? ",5" : "");
                fields[std::size_t(which)]->setText(typed);
                text += " field " + std::to_string(which) + " = " + typed.toStdString();
            } else if (auto* note = mask->findChild<QPlainTextEdit*>(); note && !asRecorded) {
                // A flag's or a universal pipe's free text, of one line or two.
                const QString typed = chance(50) ? QStringLiteral("Notiz %1").arg(any(50))
                                                 : QStringLiteral("Zeile %1\nZeile %2").arg(any(9)).arg(any(9));
                note->setPlainText(typed);
                text += " text = " + QString(typed).replace('\n', QStringLiteral("\\n")).toStdString();
            }
            mask->take();
            return text + ", take";
        }
        case Calculate: {
            // Where the active root changes (a root made active, a second active one demoted, roots swapped for
            // the one chosen), that is an edit of its own with its undo step; the calculation then waits for the
            // next time. A cancelled choice calculates nothing.
            const std::size_t depth = container().undoStack().getCount();
            bldmodel::ZqElementsABC_t_* root = nullptr;
            dialogs.rootAsked = false;
            const bool chosen = v.link().getCurrentRoot(root, true, 0);
            const std::string choice =
                dialogs.rootAsked ? " (root " + std::to_string(dialogs.rootChosen) + " chosen of several)" : "";
            if (!chosen)
                return "calculate, the root choice cancelled";
            if (container().undoStack().getCount() != depth)
                return "change the active root" + choice;
            calculated = true;
            corelib::ZqFrame_t_ frame;
            pipecalc::RcCalc calc(container().elements(), frame, pipecalc::readCatalogue(catalogue()));
            calc.calc();
            container().setChanged(true);
            v.refresh();
            return "calculate" + choice;
        }
        case KindCount: break;
        }
        return {};
    }

    // What must hold after every edit.

    /// The net file's and the settings file's bytes as a save would write them, with the mode's preview taken back.
    Bytes bytes() {
        if (bldmodel::ZqModeABC_t_* mode = container().currentMode())
            mode->reversePreview();
        Bytes out;
        std::ostringstream net(std::ios::binary);
        container().elements().saveStream(net, container().calcData()->nVersion);
        out.net = QByteArray::fromStdString(net.str());
        for (ZqElementsABC_t_* e : container().elements()) {
            std::ostringstream record(std::ios::binary);
            e->io(nullptr, &record, container().calcData()->nVersion);
            out.records[e->getId()] = {e->getKind(), QByteArray::fromStdString(record.str())};
        }
        view().link().saveData();
        QFile file(settingsFile());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray raw = file.readAll();
            out.settings = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2);
        }
        using bldmodel::ZqLinkContainer_t_;
        for (std::int32_t name :
             {bldmodel::ZqXmlName_mouse2dX, bldmodel::ZqXmlName_mouse2dY, bldmodel::ZqXmlName_mouse3dX,
              bldmodel::ZqXmlName_mouse3dY, bldmodel::ZqXmlName_mouse3dZ}) {
            const QString leaf = QRegularExpression::escape(ZqLinkContainer_t_::getXmlName(name));
            out.settings.replace(QRegularExpression("(<" + leaf + "\\b[^>]*\\bV=\")[^\"]*\""), "\\1*\"");
        }
        return out;
    }

    /// The elements on the picture whose drawn flag disagrees with whether they write one now: of a straight run
    /// only the piece that carries the run's flag draws it, and a run that loses that piece hands the flag on.
    /// Flags left out for want of room do not count.
    std::string flagFaults() {
        std::string out;
        bldmodel::Zq3dData_t_& document = view().document();
        bldmodel::Zq3dInscriptionContainer_t_* inscriptions = document.getInscriptions();
        if (!inscriptions || !document.shownInscriptionFlags())
            return out;
        auto& flags = container().link().labels().aFlagInfo;
        for (ZqElementsABC_t_* e : container().elements()) {
            const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(document).aInscriptions[0];
            if (drawn.bHidden || e->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList) || !e->isVisible(document, -1))
                continue;
            inscriptions->setTestMode();
            const bool writes =
                e->getInscription(document, nullptr, flags.kernel.empty() ? nullptr : flags.kernel.data(),
                                  flags.module.empty() ? nullptr : flags.module.data(), false);
            inscriptions->resetTestMode();
            if (writes == drawn.aLines.empty())
                out += "element " + std::to_string(e->getId()) +
                       (writes ? " writes a flag but draws none; " : " draws a flag but writes none; ");
        }
        return out;
    }

    /// What is wrong with the net now: its own test, the neighbours' ids, pointers kept to elements that are gone, and
    /// flags drawn where none is written or missing where one is.
    std::string faults() {
        std::string out;
        corelib::ZqFrame_t_ frame;
        // Every element with its neighbours, by the test that reads only: the whole-net test with a frame would
        // leave the directions normalised, and the bytes of undo and redo would no longer be those of the edits.
        bldmodel::ZqIdList_t_ all;
        for (const bldmodel::ZqElementsABC_t_* e : container().elements())
            all.add(e->getId());
        try {
            if (!container().elements().test(all, &frame, 0)) {
                out += "the net test fails:";
                for (const corelib::CZqErrMsg& message : frame.messages()) {
                    out += " " + std::to_string(message.m_lNum);
                    for (const core::Variant& field : message.m_colDbFieldList)
                        out += " " + field.toString().toStdString();
                    if (!message.m_sMsg.isEmpty())
                        out += " \"" + message.m_sMsg.toStdString() + "\"";
                    out += ";";
                }
                out += " ";
            }
        } catch (const std::exception& error) {
            out += std::string("the net test throws ") + error.what() + "; ";
        }
        std::unordered_set<const ZqElementsABC_t_*> alive;
        for (ZqElementsABC_t_* e : container().elements())
            alive.insert(e);
        for (ZqElementsABC_t_* e : container().elements())
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
                const bldmodel::ZqOpenPoint_t_& o = e->open(n);
                if (!o.hasNeighbour())
                    continue;
                ZqElementsABC_t_* named = container().elements().getElem(o.lNeighbourID);
                if (!named)
                    out += "element " + std::to_string(e->getId()) + " names the missing neighbour " +
                           std::to_string(o.lNeighbourID) + "; ";
                else if (o.pNeighbour && o.pNeighbour != named)
                    out += "element " + std::to_string(e->getId()) + " holds another object than its neighbour " +
                           std::to_string(o.lNeighbourID) + "; ";
            }
        const auto kept = [&](const char* where, const ZqElementsABC_t_* e) {
            if (e && !alive.count(e))
                out += std::string(where) + " keeps an element that is gone; ";
        };
        for (bldmodel::ZqModeABC_t_* mode : {container().currentMode(), container().previousMode()})
            if (mode) {
                const bool current = mode == container().currentMode();
                for (ZqElementsABC_t_* e : mode->aCurFoundList)
                    kept(current ? "the mode's found list" : "the previous mode's found list", e);
                kept(current ? "the mode's work element" : "the previous mode's work element", mode->pWork);
            }
        out += flagFaults();
        for (ZqElementsABC_t_* e : container().found())
            kept("the found list", e);
        for (ZqElementsABC_t_* e : container().strand())
            kept("the strand", e);
        if (mask->element() && !container().elements().getElem(mask->element()))
            out += "the data form shows an element that is gone; ";
        return out;
    }

    /// Starts every random choice of the edits from the seed, so that each seed makes the same edits whether it
    /// runs alone or after others.
    void seedEdits(unsigned seed) {
        random.seed(seed);
        dialogs.choices.seed(seed);
        ways.seed(seed);
        moves.seed(seed);
        nPoints = 0;
    }

    /// Runs the edits of one seed; false at the first fault, which it reports with the edits that led to it.
    bool run(unsigned seed, int edits, const std::vector<Kind>& first = {}) {
        seedEdits(seed);
        testing_support::WalkLog log(seed, "edit");
        const auto fail = [&](const std::string& what) { return log.fail(what); };
        if (const std::string f = faults(); !f.empty())
            return fail("before any edit: " + f);
        // The state at each depth of the undo stack; a state inside a step of several is not known.
        std::vector<std::optional<Bytes>> states{bytes()};
        std::size_t calculatedAt = 0;
        for (int i = 0; i < edits; ++i) {
            const Kind kind =
                i < int(first.size()) ? first[std::size_t(i)] : kinds[std::size_t(any(int(kinds.size())))];
            const std::size_t depth = container().undoStack().getCount();
            const Bytes before = bytes();
            calculated = false;
            editFault.clear();
            // Some edits are drawn along the axes from the last start, the way the editor opens; the view goes back
            // to the free plane after each, so that the window settings stay those of the state undo compares.
            const bool alongAxes = bothMoveModes && std::uniform_int_distribution<int>(0, 2)(moves) == 0;
            if (alongAxes)
                view().setMoveModeOf(bldmodel::ZqMove_XYZ);
            log.add((alongAxes ? "along the axes: " : "") + edit(kind));
            // The edit was drawn on the raster and in the move mode chosen for it; no edit changes either.
            if (!container().getFlag(bldmodel::ZqDataContainer_t_::rasterOn))
                return fail("the raster is off after the edit");
            const std::int32_t drawnIn = view().document().getMoveMode();
            if (drawnIn != (alongAxes ? bldmodel::ZqMove_XYZ : bldmodel::ZqMove_freeXY))
                return fail("the edit was drawn in move mode " + std::to_string(drawnIn));
            ++(alongAxes ? tally.alongAxes : tally.freePlane);
            if (alongAxes)
                view().setMoveModeOf(bldmodel::ZqMove_freeXY);
            if (!editFault.empty())
                return fail(editFault);
            escape();
            const Bytes after = bytes();
            if (const std::string f = faults(); !f.empty())
                return fail(f);
            const std::size_t steps = container().undoStack().getCount();
            if (steps < depth)
                return fail("the edit took steps off the undo stack");
            const std::size_t made = steps - depth;
            if (kind == Calculate && made > 1)
                return fail("the root change made " + std::to_string(made) + " undo steps");
            if (calculated) {
                if (made != 0)
                    return fail("the calculation made an undo step");
                states.back() = after;
                calculatedAt = depth;
                continue;
            }
            if (made == 0) {
                if (!(after == before))
                    return fail("the edit changed the files without an undo step" + difference(before, after));
                continue;
            }
            for (std::size_t k = 0; k < made; ++k)
                view().undo();
            if (const std::string f = faults(); !f.empty())
                return fail("after undo: " + f);
            if (const Bytes undone = bytes(); !(undone == before))
                return fail("undo does not give the bytes before the edit" + difference(before, undone));
            for (std::size_t k = 0; k < made; ++k)
                view().redo();
            if (const std::string f = faults(); !f.empty())
                return fail("after redo: " + f);
            if (const Bytes redone = bytes(); !(redone == after))
                return fail("redo does not give the bytes after the edit" + difference(after, redone));
            states.resize(depth + 1);
            states.resize(steps);
            states.push_back(after);
        }
        // Back to the start and forward to the end. A calculation is no step: its results stay with the elements
        // that no later step touched, so the bytes are known only back to the last calculation.
        log.add("undo to the start and redo to the end");
        const std::size_t depth = container().undoStack().getCount();
        for (std::size_t d = depth; d > 0; --d) {
            if (log.traced())
                std::cerr << "seed " << seed << ", undo to depth " << d - 1 << std::endl;
            view().undo();
            if (const std::string f = faults(); !f.empty())
                return fail("undo to depth " + std::to_string(d - 1) + ": " + f);
            if (d - 1 < calculatedAt || !states[d - 1])
                continue;
            if (const Bytes undone = bytes(); !(undone == *states[d - 1]))
                return fail("undo to depth " + std::to_string(d - 1) + " does not give its bytes" +
                            difference(*states[d - 1], undone));
        }
        while (container().canRedo())
            view().redo();
        if (const std::string f = faults(); !f.empty())
            return fail("redo to the end: " + f);
        if (const Bytes redone = bytes(); container().undoStack().getCount() == depth && !(redone == *states.back()))
            return fail("redo to the end does not give the last bytes" + difference(*states.back(), redone));
        return true;
    }

    RandomDialogs dialogs;
    QTemporaryDir folder;
    QString base;
    std::unique_ptr<netview::NetWindow> window;
    std::unique_ptr<netview::MaskForm> mask;
    std::unique_ptr<netview::StrandList> strands;
    std::mt19937 random;
    /// The ways a point-like element is turned and left draw from a sequence of their own, so that the other edits
    /// of a seed stay what they were.
    std::mt19937 ways;
    /// So does the move mode an edit is drawn in.
    std::mt19937 moves;
    /// What an edit found wrong on its way.
    std::string editFault;
    /// How many edits of all seeds were drawn along the axes and how many in the free plane, both on the raster.
    struct {
        std::size_t alongAxes = 0;
        std::size_t freePlane = 0;
    } tally;
    std::size_t nPoints = 0;
    /// Whether the last edit was a calculation, which makes no undo step.
    bool calculated = false;
    /// For a run recorded before roots were placed whole and chosen at random and point-like elements turned aside:
    /// the root mode gets the clicks of a pipe, which place no root, every choice of a root is cancelled, and every
    /// point-like element is fixed where it was clicked.
    bool asRecorded = false;
    /// Whether edits are drawn in both move modes, the free plane and along the axes; a run recorded in the free
    /// plane alone keeps to it.
    bool bothMoveModes = false;
    /// The kinds of edit the run draws from.
    const std::vector<Kind> kinds = chosenKinds();
    /// The first edits that draw an element of each kind the run places, joined and calculated.
    /// An element that stands free waits for a click that turns it; this one points it to `to`.
    void turnIfAsked(const ZqVectorLong_t_& to) {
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
        // On the supply pipe, 1 m apart; those that ask are turned 1 m up, away from the return. The floor end goes
        // on the pipe's open end: the end nearest its turn in the row is the stopper's.
        std::int32_t x = -6000;
        for (std::int32_t mode :
             {pipecalc::RcMode_Valve, pipecalc::RcMode_Pump, pipecalc::RcMode_Mixer, pipecalc::RcMode_Stopper,
              pipecalc::RcMode_Floor, pipecalc::RcMode_Transition, pipecalc::RcMode_Component}) {
            const ZqVectorLong_t_ p{mode == pipecalc::RcMode_Floor ? 8000 : x, 4000, 0};
            v.startMode(mode);
            level(v, p);
            click(v, p);
            doubleClick(v, p);
            turnIfAsked(p + ZqVectorLong_t_{0, 2000, 0});
            escape();
            x += 2000;
        }
    }

    /// The kinds of element the tool bar places that the net lacks, as a list of their numbers; empty when it has
    /// one of each.
    std::string missingKinds() {
        std::set<std::uint32_t> kinds;
        for (bldmodel::ZqElementsABC_t_* e : container().elements())
            kinds.insert(e->getKind());
        std::string missing;
        for (std::int32_t kind : std::initializer_list<std::int32_t>{
                 pipecalc::RcElem_ROOT, pipecalc::RcElem_RKES, pipecalc::RcElem_RR, pipecalc::RcElem_RHK,
                 pipecalc::RcElem_RHKE, pipecalc::RcElem_RVEE, pipecalc::RcElem_RVB, pipecalc::RcElem_RVE,
                 pipecalc::RcElem_RP, pipecalc::RcElem_RMIV, pipecalc::RcElem_RBL, pipecalc::RcElem_RBO,
                 pipecalc::RcElem_RUP, pipecalc::RcElem_RKO, std::int32_t(bldmodel::ZqVirtual_universalPipe),
                 std::int32_t(bldmodel::ZqVirtual_globalFlag)})
            if (!kinds.count(std::uint32_t(kind)))
                missing += (missing.empty() ? "" : ", ") + std::to_string(kind);
        return missing;
    }

    static std::vector<Kind> everyKindOfTheToolBar() {
        return {Source, Pipe,  Pair,  Radiator, SpecialRadiator, Consumer,   Point,   Point,    Point,
                Point,  Point, Point, Point,    Universal,       GlobalFlag, Connect, Calculate};
    }

    static constexpr const char* kindNames[KindCount] = {"Pipe",       "Pair",    "Radiator", "SpecialRadiator",
                                                         "Consumer",   "Point",   "Source",   "Universal",
                                                         "GlobalFlag", "Delete",  "Move",     "Copy",
                                                         "Turn",       "Connect", "Flag",     "Take",
                                                         "Calculate"};
    /// The kinds the environment names, or those the suite runs.
    static std::vector<Kind> chosenKinds() {
        std::vector<Kind> suite;
        for (int k = 0; k < KindCount; ++k)
            suite.push_back(Kind(k));
        const QString names = qEnvironmentVariable("OMNIVAR_RANDOM_EDIT_KINDS").trimmed();
        if (names.isEmpty())
            return suite;
        std::vector<Kind> out;
        for (int k = 0; k < KindCount; ++k)
            if (names == "all" || names.split(',').contains(kindNames[k]))
                out.push_back(Kind(k));
        if (out.empty()) {
            ADD_FAILURE() << "OMNIVAR_RANDOM_EDIT_KINDS names no kind of edit: " << names.toStdString();
            return suite;
        }
        return out;
    }
};

}  // namespace netview_tests
