/*
 * Two parts of the result pages: radio buttons that choose a view, and an area that shows either a
 * chart or a text. The id of a button is the index of its view. Each show function of the area
 * fills its widget before bringing it to the front, so the two never appear together.
 */
#include "energymod/pages/building/result_views.h"

#include "energymod/charts/balance_chart.h"
#include "energymod/hub/vocabulary.h"
#include "platform/chart/chart_view.h"
#include "platform/core/error.h"
#include "platform/forms/style.h"
#include "uikit/layout/chart_maximiser.h"

#include <QGridLayout>
#include <QRadioButton>

namespace energymod {

ViewChoice::ViewChoice(std::vector<View> views, const forms::Action& chosen) : views_(std::move(views)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->setHorizontalSpacing(3 * forms::metrics::columnGap);
    layout->setVerticalSpacing(2);
    int column = -1;
    int row = 0;
    for (int index = 0; index < std::ssize(views_); ++index) {
        const View& view = views_[index];
        // A new heading opens a column, so views with the same heading must be adjacent. Those of
        // splits() give one column of three buttons and one of two.
        if (index == 0 || view.heading != views_[index - 1].heading) {
            auto* heading = new forms::Label(view.heading);
            heading->setBold(true);
            // The call also resets row to 0 and advances column, from -1 to 0 for the first
            // heading.
            layout->addWidget(heading, row = 0, ++column);
        }
        auto* button = new QRadioButton(view.caption);
        button->setObjectName(view.name);
        layout->addWidget(button, ++row, column);
        buttons_.addButton(button, index);
    }
    layout->setColumnStretch(column + 1, 1);
    buttons_.setValue(0);
    // idClicked comes from clicks of the user alone; choose() does not trigger the action.
    connect(&buttons_, &QButtonGroup::idClicked, this, core::handler(chosen));
}

// An empty or unknown name leaves the choice as it is, at first the view with index 0.
void ViewChoice::choose(const QString& name) {
    if (auto* button = findChild<QRadioButton*>(name); button && !name.isEmpty())
        button->setChecked(true);
}

// The name must belong to one of the views.
void ViewChoice::setViewEnabled(const QString& name, bool enabled) {
    findChild<QRadioButton*>(name)->setEnabled(enabled);
}

std::vector<ViewChoice::View> ViewChoice::splits(const QString& areaPrefix) {
    using enum EVTortenGrafiktyp;
    using enum EVTortenGrafikDarst;
    // The prefix sets the names of the area buttons: "zqrbFl" gives "zqrbFlProz" and "zqrbFlAbs".
    return {{"zqrbTransProz", "Transmission", "prozentual", {{Transmission, Prozentual}}},
            {"zqrbTransAbs", "Transmission", "absolut", {{Transmission, Absolut}}},
            {"zqrbTransSpez", "Transmission", "spezifisch", {{Transmission, Spezifisch}}},
            {areaPrefix + "Proz", "Flächen", "prozentual", {{Flaeche, Prozentual}}},
            {areaPrefix + "Abs", "Flächen", "absolut", {{Flaeche, Absolut}}}};
}

ResultArea::ResultArea() : chart_(new chart::ChartView), text_(new forms::Label) {
    text_->setObjectName("lEmpty");
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    addWidget(text_);
    addWidget(chart_);
    new uikit::ZqMaxGrafik(chart_);
}

void ResultArea::showBalance(const chart::BarChart& balance) {
    chart_->setChart(balance);
    // Captures a copy, because tool tips are asked for after this call has returned.
    chart_->setTooltips([balance](const chart::Hit& hit) { return CEVMonatGrafik::toolTip(balance, hit); });
    setCurrentWidget(chart_);
}

// An area of 0 leaves nothing to divide. A failed facade calculation also gives 0 and so ends in
// this text.
void ResultArea::showSplit(const CEVTransmissGrafik& split, const energycalc::EnvelopeSums& sums, double area) {
    if (area == 0)
        return showText("Die Bauteile enthalten keine Fläche");
    chart_->setChart(split.drawGrafik(sums));
    const bool bars = split.eGrafikDarst != EVTortenGrafikDarst::Prozentual;
    chart_->setTooltips(
        [bars](const chart::Hit& hit) { return bars ? GetBauteilNamen().value(hit.point) : QString(); });
    setCurrentWidget(chart_);
}

void ResultArea::showText(const QString& text) {
    text_->setText(text);
    setCurrentWidget(text_);
}

}  // namespace energymod
