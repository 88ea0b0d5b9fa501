#include "projmod/common/wait_window.h"

#include "platform/core/twips.h"
#include "platform/core/ui.h"
#include "platform/forms/style.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QScreen>

namespace projmod {
namespace {

constexpr int windowWidth = core::toPixels(4215);

bool isAnotherWaiting(const QWidget* self) {
    return std::ranges::any_of(QApplication::topLevelWidgets(),
                               [&](QWidget* window) { return window != self && dynamic_cast<frmWait_t_*>(window); });
}

}  // namespace

frmWait_t_::frmWait_t_(const QString& sCaption, bool bShowProgress)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus),
      focusBefore_(QApplication::focusWidget()), caption_(new QLabel(sCaption)), ProgressBar1(new QProgressBar),
      lProzent(new QLabel("Bearbeitet: ")) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(sCaption);
    setCursor(Qt::WaitCursor);
    caption_->setTextFormat(Qt::PlainText);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMinimumWidth(windowWidth);
    ProgressBar1->setObjectName("ProgressBar1");
    lProzent->setObjectName("lProzent");

    // No moving picture is shipped, so none is looked for and no missing file is told of: the bar says that work
    // goes on, and with the percentage how far it is.
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(forms::metrics::sectionGap);
    layout->addWidget(caption_);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lProzent, 0, Qt::AlignHCenter);

    globals_.SetEnabledForms(false);
    showForm(bShowProgress);
}

frmWait_t_::~frmWait_t_() {
    if (isAnotherWaiting(this))
        return;
    globals_.SetEnabledForms(true);
    if (focusBefore_ && !QApplication::focusWidget())
        focusBefore_->setFocus();
}

void frmWait_t_::showForm(bool bShowProgress) {
    ProgressBar1->setRange(0, bShowProgress ? 100 : 0);
    lProzent->setVisible(bShowProgress);
    centre();
    show();
    core::ui().keepAlive();
}

void frmWait_t_::centre() {
    adjustSize();
    move(screen()->availableGeometry().center() - rect().center());
}

void frmWait_t_::SetCaption(const QString& sCaption) {
    setWindowTitle(sCaption);
    caption_->setText(sCaption);
    // A longer caption widens the window, which stays in the middle of the screen.
    if (sizeHint() != size())
        centre();
    core::ui().keepAlive();
}

void frmWait_t_::SetProgressbar(int percent) {
    ProgressBar1->setValue(percent);
    lProzent->setText(QString("Bearbeitet: %1 %").arg(percent));
    core::ui().keepAlive();
}

void frmWait_t_::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace projmod
