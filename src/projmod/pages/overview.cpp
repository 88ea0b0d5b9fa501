/*
 * Shows the dates and days of module files in a read-only table, either for one project or for
 * every project below a folder. Each CreateCM() gathers rows and the names of what could not be
 * read, passes the rows to showRows() and reports the rest afterwards. Later, grid events bring in
 * decorate() and fitColumns(), which rely on the `rows_` and `namesWidth_` that showRows() has
 * set. Project headings and module files share one table and are told apart by the flag in
 * `ProjektName`.
 */
#include "projmod/pages/overview.h"

#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/style.h"
#include "platform/grid/cells/cell_type.h"
#include "projmod/common/wait_window.h"
#include "projmod/pages/module_cell.h"
#include "projmod/storage/project_status.h"
#include "uikit/grid/grid.h"

#include <QEvent>

namespace projmod {
namespace {

using Col = uikit::GridColumn;
using datalink::RowValues;

// The order is that of the grid's columns and of the values in each row. `Modul` must stay first
// and `Ende` last of the visible columns, because the joined heading cells are computed from these
// numbers.
enum Column { Modul, Beginn, Abgabe, Tage, Ende, ProjektName };

/// px that a column needs for `widest`, with the cell's margins on either side.
int widthOf(const QWidget& table, const QString& widest) {
    return table.fontMetrics().horizontalAdvance(widest) + 2 * grid::cellMargin + 4;
}

void appendModules(std::vector<RowValues>& rows, const QString& project, QStringList& skipped) {
    for (const ModuleStatus& status : FillProjectStatus(project, skipped))
        rows.push_back({status.Modul, status.Beginn, status.Abgabe, status.Tage, status.Ende, false});
}

// Names ten entries at most: of 13 skipped, ten are listed, followed by "und 3 weitere".
void reportSkipped(const QStringList& skipped) {
    constexpr qsizetype mostNamed = 10;
    if (skipped.isEmpty())
        return;
    QString text = "Folgendes konnte nicht gelesen werden und fehlt in der Übersicht:\r\n" +
                   skipped.mid(0, mostNamed).join("\r\n");
    if (skipped.size() > mostNamed)
        text += QString("\r\nund %1 weitere").arg(skipped.size() - mostNamed);
    core::ui().warn(text);
}

}  // namespace

StatusTable::StatusTable(const QString& name, QWidget* parent) : Form(name, parent, forms::Frame::Bare) {
    // The dates and days take no more than they show, so that the names of the module files have the rest.
    const int dateWidth = widthOf(*this, "00.00.0000");
    const int daysWidth = widthOf(*this, "Tage");
    grid_ = body().grid("zqZqTreGrdProjUeber",
                        {Col::text("Anlage", {.field = "Modul"}),
                         Col::date("Beginn", {.field = "Beginn", .width = dateWidth}).fixed(),
                         Col::date("Abgabe", {.field = "Abgabe", .width = dateWidth}).fixed(),
                         Col::integer("Tage", {.field = "Tage", .blankZero = true, .width = daysWidth}).fixed(),
                         Col::date("Ende", {.field = "Ende", .width = dateWidth}).fixed(),
                         Col::check({}, {.field = "ProjektName", .width = 0}).fixed()},
                        {.AllowAddNew = false,
                         .AllowUpdate = false,
                         .AllowDelete = false,
                         .AllowZqClipboard = false,
                         .EventGetCell = true});
    QFont bold = font();
    bold.setBold(true);
    // Made once and shared by all heading cells, as decorate() runs for every cell.
    bold_ = std::make_shared<const QFont>(bold);
    // The filter tells this form when the grid changes size, so that the columns can be fitted
    // again.
    grid_->installEventFilter(this);
    connect(grid_, &uikit::Grid::OnGetCell, this,
            [this](int col, int row) { core::guarded([&] { decorate(col, row); }); });
    connect(&cm(), &uikit::CzqControlManager::BeforeShowPopupMenu, this,
            [](const QString&, bool& bCancel) { bCancel = true; });
}

// Without `rows_`, decorate() and fitColumns() do nothing, so grid events may still arrive after
// this.
void StatusTable::FreeCM() {
    if (cm().MustCallFree())
        cm().Free();
    rows_.reset();
}

void StatusTable::showRows(std::vector<RowValues> rows) {
    FreeCM();
    rows_ = uikit::tableFor(*grid_);
    rows_->SetVariantArray(rows);
    bind({rows_});
    // Must come before fitColumns(), which compares the fitted width with the one measured here.
    keepNamesWhole(rows);
    grid_->engine().sheet().cols().setHeadingExtent(0);  // no side heading
    fitColumns();
}

void StatusTable::keepNamesWhole(const std::vector<RowValues>& rows) {
    // The kind's picture stands before the name, as in the tree.
    constexpr int picture = 16 + 4;
    // The heading sets the least width, which also covers a table without module files.
    namesWidth_ = widthOf(*this, "Anlage");
    // Project headings are left out, since they run across the columns up to `Ende` and need not
    // fit into the first.
    for (const RowValues& row : rows)
        if (!row[ProjektName].toBool())
            namesWidth_ = std::max(namesWidth_, widthOf(*this, moduleLabel(row[Modul].toString())) + picture);
}

void StatusTable::fitColumns() {
    if (!rows_)
        return;
    // Every fitting starts without the scroll bar, so that a page that has become wide enough
    // again loses it. If the names need 240 px and fitting gives 260, that stands; if it gives
    // 180, the bar comes back and the column is set to 240.
    grid_->setShowHScroll(false);
    grid_->ZqFitToWindow();
    grid::Sheet& sheet = grid_->engine().sheet();
    if (sheet.cols().size(Modul) >= namesWidth_)
        return;
    // Where the page is narrower, the table scrolls sideways rather than cut the names.
    grid_->setShowHScroll(true);
    sheet.cols().setSize(Modul, namesWidth_);
    // The remaining columns return to their base widths, whatever the fitting made of them.
    for (const int col : {Beginn, Abgabe, Tage, Ende})
        sheet.cols().setSize(col, sheet.column(col).baseWidth);
    grid_->engine().redraw();
}

bool StatusTable::eventFilter(QObject* watched, QEvent* event) {
    // After the grid's own fitting to its new size.
    if (watched == grid_ && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this] { core::guarded([&] { fitColumns(); }); }, Qt::QueuedConnection);
    // The resize is only watched here; whether the grid gets to see it is left to the base class.
    return Form::eventFilter(watched, event);
}

