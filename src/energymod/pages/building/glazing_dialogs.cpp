/*
 * Two dialogs about the glass of a facade: a table of g-values from which one is taken, and a form
 * for the glazed annex. The annex opens the table as the value help of its own g-value. The table
 * hands its number back through ShowForm() and stores nothing, while the annex writes straight
 * into the recordset of the facade.
 */
#include "energymod/pages/building/glazing_dialogs.h"

#include "energymod/hub/vocabulary.h"
#include "energymod/pages/building/node_page.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/forms/icons.h"
#include "uikit/dialogs/shared_dialogs.h"
#include "uikit/grid/grid.h"
#include "uikit/helpers/errors.h"

namespace energymod {
namespace {

constexpr const char* helpTopic = "EV#2000";

}  // namespace

// taken_ is filled in apply() alone. If the dialog ends without it, value_or() gives vValue back
// its own number and the answer is false.
bool frmSolWaermGew_t_::ShowForm(float& vValue) {
    frmSolWaermGew_t_ dialog;
    dialog.run();
    vValue = dialog.taken_.value_or(vValue);
    return dialog.taken_.has_value();
}

frmSolWaermGew_t_::frmSolWaermGew_t_()
    : Dialog("frmSolWaermGew_t_", "Gesamtenergiedurchlassgrad transparenter Bauteile") {
    using Col = uikit::GridColumn;
    const auto gValue = [](const char* caption, const char* field) {
        return Col::number(caption, {.field = field, .decimals = 2, .noProposals = true, .width = 60})
            .under("Durchlassgrad g")
            .fixed();
    };
    grid_ = body().grid("zqTreGrdSolWaermeGew",
                        {Col::text("Transparentes Didiraz", {.field = "TransBauteil", .locked = true}),
                         gValue("min", "GesGradMin"), gValue("mittel", "GesGradMittel"), gValue("max", "GesGradMax")},
                        {.AllowAddNew = false, .AllowDelete = false, .AllowZqClipboard = false});
    table_ = uikit::tableFor(*grid_);
    // The values follow the order of the columns: name, min, mittel, max. A glazing with a single
    // usual value repeats it, so 0.87 is taken from whichever number column is current.
    table_->SetVariantArray({{"Einfachverglasung", 0.87, 0.87, 0.87},
                             {"Doppelverglasung", 0.75, 0.75, 0.75},
                             {"Wärmeschutzverglasung, doppelverglast mit selektiver Beschichtung", 0.5, 0.6, 0.7},
                             {"Dreifachverglasung, normal", 0.6, 0.65, 0.7},
                             {"Dreifachverglasung, mit 2-fach selektiver Beschichtung", 0.35, 0.43, 0.5},
                             {"Sonnenschutzverglasung", 0.2, 0.35, 0.5}});
    // The g columns have a common heading above their own captions, which makes two rows. With the
    // six glazings the grid is at least eight rows and 8 pixels high.
    constexpr int headingRows = 2;
    grid_->setMinimumSize(660, (table_->GetCountRows() + headingRows) * grid_->GetDefRowHeight() + 8);

    QPushButton* take = addOk("Übernehmen");
    addCancel("Abbruch");
    addHelp();
    forms::setHelpTopic(this, helpTopic);
    // Column 0 holds the names and has no number to take, so the button is off there.
    connect(grid_, &uikit::Grid::OnCellChange, this, [take](int, int, int newCol) { take->setEnabled(newCol != 0); });
    // Refuses every start of an edit: the table is for choosing, not for typing.
    connect(grid_, &uikit::Grid::OnEditStart, this, [](int, int, bool& allow) { allow = false; });
    connect(grid_, &uikit::Grid::OnDClicked, this, &QDialog::accept);
    // After an error that is not of the resume kind the dialog closes as if cancelled, and the
    // caller's value stays.
    connect(grid_, &uikit::Grid::zqError, this,
            [this](corelib::ZqErrorKind_t_ kind, const corelib::CZqErrObject& error) {
                uikit::ShowErrObject(error);
                if (kind != corelib::ZqErrorKind_resume)
                    reject();
            });
    bind({table_});
    grid_->engine().gotoCell({1, 0});
}

// Takes the number of the current cell: row 2, column 2 gives 0.6, the mean of the third glazing.
// In column 0 taken_ stays empty, yet the answer is still true, so the dialog may close and it is
// ShowForm() that reports that nothing was taken.
bool frmSolWaermGew_t_::apply() {
    if (const grid::Position at = grid_->engine().current(); at.col > 0)
        taken_ = table_->ValueNoConv(at.col, at.row).toFloat();
    return true;
}

// The controls are bound to the facade's recordset, which outlives the dialog, so they are
// released before the dialog is destroyed.
void frmEVGlasvorbau_t_::ShowForm(const CData_t_& data) {
    frmEVGlasvorbau_t_ dialog(data);
    dialog.run();
    dialog.cm().Free();
}

frmEVGlasvorbau_t_::frmEVGlasvorbau_t_(const CData_t_& data) : Dialog("frmEVGlasvorbau_t_", "Glasvorbau") {
    const corelib::RecordsetPtr facade = data.EVCalc().Fassade();
    // Settings shared by the factors between 0 and 1. Four characters are just enough for a value
    // such as 0.85 with its two decimals.
    const auto fraction = [](const char* field, const char* toolTip) {
        return uikit::Settings{.field = field, .decimals = 2, .min = 0, .max = 1, .maxChars = 4, .toolTip = toolTip};
    };
    // The value help writes to the recordset and not to the control, which would go on showing the
    // old number without the refresh. The pointer is captured by value because these functions run
    // after the constructor's local is gone.
    const auto chooseGValue = [this, facade] {
        if (chooseValue(*facade, "fgWertVorbau", frmSolWaermGew_t_::ShowForm))
            cm().RefreshCtl("zqtbgWertVorbau");
    };
    const auto calculateArea = [this, facade] {
        if (calculateValue(*facade, "fA_Glasvorbau", "sA_GlasvorbauAreaInfo", uikit::CZqForms::ShowAreaCalc))
            cm().RefreshCtl("zqtbA_Glasvorbau");
    };

    const auto annex = body().group("unbeheizter Glasvorbau");
    annex.choice("zqcbBauteilTyp", "Fensterart:", {.field = "eBauteilTyp", .toolTip = "DIN 4108-6 Tabelle 3"},
                 entriesOf(FillEnumVerglasung));
    annex.number("zqtbgWertVorbau", "g-Wert", fraction("fgWertVorbau", "Energiedurchlaßgrad, DIN 4108-6, 6.4.1"))
        .valueHelp(chooseGValue, forms::icon("table"));
    annex.number("zqtbF_F", "Glasanteil",
                 {.field = "fF_F",
                  .unit = "%",
                  .min = 0,
                  .max = 100,
                  .maxChars = 3,
                  .toolTip = "DIN 4108-6 Kapitel 6.4.2 (üblich: 0.7)"});
    annex.number("zqtbF_S", "Verschattung F_S", fraction("fF_S", "Abminderungsfaktor (0-1),  DIN 4108-6, Tabelle D.3"));
    annex
        .number("zqtbA_Glasvorbau", "Bodenfläche",
                {.field = "fA_Glasvorbau", .unit = datalink::Unit::Area, .decimals = 2, .min = 0, .maxChars = 6})
        .valueHelp(calculateArea, forms::icon("calculator"));
    annex.number("zqtbAbsorptionsKoeffizient", "Abs.-koeff Fussboden",
                 fraction("fAbsorptionsKoeffizient", "Absorptions-Koeffizient (üblich: 0.8)"));
    addOk("Schließen");
    addHelp();
    forms::setHelpTopic(this, helpTopic);
    bind({facade}, data.ZqRsIntelligence());
}

}  // namespace energymod
