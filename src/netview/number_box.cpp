#include "netview/number_box.h"

#include "platform/core/locale.h"

#include <algorithm>

namespace netview {

NumberBox::NumberBox(QWidget* parent) : QDoubleSpinBox(parent) {}

QString NumberBox::bare(const QString& text) const {
    QStringView number(text);
    if (!prefix().isEmpty() && number.startsWith(prefix()))
        number = number.mid(prefix().size());
    if (!suffix().isEmpty() && number.endsWith(suffix()))
        number.chop(suffix().size());
    return number.trimmed().toString();
}

QValidator::State NumberBox::validate(QString& text, int&) const {
    const QString number = bare(text);
    // What a number may begin with.
    static const QStringList starts{"", "-", "+", ",", ".", "-,", "-.", "+,", "+."};
    if (starts.contains(number))
        return QValidator::Intermediate;
    const std::optional<double> value = core::parseNumber(number);
    if (!value)
        return QValidator::Invalid;
    // Digits beyond the box's decimals are refused, as in every number field; where comma and point both occur
    // the later one is the decimal separator.
    const qsizetype separator = std::max(number.lastIndexOf(u','), number.lastIndexOf(u'.'));
    if (separator >= 0 && number.size() - separator - 1 > decimals())
        return QValidator::Invalid;
    return *value < minimum() || *value > maximum() ? QValidator::Intermediate : QValidator::Acceptable;
}

double NumberBox::valueFromText(const QString& text) const {
    return core::parseNumber(bare(text)).value_or(value());
}

}  // namespace netview
