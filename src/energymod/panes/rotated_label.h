/// A caption that runs from the bottom upwards, for the headings of narrow columns.
#pragma once

#include <QWidget>

namespace energymod {

class CzqLabel final : public QWidget {
public:
    explicit CzqLabel(QString caption = "zqLabel", QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    /// Kept with the label, though the caption always runs upright, turned by 90°.
    int Winkel() const { return winkel_; }
    void setWinkel(int winkel);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// The label's font at 8 points, whatever size the label's font has.
    QFont captionFont() const;

    QString caption_;
    int winkel_ = 90;
};

}  // namespace energymod
