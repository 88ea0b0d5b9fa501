/// A spin box for numbers that reads what is typed as every input of the suite does.
#pragma once

#include <QDoubleSpinBox>

namespace uikit {

/// Comma and point are both taken as the decimal separator, by the suite's own number reading. A plain spin box in
/// German takes the point as a group separator and makes 237 of "0.237". Surplus decimals are rounded away. The box
/// shows its number as every other number of the suite is shown (`core::fixedText`), from its first showing on: a
/// plain spin box writes by the program's language alone and showed "0.00" where the status line and the refusal
/// beside it wrote "0,01".
///
/// The box holds any number typed: a plain spin box drops the keystroke that would leave its range, so that "400"
/// in a field up to 100 became 40 without a word. The range the field allows is checked when its dialog is
/// confirmed instead (`numbersWithinRange`), which names the field and its range and takes nothing. A key or a
/// paste that makes no number, or digits past the box's decimals, are refused whole with the bell.
class NumberBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

    /// The values the field allows; the arrow keys and buttons stay within them.
    void setAllowedRange(double lowest, double highest);
    double lowest() const { return dLowest; }
    double highest() const { return dHighest; }
    /// The field's name in messages.
    void setField(const QString& name) { sField = name; }
    const QString& field() const { return sField; }

    /// Whether the user gave the box a value outside its range. A value the box was filled with and the user left
    /// alone is not a new input and is never refused.
    bool outsideRange() const;
    /// The message that refuses the box's value.
    QString refusal() const;

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    /// The text without prefix, suffix and surrounding blanks.
    QString bare(const QString& text) const;
    /// What the refusal quotes: the text typed, or the box's own when its value came otherwise.
    QString quoted() const;
    /// As wide as the allowed range needs, as a plain spin box of that range would be.
    QSize hint(bool minimal) const;

    double dLowest;
    double dHighest;
    QString sField;
    bool bEdited = false;
    QString sTyped;
};

/// Whether every number box in `dialog` holds a value its field allows. The first one that does not is refused
/// with a message, shown and focused; the caller then keeps the dialog open and takes nothing. The message bears
/// `title`, or the suite's name when none is given.
bool numbersWithinRange(QWidget& dialog, const QString& title = {});

}  // namespace uikit
