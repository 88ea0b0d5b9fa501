/*
 * Creates the controls of a band and raises its format event. The makers go through add, which
 * appends the control in painting order and returns a reference for further settings.
 */
#include "platform/report/section.h"

#include "platform/report/report.h"

namespace report {

template <class Kind, class... Arguments>
Kind& Section::add(Arguments&&... arguments) {
    // The vector holds pointers, so a returned reference survives later additions, until clear().
    return static_cast<Kind&>(*controls_.emplace_back(std::make_unique<Kind>(std::forward<Arguments>(arguments)...)));
}

bool Section::format() {
    // Reset before the handler runs, so a request counts for one pass only.
    printAgain_ = false;
    if (onFormat)
        onFormat();
    return printAgain_;
}

TextBox& Section::label(const Box& box, const QString& caption) {
    return add<TextBox>(Control::Kind::Label, box, caption);
}

TextBox& Section::field(const Box& box, const QString& text) {
    return add<TextBox>(Control::Kind::Field, box, text);
}

TextBox& Section::number(const Box& box, double value, int decimals) {
    return field(box).setNumber(value, decimals);
}

CheckBox& Section::checkBox(const Box& box, const QString& caption, bool checked) {
    return add<CheckBox>(box, caption, checked);
}

Line& Section::line(int x1, int y1, int x2, int y2, const Stroke& stroke) {
    // Swapping the ends keeps the height from being negative. The width may still be: (0, 50) to
    // (100, 0) starts at (100, 0) with a width of -100.
    if (y2 < y1)
        return line(x2, y2, x1, y1, stroke);
    return add<Line>(Box{x1, y1, x2 - x1, y2 - y1}, stroke);
}

Line& Section::rule(int y, const Stroke& stroke) {
    return line(0, y, contentWidth, y, stroke);
}

Shape& Section::frame(const Box& box, const QColor& fill) {
    return add<Shape>(box, fill);
}

Picture& Section::picture(const Box& box, const QImage& image) {
    return add<Picture>(box, image);
}

ChartBox& Section::chart(const Box& box, chart::Chart chart) {
    return add<ChartBox>(box, std::move(chart));
}

SubReport& Section::subReport(const Box& box) {
    return add<SubReport>(box, nullptr);
}

}  // namespace report
