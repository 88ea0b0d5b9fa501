#include "projmod/common/wait_window.h"

#include "platform/core/twips.h"
#include "platform/core/ui.h"
#include "platform/forms/style.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>

namespace projmod {
namespace {

constexpr int windowWidth = core::toPixels(4215);
/// Beside the title, a title bar holds the window's icon, three buttons and the padding at its ends, together about
/// as wide as this many title bars are high.
constexpr int besideTitle = 5;

/// The width that the title bar needs to show `title` whole, in the font that title bars use.
int titleBarWidth(const QWidget& window, const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int bar =
        std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), QFontMetrics(font).height());
    return QFontMetrics(font).horizontalAdvance(title) + besideTitle * bar;
}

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
    setCursor(Qt::WaitCursor);
    caption_->setTextFormat(Qt::PlainText);
    ProgressBar1->setTextVisible(false);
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
    setTitle(sCaption);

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

void frmWait_t_::SetTitle(const QString& sTitle) {
    ownTitle_ = true;
    setTitle(sTitle);
    if (sizeHint() != size())
        centre();
}

void frmWait_t_::setTitle(const QString& title) {
    // A title bar shows one line; the window is made wide enough that it shows it whole.
    const QString line = title.section('\n', 0, 0);
    setWindowTitle(line.isEmpty() ? QString("Warten...") : line);
    ProgressBar1->setMinimumWidth(std::max(windowWidth, titleBarWidth(*this, windowTitle()) -
                                                            layout()->contentsMargins().left() -
                                                            layout()->contentsMargins().right()));
}

void frmWait_t_::SetCaption(const QString& sCaption) {
    if (!ownTitle_)
        setTitle(sCaption);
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
