// The calculator's controls, and what each of them does.
#include "platform/core/ui.h"
#include "platform/forms/icons.h"
#include "platform/forms/style.h"
#include "uikit/calculator/calculator.h"
#include "uikit/calculator/shape_list.h"
#include "uikit/grid/grid.h"
#include "uikit/messages/error_list_view.h"

#include <QGridLayout>
#include <QToolButton>

namespace uikit {
namespace {

// Pixels
constexpr int helpWidth = 220;
// Least size of the part lists; the fault view takes its height. Their size policy ignores size
// hints, so only this keeps them from being squeezed away.
constexpr QSize leastListSize{190, 120};
constexpr QSize leastViewSize{290, 120};
constexpr int captionHeight = 26;  ///< that of the buttons beside some of them

void addCaption(const Panel& panel, const QString& text) {
    forms::Label* caption = panel.label(text);
    caption->setWordWrap(false);
    caption->setMinimumHeight(captionHeight);
}

}  // namespace

// Wording that differs between areas and volumes. The constructor fills two constant sets by
// position, so the order of the fields has to match both of them.
struct UCCalcArea::Texts {
    const char* added;
    const char* deducted;
    const char* formula;
    const char* sum;
    const char* part;
    const char* unit;
};

// The parts are read in the initialiser list, so an unreadable document throws before any control
// below is built. Then the controls are created, the grid is bound to its table and a first part
// is shown. `tableFor` needs `grid_`, which `addWorkArea` sets by way of `addVariables`.
UCCalcArea::UCCalcArea(Measure measure, const QString& strXML, QWidget* parent)
    : Form("UCCalcArea", parent, forms::Frame::Bare), measure_(measure), parts_(Parts::fromXml(strXML)) {
    static constexpr Texts areas{
        "Addition von Flächen:", "Abzug von Flächen:", "Teilflächenformel:", "Gesamtfläche:", "Teilfläche:", "m²"};
    static constexpr Texts volumes{
        "Addition von Volumina:", "Abzug von Volumina:", "Teilvolumenformel:", "Gesamtvolumen:", "Teilvolumen:", "m³"};
    // The help and the error list take the whole height; the buttons stand under the catalogue and the work area.
    auto [main, right] = body().columns<2>({1, 0});
    auto [left, middle] = main.columns<2>({0, 1});
    addCatalogue(left);
    addWorkArea(middle, measure == Measure::Area ? areas : volumes);
    addHelp(right);
    addButtons(main);

    variables_ = tableFor(*grid_);
    bind({variables_});
    RefreshPartLists();
    // The deduction list is opened only if it alone has parts. With both lists empty the position
    // is row 0 of the additions, for which `Parts::find` returns null.
    ShowSelectedPart({parts_[sumKind_add].empty() && !parts_[sumKind_sub].empty() ? sumKind_sub : sumKind_add, 0});
}

void UCCalcArea::addCatalogue(const Panel& column) {
    addCaption(column, "Katalog:");
    catalogue_ = column.fill(new ShapeList("zqTreeCatalog", ShapeList::Role::Catalogue));
    for (const Shape& shape : shapeCatalogue(measure_))
        catalogue_->addShape(shape.name, shape.kind);
    catalogue_->setCurrentRow(0);
    // The style has to be applied before the column is measured, or the fixed width could be
    // worked out with another font.
    catalogue_->ensurePolished();
    catalogue_->setFixedWidth(catalogue_->sizeHintForColumn(0) + 3 * forms::metrics::margin);
}

// Lays out two rows of two cells: the part lists on the left, the drawing above the variables on
// the right, and the formula and results below them. Spare width goes to the right column, spare
// height to both rows alike.
void UCCalcArea::addWorkArea(const Panel& column, const Texts& texts) {
    auto* cells = new QGridLayout(column.fill(new QWidget));
    cells->setContentsMargins({});
    cells->setSpacing(forms::metrics::sectionGap);
    cells->setColumnStretch(1, 1);
    const auto cell = [&](int row, int col) -> Panel {
        auto* host = new QWidget;
        cells->addWidget(host, row, col);
        cells->setRowStretch(row, 1);
        return forms::Panel::on(host);
    };
    addPartList(cell(0, 0), sumKind_add, texts.added);
    addPartList(cell(1, 0), sumKind_sub, texts.deducted);

    const Panel drawing = cell(0, 1);
    addCaption(drawing, "Bemassungszeichnung:");
    auto* paper = drawing.fill(new QFrame);
    paper->setFrameShape(QFrame::StyledPanel);
    paper->setBackgroundRole(QPalette::Base);
    paper->setAutoFillBackground(true);
    paper->setMinimumSize(leastViewSize);
    drawing_ = forms::Panel::on(paper, forms::metrics::rowGap).fill(new forms::Picture);
    // The picture's own size is ignored, so a larger or smaller drawing does not shift the layout.
    drawing_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    addVariables(cell(1, 1));

    formula_ = column.edit(texts.formula);
    formula_->setObjectName("zqFormula");
    // `textEdited` is sent for typing but not for `setText`, so filling the box from the program
    // neither writes to a part nor recalculates.
    connect(formula_, &QLineEdit::textEdited, this, core::handler([this] {
                currentPart()->formula = formula_->text();
                Recalculate();
            }));
    sum_ = column.result(texts.sum, texts.unit);
    sum_->setObjectName("zqSumArea");
    partValue_ = column.beside().result(texts.part, texts.unit);
    partValue_->setObjectName("zqPartArea");
}

// Builds one list with its buttons and connects it to the parts. It runs once for each list, and
// the handlers capture `list` by value because the parameter is gone when they run.
void UCCalcArea::addPartList(const Panel& cell, sumKind_t_ list, const QString& title) {
    const Panel heading = cell.row();
    addCaption(heading, title);
    heading.stretch();
    heading
        .toolButton(forms::icon("add"), "aus Katalog an Liste anhängen",
                    [=, this] {
                        // The count is one past the last row, a position that `Parts::insert`
                        // takes as the end.
                        AddCatalogPart({list, lists_[list]->count()});
                    })
        ->setObjectName(QString("Command1_%1").arg(list));
    heading.toolButton(forms::icon("remove"), "aus Liste löschen", [=, this] { removePart(list); })
        ->setObjectName(QString("Command2_%1").arg(list));

    ShapeList* view = lists_[list] =
        cell.fill(new ShapeList(QString("zqtreeParts_%1").arg(list), ShapeList::Role::Parts));
    view->setMinimumSize(leastListSize);
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Both signals are needed: focus alone reports a list that is empty or whose selection stays
    // the same, and a new selection may come without a change of focus.
    const auto show = core::handler([=, this] { follow(list); });
    connect(view, &ShapeList::entered, this, show);
    connect(view, &ShapeList::itemSelectionChanged, this, show);
    connect(view, &ShapeList::deletePressed, this, core::handler([=, this] { removePart(list); }));
    connect(view, &ShapeList::dropped, this, [=, this](const QString& origin, int row) {
        core::guarded([&] { drop(origin, {list, row}); });
    });
    // A row and its part share the same index, so the order in the view must match `parts_`.
    // Nothing is recalculated, as a part's name does not enter its formula.
    connect(view, &ShapeList::itemChanged, this, [=, this](const QListWidgetItem* item) {
        if (Part* part = parts_.find({list, view->row(item)}))
            part->name = item->text();
    });
}

void UCCalcArea::addVariables(const Panel& cell) {
    using Col = GridColumn;
    addCaption(cell, "Bemassungsvariablen:");
    // Keys such as + and - are refused in a name because a formula would read a-b as a
    // subtraction.
    grid_ = cell.grid("zqVars", {Col::text("Name", {.field = "Name", .refusedKeys = "+-*\\/", .width = 34}),
                                 Col::number("Wert", {.field = "Value", .decimals = 3, .maxChars = 7, .width = 48}),
                                 Col::text("Beschreibung", {.field = "Description", .width = 110})});
    grid_->setMinimumSize(leastViewSize);
    grid_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The first and last cells are the name and the description, so a locked part leaves only the
    // value between them open. This depends on the column order above.
    connect(grid_, &Grid::OnFetchRowReadOnlyCells, this,
            [this](int, int, std::vector<bool>& readOnly) { readOnly.front() = readOnly.back() = isLocked(); });
    cm().onChange([this] { takeVariables(); });
    connect(&cm(), &CzqControlManager::AfterDeleteZqTreGrd, this, core::handler([this] { takeVariables(); }));
}

void UCCalcArea::addHelp(const Panel& column) {
    column.widget()->setFixedWidth(helpWidth);
    column.note("Ziehen Sie die zu berechnenden Objekte vom Katalog in die Listen 'Addition' oder 'Abzug'.");
    column.note("Tragen Sie für das aktuelle Objekt die Werte für die Bemassungsvariablen ein.");
    column.note("Zur Eingabe von eigenen Formeln ziehen Sie aus dem Katalog das \"?\" Objekt in die gewünschte Liste. "
                "Die definierten Variablen können Sie anschließend in frei eingebbaren Formeln verwenden.");
    applyHint_ = column.note("Mit der Schaltfläche \"Übernehmen\" wird das Gesamtergebnis übernommen.");
    faultView_ = column.fill(new CzqErrListView);
    faultView_->setMinimumHeight(leastListSize.height());
    faultView_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // A window's least height takes no account of wrapped texts.
    column.widget()->setMinimumHeight(column.widget()->heightForWidth(helpWidth));
    connect(&faults_, &applib::CZqErrList::ZqErrSelect, this, &UCCalcArea::goToFault);
}

// The loop over the buttons has to stay behind the last one added, since it finds only those that
// exist by then. In a dialog Qt makes push buttons auto-default, so Enter would otherwise press
// one.
void UCCalcArea::addButtons(const Panel& column) {
    const Panel row = column.row();
    apply_ = row.button("Übernehmen", [this] { apply(); });
    row.button("Löschen", [this] { Reset(); });
    cancel_ = row.button("Abbrechen", [this] { Q_EMIT OnCancel(); });
    // Right-aligned with the formula box.
    row.stretch();
    row.button("Hilfe", [] { core::ui().showHelp(calculatorHelpTopic); });
    // Enter belongs to the grid and the formula.
    for (QPushButton* button : row.widget()->findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

}  // namespace uikit
