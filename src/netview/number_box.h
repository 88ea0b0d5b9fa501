/// A spin box for numbers that reads what is typed as every input of the suite does.
#pragma once

#include <QDoubleSpinBox>

namespace netview {

/// Comma and point are both taken as the decimal separator, by the suite's own number reading. A plain spin box in
/// German takes the point as a group separator and makes 237 of "0.237". Surplus decimals are rounded away.
class NumberBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;

private:
    /// The text without prefix, suffix and surrounding blanks.
    QString bare(const QString& text) const;
};

}  // namespace netview
