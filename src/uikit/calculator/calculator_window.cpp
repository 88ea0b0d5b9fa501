/*
 * Runs the calculator in a dialog and hands back its document and sum, with the return value
 * telling whether the user applied them.
 */
#include "uikit/calculator/calculator_window.h"

#include "uikit/calculator/calculator.h"

namespace uikit {

bool ShowCalculator(Measure measure, QString& strXML, float& sSum) {
    forms::Dialog frmAreaCalc(measure == Measure::Area ? "Fächenberechnung" : "Volumenberechnung");
    forms::setHelpTopic(&frmAreaCalc, calculatorHelpTopic);
    auto* calculator = frmAreaCalc.body().fill(new UCCalcArea(measure, strXML));
    QObject::connect(calculator, &UCCalcArea::OnApply, &frmAreaCalc, &QDialog::accept);
    QObject::connect(calculator, &UCCalcArea::OnCancel, &frmAreaCalc, &QDialog::reject);
    const bool applied = frmAreaCalc.run();
    // Both results are written after a cancel too, so the caller must check the return value.
    strXML = calculator->GetXML();
    sSum = calculator->GetSum();
    return applied;
}

}  // namespace uikit
