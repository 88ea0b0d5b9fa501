/// A band: a strip across the page with controls on it.
#pragma once

#include "platform/report/controls.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace report {

/// The levels of an entry in the table of contents, outermost first.
using ContentsPath = QStringList;

class Section {
public:
    QString name;
    int height = 0;
    bool visible = true;
    bool newPageBefore = false;
    bool keepWithNext = false;     ///< never the last thing on a page
    bool repeatOnNewPage = false;  ///< for a group header: shown again atop each page that the group runs on to
    ContentsPath contents;         ///< entered in the table of contents where the band prints

    /// Once per pass, also for a hidden band, and never again for a page break. May change anything.
    std::function<void()> onFormat;
    /// The controls have their final size. Changes of size and place hold for this pass only.
    std::function<void()> onBeforePrint;
    std::function<void()> onAfterPrint;

    /// In the format event of the detail band: print this pass, then format the band again. The pass
    /// that ends such a run by not asking prints nothing.
    void printAgain() { printAgain_ = true; }
    /// Raises the format event; true if it asked for another pass.
    bool format();

    TextBox& label(const Box& box, const QString& caption);
    TextBox& field(const Box& box, const QString& text = {});
    TextBox& number(const Box& box, double value, int decimals);
    template <std::same_as<float> Single>
    TextBox& number(const Box& box, Single value, int decimals) {
        return field(box).setNumber(value, decimals);
    }
    CheckBox& checkBox(const Box& box, const QString& caption, bool checked = false);
    Line& line(int x1, int y1, int x2, int y2, const Stroke& stroke = {});
    /// A horizontal line across the content width.
    Line& rule(int y, const Stroke& stroke = {});
    /// Controls are painted in the order they are added, so a filled frame comes before what is on it.
    Shape& frame(const Box& box, const QColor& fill = {});
    Picture& picture(const Box& box, const QImage& image = {});
    ChartBox& chart(const Box& box, chart::Chart chart = {});
    SubReport& subReport(const Box& box);

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    void clear() { controls_.clear(); }

private:
    template <class Kind, class... Arguments>
    Kind& add(Arguments&&... arguments);

    std::vector<std::unique_ptr<Control>> controls_;
    bool printAgain_ = false;
};

}  // namespace report
