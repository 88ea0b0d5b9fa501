/// A bar that shows how far a quantity has come between two bounds, with a text across it.
#pragma once

#include <QFrame>

namespace uikit {

/// The percentage, the bar's own text, or one behind the other.
enum class Texttyp_t_ { Prozent, Benutzertext, Beides };

class zqProgressbar : public QFrame {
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

    /// A vertical bar fills from the bottom. Every call exchanges width and height.
    void setOrientation(Qt::Orientation orientation);
    void setTexttyp(Texttyp_t_ type) { change(textType_, type); }
    void setText(const QString& text) { change(text_, text); }
    void setBorderStyle(bool border) { setFrameShape(border ? StyledPanel : NoFrame); }
    void setBackColor(const QColor& color) { change(back_, color); }
    void setForeColor(const QColor& color) { change(bar_, color); }
    void Refresh() { repaint(); }

    QString shownText() const;
    QRect filledPart() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void KeyPress(QChar KeyAscii);
    void KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    /// Positions are pixels.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPointF position);
    void MouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, QPointF position);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPointF position);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    template <class T>
    void change(T& property, const T& value) {
        property = value;
        update();
    }
    float fraction() const;

    float min_ = 0;
    float max_ = 100;
    float value_ = 50;
    Qt::Orientation orientation_ = Qt::Horizontal;
    Texttyp_t_ textType_ = Texttyp_t_::Prozent;
    QString text_;
    QColor back_;
    QColor bar_{0, 0, 128};
};

}  // namespace uikit
