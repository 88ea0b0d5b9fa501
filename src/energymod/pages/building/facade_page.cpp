/*
 * Builds the input page of a facade and keeps its computed fields in step with what is entered.
 * Entries go to the recordsets, while results go to a set of variables that the locked fields
 * show. A changed value, the annex dialog and the component grid all lead to recalculate, which
 * calculates, fills the variables, redraws the grid and refreshes the fields. Messages about
 * errors and elements from another module arrive as signals of the data hub and are handed to the
 * perimeter field or the grid.
 */
#include "energymod/pages/building/facade_page.h"

#include "energymod/hub/vocabulary.h"
#include "energymod/pages/building/component_grid.h"
#include "energymod/pages/building/glazing_dialogs.h"
#include "platform/forms/icons.h"

#include <QToolButton>

namespace energymod {
namespace {

using namespace energycalc;
using datalink::Unit;

// The numbers follow the order in which display passes the recordsets to showValues; the two must
// be changed together.
enum Source { FacadeSource = 1, ComponentSource, ResultSource };

constexpr const char* bridgeClause = "siehe DIN 4108-6 Tabelle D3, Zeile 14";

// Settings of a locked field for a computed value. The variable must be one that calculate fills,
// or the field gets no result.
uikit::Settings result(const char* variable, datalink::DisplayUnit unit, int decimals, const char* toolTip = "") {
    return {.field = variable,
            .source = ResultSource,
            .unit = std::move(unit),
            .decimals = decimals,
            .min = 0,
            .locked = true,
            .toolTip = toolTip};
}

}  // namespace

// If the calculation fails, default results are returned, so that the fields do not go on showing
// the numbers of the last successful one.
FacadeResults calculateFacade(CData_t_& data) {
    return data.calcEnEVAll() ? data.EVCalc().getCalcResultsFassade() : FacadeResults{};
}

CEVUC4108Fassade::CEVUC4108Fassade(CData_t_& data) : NodePage(data, "CEVUC4108Fassade") {
    // The special cases stand below the ground floor, so that the groups fit side by side at 1024 pixels.
    auto [left, right] = body().columns<2>({1, 1});
    // Both groups of the left column are placed before either is filled, so the special cases stay
    // below the ground floor although their fields are added last.
    const uikit::Panel groundFloor = left.group("Grundfläche");
    const uikit::Panel specialCases = left.group("Besonderheiten");
    addGroundFloor(groundFloor);
    addThermalBridges(right.group("Wärmebrücken-Einfluss"));
    addSpecialCases(specialCases);
    components_ = new ComponentGrid(data, *this, body().source(ComponentSource), [this] { recalculate(); });
    addSums(body().row());
    results_ = cm().variables(ResultSource);

    connect(&cm(), &uikit::CzqControlManager::AfterValueChange, this, core::handler([this] {
        if (!cm().IsCallCreate())
            recalculate();
    }));
    connect(&data, &CData_t_::OnJumpToError, this, [this](const corelib::CZqErrMsg& message, bool& bOk) {
        // The |= keeps a success that another receiver has already reported, and still runs jumpTo
        // in that case.
        core::guarded("CEVUC4108Fassade->OnJumpToError", [&] { bOk |= jumpTo(message); });
    });
    connect(&data, &CData_t_::OnReceiveZqModulMsg, this,
            [this](corelib::ZqModul_t_ sender, const QString& path, corelib::CZqXml& message) {
                core::guarded([&] { components_->receive(sender, path, message); });
            });
}

void CEVUC4108Fassade::addGroundFloor(const uikit::Panel& group) {
    perimeter_ = group.number("zqtbPerimeter", "Umfang P",
                              {.field = "fPerimeter",
                               .unit = Unit::Length1,
                               .decimals = 2,
                               .min = 0,
                               .maxChars = 6,
                               .toolTip = "Umfang der Grundfläche (Perimeter)\r\n(siehe DIN 4108-6 Anhang E)"});
    // A ground area of 80 m² with a perimeter of 40 m gives 80 / (0.5 * 40) = 4.0.
    group.number("zqBStrich", "Kenngröße B'",
                 result("BStrich", {}, 1, "AG / (0,5 * P)\r\n(siehe DIN 4108-6 Gleichung E3)"));
    group.number("zqRWertf_w", "R-Wert Rf, Rw",
                 result("RWertf_w", "m²K/W", 2,
                        "Ungünstigster R-Wert der Bodenplatter Rf bzw. der Kellerwand Rw.\r\n"
                        "Wird aus den den eingetragenen Bauteilen automatisch ermittelt.\r\n"
                        "(siehe DIN 4108-6 Tabelle 3)"));
    group.number("zqAG", "Grundfläche AG",
                 result("AG", Unit::Area, 1, "Bodengrundfläche\r\n(siehe DIN 4108-6 Anhang E3)"));
}

void CEVUC4108Fassade::addThermalBridges(const uikit::Panel& group) {
    group.section().choice("zqcbWaermeEinfluss", {}, {.field = "eBruecken", .toolTip = bridgeClause},
                           entriesOf(FillEnumBruecken));
    // Open for input only while the bridges are set to BrueckenBerechnet; enableControls locks it
    // for any other choice.
    group.number("zqtbUWB", "spez. Wärmebr.-Zuschlag UWB",
                 {.field = "fdUWB", .unit = "W/m²K", .decimals = 2, .min = 0, .maxChars = 4, .toolTip = bridgeClause});
    // Despite its name, the variable dUWB holds the loss through the bridges in W/K. The surcharge
    // per area is fdUWB in the facade's recordset.
    group.number("zqtbHWB", "spez. Transmissionsverlust HWB",
                 result("dUWB", "W/K", 2, "siehe DIN 4108-6 Tabelle D.3, Gleichung D.12"));
    group.number("zqtbAWB", "berücksichtigte Fläche", result("AWB", Unit::Area, 2, bridgeClause));
}

void CEVUC4108Fassade::addSpecialCases(const uikit::Panel& group) {
    // This box and the one for the annex share the field eFlag; each stands for its own flag in
    // it.
    group.flag("zqcbFlGrund", "fließendes Grundwasser",
               {.field = "eFlag", .toolTip = "siehe DIN 4108-6 Tabelle 3, Fußnote c)"}, EV_GrundwasserFliessend);
    const uikit::Panel annex = group.row();
    hasAnnex_ = annex.flag("zqcbGlassvorbau", "Glasvorbau",
                           {.field = "eFlag", .toolTip = "siehe DIN 4108-6, Kapitel 6.4.4"}, EV_GlasvorbauFassade);
    annexButton_ = annex.toolButton(forms::icon("edit"), "Glasvorbau", [this] {
        // The field with the cursor is written back first, so that the dialog and the calculation
        // work with its latest value. What ShowForm returns is not looked at, so the recalculation
        // follows in either case.
        cm().WriteValueFocus();
        frmEVGlasvorbau_t_::ShowForm(data());
        recalculate();
    });
    annexButton_->setObjectName("zqcButGlasvorbau");
    // A tool button takes the focus by keyboard only unless told otherwise. With this policy a
    // click moves it here as well, out of the field edited before.
    annexButton_->setFocusPolicy(Qt::StrongFocus);
}

void CEVUC4108Fassade::addSums(const uikit::Panel& row) {
    // The sums are as wide as their seven characters, so that their line fits the data pane beside the tree.
    constexpr int length = 7;
    const auto sum = [](const char* variable, datalink::DisplayUnit unit, int decimals, const char* toolTip = "") {
        uikit::Settings settings = result(variable, std::move(unit), decimals, toolTip);
        settings.maxChars = length;
        return settings;
    };
    row.stretch();
    for (forms::LineEdit* box :
         {row.number("zqtbTransmission", "Transmission",
                     sum("Transmission", "kWh/a", 0, "Transmissionswärmebedarf QT + QWB (Wärmebrücken)")),
          row.number("zqtbASumme", "Summe Fläche", sum("ASumme", Unit::Area, 2)),
          row.number("zqtbspezTransSumme", "Summe spez. HT incl. HWB",
                     sum("spezTransSumme", {}, 2, "spez. Transmissionswärmeverlust incl. Wärmebrücken"))})
        box->setDigits(length + 1);
}

// Both ways calculate before anything is shown, so the fields never start with the results of the
// node shown before. With MustCallFree the controls are only refreshed, and the grid keeps its row
// if the node is the same; otherwise showValues is given all three sources. The facade must have
// been read before either.
void CEVUC4108Fassade::display(bool sameNode) {
    readFacade();
    if (cm().MustCallFree())
        return recalculate(sameNode);
    calculate();
    showValues({data().EVCalc().Fassade(), data().EVCalc().Didiraz(), results_});
    enableControls();
}

// Changes only the variables behind the locked fields. The caller has to bring them to the screen,
// as recalculate does with RefreshCtls and display with showValues.
void CEVUC4108Fassade::calculate() {
    const FacadeResults facade = calculateFacade(data());
    const std::pair<const char*, double> values[]{
        {"BStrich", facade.floorDimension}, {"RWertf_w", facade.floorResistance},
        {"AG", facade.groundArea},          {"ASumme", facade.area},
        {"AWB", facade.bridgeArea},         {"Transmission", facade.annualLoss()},
        {"spezTransSumme", facade.HT},      {"dUWB", facade.HTBridges()}};
    for (const auto& [variable, value] : values)
        results_->setValueNoConv(variable, datalink::currentRow, value);
}

// The grid and the fields are redrawn after the calculation, since they show its results.
// enableControls comes last and goes by the facade's current choices.
void CEVUC4108Fassade::recalculate(bool keepRow) {
    calculate();
    components_->redraw(keepRow);
    cm().RefreshCtls(data().EVCalc().Fassade());
    cm().RefreshCtls(results_);
    enableControls();
}

void CEVUC4108Fassade::enableControls() {
    const corelib::IZqRecordset& facade = *data().EVCalc().Fassade();
    cm().LockedCtl("zqtbUWB", facade.integer("eBruecken") != BrueckenBerechnet);
    const bool annex = hasFlag(facade, EV_GlasvorbauFassade);
    // Qt passes the focus of a disabled widget on to the next one in the tab order. Moving it
    // first leaves the cursor at the box that governs the button.
    if (!annex && annexButton_->hasFocus())
        hasAnnex_->setFocus();
    annexButton_->setEnabled(annex);
}

// Only a missing perimeter is dealt with here. Any other message goes to the grid, whose false
// tells the sender that no cell fits.
bool CEVUC4108Fassade::jumpTo(const corelib::CZqErrMsg& message) {
    if (message.m_lNum != EVCALC_RE_NO_PERIMETER)
        return components_->jumpTo(message);
    // With the tab reason a Qt line edit selects its whole text, so that a new value can be typed
    // over it at once.
    perimeter_->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace energymod
