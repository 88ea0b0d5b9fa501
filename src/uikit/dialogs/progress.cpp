/*
 * Provides the window that follows a calculation step by step and the one that shows the progress
 * of a longer job. The work runs in the same thread as the windows, so they process events
 * themselves at each update to stay painted. Cancelling interrupts nothing: reject() only sets
 * flags, which the calculation has to ask for. The step flag lasts until the next highlight, the
 * flag for the whole calculation as long as the window.
 */
#include "uikit/dialogs/progress.h"

#include "platform/forms/icons.h"
#include "platform/forms/style.h"
#include "uikit/layout/display_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace uikit {
namespace {

constexpr const char* cancelCaption = "Abbrechen";
// Also the upper end of a QProgressBar's default range, so percentages go in unscaled.
constexpr int complete = 100;

/// A picture with an arc that circles it.
class Animation final : public QWidget {
public:
    Animation(QIcon picture, int side) : picture_(std::move(picture)) {
        constexpr int frameMilliseconds = 40;
        setMinimumSize(side, side);
        clock_.start();
        startTimer(frameMilliseconds);
    }

protected:
    // The timer only asks for a repaint. The angle comes from the clock, so ticks lost during
    // heavy work make the arc jump rather than slow down.
    void timerEvent(QTimerEvent*) override { update(); }

    void paintEvent(QPaintEvent*) override {
        constexpr int stroke = 4;
        constexpr int fullTurn = 360 * 16;
        constexpr int turnMilliseconds = 1500;
        // Leaves room for the pen at the edges. With a side of 96 the ring is 88 wide, the inset
        // 22 and the picture 44.
        QRect ring({}, minimumSize().shrunkBy({stroke, stroke, stroke, stroke}));
        ring.moveCenter(rect().center());

        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int inset = ring.width() / 4;
        picture_.paint(&painter, ring.adjusted(inset, inset, -inset, -inset));
        painter.setPen(QPen(forms::colors::line, stroke));
        painter.drawEllipse(ring);
        painter.setPen(QPen(forms::colors::accent, stroke, Qt::SolidLine, Qt::RoundCap));
        const int phase = static_cast<int>(clock_.elapsed() % turnMilliseconds);
        // Qt counts arcs in sixteenths of a degree, and a negative start moves clockwise. At phase
        // 375 the start is -375 * 5760 / 1500 = -1440, a quarter turn.
        painter.drawArc(ring, -phase * fullTurn / turnMilliseconds, fullTurn / 4);
    }

private:
    QIcon picture_;
    QElapsedTimer clock_;
};

void repaintWindows() {
    // Clicks and keys stay queued here, and are delivered when events are next processed without
    // this flag.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

frmCalc_t_::frmCalc_t_(const QString& sModul) : Dialog("Berechnung") {
    constexpr int pictureSide = 96;
    constexpr QSize listSize{320, 140};
    forms::setHelpTopic(this, sModul);
    const QIcon picture = forms::icon("module_" + sModul.toLower());
    auto [left, right] = body().columns<2>({0, 1});
    left.fill(new Animation(picture.isNull() ? forms::icon("calculator") : picture, pictureSide));
    list_ = right.fill(new UCNonUserListBox);
    list_->setMinimumSize(listSize);
    list_->setWordWrap(true);
    button_ = addCancel(cancelCaption);
}

void frmCalc_t_::showDuring(const forms::Action& calculation) {
    show();
    QApplication::processEvents();
    calculation();
    hide();
}

// Rebuilds the list each time, so the message of the previous step disappears and only the step
// with this id carries one.
void frmCalc_t_::highlightCalcStep(int lName, const QString& sMsg, bool bStepMsg) {
    stepCancelAllowed_ = bStepMsg && !sMsg.isEmpty();
    list_->clear();
    for (const auto& [id, text] : steps_) {
        list_->addItem(id == lName ? text + sMsg : text);
        if (id == lName)
            list_->setCurrentRow(list_->count() - 1);
    }
    // A request to cancel a step ends here, so the calculation must ask for it before it
    // highlights the next step.
    if (std::exchange(cancelStep_, false))
        button_->setText(cancelCaption);
    repaintWindows();
}

// The base class is not called, so the window stays open until the calculation returns. While a
// step may be cancelled, the first click sets cancelStep_ and the second cancel_; otherwise the
// first click cancels the whole.
void frmCalc_t_::reject() {
    if (stepCancelAllowed_ && !cancelStep_) {
        cancelStep_ = true;
        button_->setText("Berechnungsschritt wird Abgebrochen...");
        return;
    }
    cancel_ = true;
    button_->setText("wird Abgebrochen...");
    button_->setEnabled(false);
}

frmWait_t_::frmWait_t_(bool bShowProgress) : Dialog("Warten...") {
    constexpr int pictureSide = 64;
    setModal(false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    body().add(new Animation(forms::icon("copy"), pictureSide));
    const forms::Panel progress = body().section();
    bar_ = progress.add(new QProgressBar);
    bar_->setTextVisible(false);
    percentage_ = progress.label("Bearbeitet: ");
    percentage_->setAlignment(Qt::AlignCenter);
    progress.setVisible(bShowProgress);

    // Paired with the destructor, so the main window stays disabled exactly as long as this object
    // lives.
    globals_.SetEnabledForms(false);
    show();
    repaintWindows();
}

frmWait_t_::~frmWait_t_() {
    globals_.SetEnabledForms(true);
}

void frmWait_t_::SetProgressbar(int Value) {
    bar_->setValue(std::clamp(Value, 0, complete));
    // Reads the value back from the bar, so the text shows the clamped number: 130 gives 100.
    percentage_->setText(QString("Bearbeitet: %1 %").arg(bar_->value()));
    repaintWindows();
}

void frmWait_t_::SetCaption(const QString& sCaption) {
    setWindowTitle(sCaption);
    repaintWindows();
}

}  // namespace uikit
