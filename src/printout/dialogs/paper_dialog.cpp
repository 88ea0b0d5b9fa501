/*
 * Lets the user choose paper size and orientation and writes them into the caller's QPrinter. The
 * output format decides the way: a native printer gets Qt's page set-up dialog, other formats a
 * small dialog filled from the printer's present layout. Both ways report whether the user
 * confirmed, and cancelling the small dialog returns before the printer is touched.
 */
#include "printout/dialogs/paper_dialog.h"

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace printout {
namespace {

constexpr QPageSize::PageSizeId offeredSizes[] = {QPageSize::A3, QPageSize::A4,     QPageSize::A5,
                                                  QPageSize::B5, QPageSize::Letter, QPageSize::Legal};

bool choosePaperForFile(QPrinter& printer, QWidget* parent) {
    const QPageLayout layout = printer.pageLayout();
    forms::Choices sizes;
    for (const QPageSize::PageSizeId size : offeredSizes)
        sizes.push_back({size, QPageSize::name(size)});
    const QPageSize::PageSizeId current = layout.pageSize().id();
    // A present size outside the list, say A6, is appended under its own name, so that the box can
    // show it and an unchanged OK keeps it.
    if (std::ranges::find(offeredSizes, current) == std::end(offeredSizes))
        sizes.push_back({current, layout.pageSize().name()});

    forms::Dialog dialog("Papier", parent);
    forms::ComboBox* size = dialog.body().combo("Papierformat", sizes);
    size->setValue(current);
    forms::Options* orientation =
        dialog.body()
            .group("Ausrichtung")
            .options({{QPageLayout::Portrait, "Hochformat"}, {QPageLayout::Landscape, "Querformat"}});
    orientation->setValue(layout.orientation());
    dialog.addOkCancel();
    if (!dialog.run())
        return false;
    const QPageSize::PageSizeId chosen = static_cast<QPageSize::PageSizeId>(size->value());
    // An unchanged choice reuses the present QPageSize, because the id of a custom size carries no
    // dimensions to rebuild it from.
    printer.setPageLayout(QPageLayout(chosen == current ? layout.pageSize() : QPageSize(chosen),
                                      static_cast<QPageLayout::Orientation>(orientation->value()), layout.margins(),
                                      layout.units()));
    return true;
}

}  // namespace

bool choosePaper(QPrinter& printer, QWidget* parent) {
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return choosePaperForFile(printer, parent);
    return QPageSetupDialog(&printer, parent).exec() == QDialog::Accepted;
}

}  // namespace printout
