#include "netview/strand_list.h"

#include "bldmodel/document/data_container.h"
#include "datalink/source/datasource.h"
#include "netview/mask_form.h"
#include "netview/net_view.h"
#include "pipecalc/net/display_names.h"
#include "pipecalc/net/link_container.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace netview {
namespace {

/// The columns of one strand's element rows that are shown, with their captions; the variant and the blank
/// column of the rows are left out.
struct Shown {
    int column;
    const char* caption;
};
constexpr Shown elementColumns[] = {
    {0, "Id"},
    {1, "Nr."},
    {2, "Art"},
    {5, "Nennweite [m]"},
    {6, "Massenstrom real [kg/s]"},
    {7, "Massenstrom ideal [kg/s]"},
    {8, "Geschwindigkeit [m/s]"},
    {9, "Temperatur [°C]"},
    {10, "Druck statisch [Pa]"},
    {11, "Druckverlust Strecke [Pa]"},
    {12, "Druckverlust Element [Pa]"},
    {13, "Druckverlust Ventile [Pa]"},
    {14, "Drosseldruck [Pa]"},
};
constexpr const char* strandColumns[] = {"Strang", "Verbraucher", "Druckverlust Ventile [Pa]", "Drosseldruck [Pa]"};
/// The note above the lists once a calculation gave strands, and before.
constexpr const char* strandsNote =
    "Ein Strang führt vom Verbraucher über Vor- und Rücklauf bis zur Wurzel des Netzes; "
    "die Zeichnung zeigt ihn ganz, die Liste nennt je Rechennummer ein Element, die "
    "höchste zuerst.";
constexpr const char* noStrandsNote = "Die Stränge werden nach einer Berechnung gezeigt.";
constexpr int elementRowWidth = 15;
constexpr int strandRowWidth = 4;

/// A caption of several words in two lines, broken at the space that leaves the longer line shortest: the columns
/// then need little more width than their numbers, and a strand's row reads whole beside the view.
QString inTwoLines(const QString& caption) {
    qsizetype best = -1;
    qsizetype longest = caption.size();
    for (qsizetype at = caption.indexOf(u' '); at >= 0; at = caption.indexOf(u' ', at + 1)) {
        const qsizetype longer = std::max(at, caption.size() - at - 1);
        if (longer < longest) {
            longest = longer;
            best = at;
        }
    }
    return best < 0 ? caption : caption.left(best) + u'\n' + caption.mid(best + 1);
}

/// The headings show the captions in two lines; each keeps its caption whole as its tooltip.
QTableWidget* makeTable(const QStringList& captions, QWidget* parent) {
    auto* table = new QTableWidget(0, int(captions.size()), parent);
    for (int c = 0; c < int(captions.size()); ++c) {
        auto* heading = new QTableWidgetItem(inTwoLines(captions[c]));
        heading->setToolTip(captions[c]);
        table->setHorizontalHeaderItem(c, heading);
    }
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

QTableWidgetItem* cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

/// The places a number of the lists shows in its unit: pascals whole, flows to the gram a second, and so on.
int placesOf(const QString& caption) {
    static const std::pair<const char*, int> units[] = {
        {"[Pa]", 0}, {"[m]", 3}, {"[kg/s]", 4}, {"[m/s]", 2}, {"[°C]", 2},
    };
    for (const auto& [unit, places] : units)
        if (caption.endsWith(QString::fromUtf8(unit)))
            return places;
    return -1;
}

/// A number of the lists with the decimals its unit shows in the data form, and in a column of many rows always all
/// of them: "0,010" stands above "0,015", never "0,01", so that the places line up and a column reads at a glance.
/// A value smaller than the unit's last place shows as 0 there, and never as "-0": a static pressure of -0,000107 Pa
/// is 0 Pa in the list. No thousands points. An empty cell stays empty.
QString decimal(const char* caption, const core::Variant& value) {
    // A value nobody calculated shows as none, not as 0.
    if (value.isEmpty())
        return QString();
    const QString text = QString::fromUtf8(caption);
    const int places = placesOf(text);
    double number = value.toDouble();
    if (const float* held = value.held<float>(); held && std::isfinite(*held)) {
        // The digits the float holds, not its binary tail: 0,0125 F rounds as 0,0125 does.
        char digits[32];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), *held);
        std::from_chars(std::begin(digits), written.ptr, number);
    }
    if (places < 0 || !std::isfinite(number))
        return showInUnit(text, value);
    const double scale = std::pow(10.0, places);
    number = std::round(number * scale) / scale;
    if (number == 0)
        number = 0;
    QLocale german(QLocale::German);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(number, 'f', places);
}

