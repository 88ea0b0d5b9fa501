/*
 * Offers the value dialogs of the components module as static calls with output arguments,
 * whatever dialog lies behind them. Single values pass through one helper that fetches the choice
 * and turns a cancel into 0 and false. The component picker is a callable held in a function-local
 * static, so it has to be installed before it is first shown.
 */
#include "uikit/components/component_forms.h"

#include "platform/core/error.h"
#include "uikit/components/value_help.h"

namespace uikit {

namespace {

// The static is built on first use and starts as an empty std::function, which is the state that
// ShowSelBTForm tests for.
CBTForms_t_::Picker& installedPicker() {
    static CBTForms_t_::Picker picker;
    return picker;
}

// Writes to value in either case: a variable that held 0.3 is 0 after a cancel, so a caller that
// wants to keep the old value must look at the result or pass a temporary.
bool take(ValueTable table, float& value) {
    const std::optional<float> chosen = chooseValue(table);
    value = chosen.value_or(0);
    return chosen.has_value();
}

}  // namespace

void CBTForms_t_::installPicker(Picker picker) {
    installedPicker() = std::move(picker);
}

bool CBTForms_t_::ShowSelBTForm(partscalc::ZqCalc& BTCalc, int& BtElemGroup, QString& sKurzbez) {
    if (!installedPicker())
        throw core::Error("Das Modul Bauteile ist nicht vorhanden.");
    return installedPicker()(BTCalc, BtElemGroup, sKurzbez);
}

bool CBTForms_t_::ShowaFugen(float& saFugen) {
    return take(ValueTable::aFugen, saFugen);
}

bool CBTForms_t_::ShowRaAnteil(float& sRaAnteil) {
    return take(ValueTable::RaAnteil, sRaAnteil);
}

bool CBTForms_t_::ShowSonnenschutz(float& sSchFaktor) {
    return take(ValueTable::Sonnenschutz, sSchFaktor);
}

bool CBTForms_t_::ShowVerglasung(float& sGLFaktor) {
    return take(ValueTable::Verglasung, sGLFaktor);
}

bool CBTForms_t_::ShowExponent(float& sExponent_n) {
    float unused = 0;
    return ShowExp_nGWert(sExponent_n, unused);
}

bool CBTForms_t_::ShowExp_nGWert(float& sExponent_n, float& sGWert) {
    const std::optional<TransparentComponent> chosen = chooseTransparentComponent(false);
    // Both outputs come from the same row, so the exponent and the g-value belong together.
    sExponent_n = chosen ? chosen->Exponent_n : 0;
    sGWert = chosen ? chosen->GWert : 0;
    return chosen.has_value();
}

bool CBTForms_t_::ShowSSKonve(float& sSSKonve) {
    return take(ValueTable::SSKonve, sSSKonve);
}

bool CBTForms_t_::ShowGI_Konve(float& sGI_Konve) {
    return take(ValueTable::Gl_Konve, sGI_Konve);
}

}  // namespace uikit
