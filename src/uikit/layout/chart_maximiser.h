/// The button in a chart's top right corner that shows the chart alone on the whole screen:
/// `new ZqMaxGrafik(chart)`. It belongs to the chart, and so moves and hides with it.
#pragma once

#include <QToolButton>

class QDialog;

namespace uikit {

class ZqMaxGrafik : public QToolButton {
    Q_OBJECT
public:
    /// With `offSet` it stands one button further left, clear of a scroll bar.
    explicit ZqMaxGrafik(QWidget* chart, bool offSet = false);

    QString ControlName() const { return parentWidget()->objectName(); }
    /// Goes over to the chart of exactly that name, the nearest in the window. An unknown name changes nothing.
    void setControlName(const QString& name);
    void setOffSet(bool offSet);
    /// Back into the corner; false while the chart is maximised.
    bool moveWithControl();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggle();
    void showMaximised();
    void showPurpose();

    bool offSet_;
    QDialog* maximised_ = nullptr;
};

}  // namespace uikit
