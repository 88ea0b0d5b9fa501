/*
 * Lists the module files of a project with the kind of catalogue each one uses, and lets the user
 * switch that kind, delete the project's catalogue or copy the standard one. A choice or click
 * goes through act(), which queues the work, runs it on the row's file and then reads all rows
 * again. The work methods therefore never update the table themselves. CreateCM() makes a new
 * `rows_` for each project and FreeCM() drops it, which also cancels work still queued for the old
 * rows.
 */
#include "projmod/pages/catalogue_page.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/grid/cells/cell_type.h"
#include "projmod/common/services.h"
#include "projmod/pages/module_cell.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/module_files.h"
#include "projmod/storage/questions.h"
#include "uikit/grid/grid.h"

namespace projmod {
namespace {

using Col = uikit::GridColumn;
using corehub::ZqDbCatalogTypeGlobal;
using corehub::ZqDbCatalogTypeLocal;

// The order is that of the grid's columns and of the values in readRows(). The two button columns
// must stay last, because decorate() finds them with `col >= ProjKatLoeschen`.
enum Column { AnlageDatei, Anlage, VerwKat, ProjKatLoeschen, StandKatKop };

// Stands for all catalogues of the module by the first of its paths: the "Löschen" button depends
// on this file, and it is the one that gets deleted.
QString ownCatalogue(const QString& file) {
    return cataloguePaths(projectCatalogueFolder(parentFolder(file)), moduleCodeOf(file)).first();
}

/// The module files that could not start without that project catalogue.
QStringList usersOf(const QString& catalogue, const QString& project) {
    QStringList users;
    // Compares paths rather than module codes, so that different modules sharing one catalogue are
    // found too. The paths are built from the catalogue's own folder to make the texts comparable,
    // and the type is asked only of files that pass this test.
    for (const QString& file : GetProjectModulFiles(project))
        if (cataloguePaths(parentFolder(catalogue), moduleCodeOf(file)).contains(catalogue) &&
            GetProjectCatalogType(file) == ZqDbCatalogTypeLocal)
            users << moduleLabel(file);
    return users;
}

}  // namespace

UCKataloge2_t_::UCKataloge2_t_(Services& services, QWidget* parent)
    : Form("UCKataloge", parent, forms::Frame::Bare), services_(services) {
    // The first column has no width and carries the path of the module file, by which decorate()
    // and act() find the file of a row.
    grid_ = body().grid("zqZqTreGrdKataloge",
                        {Col::text({}, {.field = "AnlageDatei", .locked = true, .width = 0}).fixed(),
                         Col::text("Anlage", {.field = "Anlage", .locked = true}),
                         Col::choice("Verwendeter/3Katalog", {.field = "VerwKat", .width = 90},
                                     {{ZqDbCatalogTypeGlobal, "Standard"}, {ZqDbCatalogTypeLocal, "Projekt"}})
                             .fixed(),
                         Col::text("Projekt-/3katalog", {.field = "ProjKatLoeschen", .width = 72}).fixed(),
                         Col::text("Standard-/3katalog", {.field = "StandKatKop", .width = 72}).fixed()},
                        {.AllowAddNew = false, .AllowDelete = false, .AllowZqClipboard = false, .EventGetCell = true});

    connect(grid_, &uikit::Grid::OnGetCell, this,
            [this](int col, int row) { core::guarded([&] { decorate(col, row); }); });
    // Only the choice of catalogue can be edited; a refusal already made elsewhere stays in force.
    connect(grid_, &uikit::Grid::OnEditStart, this, [](int col, int, bool& allow) { allow = allow && col == VerwKat; });
    connect(grid_, &uikit::Grid::OnCellTypeNotify, this, [this](int, int col, int row, int message, int) {
        if (message == grid::CellNotice::listChosen)
            act(row, &UCKataloge2_t_::switchCatalogue);
        else if (message == grid::CellNotice::buttonClicked)
            act(row,
                col == StandKatKop ? &UCKataloge2_t_::copyStandardCatalogue : &UCKataloge2_t_::deleteProjectCatalogue);
    });
    connect(&cm(), &uikit::CzqControlManager::BeforeShowPopupMenu, this,
            [](const QString&, bool& bCancel) { bCancel = true; });
}

void UCKataloge2_t_::CreateCM(const QString& sProjPath) {
    FreeCM();
    project_ = sProjPath;
    rows_ = uikit::tableFor(*grid_);
    rows_->SetVariantArray(readRows());
    bind({rows_});
}

// May be called with nothing bound, as CreateCM() does the first time.
void UCKataloge2_t_::FreeCM() {
    if (cm().MustCallFree())
        cm().Free();
    rows_.reset();
}

std::vector<datalink::RowValues> UCKataloge2_t_::readRows() const {
    std::vector<datalink::RowValues> rows;
    for (const QString& file : GetProjectModulFiles(project_)) {
        // A module without catalogues has nothing to choose, so it gets no row.
        if (applib::CZqModulDefs::GetCatalogs(moduleCodeOf(file)).isEmpty())
            continue;
        try {
            // An empty text in the "Löschen" column means that there is no project catalogue;
            // decorate() then makes no button there.
            rows.push_back({file, moduleLabel(file), static_cast<int>(GetProjectCatalogType(file)),
                            core::fileExists(ownCatalogue(file)) ? "Löschen" : "", "Kopieren"});
        } catch (const core::Error& error) {
            // One unreadable file costs only its own row; the loop goes on with the others.
            core::ui().warn(moduleLabel(file) + " kann nicht gelesen werden.\r\n" + error.description());
        }
    }
    return rows;
}

void UCKataloge2_t_::decorate(int col, int row) {
    // Grid rows without a stored record, such as the heading, have no path to look up.
    if (!rows_ || grid_->RowToZqDsRow(row) < 0)
        return;
    grid::Cell& cell = *grid_->cell();
    if (col == Anlage) {
        SetModulItem(cell, rows_->VA(AnlageDatei, row).toString());
    } else if (col >= ProjKatLoeschen && !cell.text().isEmpty()) {
        cell.setType(grid::cell_type::button);
        cell.setLabel(cell.text());
        cell.setAlignment(grid::align::center | grid::align::middle);
    }
}

void UCKataloge2_t_::act(int row, void (UCKataloge2_t_::*work)(const QString&, int)) {
    // Questions are asked, and rows replaced, only after the grid has finished with the click.
    const auto later = [this, work, row, rows = rows_] {
        // The page may have been freed or given another project in the meantime, and then the row
        // number would point to a different file or to none.
        if (!rows || rows != rows_)
            return;
        // Guarded apart from the reading below, so that the rows are read again even when the work
        // fails. A choice that could not be carried out then falls back to the stored type.
        core::guarded([&] { (this->*work)(rows->VA(AnlageDatei, row).toString(), row); });
        core::guarded([&] { rows->SetVariantArray(readRows()); });
        grid_->ZqRedrawAll();
    };
    // With `this` as context, Qt drops the call if the page is destroyed first.
    QMetaObject::invokeMethod(this, later, Qt::QueuedConnection);
}

// The row already holds the new choice while the file still holds the old one; choosing the same
// entry again ends at the comparison.
void UCKataloge2_t_::switchCatalogue(const QString& file, int row) {
    const auto type = static_cast<corehub::ZqDbCatalogType>(rows_->VA(VerwKat, row).toInt());
    if (type == GetProjectCatalogType(file))
        return;
    const QString folder = projectCatalogueFolder(project_);
    // Going over to "Projekt" needs every catalogue of the module in the project folder. If even
    // one is missing they are copied first, and if that does not succeed the type stays as it was.
    // Going back to "Standard" skips both checks.
    if (type == ZqDbCatalogTypeLocal &&
        !std::ranges::all_of(cataloguePaths(folder, moduleCodeOf(file)), core::fileExists) &&
        !CopyCatalog(moduleCodeOf(file), services_.ZqPaths().CatalogPath(), folder, false))
        return;
    // The description page may hold the same record, so the change goes through its connection.
    SetProjectCatalogType(*corehub::ConnectionLease(services_.ZqDbContainer(), file), type);
    // So may an open module window, which must not write the old type back.
    SetProjectCatalogType(*corehub::ConnectionLease(services_.ZqGlobals().ZqDbContainer(), file), type);
}

void UCKataloge2_t_::deleteProjectCatalogue(const QString& file, int) {
    const QString catalogue = ownCatalogue(file);
    // Looks at the whole project, since another module file may depend on the same catalogue. This
    // includes the row's own file while it is set to "Projekt".
    if (const QStringList users = usersOf(catalogue, project_); !users.isEmpty())
        return core::ui().inform("Der Projektkatalog kann nicht gelöscht werden, weil er noch verwendet wird von:\r\n" +
                                 users.join("\r\n"));
    // The order matters: the file is tested for use only after the user has agreed, right before
    // it is removed.
    if (confirmLoss("Soll der Projektkatalog\r\n" + catalogue + "\r\nunwiderruflich gelöscht werden?") &&
        !refusedAsInUse(catalogue))
        core::removePath(catalogue);
}

// Leaves the module's type alone. The reading in act() makes the "Löschen" button appear once the
// project catalogue exists.
void UCKataloge2_t_::copyStandardCatalogue(const QString& file, int) {
    CopyCatalog(moduleCodeOf(file), services_.ZqPaths().CatalogPath(), projectCatalogueFolder(project_), true);
}

}  // namespace projmod
