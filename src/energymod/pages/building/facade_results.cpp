/*
 * Shows the loss and the area of a facade as two locked sums, beside a chart of how they divide.
 * display() reads the facade, calculates, writes the sums and draws. A change of view only
 * redraws, from the figures that display() left in results_.
 */
#include "energymod/pages/building/facade_results.h"

#include "energymod/pages/building/facade_page.h"
#include "energymod/pages/building/result_views.h"

namespace energymod {

CEVUC4108FassadeErg::CEVUC4108FassadeErg(CData_t_& data) : NodePage(data, "CEVUC4108FassadeErg") {
    auto [left, right] = body().columns();
    views_ = left.group({}).add(new ViewChoice(ViewChoice::splits("zqrbFl"), [this] {
        this->data().XMLStartConfig().Write4108FassadeErg(views_->current().name);
        showView();
    }));
    // Checking a button in code is no click, so the handler above does not run here, where area_
    // is not yet set.
    views_->choose(data.XMLStartConfig().Read4108FassadeErg());

    // Seven characters each: what is longer gives up decimals, and a whole part longer still shows the marker.
    constexpr int sumChars = 7;
    const auto sums = right.group("Bauteile");
    sums.number("zqtbTrans", "spez. Wärmeverlust H",
                {.field = "Trans", .unit = "W/K", .decimals = 2, .maxChars = sumChars, .locked = true});
    sums.number(
        "zqtbFlaeche", "Gesamtfläche",
        {.field = "Flaeche", .unit = datalink::Unit::Area, .decimals = 2, .maxChars = sumChars, .locked = true});
    sums_ = cm().variables();
    area_ = body().fill(new ResultArea);
}

void CEVUC4108FassadeErg::display(bool) {
    readFacade();
    // Needs the recordsets on the node's facade, because it calculates the current one.
    results_ = calculateFacade(data());
    sums_->setValueNoConv("Trans", datalink::currentRow, results_.HT);
    sums_->setValueNoConv("Flaeche", datalink::currentRow, results_.area);
    showValues({sums_});
    showView();
}

void CEVUC4108FassadeErg::showView() {
    area_->showSplit(views_->current().split.value(), results_, results_.area);
}

}  // namespace energymod
