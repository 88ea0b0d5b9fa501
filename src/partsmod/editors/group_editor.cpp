/*
 * Shows the members of a group in one grid whose columns come from `memberColumns()`, a page at a
 * time: the chosen tab makes visible the columns that carry its page bit. A column has the same
 * index in that list and in the grid, and locking, visibility and the look-ups by field all rest
 * on this. The constructor connects the grid's events; after that, lists, locks and flags are
 * worked out for the row that the grid asks about.
 */
#include "partsmod/editors/group_editor.h"

#include "gridctl/engine/bound_grid.h"
#include "partscalc/rules/component_rules.h"
#include "partsmod/editors/group_columns.h"
#include "partsmod/elements/catalogue_browser.h"
#include "platform/forms/style.h"
#include "uikit/dialogs/shared_dialogs.h"

#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace partsmod {

using namespace partscalc;
using uikit::Grid;
namespace modComBT = partscalc::modComBT;
namespace modComEV = partscalc::modComEV;

namespace {

/// Tabs under headings that each span some of them.
class HeadedTabs final : public QWidget {
public:
    struct Section {
        QString heading;
        QStringList tabs;
    };

    explicit HeadedTabs(std::vector<Section> sections) : sections_(std::move(sections)) {
        bar_->setDrawBase(false);
        for (const Section& section : sections_)
            for (const QString& tab : section.tabs)
                bar_->addTab(tab);
        auto* layout = new QVBoxLayout(this);
        // Leaves a strip above the tabs, one text line and a row gap high, for the headings that
        // `paintEvent` draws.
        layout->setContentsMargins(0, fontMetrics().height() + forms::metrics::rowGap, 0, 0);
        layout->addWidget(bar_);
    }

    QTabBar* bar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        int first = 0;
        // Tabs are counted on through all sections. With 1, 1, 2 and 3 tabs the third section runs
        // from `first` = 2 to `next - 1` = 3. A section needs at least one tab, as its edges are
        // taken from its first and last.
        for (const Section& section : sections_) {
            const int next = first + static_cast<int>(section.tabs.size());
            const QRect area(QPoint(bar_->tabRect(first).left(), 0),
                             QPoint(bar_->tabRect(next - 1).right(), bar_->y()));
            painter.setPen(forms::colors::accent);
            painter.drawText(area, Qt::AlignCenter, section.heading);
            painter.setPen(forms::colors::line);
            painter.drawLine(area.topRight(), area.bottomRight());
            first = next;
        }
    }

private:
    std::vector<Section> sections_;
    QTabBar* bar_ = new QTabBar;
};

}  // namespace

UCElementGruppe_t_::UCElementGruppe_t_(const CBTData_t_& BTData, ElementHost& host)
    : Editor("UCElementGruppe", ZQ_GR_ElementGruppe, BTData, host) {
    forms::setHelpTopic(this, "BT#2040");
    // The tabs must stay in the order of `MemberPage`, since `showPage()` makes the page bit from
    // the tab's index.
    auto* tabs = new HeadedTabs({{"Allgemein", {"Raumbauteile"}},
                                 {"EnEV", {"EnEV"}},
                                 {"Wärmebedarf", {"Raumbauteile", "spezielle Daten"}},
                                 {"Kühllast", {"Raumbauteile", "Verglasung", "Beschattung"}}});
    pages_ = tabs->bar();
    pages_->setObjectName("tsElementGruppe");
    // Connected after the tabs are in: `QTabBar` reports a change on getting its first tab, and
    // `showPage()` needs the grid, which is added further down.
    connect(pages_, &QTabBar::currentChanged, this, [this] { showPage(); });

    std::vector<uikit::GridColumn> columns;
    for (const MemberColumn& each : memberColumns())
        columns.push_back(each.column);
    const int shortName = memberColumnOf("ElKurzBez");
    const int area = memberColumnOf("A_BT");
    // The value helps call this editor, so they go into its own copy of the columns, not into the
    // shared list.
    columns[shortName] =
        columns[shortName].valueHelp([this] { chooseElementFor("ElGruppe", "ElKurzBez", ZQ_GR_MehrflaechenElement); });
    columns[area] = columns[area].valueHelp([this] { calculateArea(); });
    addGrid(pageUnder(body(), tabs), "zqTreGrdElemGruppe", columns);
    uikit::declarationOf(table)->properties.setHeaderJoinCols(memberHeadings());

    followKind();
    lockCells();
    cellToolTips(shortName,
                 [this](int row) { return modComBT::ElTypToText(*details, row, "ElGruppe", "ElKurzBez", *elements); });
    connect(&cm(), &uikit::CzqControlManager::AfterCreateZqDS, this,
            [this](const QString&, datalink::CZQCMDatasource& source) { bindDeduction(source); });
}

