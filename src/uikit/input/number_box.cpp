#include "uikit/input/number_box.h"

#include "platform/core/locale.h"
#include "platform/core/ui.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace uikit {

namespace {

/// The box itself takes every finite number, so that nothing typed is cut down to fit.
constexpr double widest = std::numeric_limits<double>::max();

}  // namespace

NumberBox::NumberBox(QWidget* parent) : QDoubleSpinBox(parent), dLowest(minimum()), dHighest(maximum()) {
    QDoubleSpinBox::setRange(-widest, widest);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
        bEdited = true;
        sTyped = bare(typed);
    });
    // A key or a pasted text that makes no number is refused whole, and the user hears it: "1,25" typed fast into a
    // field of one decimal would otherwise show 1,2 without a sign.
    connect(lineEdit(), &QLineEdit::inputRejected, this, [] { core::ui().beep(); });
}

void NumberBox::setAllowedRange(double lowest, double highest) {
    dLowest = lowest;
    dHighest = std::max(lowest, highest);
    updateGeometry();
}

bool NumberBox::outsideRange() const {
    return bEdited && (value() < dLowest || value() > dHighest);
}

QString NumberBox::refusal() const {
    const auto bound = [&](double b) { return core::numberText(b) + suffix(); };
    return QStringLiteral("Die Eingabe \"%1\" im Feld \"%2\" liegt außerhalb des erlaubten Bereichs: erlaubt sind "
                          "Werte von %3 bis %4. Es wurde nichts übernommen.")
        .arg(quoted(), sField, bound(dLowest), bound(dHighest));
}

QString NumberBox::quoted() const {
    // Once the box is left it shows its value in its own format ("370,0" for "370"); the user is told what they
    // typed, as long as the value still is the one typed.
    if (!sTyped.isEmpty()) {
        const std::optional<double> typed = core::parseNumber(sTyped);
        if (typed && *typed == value())
            return sTyped;
    }
    return bare(text());
}

QString NumberBox::bare(const QString& text) const {
    QStringView number(text);
    if (!prefix().isEmpty() && number.startsWith(prefix()))
        number = number.mid(prefix().size());
    if (!suffix().isEmpty() && number.endsWith(suffix()))
        number.chop(suffix().size());
    return number.trimmed().toString();
}

QValidator::State NumberBox::validate(QString& text, int&) const {
    // A typographic minus is a minus here too, so that "−8" is not taken for an 8.
    const QString number = core::withPlainMinus(bare(text));
    // What a number may begin with.
    static const QStringList starts{"", "-", "+", ",", ".", "-,", "-.", "+,", "+."};
    if (starts.contains(number))
        return QValidator::Intermediate;
    const std::optional<double> value = core::parseNumber(number);
    if (!value || !std::isfinite(*value))
        return QValidator::Invalid;
    // Digits beyond the box's decimals are refused, as in every number field; where comma and point both occur
    // the later one is the decimal separator.
    const qsizetype separator = std::max(number.lastIndexOf(u','), number.lastIndexOf(u'.'));
    if (separator >= 0 && number.size() - separator - 1 > decimals())
        return QValidator::Invalid;
    // A number outside the field's range is still a number: it stays as typed, and the dialog refuses it.
    return QValidator::Acceptable;
}

double NumberBox::valueFromText(const QString& text) const {
    return core::parseNumber(bare(text)).value_or(value());
}

QString NumberBox::textFromValue(double value) const {
    // Without thousands separators, as a plain spin box: a group separator typed back would read as a decimal one.
    return core::fixedText(value, decimals(), false);
}

void NumberBox::stepBy(int steps) {
    bEdited = true;
    sTyped.clear();
    setValue(std::clamp(value() + steps * singleStep(), dLowest, dHighest));
    selectAll();
}

QAbstractSpinBox::StepEnabled NumberBox::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    if (value() > dLowest)
        enabled |= StepDownEnabled;
    if (value() < dHighest)
        enabled |= StepUpEnabled;
    return enabled;
}

QSize NumberBox::hint(bool minimal) const {
    ensurePolished();
    const QFontMetrics metrics(fontMetrics());
    const QString fixed = prefix() + (minimal ? QString() : suffix()) + u' ';
    int width = 0;
    for (const double bound : {dLowest, dHighest}) {
        QString shown = textFromValue(bound);
        shown.truncate(18);
        width = std::max(width, metrics.horizontalAdvance(shown + fixed));
    }
    width += 2;  // room for the cursor
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const int height = minimal ? lineEdit()->minimumSizeHint().height() : lineEdit()->sizeHint().height();
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(width, height), this);
}

QSize NumberBox::sizeHint() const {
    return hint(false);
}

QSize NumberBox::minimumSizeHint() const {
    return hint(true);
}

bool numbersWithinRange(QWidget& dialog, const QString& title) {
    for (NumberBox* box : dialog.findChildren<NumberBox*>()) {
        if (!box->outsideRange())
            continue;
        // A box on a page not shown is brought to the front first.
        for (QWidget* w = box; w && w != &dialog; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                tabs && tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
        core::Message refusal{box->refusal(), core::Icon::Critical};
        if (!title.isEmpty())
            refusal.title = title;
        core::ui().message(refusal);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    return true;
}

}  // namespace uikit
