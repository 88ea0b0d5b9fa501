#include "netview/net_window.h"

#include "bldmodel/document/document.h"
#include "bldmodel/net/undo.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/errors/exception.h"
#include "datalink/source/datasource.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/consumer_data.h"
#include "pipecalc/modes/consumer_modes.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/net/mask_data.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QResizeEvent>

#include <algorithm>

namespace netview {

using namespace pipecalc;
using bldmodel::ZqElementsABC_t_;

namespace {

/// The undo action of a group copy. A form's take is recorded as the net records dropped element data.
constexpr std::int32_t undoGroupCopy = 8;

/// The composite lays its two parts out itself: the status bar keeps its height at the bottom.
class Composite : public QWidget {
public:
    Composite(NetWindow& window, QWidget* parent) : QWidget(parent), rWindow(window) {}

    /// Room for the smallest view above the status bar; a window never squeezes the view beyond its parent.
    QSize minimumSizeHint() const override {
        QSize least(0, 0);
        for (const QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QSize need = part->minimumSize().expandedTo(part->minimumSizeHint());
            least = {std::max(least.width(), need.width()), least.height() + need.height()};
        }
        return least;
    }

protected:
    void resizeEvent(QResizeEvent* event) override { rWindow.layout(event->size().width(), event->size().height()); }

private:
    NetWindow& rWindow;
};

/// The view's line below it. Where the window is too narrow for a whole line it goes on in a second one, broken
/// only between its parts. It keeps the room of the longest line the view tells in a house, so that the view does
/// not change its height while the pointer moves.
class DrawInfoLine : public QLabel {
public:
    explicit DrawInfoLine(QWidget* parent) : QLabel(parent) {
        setWordWrap(true);
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void showLine(const QString& line) { setText(breakable(line)); }

    int heightForWidth(int width) const override {
        const QMargins frame = contentsMargins();
        const int room = std::max(1, width - frame.left() - frame.right() - 2 * margin());
        const int longest = fontMetrics()
                                .boundingRect(QRect(0, 0, room, QWIDGETSIZE_MAX), Qt::TextWordWrap,
                                              breakable(NetView::longestDrawInfo()))
                                .height();
        return std::max(QLabel::heightForWidth(width), longest + frame.top() + frame.bottom() + 2 * margin());
    }

private:
    /// The parts of the line stand two blanks apart; within a part the blanks do not break.
    static QString breakable(const QString& line) {
        QStringList parts = line.split(QStringLiteral("  "));
        for (QString& part : parts)
            part.replace(u' ', QChar::Nbsp);
        return parts.join(QString(QChar::Nbsp) + u' ');
    }
};

/// Shows the wait cursor while it lives.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QString fixed(const QString& text, int length) {
    return text.left(length).leftJustified(length, u' ');
}

/// Notes an element that is about to take a form, and those it hands values on to, that were not noted yet.
std::vector<ZqElementsABC_t_*> noteTake(bldmodel::Zq3dReverse_t_& step, ZqElementsABC_t_* e,
                                        bldmodel::ZqDataContainer_t_& data) {
    std::vector<ZqElementsABC_t_*> noted;
    const auto note = [&](ZqElementsABC_t_* x) {
        if (!step.notes(x->getId())) {
            step.willChanged(x);
            noted.push_back(x);
        }
    };
    note(e);
    if (auto* rc = dynamic_cast<RcElementsABC_t_*>(e))
        for (RcElementsABC_t_* other : pipecalc::maskPartners(*rc, &data))
            note(other);
    return noted;
}

bool sameRoom(const corelib::ZqRaumNrTeile_t_& a, const corelib::ZqRaumNrTeile_t_& b) {
    const auto eq = [](const QString& x, const QString& y) {
        return x.trimmed().compare(y.trimmed(), Qt::CaseInsensitive) == 0;
    };
    return eq(a.Buil.text(), b.Buil.text()) && eq(a.Flor.text(), b.Flor.text()) && eq(a.Unit.text(), b.Unit.text()) &&
           eq(a.Room.text(), b.Room.text());
}

}  // namespace

corelib::ZqVectorFloat_t_ hkPlacingSize(std::int32_t length, std::int32_t height, std::int32_t thick) {
    return RcModeConsumer_t_::givenSize(float(length), float(thick), float(height));
}

NetWindow::NetWindow(QWidget* parent) : QObject(parent) {
    pWidget = new Composite(*this, parent);
    pView = new NetView(pWidget);
    pStatus = new QWidget(pWidget);
    pStatus->setObjectName(QStringLiteral("netStatusBar"));
    auto* row = new QHBoxLayout(pStatus);
    row->setContentsMargins(4, 1, 4, 1);
    auto* line = new DrawInfoLine(pStatus);
    pCoordinates = line;
    pCoordinates->setObjectName(QStringLiteral("coordinates"));
    pStoreys = new QComboBox(pStatus);
    pStoreys->setObjectName(QStringLiteral("storeys"));
    pStoreys->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The storey box shows its whole entry; the line beside it gives way.
    pStoreys->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pStoreys->setToolTip(QStringLiteral("Sichtbare Geschosse"));
    row->addWidget(pCoordinates, 1);
    row->addWidget(new QLabel(QStringLiteral("Geschosse:"), pStatus));
    row->addWidget(pStoreys);
    pStatus->resize(pStatus->sizeHint());
    // A line longer than any the room was made for takes a line more, and so does a wider storey box.
    const auto fit = [this] {
        if (pWidget && pStatus->heightForWidth(pStatus->width()) != pStatus->height())
            layout(pWidget->width(), pWidget->height());
    };
    connect(pView, &NetView::coordinates, this, [line, fit](const QString& text) {
        line->showLine(text);
        fit();
    });
    connect(pView, &NetView::errorRaised, this, &NetWindow::zqError);
    connect(pView, &NetView::visibleRange, this, [this, fit](const QStringList& entries, const QString& current) {
        pStoreys->clear();
        pStoreys->addItem(QStringLiteral("Alle"));
        pStoreys->addItems(entries);
        int at = pStoreys->findText(current);
        // A height range that no storey names, as the view dialog sets one, is shown by its bounds.
        if (at < 0 && pView->isOpen() && !pView->document().getFlag(bldmodel::Zq3dData_t_::AllVisible)) {
            const auto metres = [](std::int32_t v) {
                return QLocale().toString(bldmodel::ZqVectorFrame_t_::calcInternalToMeter(v), 'f', 2);
            };
            pStoreys->addItem(
                QStringLiteral("%1 m bis %2 m")
                    .arg(metres(pView->document().getLowerVisible()), metres(pView->document().getUpperVisible())));
            at = pStoreys->count() - 1;
        }
        pStoreys->setCurrentIndex(at < 0 ? 0 : at);
        fit();
    });
    pStoreys->addItem(QStringLiteral("Alle"));
    // "Alle" shows every height, a storey its own; the entry of a range set in the view dialog keeps that range.
    connect(pStoreys, &QComboBox::activated, this, [this](int index) {
        if (!pView || !pView->isOpen())
            return;
        const QString text = pStoreys->itemText(index);
        if (index == 0)
            pView->showStorey(-1);
        else if (const int colon = text.indexOf(u':'); colon > 0)
            pView->showStorey(text.left(colon).toInt() - 1);
    });
}

NetWindow::~NetWindow() {
    if (pView && pView->isOpen() && pView->link().pEvents == this)
        pView->link().pEvents = nullptr;
    // A window given no parent widget owns its widget, which would otherwise outlive it and reach back to it.
    if (pWidget && !pWidget->parent())
        delete pWidget;
}

void NetWindow::layout(int width, int height) {
    // The line below the view takes as many lines as the width needs.
    const int fit = pStatus->heightForWidth(width);
    const int h = fit > 0 ? fit : pStatus->sizeHint().height();
    const int top = std::max(0, height - h);
    if (pView)
        pView->setGeometry(0, 0, width, top);
    pStatus->setGeometry(0, top, width, h);
}

NetView& NetWindow::Zq3d() const {
    if (!pView)
        corelib::failCheck(QStringLiteral("no 3d win"));
    return *pView;
}

bldmodel::ZqDataContainer_t_& NetWindow::container() const {
    NetView& view = Zq3d();
    if (!view.isOpen())
        corelib::failCheck(QStringLiteral("Das Fenster hat noch kein Netz."));
    return view.container();
}

void NetWindow::init(const QString& basePath, bldmodel::Dialogs* dialogs, std::int32_t count) {
    Zq3d().open(basePath, dialogs);
    bind(count);
}

void NetWindow::init(std::shared_ptr<const bldmodel::ZqCalcData_t_> calcData, bldmodel::Dialogs* dialogs,
                     std::int32_t count) {
    // Without calculation data the window stays unbound; the members that need a net then refuse.
    if (!calcData)
        return;
    Zq3d().open(std::move(calcData), dialogs);
    bind(count);
}

void NetWindow::bind(std::int32_t count) {
    RcLinkContainer_t_& link = Zq3d().link();
    link.lCount = count;
    link.pEvents = this;
}

void NetWindow::raiseChangeHkCount(const QString& building, const QString& storey, const QString& flat,
                                   const QString& room, const QString& radiator, bool added) {
    Q_EMIT changeHkCount(building, storey, flat, room, radiator, added);
}

void NetWindow::raiseShowNoUnlinkedHkSelected() {
    Q_EMIT showNoUnlinkedHkSelected();
}

void NetWindow::raiseConnectedErrors(const corelib::CZqErrList& errors) {
    Q_EMIT connectedErrors(errors);
}

void NetWindow::setRoomTables(const bldmodel::ZqRoomTables_t_& tables) {
    bldmodel::ZqCalcData_t_* calc = Zq3d().isOpen() ? container().calcData() : nullptr;
    if (!calc)
        return;
    calc->roomTables = tables;
    calc->roomName = [tables](const corelib::ZqRaumNrTeile_t_& room) { return pipecalc::roomNameOf(tables, room); };
}

void NetWindow::install(std::unique_ptr<bldmodel::ZqModeABC_t_> mode) {
    // The mode carries the consumer's data: a parked mode of its kind, woken, would place without them.
    if (mode)
        Zq3d().installMode(std::move(mode), true);
}

void NetWindow::setMode(std::int32_t mode, bool start) {
    NetView& view = Zq3d();
    bldmodel::ZqDataContainer_t_& data = container();
    if (mode >= RcMode_Connect && mode <= RcMode_Valve)
        view.startNetMode(mode, start);
    else
        view.setMode(mode, start);
    data.closeToolBar();
}

void NetWindow::copyMaskData(std::uint32_t id, datalink::CZQCMDatasource* common, datalink::CZQCMDatasource* specific,
                             bool put) {
    bldmodel::ZqDataContainer_t_& data = container();
    ZqElementsABC_t_* element = data.elements().getElem(id);
    if (!element)
        return;
    bldmodel::ZqMaskPair_t_ pair{common, specific};
    const bool wasChanged = data.getFlag(bldmodel::ZqDataContainer_t_::Changed) != 0;
    const bool wasVoid = data.getFlag(bldmodel::ZqDataContainer_t_::SelectionVoid) != 0;
    auto step = std::make_unique<bldmodel::Zq3dReverse_t_>(RcLinkContainer_t_::dropUndoAction);
    step->bKeepsSelection = true;
    step->willChanged(element);
    // What the element hands on (room number, a pair's shared values) goes back with the same step.
    if (auto* rc = dynamic_cast<RcElementsABC_t_*>(element))
        for (RcElementsABC_t_* other : pipecalc::maskPartners(*rc, &data))
            step->willChanged(other);
    data.setChanged(false);
    // The highlight of the form's elements goes before their data move.
    if (bldmodel::Zq3dData_t_* document = data.document();
        document && document->getFlag(bldmodel::Zq3dData_t_::MaskDrawn))
        document->drawMaskElems();
    try {
        element->copyMaskData(&data, &pair, put, 0, nullptr);
    } catch (...) {
        // A take that failed half-way keeps no step, but what it did change stays marked, so that a close asks.
        if (wasChanged || data.getFlag(bldmodel::ZqDataContainer_t_::Changed))
            data.setChanged(true);
        if (!wasVoid)
            data.resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
        Zq3d().refresh();
        throw;
    }
    if (data.getFlag(bldmodel::ZqDataContainer_t_::Changed)) {
        data.link().wasChanged(element);
        data.saveUndo(std::move(step), true);
        Zq3d().refresh();
    } else if (wasChanged) {
        data.setChanged(true);
    }
    if (!wasVoid)
        data.resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
}

QString NetWindow::XmlName(std::int32_t name) {
    return RcLinkContainer_t_::getXmlName(name);
}

std::vector<ZqElementsABC_t_*> NetWindow::scope(std::int32_t groupData) const {
    bldmodel::ZqDataContainer_t_& data = container();
    std::vector<ZqElementsABC_t_*> out;
    if (groupData == ZqGroupData_selected) {
        for (std::uint32_t id : data.selected())
            if (ZqElementsABC_t_* e = data.elements().getElem(id))
                out.push_back(e);
        return out;
    }
    bldmodel::Zq3dData_t_* document = data.document();
    for (ZqElementsABC_t_* e : data.elements()) {
        if (groupData == ZqGroupData_all_visible && document) {
            bool visible = false;
            for (std::int32_t part = 0; part < data.link().getNetKindCount() && !visible; ++part)
                visible = e->isVisible(*document, part);
            if (!visible)
                continue;
        }
        out.push_back(e);
    }
    return out;
}

void NetWindow::groupData(std::uint32_t id, datalink::CZQCMDatasource* common, datalink::CZQCMDatasource* specific,
                          const std::vector<std::int16_t>& columns, const QStringList& names, bool allElements) {
    bldmodel::ZqDataContainer_t_& data = container();
    bldmodel::ZqMaskPair_t_ pair{common, specific};
    // The link container asks the user for the group first; no wait cursor may stand over that question.
    data.link().groupData(id, &pair, 0xFFFF, columns, names, allElements);
    Zq3d().refresh();
}

void NetWindow::groupDataValve(std::uint32_t id, datalink::CZQCMDatasource* common, datalink::CZQCMDatasource* specific,
                               const std::vector<std::int16_t>& columns, const QStringList& names) {
    bldmodel::ZqDataContainer_t_& data = container();
    auto* source = dynamic_cast<RcElementsABC_t_*>(data.elements().getElem(id));
    if (!source)
        return;
    RcElementVentil_t_* sourceValve = source->getValveData(0);
    if (!sourceValve)
        corelib::failCheck(QStringLiteral("Das Element %1 hat keine Ventildaten.").arg(id));
    // The host's maker answer starts empty; the copy's maker text is three blanks until the host gives one.
    RcValveGroupQuestion question;
    question.names = names;
    if (data.hasSelected())
        question.eGroupData = ZqGroupData_selected;
    bldmodel::Zq3dData_t_* document = data.document();
    if (document)
        document->showSelection(true);
    question.eType = sourceValve->typ;
    Q_EMIT showGlobCopyValve(question);
    if (document)
        document->showSelection(false);
    if (!question.bDoIt)
        return;
    const QString maker = fixed(question.sHerst, 3);
    std::vector<std::int16_t> list = columns;
    list.push_back(-1);
    bldmodel::ZqMaskPair_t_ pair{common, specific};
    WaitCursor wait;
    auto step = std::make_unique<bldmodel::Zq3dReverse_t_>(undoGroupCopy);
    step->bKeepsSelection = true;
    const bool wasChanged = data.getFlag(bldmodel::ZqDataContainer_t_::Changed) != 0;
    const bool wasVoid = data.getFlag(bldmodel::ZqDataContainer_t_::SelectionVoid) != 0;
    bool any = false;
    try {
        for (ZqElementsABC_t_* e : scope(question.eGroupData)) {
            if (e->getKind() != source->getKind())
                continue;
            auto* candidate = static_cast<RcElementsABC_t_*>(e);
            RcElementVentil_t_* valve = candidate->getValveData(0);
            const std::vector<ZqElementsABC_t_*> noted = noteTake(*step, e, data);
            data.setChanged(false);
            bool qualifies = false;
            switch (question.eMode) {
            case RcValveGroupMode_type: qualifies = valve && valve->typ == question.eType; break;
            case RcValveGroupMode_name:
                qualifies = valve && valve->Herst.text().compare(maker, Qt::CaseInsensitive) == 0 &&
                            valve->I100 == question.lIndexI && valve->I110 == question.lIndexII;
                break;
            case RcValveGroupMode_all: qualifies = true; break;
            default: ZQ_UNREACH("unknown mode");
            }
            if (qualifies)
                e->copyMaskData(&data, &pair, false, 0, list.data());
            if (data.getFlag(bldmodel::ZqDataContainer_t_::Changed))
                any = true;
            else
                for (ZqElementsABC_t_* n : noted)
                    step->removeChanged(n);
        }
    } catch (...) {
        // No step is kept of a copy that failed, but what it changed before stays marked, so that a close asks.
        data.setChanged(any || wasChanged || data.getFlag(bldmodel::ZqDataContainer_t_::Changed));
        if (!wasVoid)
            data.resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
        Zq3d().refresh();
        throw;
    }
    data.saveUndo(std::move(step), true);
    data.setChanged(any || wasChanged);
    if (!wasVoid)
        data.resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
    Zq3d().refresh();
}

void NetWindow::setHk(std::int32_t mode, const RcHkPlacing& d) {
    bldmodel::ZqDataContainer_t_& data = container();
    if (mode != RcMode_Consumer && mode != RcMode_Radiator && mode != RcMode_Special_Radiator)
        ZQ_UNREACH("unknown Hk-mode");
    std::unique_ptr<bldmodel::ZqModeABC_t_> created = createNetMode(mode, data);
    // The three modes are consumer modes; the data wait in the mode for the user's clicks.
    auto* target = dynamic_cast<RcConsumerPlacing*>(created.get());
    if (!target)
        corelib::failCheck(QStringLiteral("Der Platzierungsmodus %1 nimmt keine Verbraucherdaten an.").arg(mode));
    RcConsumerData consumer;
    consumer.size = hkPlacingSize(d.lLength, d.lHeight, d.lThick);
    consumer.room =
        corelib::ZqRaumNrTeile_t_(fixed(d.sGeb, 3), fixed(d.sStock, 5), fixed(d.sWohn, 4), fixed(d.sRaum, 4));
    consumer.radiator.assign(fixed(d.sHk, 3));
    consumer.art = d.eHkArt;
    consumer.members = d.lAnzGlieder;
    consumer.maker.assign(fixed(d.sHerst, 3));
    consumer.product.assign(fixed(d.sProd, 3));
    consumer.type.assign(fixed(d.sTyp, 20));
    consumer.withAdd = d.bWithAdd;
    consumer.withSize = d.bWithSize;
    target->setConsumerData(consumer);
    install(std::move(created));
}

bool NetWindow::showHk(const QString& building, const QString& storey, const QString& flat, const QString& room,
                       const QString& radiator) {
    bldmodel::ZqDataContainer_t_& data = container();
    const corelib::ZqRaumNrTeile_t_ wanted(fixed(building, 3), fixed(storey, 5), fixed(flat, 4), fixed(room, 4));
    const QString number = fixed(radiator, 3);
    for (ZqElementsABC_t_* e : data.elements()) {
        const std::uint32_t kind = e->getKind();
        if (kind != RcElem_RVB && kind != RcElem_RHK && kind != RcElem_RHKE)
            continue;
        auto* consumer = static_cast<RcElementsABC_t_*>(e);
        if (sameRoom(consumer->roomNumber, wanted) && consumer->HkNr.text().compare(number, Qt::CaseInsensitive) == 0) {
            data.link().showMask(e->getId());
            return true;
        }
    }
    return false;
}

void NetWindow::selectedInitDN(bool copyResults, std::int32_t groupData) {
    bldmodel::ZqDataContainer_t_& data = container();
    WaitCursor wait;
    Zq3d().noDataMask();
    bool any = false;
    for (ZqElementsABC_t_* e : scope(groupData)) {
        if (e->getKind() != RcElem_RR)
            continue;
        auto* pipe = static_cast<RcRR_t_*>(e);
        const float dn = copyResults ? pipe->DNout : 0.0f;
        if (pipe->record.DNin != dn) {
            pipe->record.DNin = dn;
            any = true;
        }
    }
    // The sizes belong to the net: without the mark a close would drop them unasked.
    if (any) {
        data.setChanged(true);
        Zq3d().refresh();
    }
}

void NetWindow::RohrReihe(
    std::function<std::optional<pipecalc::RcRohrReihe_t_>(const corelib::ZqSub1Key_t_&, float)> series) {
    Zq3d().link().pipeSeries = std::move(series);
}

}  // namespace netview
