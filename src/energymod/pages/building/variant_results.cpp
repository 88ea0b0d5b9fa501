/*
 * Lays out the locked result boxes of a variant with two verdicts, and fills them from one
 * `VariantResults`. `display` calculates and passes the results to `showResults`, which a page
 * that has calculated already calls directly. There the figures go by name into the table
 * `values_`, from the table into the boxes, and only then are the boxes without a worked-out
 * figure emptied. One name links the three steps: `JWHeiz` is the field in the table, and its box
 * is `zqtbJWHeiz`.
 */
#include "energymod/pages/building/variant_results.h"

#include "energymod/hub/vocabulary.h"
#include "platform/forms/icons.h"

#include <QHBoxLayout>

namespace energymod {
namespace {

using datalink::Unit;

constexpr int symbolSize = 18;

// Settings shared by the result boxes, locked because the figures are calculated. `variable` must
// be spelled as in the list of `showResults`, or the box and its figure do not meet.
uikit::Settings result(const char* variable, datalink::DisplayUnit unit, int decimals, const QString& toolTip = {}) {
    return {.field = variable, .unit = std::move(unit), .decimals = decimals, .locked = true, .toolTip = toolTip};
}

void addAreas(const uikit::Panel& group) {
    group.number("zqtbFLUmf", "Umfassungsfläche A", result("FLUmf", Unit::Area, 2));
    group.number("zqtbAN", "Nutzfläche AN", result("FLAN", Unit::Area, 2));
    group.number("zqtbFLVerh", "Verhältnis A/Ve", result("FLVerh", {}, 2));
    group.number("zqtbFensterAnteil", "Fenster-Anteil f",
                 result("FensterAnteil", {}, 2,
                        "Fensterflächenanteil:\r\nFenster / (Fenster + Wand + Dach)\r\n"
                        "Horizontaldächer bleiben unberücksichtigt"));
}

// `showResults` can empty each of these three boxes by its name, so they must keep the form "zqtb"
// plus the field.
void addDemand(const uikit::Panel& group) {
    group.number("zqtbJWHeiz", "Heizwärmebedarf Qh", result("JWHeiz", "kWh/a", 0));
    group.number("zqtbJWFlHeiz", "flächenbez. Heizwärmebedarf", result("JWFlHeiz", "kWh/m²a", 3, "Qh / AN"));
    group.number("zqtbJWWW", "Warmwasser Qw", result("JWWW", "kWh/a", 0, "12.5 kWh/m²a * AN"));
}

/// Without an e_P the primary energy is not calculated, and its boxes stay empty rather than reading 0; so do H'_T
/// and the limits without an envelope.
uikit::Settings primaryResult(const char* variable, datalink::DisplayUnit unit, int decimals, const QString& toolTip) {
    // `blankZero` goes by the value alone: a figure that is really 0 is left empty too.
    // `showResults` relies on this when it writes 0 for a limit that is not known.
    uikit::Settings settings = result(variable, std::move(unit), decimals, toolTip);
    settings.blankZero = true;
    return settings;
}

// Names and unit are asked of `data` once, while the page is built; `showResults` renews only the
// figures.
void addPrimaryEnergy(const uikit::Panel& group, const CData_t_& data) {
    group.number("zqtbQP", "Primärenergiebedarf QP", primaryResult("QP", "kWh/a", 0, "QP = (Qh + Qw) * eP"));
    group.number("zqtbJPZulHWert", "zul. Höchstwert " + GetQPMaxName(data),
                 primaryResult("JPZulHWert", GetQPUnit(data), 3,
                               "max. zulässiger\r\nflächen- bzw. volumenbez.\r\nJahresprimärenergiebedarf.\r\n"
                               "EnEV Anhang 1, Tabelle 1"));
    group.number("zqtbJPBereWert", "berechneter Wert " + GetQPName(data),
                 primaryResult("JPBereWert", GetQPUnit(data), 3, "QP / AN, bzw.\r\nQP / Ve"));
}

void addTransmission(const uikit::Panel& group) {
    // Begins in lower case because the tooltip of the limit puts "max. zulässiger" before it.
    const QString meaning = "spezifischer auf Umfassungsfläche\r\nbezogener Transmissionswärmeverlust.\r\n"
                            "EnEV Anhang 1, Tabelle 1 und\r\nEnEV Anhang 2, Tabelle 1";
    // HT has the plain settings, so a 0 is shown as a figure here, unlike in the two boxes below.
    group.number("zqtbHTrans", "spez. Verlust HT",
                 result("HTrans", "W/K", 2, "spez. Transmissionswärmeverlust incl. Wärmebrücken"));
    group.number("zqtbSPZulHWert", "zul. Höchstwert HT' max.",
                 primaryResult("SPZulHWert", "W/m²K", 3, "max. zulässiger\r\n" + meaning));
    group.number("zqtbSPBereWert", "berechneter Wert HT'", primaryResult("SPBereWert", "W/m²K", 3, meaning));
}

}  // namespace

/// Whether a requirement is met, in words and as a symbol.
class CEVUC4108VarianteErg::Verdict final : public QWidget {
public:
    // The object name goes to the label, not to this widget, so a search for `lSPAnf` finds the
    // text of the verdict. Both labels are made without a parent and get this widget as theirs
    // through the layout.
    explicit Verdict(const QString& name) : symbol_(new QLabel), text_(new forms::Label) {
        text_->setObjectName(name);
        text_->setBold(true);
        symbol_->setFixedSize(symbolSize, symbolSize);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(symbol_);
        layout->addWidget(text_, 1);
    }