datalink::CZQCMDatasource rowsOf(int width) {
    return datalink::CZQCMDatasource(std::vector<datalink::ColumnSettings>(std::size_t(width)),
                                     datalink::dstVariantArray);
}

}  // namespace

StrandList::StrandList(NetView& view, QWidget* parent) : QWidget(parent), rView(view) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    pNote = new QLabel(this);
    pNote->setWordWrap(true);
    pNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(pNote);
    // Side by side, so that the list keeps to the height of a message list below the view.
    auto* split = pSplit = new QSplitter(Qt::Horizontal, this);
    QStringList strandCaptions;
    for (const char* caption : strandColumns)
        strandCaptions << QString::fromUtf8(caption);
    pStrands = makeTable(strandCaptions, split);
    QStringList captions;
    for (const Shown& s : elementColumns)
        captions << QString::fromUtf8(s.caption);
    pElements = makeTable(captions, split);
    split->addWidget(pStrands);
    split->addWidget(pElements);
    split->setStretchFactor(1, 3);
    split->setSizes({380, 820});
    connect(split, &QSplitter::splitterMoved, this, [this] { bSplitMoved = true; });
    for (QTableWidget* table : {pStrands, pElements})
        table->setMinimumHeight(80);
    layout->addWidget(split, 1);
    // A strand is chosen by a click, or by the keys that move through the list. The press of a click moves the
    // current row and chooses the strand there; a click on a row whose strand is no longer shown chooses it again.
    const auto choose = [this](int row) {
        if (const QTableWidgetItem* item = pStrands->item(row, 1))
            showStrand(item->data(Qt::UserRole).toUInt());
    };
    connect(pStrands, &QTableWidget::cellClicked, this, [this, choose](int row, int) {
        if (const QTableWidgetItem* item = pStrands->item(row, 1); item && item->data(Qt::UserRole).toUInt() == nStrand)
            return;
        choose(row);
    });
    connect(pStrands, &QTableWidget::currentCellChanged, this, [this, choose](int row, int, int previous, int) {
        if (!bFilling && row >= 0 && row != previous)
            choose(row);
    });
    // A double click or Enter shows an element of the strand in the data form.
    connect(pElements, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (const QTableWidgetItem* item = pElements->item(index.row(), 0))
            Q_EMIT elementChosen(item->text().toUInt());
    });
    // A preview that took a pipe of the strand out of the net, to divide it, drops it from the strand the picture
    // marks, and gives it back unmarked when it goes: once the mode changes (Escape, another tool) the strand is read
    // again, after the change is done.
    connect(
        &rView, &NetView::modeChanged, this,
        [this] {
            if (nStrand != 0)
                refresh();
        },
        Qt::QueuedConnection);
    refresh();
}

void StrandList::refresh() {
    // Out of sight nothing is read, nor marked; the list catches up when it is shown.
    if (!isVisible()) {
        bStale = true;
        return;
    }
    bStale = false;
    if (!rView.isOpen()) {
        read();
        return;
    }
    // The strands are those of the net: a preview that divides a pipe of the strand is no part of it, and the marks
    // of its elements would stay on the picture once it goes.
    rView.withoutPreview([this] { read(); });
}

