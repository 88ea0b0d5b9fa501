/// A bar that shows how far a quantity has come between two bounds, with a text across it.
#pragma once

#include <QFrame>

namespace uikit {

/// The percentage, the bar's own text, or one behind the other. Any other value shows no text.
enum class Texttyp_t_ { Prozent, Benutzertext, Beides };

/// The bar is drawn in an area with a sunken border, `Picture1`, that leaves a strip of the back colour above and
/// below it. A press on the bar reports `MouseDown`; clicks, moves and releases come from the strips.
class zqProgressbar : public QWidget {
    Q_OBJECT
public:
    explicit zqProgressbar(QWidget* parent = nullptr);

    float Min() const { return min_; }
    float Max() const { return max_; }
    float Value() const { return value_; }
    /// A bound stops at the other one, and leaves the value as it is.
    void setMin(float min) { change(min_, std::min(min, max_)); }
    void setMax(float max) { change(max_, std::max(max, min_)); }
    void setValue(float value) { change(value_, std::clamp(value, min_, max_)); }

    Qt::Orientation Orientation() const { return orientation_; }
    /// A vertical bar fills from the bottom. Every call exchanges width and height.
    void setOrientation(Qt::Orientation orientation);
    Texttyp_t_ Texttyp() const { return textType_; }
    void setTexttyp(Texttyp_t_ type) { change(textType_, type); }
    const QString& Text() const { return text_; }
    void setText(const QString& text) { change(text_, text); }
    /// True for the sunken border.
    bool BorderStyle() const;
    void setBorderStyle(bool border);
    const QColor& BackColor() const { return back_; }
    void setBackColor(const QColor& color);
    const QColor& ForeColor() const { return bar_; }
    void setForeColor(const QColor& color) { change(bar_, color); }
    void Refresh();

    QString shownText() const;
    /// Within the drawing area.
    QRect filledPart() const;
    QWidget& Picture1() const { return *area_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void KeyPress(QChar KeyAscii);
    void KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    /// Positions are pixels of the surface that was touched.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPointF position);
    void MouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, QPointF position);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPointF position);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <class T>
    void change(T& property, const T& value) {
        property = value;
        area_->update();
    }
    float fraction() const;
    void paintArea();

    float min_ = 0;
    float max_ = 100;
    float value_ = 50;
    Qt::Orientation orientation_ = Qt::Horizontal;
    Texttyp_t_ textType_ = Texttyp_t_::Prozent;
    QString text_;
    QColor back_;
    QColor bar_{0, 0, 128};
    QFrame* area_;
};

}  // namespace uikit