    // Compares in single precision, so that a difference from rounding alone does not fail a
    // requirement: with a limit of 0.3 and an actual value of 0.30000000001 both become the same
    // float, and the symbol is "ok", whereas as doubles the actual value would exceed the limit.
    // Equal values count as met.
    void judge(double limit, double actual) {
        const auto allowed = static_cast<float>(limit);
        const auto calculated = static_cast<float>(actual);
        const QColor color = ErfuelltColor(allowed, calculated);
        text_->setText(ErfuelltText(allowed, calculated));
        text_->setColor(color);
        symbol_->setPixmap(forms::icon(allowed >= calculated ? "ok" : "error").pixmap(symbolSize));
        // Black stands for a verdict without a symbol. Visibility is set at each call, which also
        // brings the symbol back after `clear`.
        symbol_->setVisible(color != Qt::black);
    }

    /// Where nothing could be judged.
    void clear() {
        text_->clear();
        symbol_->setVisible(false);
    }

private:
    QLabel* symbol_;
    forms::Label* text_;
};

CEVUC4108VarianteErg::CEVUC4108VarianteErg(CData_t_& data, forms::Frame frame)
    : NodePage(data, "CEVUC4108VarianteErg", frame) {
    auto [left, right] = body().columns();
    addAreas(left.group("Flächen"));
    // `emplace_back` returns the stored panel, so the group is kept for `showResults` to enable or
    // grey out and is filled in the same step.
    addDemand(balanceGroups_.emplace_back(right.group("Jahres-Wärmebedarf")));

    const auto transmission = left.group("spez. Transmissionswärmeverlust");
    addTransmission(transmission);
    transmission_ = transmission.field("Anforderung:", new Verdict("lSPAnf"));

    const auto primary = balanceGroups_.emplace_back(right.group("Jahres-Primärenergiebedarf"));
    addPrimaryEnergy(primary, data);
    primaryEnergy_ = primary.field("Anforderung:", new Verdict("lJPAnf"));

    lowTemperatureHint_ =
        body().note("Nur für Gebäude mit 'normalen Innentemperaturen' ist die Ausgabe aller Ergebnisse sinnvoll.");
    values_ = cm().variables();
}

// If the calculation gives nothing, default results are shown, so that the page does not keep the
// figures of the variant shown before.
void CEVUC4108VarianteErg::display(bool) {
    showResults(data().calcEnEVAll().value_or(energycalc::VariantResults{}));
}

// `results` must belong to the variant that is current in `data()`, since the flags for typed
// values are read from there, and a variant must exist.
void CEVUC4108VarianteErg::showResults(const energycalc::VariantResults& results) {
    const energycalc::PrimaryEnergy& primary = results.primaryEnergy;
    // Without an envelope, H'_T and the limits that follow from A/Ve stay empty.
    const auto known = [&](double value) { return results.envelopeKnown ? value : 0.0; };
    // What only the whole calculation works out is left empty where just the envelope was checked, unless typed. The
    // boxes would show no value as 0, so they are cleared after they are filled.
    const int flags = data().Variante()->integer("eFlag");
    QStringList unworked;
    // Passes the value through unchanged and, on the way, notes the variable if its box is to be
    // emptied. `typed` is the bit in `eFlag` that marks the value as the user's; with the default
    // 0 the test is always false, so `JWFlHeiz` never counts as typed.
    const auto worked = [&](const char* variable, double value, int typed = 0) {
        if (!results.worked(value, (flags & typed) != 0))
            unworked << variable;
        return value;
    };
    // clang-format off
    const std::pair<const char*, double> values[]{
        {"FLUmf", results.fAUmfass},     {"FLAN", results.fAN},                  {"FLVerh", results.compactness},
        {"FensterAnteil", results.fFensterAnteil},
        {"JWHeiz", worked("JWHeiz", results.fQh, energycalc::EV_QHUser)},
        {"JWFlHeiz", worked("JWFlHeiz", results.specificDemand)},
        {"JWWW", worked("JWWW", results.fQTW, energycalc::EV_QTWUser)},
        {"QP", primary.annual},          {"JPZulHWert", primary.limit().value_or(0)}, {"JPBereWert", primary.specific},
        {"HTrans", results.envelope.HT}, {"SPZulHWert", known(results.maximumHT)},
        {"SPBereWert", known(results.specificHT)}};
    // clang-format on
    if (!results.windowShare())
        unworked << "FensterAnteil";
    for (const auto& [variable, value] : values)
        values_->setValueNoConv(variable, datalink::currentRow, value);
    // Must stand between the two loops: earlier it would show the old table, and later it would
    // fill the emptied boxes with 0 again.
    showValues({values_});
    // The result of the search is used unchecked, so each name noted above needs a `LineEdit`
    // called "zqtb" plus that name on this page.
    for (const QString& variable : unworked)
        findChild<forms::LineEdit*>("zqtb" + variable)->clear();
    // Judged only with an envelope: 0 against 0 would pass as met, because equality is enough.
    if (results.envelopeKnown) {
        primaryEnergy_->judge(primary.maximum, primary.specific);
        transmission_->judge(results.maximumHT, results.specificHT);
    } else {
        // The labels outlive one showing, so an earlier verdict would otherwise remain.
        primaryEnergy_->clear();
        transmission_->clear();
    }

    const bool normalTemperature = data().Projekt()->integer("eAnforderung") == energycalc::EV_NormaleTemperatur;
    // Only the groups of heat demand and primary energy are greyed out, the latter with its
    // verdict; areas and transmission stay active at any temperature.
    for (const uikit::Panel& group : balanceGroups_)
        group.setEnabled(normalTemperature);
    lowTemperatureHint_->setVisible(!normalTemperature);
}

}  // namespace energymod
