#include "uikit/messages/error_list_view.h"

#include "applib/display.h"
#include "platform/core/error.h"
#include "platform/core/ui.h"
#include "platform/forms/icons.h"
#include "platform/forms/panel.h"
#include "platform/forms/style.h"
#include "uikit/manager/mouse_cursor.h"

#include <QKeyEvent>
#include <QListWidget>

namespace uikit {
namespace {

using namespace corelib;

QIcon iconOf(ZqErrKind kind) {
    switch (kind) {
    case ZqErrKindWarning: return forms::icon("warning");
    case ZqErrKindError: return forms::icon("error");
    case ZqErrKindDefault: return forms::icon("info");
    case ZqErrKindFatal: return forms::icon("fatal");
    }
    throw core::Error(QString("ErrKind %1 nicht definert").arg(kind));
}

}  // namespace

CzqErrListView::CzqErrListView(QWidget* parent) : QWidget(parent) {
    const forms::Panel panel = forms::Panel::on(this);
    panel.label("F1: Fehlerbeschreibung Doppelklick: Fehlerstelle")->setColor(forms::colors::quietText);
    rows_ = panel.list();
    rows_->setMinimumHeight(1);
    rows_->setWordWrap(true);
    rows_->setResizeMode(QListView::Adjust);
    rows_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setAlternatingRowColors(true);
    rows_->installEventFilter(this);
    SetMouseIcon(rows_, datalink::ZqMouseCursor_Left2);

    connect(rows_, &QListWidget::currentRowChanged, this,
            [this](int row) { announce(&CzqErrListView::ZqErrHighlight, row); });
    connect(rows_, &QListWidget::doubleClicked, this,
            [this](const QModelIndex& index) { announce(&CzqErrListView::ZqErrSelect, index.row()); });
}

void CzqErrListView::showList(CZqErrList& list) {
    Clear();
    list.onCleared = [view = QPointer(this)] {
        if (view)
            view->Clear();
    };
    for (const CZqErrMsg& message : list.m_colErrMsg) {
        new QListWidgetItem(iconOf(message.m_eKind), QString(message.m_sMsg).remove('\r'), rows_);
        messages_.push_back(message);
    }
}

void CzqErrListView::Clear() {
    messages_.clear();
    rows_->clear();
}

bool CzqErrListView::eventFilter(QObject*, QEvent* event) {
    if (!forms::takeHelpKey(*event))
        return false;
    if (event->type() == QEvent::KeyPress)
        core::guarded("CZqErrList->OnHelp", [this] { showHelp(); });
    return true;
}

void CzqErrListView::announce(void (CzqErrListView::*signal)(const CZqErrMsg&), int row) {
    if (row < 0 || row >= std::ssize(messages_))
        return;
    // The handler may calculate again, and so replace the list.
    const CZqErrMsg message = messages_[row];
    core::guarded("CZqErrList->Event", [&] { Q_EMIT(this->*signal)(message); });
}

void CzqErrListView::showHelp() const {
    if (const int row = rows_->currentRow(); row >= 0)
        applib::CallHelpFile(messages_[row].helpContext());
    else
        core::ui().inform("Der Meldung kann leider keine Hilfe zugeordnet werden.");
}

}  // namespace uikit
