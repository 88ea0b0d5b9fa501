/// What stands on a band. The setters return the control, so that one line of a layout says it all:
///
///     band.label({0, 0, 3000, 283}, "Nutzfläche A_{N}").bold().shaded();
#pragma once

#include "platform/chart/chart.h"
#include "platform/core/locale.h"
#include "platform/report/style.h"

#include <QImage>

#include <concepts>
#include <memory>
#include <optional>

namespace report {

class Report;

class Control {
public:
    enum class Kind { Label, Field, CheckBox, Line, Shape, Picture, Chart, SubReport };

    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const Kind kind;
    QString name;
    /// Within the band. What reaches below the band is cut off. When a text grows, what lies below it
    /// moves down, and the texts, frames and lines that reach as far down grow with it.
    Box box;
    bool visible = true;

protected:
    Control(Kind controlKind, const Box& place) : kind(controlKind), box(place) {}
};

struct TextStyle {
    Font font;
    Align align = Align::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    QColor color = colors::ink;
    QColor fill;  ///< none if invalid
    Edges edges;
    Stroke stroke;
    int rightIndent = 0;
    bool grows = true;
    bool markup = false;  ///< "q_{h}" lowers and "m^{-1}" raises what is in the braces
};

/// A number as it is shown, rounded like its text, kept beside that text for the spreadsheet export.
struct Number {
    double value = 0;
    int decimals = 0;
};

/// A label, a field, or the caption of a check box.
class TextBox : public Control {
public:
    TextBox(Kind kind, const Box& box, QString text);

    TextStyle style;
    int columnSpan = 1;  ///< the cells that it takes in the spreadsheet and text exports

    const QString& text() const { return text_; }
    const std::optional<Number>& number() const { return number_; }
    TextBox& setText(QString text);
    /// Rounded to `decimals`, and flush right. The spreadsheet export gets the rounded value too, so
    /// that its sums agree with the printed ones.
    TextBox& setNumber(double value, int decimals);
    /// A stored float with its own seven digits: 0.7f stays 0.7.
    template <std::same_as<float> Single>
    TextBox& setNumber(Single value, int decimals) {
        return setNumber(core::widened(value), decimals);
    }
    /// A text that is known to stand for `number`.
    TextBox& setText(QString text, Number number);

    TextBox& size(double points);
    TextBox& family(const QString& family);
    TextBox& bold(bool on = true);
    TextBox& italic(bool on = true);
    TextBox& aligned(Align align);
    TextBox& centered() { return aligned(Align::Center); }
    TextBox& right() { return aligned(Align::Right); }
    TextBox& aligned(VerticalAlign align);
    TextBox& middle() { return aligned(VerticalAlign::Middle); }
    TextBox& color(const QColor& color);
    TextBox& shaded(const QColor& fill = colors::shade);
    TextBox& framed(Edges edges = AllEdges, const Stroke& stroke = {});
    /// Does not grow: lines that do not fit are left out.
    TextBox& fixed();
    /// Labels have it from the start; fields show what users typed, and so do not.
    TextBox& markup(bool on = true);

private:
    QString text_;
    std::optional<Number> number_;
};

class CheckBox : public TextBox {
public:
    CheckBox(const Box& box, QString caption, bool ticked);

    bool checked;
};

/// From the top left to the bottom right corner of its box, whose width or height may be negative.
class Line : public Control {
public:
    Line(const Box& place, const Stroke& pen) : Control(Kind::Line, place), stroke(pen) {}

    Stroke stroke;
};

/// A rectangle.
class Shape : public Control {
public:
    Shape(const Box& place, const QColor& color) : Control(Kind::Shape, place), fill(color) {}

    QColor fill;  ///< none if invalid
    Stroke stroke;
};

/// Keeps its proportions and is centred in its box. Copies of one QImage are stored once in an export.
class Picture : public Control {
public:
    Picture(const Box& place, QImage picture) : Control(Kind::Picture, place), image(std::move(picture)) {}

    QImage image;
};

class ChartBox : public Control {
public:
    ChartBox(const Box& place, chart::Chart description) : Control(Kind::Chart, place), chart(std::move(description)) {}

    chart::Chart chart;
};

/// Shows the bands of another report. With nothing beside it, it takes exactly their height and
/// breaks across pages between them.
class SubReport : public Control {
public:
    SubReport(const Box& box, std::unique_ptr<Report> report);
    ~SubReport() override;

    Report* report() const { return report_.get(); }
    void setReport(std::unique_ptr<Report> report);

private:
    std::unique_ptr<Report> report_;
};

}  // namespace report
