/*
 * Fills a grid with the messages of the list it inherits and turns the grid's events into signals
 * that carry the message concerned. Row numbers in the grid are indexes into m_colErrMsg, and
 * every way from an event to a message relies on that. The grid is therefore filled again after
 * the messages change, and emptied when they are cleared.
 */
#include "applib/windows/message_list.h"

#include "applib/display.h"
#include "applib/globals.h"
#include "applib/windows/help_window.h"
#include "corelib/messages/template.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"

namespace applib {
namespace {

using gridctl::CGridctlCtrl;

gridctl::ResourceBitmap symbolOf(corelib::ZqErrKind kind) {
    switch (kind) {
    case corelib::ZqErrKindWarning: return gridctl::IDB_ERR_WARNING;
    case corelib::ZqErrKindError: return gridctl::IDB_ERR_ERROR;
    case corelib::ZqErrKindDefault: return gridctl::IDB_ERR_INFO;
    case corelib::ZqErrKindFatal: return gridctl::IDB_ERR_FATAL;
    }
    throw core::Error(QString("ErrKind %1 nicht definert").arg(kind));
}

void setRowCount(CGridctlCtrl& window, int count) {
    // A new list has no row chosen yet: a row picked in the list before would stay marked beside the current one.
    window.engine().sheet().selection.clear();
    window.engine().sheet().setRowCount(count);
    window.engine().redraw();
}

}  // namespace

CZqErrList::CZqErrList() {
    // The grid may be gone by the time the list is cleared; the QPointer is then null and nothing
    // is done.
    onCleared = [this] {
        if (window_)
            setRowCount(*window_, 0);
    };
}

void CZqErrList::setZqTGrErr(CGridctlCtrl& window) {
    // The signals are connected only when the grid changes. Connecting at each refresh would
    // announce one click several times.
    if (window_ != &window) {
        if (window_)
            window_->disconnect(this);
        window_ = &window;
        listen();
    }
    setRowCount(window, static_cast<int>(m_colErrMsg.size()));
    for (int row = 0; const corelib::CZqErrMsg& message : m_colErrMsg) {
        // The row number is raised in the second statement, so symbol and text land in the same
        // row.
        window.QuickSetZqResSrcBitmap(0, row, symbolOf(message.m_eKind));
        window.engine().modify({1, row++}, [&](grid::Cell& cell) { cell.setText(message.m_sMsg); });
    }
    // The heights depend on the texts, so this comes after the loop.
    window.ZqFitRowsHeightNormalMultiLine();
}

void CZqErrList::listen() {
    const auto announce = [this](const char* routine, auto signal, int row) {
        // Rows without a message, such as -1 or any row of an empty list, are ignored silently.
        if (const auto message = messageAt(row))
            core::guarded(routine, [&] { Q_EMIT(this->*signal)(*message); });
    };
    connect(window_, &CGridctlCtrl::OnDClicked, this,
            [announce](int, int row) { announce("CZqErrList->OnDClicked", &CZqErrList::ZqErrSelect, row); });
    connect(window_, &CGridctlCtrl::OnRowChange, this,
            [announce](int, int row) { announce("CZqErrList->OnRowChange", &CZqErrList::ZqErrHighlight, row); });
    connect(window_, &CGridctlCtrl::OnHelp, this,
            [this](bool& bCallHelp) { core::guarded([&] { bCallHelp = showHelp(); }); });
}

std::optional<corelib::CZqErrMsg> CZqErrList::messageAt(int row) const {
    // The signed size keeps the comparison right for negative rows. With 3 messages, rows 0 to 2
    // are valid.
    if (row < 0 || row >= std::ssize(m_colErrMsg))
        return std::nullopt;
    return m_colErrMsg[row];
}

bool CZqErrList::showHelp() const {
    // Without a module the help opens on the product's page.
    const QString module = CZqGlobals().CurHelpFile();
    const QString page = module.isEmpty() ? "product" : module;
    if (!HelpWindow::hasPage(page)) {
        core::ui().fail(corelib::ConvertMsg("Finde die Hilfedatei @@n@@@@1, Pfad auf die Hilfedatei@@@@n@@nicht.",
                                            {HelpWindow::pageFile(page)}));
        return false;
    }
    if (const auto message = messageAt(window_->engine().current().row))
        CallHelpFile(message->helpContext());
    else
        core::ui().inform("Der Meldung kann leider keine Hilfe zugeordnet werden.");
    // Also true when no message was current: the help page exists, and the user has been told that
    // no topic fits.
    return true;
}

}  // namespace applib