void UCElementGruppe_t_::followKind() {
    const int position = memberColumnOf("eBauteilTyp");
    // The group that belongs to the new kind is set first, so that the defaults are worked out on
    // a record in which both agree.
    afterUpdate(memberColumnOf("ElTyp"), [this] {
        details->setValue("ElGruppe", modComBT::ElTypBTToEV(details->integer("ElTyp")));
        modComEV::SetBauteilDefaults(*details);
    });
    afterUpdate(position, [this] { modComEV::CheckBauteilLage(*details); });

    // Which positions can be chosen depends on the kind in the same row, so the list is fetched
    // row by row. If there are none, `items` keeps what it held.
    table->SetEventFetchDLItems(position, true);
    connect(table, &Grid::OnFetchDLItems, this, [this](int, int row, QString& items) {
        core::guarded([&] {
            datalink::CEnumsCollection positions;
            partscalc::atRow(*details, row,
                             [&] { modComEV::FillEnumBauteilTyp(details->integer("ElTyp"), positions); });
            if (!positions.GetDicEnums().empty())
                items = positions.GetStrDLItems();
        });
    });
}

void UCElementGruppe_t_::lockCells() {
    connect(table, &Grid::OnFetchRowReadOnlyCells, this, [this](int, int row, std::vector<bool>& readOnly) {
        core::guarded([&] {
            partscalc::atRow(*details, row, [&] {
                const MemberState state = MemberState::of(*details);
                for (std::size_t col = 0; col < readOnly.size(); ++col)
                    readOnly[col] = memberColumns()[col].isLocked(state);
            });
        });
    });
}

// The deduction is kept as a flag within the row's `Flags`, so this unbound column is read from
// there and written back there. A row that is just being added is not written.
void UCElementGruppe_t_::bindDeduction(datalink::CZQCMDatasource& source) {
    using Source = datalink::CZQCMDatasource;
    const int column = memberColumnOf("ABZUGSFLAECHE");
    connect(&source, &Source::UnboundDataGet, this, [this, column](int row, datalink::RowValues& values) {
        core::guarded([&] { values[column] = modComBT::GetRowFlag(row, *details, details->position("Flags")); });
    });
    connect(&source, &Source::UnboundDataSet, this, [this, column](int row, datalink::RowValues& values, bool bAddNew) {
        if (!bAddNew)
            core::guarded([&] { modComBT::SetRowFlag(row, *details, details->position("Flags"), values[column]); });
    });
}

void UCElementGruppe_t_::calculateArea() {
    table->EndEdit();
    const grid::Position at = table->engine().current();
    QString parts = onRow() ? details->text("AreaDesc") : QString();
    float sum = 0;
    // A read-only cell never opens the calculator, and `Enabled()` is asked only after it has
    // closed. Description and area are written together, so that the stored parts match their sum.
    if (!table->QuickGetReadOnly(at.col, at.row) && uikit::CZqForms::ShowAreaCalc(parts, sum) && Enabled())
        writeRow({{"AreaDesc", parts}, {"A_BT", sum}});
    else
        recalculate();  // as after the element picker: the row is calculated afresh whatever the user chose
    table->setFocus();
}

// Page 3, for example, gives the bit 1 << 3 = 8, `HeatingDetails`; a column with several bits
// shows on several pages.
void UCElementGruppe_t_::showPage() {
    table->EndEdit();
    shownPage_ = pages_->currentIndex();
    for (int col = 0; col < std::ssize(memberColumns()); ++col)
        table->SetColVisible(col, memberColumns()[col].pages & (1U << shownPage_), false);
    table->ZqFitToWindow();
}

// `shownPage_` starts at -1, which no tab has, so the first refresh sets up the columns; later
// ones do so only if the tab differs.
void UCElementGruppe_t_::refreshed() {
    if (shownPage_ != pages_->currentIndex())
        showPage();
}

}  // namespace partsmod
