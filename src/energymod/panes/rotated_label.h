/// A caption that runs from the bottom upwards, for the headings of narrow columns.
#pragma once

#include <QWidget>

namespace energymod {

class CzqLabel final : public QWidget {
public:
    explicit CzqLabel(QString caption = "zqLabel", QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

}  // namespace energymod
