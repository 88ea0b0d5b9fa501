#include "projmod/common/wait_window.h"

#include "corelib/messages/template.h"
#include "corelib/project/environment.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/twips.h"
#include "platform/core/ui.h"
#include "platform/forms/style.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>

namespace projmod {
namespace {

constexpr int windowWidth = core::toPixels(4215);
constexpr QSize noteSize(core::toPixels(3975), core::toPixels(735));
constexpr char animationFile[] = "FileCopy.AVI";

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
    lProzent->setObjectName("lProzent");

    // The moving picture of the copying files is not played; the bar below tells that work goes on. Where the
    // picture's file is missing, that is said in its place, as users know it.
    tbFileCopyAVI = new QPlainTextEdit;
    tbFileCopyAVI->setObjectName("tbFileCopyAVI");
    tbFileCopyAVI->setReadOnly(true);
    tbFileCopyAVI->setFocusPolicy(Qt::NoFocus);
    tbFileCopyAVI->viewport()->setCursor(Qt::WaitCursor);
    tbFileCopyAVI->setFixedSize(noteSize);
    QPalette white = tbFileCopyAVI->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    tbFileCopyAVI->setPalette(white);
    const QString animation = core::joinPath(corelib::ZqPaths().ProgPath(), animationFile);
    if (!core::fileExists(animation))
        tbFileCopyAVI->setPlainText(corelib::ConvertMsg(
            "Animationsdatei@@n@@ @@1, Pfad auf die Animationsdatei@@@@n@@ nicht gefunden.", {animation}));
    tbFileCopyAVI->setVisible(!core::fileExists(animation));

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(forms::metrics::sectionGap);
    layout->addWidget(tbFileCopyAVI, 0, Qt::AlignHCenter);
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
    adjustSize();
    move(screen()->availableGeometry().center() - rect().center());
    show();
    core::ui().keepAlive();
}

void frmWait_t_::SetCaption(const QString& sCaption) {
    setWindowTitle(sCaption);
    caption_->setText(sCaption);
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
