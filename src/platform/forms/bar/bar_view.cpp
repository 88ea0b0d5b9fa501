#include "platform/forms/bar/bar_view.h"

#include "platform/core/locale.h"
#include "platform/forms/controls.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace forms {
namespace {

constexpr QSize toolIconSize(20, 20);

/// Qt trusts the counts in a saved state, so a damaged one must not reach it.
QByteArray checksum(const QByteArray& state) {
    return QCryptographicHash::hash(state, QCryptographicHash::Md5);
}

}  // namespace

BarView::BarView(QMainWindow& window) : window_(window) {}

void BarView::show(Bar& bar, const QByteArray& arrangement) {
    clear();
    bar_ = &bar;
    connect(bar_, &Bar::floatRequested, this, &BarView::letFloat);
    window_.addActions(bar.tools());  // shortcuts work even for tools that no open menu shows
    for (const Band& band : bar.bands()) {
        if (band.kind == Band::Kind::MenuBar)
            addMenus(band);
        else if (band.kind != Band::Kind::Popup)
            addToolBar(band);
    }
    // The bar's own layout is newer than what the window kept of it.
    const QByteArray own = bar.layoutData();
    restore(own.isEmpty() ? arrangement : own);
    connect(bar_, &Bar::layoutWanted, this, [this] { bar_->keepLayoutData(this->arrangement()); });
    connect(bar_, &Bar::layoutChanged, this, &BarView::restore);
}

void BarView::restore(const QByteArray& arrangement) {
    const QByteArray state = arrangement.mid(checksum({}).size());
    if (arrangement.startsWith(checksum(state)))
        window_.restoreState(state);
}

void BarView::clear() {
    if (bar_)
        bar_->keepLayoutData(arrangement());
    for (QAction* tool : window_.actions())
        window_.removeAction(tool);
    // A click in one of these may be what swaps the bar, so they go later.
    window_.menuBar()->clear();
    for (QMenu* menu : std::exchange(menus_, {})) {
        menu->clear();
        menu->deleteLater();
    }
    for (QToolBar* toolBar : std::exchange(toolBars_, {})) {
        window_.removeToolBar(toolBar);
        toolBar->setObjectName({});
        toolBar->deleteLater();
    }
    if (bar_)
        bar_->disconnect(this);
    bar_ = nullptr;
}

QByteArray BarView::arrangement() const {
    const QByteArray state = window_.saveState();
    return checksum(state) + state;
}

void BarView::addMenus(const Band& band) {
    for (const QString& name : band.tools) {
        QAction& tool = bar_->tool(name);
        if (const QString subBand = Bar::subBandOf(tool); subBand.isEmpty())
            window_.menuBar()->addAction(&tool);
        else
            window_.menuBar()->addMenu(menus_.emplace_back(bar_->makeMenu(subBand, &window_)))->setText(tool.text());
    }
}

void BarView::addToolBar(const Band& band) {
    QToolBar* toolBar = toolBars_.emplace_back(window_.addToolBar(band.caption));
    toolBar->setObjectName(band.name);
    toolBar->setIconSize(toolIconSize);
    toolBar->show();  // at once, so that the window can be laid out with it
    if (band.kind == Band::Kind::RightToolBar) {
        auto* spacer = new QWidget;
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        toolBar->addWidget(spacer);
    }
    for (const QString& name : band.tools) {
        if (name == Band::separator)
            toolBar->addSeparator();
        else
            toolBar->addAction(&bar_->tool(name));
    }
}

void BarView::letFloat(const QString& bandName) {
    for (QToolBar* toolBar : toolBars_) {
        if (toolBar->objectName() != bandName || (toolBar->isVisible() && !toolBar->isFloating()))
            continue;
        toolBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        QRect place(QPoint(), toolBar->sizeHint());
        place.moveCenter(QCursor::pos());
        place.moveTopLeft(fitToScreen(place, window_.screen()->geometry()));
        toolBar->setGeometry(place);
        toolBar->show();
        QCursor::setPos(place.center());
    }
}

QMenu* BarView::makeCustomiseMenu() {
    auto* menu = new QMenu(&window_);
    for (QToolBar* toolBar : toolBars_)
        menu->addAction(toolBar->toggleViewAction());
    menu->addSeparator();
    menu->addAction(core::localized("Anpassen...", "Customize..."), this, &BarView::customise);
    return menu;
}

void BarView::customise() {
    QDialog dialog(&window_);
    dialog.setWindowTitle("Anpassen");
    auto* group = new QGroupBox("Symbolleisten:");
    auto* choices = new QVBoxLayout(group);
    for (QToolBar* toolBar : toolBars_) {
        auto* choice = new QCheckBox(toolBar->windowTitle());
        choice->setChecked(!toolBar->isHidden());
        connect(choice, &QCheckBox::toggled, toolBar, &QToolBar::setVisible);
        choices->addWidget(choice);
    }
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Zurücksetzen...", QDialogButtonBox::AcceptRole)->setAutoDefault(false);
    buttons->addButton("Schliessen", QDialogButtonBox::RejectRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(group);
    layout->addWidget(buttons);
    if (dialog.exec() == QDialog::Accepted)
        reset();
}

void BarView::reset() {
    if (Bar* bar = bar_)
        show(*bar);
}

}  // namespace forms
