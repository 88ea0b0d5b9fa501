/*
 * Shows the results of the current variant as figures and as bars that give the reserve against
 * each limit. `Refresh` passes the results to the two requirements, and each of these fills its
 * boxes and hands its bar a fraction of the limit. A result that was not calculated travels as an
 * empty optional, which clears its box and leaves the bar blank. Captions, units and the enabled
 * state follow the project and are renewed with every refresh.
 */
#include "energymod/panes/result_box.h"

#include "datalink/format/value_format.h"
#include "energymod/hub/data_hub.h"
#include "energymod/hub/vocabulary.h"
#include "platform/forms/icons.h"
#include "platform/forms/style.h"

namespace energymod {
namespace {

constexpr int decimals = 3;
/// Values and reserves up to this count as none.
constexpr float negligible = 0.001F;

// Pixels
constexpr QSize barSize(144, 20);
// Also widens the least height of the bar and, doubled, sets the text off from the ends of the
// track.
constexpr int barInset = 3;
constexpr double cornerRadius = 3;

// A limit of 100 with a value of 80 gives 0.2, and a limit of 80 with a value of 100 gives -0.25.
// A negligible or negative limit gives 0, which also keeps the division away from zero.
float reserveOf(float limit, float value) {
    return limit > negligible && std::abs(value) > negligible ? (limit - value) / limit : 0;
}

/// A value that was not calculated leaves its box empty rather than reading 0.
void showNumber(forms::LineEdit& box, std::optional<double> value) {
    if (value)
        box.setNumber(*value, decimals);
    else
        box.clear();
}

forms::LineEdit* addValue(const forms::Panel& group, const char* name, const QString& caption, const QString& unit,
                          const QString& tip) {
    forms::LineEdit* box = group.result(caption, unit);
    box->setObjectName(name);
    box->setToolTip(tip);
    return box;
}

CEVBar* addBar(const forms::Panel& group, const char* name) {
    CEVBar* bar = group.add(new CEVBar);
    bar->setObjectName(name);
    return bar;
}

}  // namespace

CEVBar::CEVBar() {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// `update` only schedules the painting, so several calls in a row may end in a single repaint
// showing the last reserve.
void CEVBar::Refresh(float fRel) {
    reserve_ = fRel;
    update();
}

// A reserve of 0.3514 is scaled to 351.4, rounded to 351 and divided to give 35.1. An empty text
// is also the sign for `paintEvent` to draw nothing, so both follow the same threshold.
QString CEVBar::text() const {
    if (std::abs(reserve_) <= negligible)
        return {};
    // One decimal, halves to the even digit; a whole percentage shows without its ",0".
    return core::numberText(std::nearbyint(core::widened(reserve_) * 1000) / 10) + " %";
}

// The width stays at 144, as the other size has a width of 0; only the height grows with a large
// font.
QSize CEVBar::sizeHint() const {
    return barSize.expandedTo({0, fontMetrics().height() + barInset});
}

void CEVBar::paintEvent(QPaintEvent*) {
    if (text().isEmpty())
        return;
    const bool met = reserve_ >= 0;
    const QColor color = met ? forms::colors::good : forms::colors::bad;
    // A square at the right end for the icon. At 144 by 20 pixels it starts at 124, and the track
    // gets what is left of that, less the gap.
    const QRect sign(width() - height(), 0, height(), height());
    const QRectF track(0, 0, sign.left() - forms::metrics::columnGap, height());
    const QRectF inner = track.adjusted(barInset, barInset, -barInset, -barInset);
    const double zero = track.center().x();
    // Half the inner width stands for the whole limit, so a reserve of 0.2 fills a fifth of that
    // half. Anything beyond 1, such as a value of three times the limit with its reserve of -2, is
    // cut off there and does not leave the track.
    const double length = std::min(std::abs(reserve_), 1.0F) * inner.width() / 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(forms::colors::lockedField);
    painter.drawRoundedRect(track, cornerRadius, cornerRadius);
    // A rectangle is given by its left edge, so a red bar has to start at `zero - length` in order
    // to end at the middle.
    painter.fillRect(QRectF(met ? zero : zero - length, inner.top(), length, inner.height()), color);
    painter.fillRect(QRectF(zero - 0.5, 0, 1, height()), forms::colors::quietText);
    forms::icon(met ? "ok" : "error").paint(&painter, sign);

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(forms::colors::text);
    // The text stands in the half that the bar leaves free: on the left beside a green bar, on the
    // right beside a red one.
    painter.drawText(track.adjusted(2 * barInset, 0, -2 * barInset, 0),
                     (met ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text());
}

CEVErgebnis::CEVErgebnis(const CData_t_& data) : Form(nullptr, forms::Frame::Bare), data_(data) {
    const forms::Panel energy = body().group("Jahres-Primärenergiebedarf");
    primaryEnergy_ = {
        energy,
        addValue(energy, "zqtbJPZulHWert", GetQPMaxName(data), GetQPUnit(data),
                 "max. zulässiger\nflächen- bzw. volumenbez.\nJahresprimärenergiebedarf.\nEnEV Anhang 1, Tabelle 1"),
        addValue(energy, "zqtbJPBereWert", GetQPName(data), GetQPUnit(data),
                 "Flächen- bzw. volumenbez.\nJahresprimärenergiebedarf\nQP'' = QP / AN, bzw.\nQP' = QP / Ve.\n"
                 "EnEV Anhang 1, Tabelle 1"),
        addBar(energy, "CEVBarQP")};

    const forms::Panel loss = body().group("Transmissionswärmeverlust");
    const QString lossTip = "spezifischer auf Umfassungsfläche\nbezogener Transmissionswärmeverlust.\n"
                            "EnEV Anhang 1, Tabelle 1 und\nEnEV Anhang 2, Tabelle 1";
    transmission_ = {loss, addValue(loss, "zqtbSPZulHWert", "HT'max", "W/m²K", "max. zulässiger\n" + lossTip),
                     addValue(loss, "zqtbSPBereWert", "HT'", "W/m²K", lossTip), addBar(loss, "CEVBarHT")};

    expenditure_ = addValue(body().group("Anlagenaufwandszahl"), "zqeP", "eP", {},
                            "Primärenergiebezogene Gesamt-Anlagenaufwandszahl.\nDIN 4108-6, Gleichung 4.\n"
                            "DIN 4701-10, Gleichung 4.2-26");
    // Comes last because it reaches into the boxes made above. It also sets whether the first
    // group is enabled before any results have arrived.
    showKindOfBuilding();
}

void CEVErgebnis::Refresh(const energycalc::VariantResults& vCalcData) {
    showKindOfBuilding();
    const energycalc::PrimaryEnergy& primary = vCalcData.primaryEnergy;
    // The limit and the actual value of the transmission loss both depend on the envelope, so they
    // appear or vanish together.
    const auto known = [&](double value) {
        return vCalcData.envelopeKnown ? std::optional(static_cast<float>(value)) : std::nullopt;
    };
    // The limit can be missing independently of the value; the figure that is known is then still
    // shown, but without a bar.
    const std::optional<double> limit = primary.limit();
    primaryEnergy_.show(limit ? std::optional(static_cast<float>(*limit)) : std::nullopt,
                        primary.calculated ? std::optional(static_cast<float>(primary.specific)) : std::nullopt);
    transmission_.show(known(vCalcData.maximumHT), known(vCalcData.specificHT));
    // e_P is 0 until the plants are assessed or it is typed, and no result while a plant lacks its product.
    const double factor = data_.Variante()->isEmpty() || primary.plantsIncomplete ? 0 : data_.Variante()->real("feP");
    showNumber(*expenditure_, factor > 0 ? std::optional(factor) : std::nullopt);
}

// The project may have changed since the boxes were made, so the captions and units are set anew.
// The group is enabled only while `eAnforderung` is `EV_NormaleTemperatur`.
void CEVErgebnis::showKindOfBuilding() {
    forms::captionOf(primaryEnergy_.limit)->setText(GetQPMaxName(data_));
    forms::captionOf(primaryEnergy_.actual)->setText(GetQPName(data_));
    for (forms::LineEdit* box : {primaryEnergy_.limit, primaryEnergy_.actual})
        forms::setUnit(box, GetQPUnit(data_));
    primaryEnergy_.group.setEnabled(data_.Projekt()->integer("eAnforderung") == energycalc::EV_NormaleTemperatur);
}

// These figures are worked out, not typed: they are rounded once, from the digits the single holds, as the fields of
// the pages show them. Its text of seven digits would round a second time, and 103.3144684 would show as 103,315 by
// way of 103.3145.
void CEVErgebnis::Requirement::show(std::optional<float> maximum, std::optional<float> value) const {
    const auto figure = [](std::optional<float> single) {
        return single ? std::optional(datalink::ownDigits(*single)) : std::nullopt;
    };
    showNumber(*limit, figure(maximum));
    showNumber(*actual, figure(value));
    // A missing limit or value counts as 0 here, for which `reserveOf` returns 0 and the bar stays
    // blank. The fraction is worked out from the singles as they came, not from the rounded
    // figures in the boxes.
    bar->Refresh(reserveOf(maximum.value_or(0), value.value_or(0)));
}

}  // namespace energymod
