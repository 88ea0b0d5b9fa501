/*
 * Fills text boxes, check boxes and nested reports with content and style. The TextBox setters
 * change the box in place and return it, so calls can be chained, and a later call overrides an
 * earlier one for the same property.
 */
#include "platform/report/controls.h"

#include "platform/core/locale.h"
#include "platform/report/report.h"

#include <cmath>

namespace report {

TextBox::TextBox(Kind controlKind, const Box& place, QString text)
    : Control(controlKind, place), text_(std::move(text)) {
    style.markup = kind != Kind::Field;
}

TextBox& TextBox::setText(QString text) {
    text_ = std::move(text);
    // Plain text has no value behind it, so a number from an earlier call must not remain.
    number_.reset();
    return *this;
}

TextBox& TextBox::setText(QString text, Number number) {
    text_ = std::move(text);
    number_ = number;
    return *this;
}

// The stored number is parsed back from the shown text, so both agree: 3.14159 with 2 decimals
// keeps 3.14. A value that is not finite shows a dash and stores no number. Both cases align
// right, replacing an earlier alignment.
TextBox& TextBox::setNumber(double value, int decimals) {
    if (!std::isfinite(value))
        return setText("–").right();
    const QString shown = core::fixedText(value, decimals);
    return setText(shown, {core::parseNumber(shown).value_or(value), decimals}).right();
}

TextBox& TextBox::size(double points) {
    style.font.size = points;
    return *this;
}

TextBox& TextBox::family(const QString& family) {
    style.font.family = family;
    return *this;
}

TextBox& TextBox::bold(bool on) {
    style.font.bold = on;
    return *this;
}

TextBox& TextBox::italic(bool on) {
    style.font.italic = on;
    return *this;
}

TextBox& TextBox::aligned(Align align) {
    style.align = align;
    return *this;
}

TextBox& TextBox::aligned(VerticalAlign align) {
    style.verticalAlign = align;
    return *this;
}

TextBox& TextBox::color(const QColor& color) {
    style.color = color;
    return *this;
}

TextBox& TextBox::shaded(const QColor& fill) {
    style.fill = fill;
    return *this;
}

TextBox& TextBox::framed(Edges edges, const Stroke& stroke) {
    style.edges = edges;
    style.stroke = stroke;
    return *this;
}

TextBox& TextBox::fixed() {
    style.grows = false;
    return *this;
}

TextBox& TextBox::markup(bool on) {
    style.markup = on;
    return *this;
}

CheckBox::CheckBox(const Box& place, QString caption, bool ticked)
    : TextBox(Kind::CheckBox, place, std::move(caption)), checked(ticked) {}

SubReport::SubReport(const Box& place, std::unique_ptr<Report> report)
    : Control(Kind::SubReport, place), report_(std::move(report)) {}

// Defined here, where Report is a complete type, as unique_ptr needs for deleting it.
SubReport::~SubReport() = default;

void SubReport::setReport(std::unique_ptr<Report> report) {
    // The previous report is destroyed; null leaves the control without one.
    report_ = std::move(report);
}

}  // namespace report