void StrandList::read() {
    // Rows made anew move the current row without the user: that chooses nothing.
    const QScopedValueRollback filling(bFilling, true);
    pStrands->setRowCount(0);
    const bool marked = rView.isOpen() && !rView.container().strand().isEmpty();
    if (!rView.isOpen()) {
        nStrand = 0;
        pElements->setRowCount(0);
        pNote->clear();
        return;
    }
    // The consumers end the strands; the link container lists those that the calculation numbered.
    bldmodel::ZqDataContainer_t_& container = rView.container();
    bldmodel::ZqElementList_t_& leaves = container.strand();
    leaves.clear();
    for (bldmodel::ZqElementsABC_t_* e : container.elements())
        if (pipecalc::RcLinkContainer_t_::isLimitElem(e))
            leaves.add(e);
    datalink::CZQCMDatasource rows = rowsOf(strandRowWidth);
    rView.link().getStrangList(rows);
    int shown = 0;
    for (int r = 0; r < rows.GetCountRows(); ++r) {
        const std::uint32_t leaf = std::uint32_t(rows.VA(1, r).toInt());
        if (leaf == 0)
            continue;
        pStrands->insertRow(shown);
        pStrands->setItem(shown, 0, cell(rows.VA(0, r).toString(), true));
        bldmodel::ZqElementsABC_t_* e = container.elements().getElem(leaf);
        QTableWidgetItem* name = cell(QStringLiteral("%1 %2")
                                          .arg(e ? pipecalc::elementKindName(std::int32_t(e->getKind())) : QString())
                                          .arg(leaf),
                                      false);
        name->setData(Qt::UserRole, leaf);
        pStrands->setItem(shown, 1, name);
        for (int c = 2; c < int(std::size(strandColumns)); ++c)
            pStrands->setItem(shown, c, cell(decimal(strandColumns[c], rows.VA(c, r)), true));
        ++shown;
    }
    pNote->setText(QString::fromUtf8(shown > 0 ? strandsNote : noStrandsNote));
    if (nStrand != 0 && !container.elements().getElem(nStrand))
        nStrand = 0;
    leaves.clear();
    fitStrands();
    fillElements(marked);
}

void StrandList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (bStale)
        refresh();
    fitStrands();
}

void StrandList::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    bStale = true;
    if (rView.isOpen() && !rView.container().strand().isEmpty())
        rView.withoutPreview([this] {
            rView.container().strand().clear();
            rView.refresh();
        });
}

void StrandList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitNote(event->size().width());
    fitStrands();
}

void StrandList::fitNote(int width) {
    // Either note takes the room of the longer one: the dock keeps its height when one replaces the other, and the
    // drawing above it does not jump.
    const QMargins margins = layout()->contentsMargins();
    const int room = std::max(1, width - margins.left() - margins.right());
    const QRect needed = pNote->fontMetrics().boundingRect(QRect(0, 0, room, QWIDGETSIZE_MAX), Qt::TextWordWrap,
                                                           QString::fromUtf8(strandsNote));
    pNote->setFixedHeight(needed.height());
}

void StrandList::fitStrands() {
    const int total = pSplit->width() - pSplit->handleWidth();
    if (bSplitMoved || total <= 0)
        return;
    pStrands->resizeColumnsToContents();
    // Room for a scroll bar is kept, so that more strands than rows in sight do not push the last column out.
    const int strands = pStrands->horizontalHeader()->length() + 2 * pStrands->frameWidth() +
                        pStrands->verticalScrollBar()->sizeHint().width();
    // The elements keep a useful width beside it where the dock is narrow.
    const int room = std::min(strands, total * 2 / 3);
    pSplit->setSizes({room, total - room});
}

void StrandList::showStrand(std::uint32_t id) {
    nStrand = id;
    // Chosen out of sight, the strand is marked when the list is shown.
    if (!isVisible()) {
        bStale = true;
        return;
    }
    if (!rView.isOpen()) {
        fillElements(false);
        return;
    }
    rView.withoutPreview([this] { fillElements(!rView.container().strand().isEmpty()); });
}

void StrandList::fillElements(bool marked) {
    pElements->setRowCount(0);
    if (!rView.isOpen())
        return;
    bldmodel::ZqDataContainer_t_& container = rView.container();
    if (nStrand == 0) {
        container.strand().clear();
    } else {
        // Leaves the strand in the window's strand list, which the view marks.
        datalink::CZQCMDatasource rows = rowsOf(elementRowWidth);
        rView.link().getStrangElementList(nStrand, rows);
        for (int r = 0; r < rows.GetCountRows(); ++r) {
            pElements->insertRow(r);
            for (int c = 0; c < int(std::size(elementColumns)); ++c) {
                const int column = elementColumns[c].column;
                const core::Variant value = rows.VA(column, r);
                QString text;
                if (column == 2)
                    text = pipecalc::elementKindName(value.toInt());
                else if (column <= 1)
                    text = value.toString();
                else
                    text = decimal(elementColumns[c].caption, value);
                pElements->setItem(r, c, cell(text, column != 2));
            }
        }
        const QScopedValueRollback filling(bFilling, true);
        for (int r = 0; r < pStrands->rowCount(); ++r)
            if (pStrands->item(r, 1)->data(Qt::UserRole).toUInt() == nStrand)
                pStrands->selectRow(r);
    }
    // The view draws anew only when there are marks to draw or to take away.
    if (marked || !container.strand().isEmpty())
        rView.refresh();
}

}  // namespace netview