void StatusTable::decorate(int col, int row) {
    // The grid's row is not the row in `rows_`: it has to be translated, and a negative result
    // means that no record stands behind it.
    const int stored = grid_->RowToZqDsRow(row);
    if (!rows_ || stored < 0)
        return;
    grid::Cell& cell = *grid_->cell();
    const bool isHeading = rows_->VA(ProjektName, stored).toBool();
    cell.setBackColor(isHeading ? forms::colors::note : forms::colors::field);
    cell.setTextColor(forms::colors::text);
    if (isHeading) {
        cell.setFont(bold_);
        // The first cell spans the columns up to `Ende`, and each further one points back to it by
        // its own number: `Tage`, column 3, gets -3. The flag column lies beyond `Ende` and takes
        // no part.
        if (col <= Ende)
            cell.setJoin(col == Modul ? grid::Join{true, Ende, 0} : grid::Join{false, -col, 0});
    } else if (col == Modul) {
        SetModulItem(cell, rows_->VA(Modul, stored).toString());
    } else if (col == Tage) {
        // Without a colour for this status, the cell keeps the field colour set above.
        if (const auto color = GetStatusColor(rows_->VA(Tage, stored).toInt(), rows_->VA(Abgabe, stored).toDate(),
                                              rows_->VA(Ende, stored).toDate()))
            cell.setBackColor(*color);
    }
}

Projektuebersicht::Projektuebersicht(QWidget* parent) : StatusTable("Projektuebersicht", parent) {}

void Projektuebersicht::CreateCM(const QString& sProjPath) {
    core::guarded("Projektuebersicht->CreateCM", [&] {
        std::vector<RowValues> rows;
        QStringList skipped;
        {
            // The inner block ends the wait window before the table is shown and before the
            // warning about skipped files can open.
            const frmWait_t_ wait("Daten der einzelnen Anlagen lesen...");
            appendModules(rows, sProjPath, skipped);
        }
        showRows(std::move(rows));
        // Reached only if nothing above has thrown, so a failed reading leaves the mark standing.
        stale_ = false;
        reportSkipped(skipped);
    });
}

ProjUSichtUAlleProj::ProjUSichtUAlleProj(QWidget* parent) : StatusTable("ProjUSichtUAlleProj", parent) {}

// Returns true only if a new table is shown. When no project is found or an error ends the work
// early, the result stays false; without projects, the former table is left as it was.
bool ProjUSichtUAlleProj::CreateCM(const QString& sFolder) {
    folder_ = sFolder;
    bool shown = false;
    core::guarded("ProUSichtUAlleProj->CreateCM", [&] {
        std::vector<RowValues> rows;
        QStringList skipped;
        {
            const frmWait_t_ wait("Daten der einzelnen Projekte lesen...");
            const QDir folder(core::resolvePath(sFolder));
            // The folder is read unsorted because SortCollection() settles the order.
            for (const QString& name :
                 SortCollection(folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))) {
                const QString project = folder.filePath(name);
                if (!corelib::CPRFunc_t_::IsPathProjectFolder(project))
                    continue;
                const core::Date unset;
                // A heading row has its text in the module column, unset dates and 0 days, which
                // the grid shows as blank. It is added even if the project yields no module files,
                // so `rows` stays empty only when no project folder was found.
                rows.push_back({corelib::ConvertMsg("Projekt @@1, Name des Projektes@@", {baseName(project)}), unset,
                                unset, 0, unset, true});
                appendModules(rows, project, skipped);
                core::ui().keepAlive();
            }
        }
        if (rows.empty())
            return core::ui().inform(
                corelib::ConvertMsg("Kein Projektverzeichnis im Pfad @@n@@@@1, Pfad@@@@n@@gefunden", {sFolder}));
        showRows(std::move(rows));
        // Set before the report, because the table already stands by then.
        shown = true;
        reportSkipped(skipped);
    });
    return shown;
}

}  // namespace projmod
