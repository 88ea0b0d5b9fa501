/*
 * Lays out both certificates and the carrier table as bands of labels, shaded boxes and tick
 * boxes, purely from a CertificateFacts. Each add call appends its bands at the end, so the order
 * of calls in the two constructors is the order on paper. What both certificates share sits in
 * CertificateForm, with flags for the differences, and the demand certificate embeds the carrier
 * table as a report of its own. Figures pass through the `value` overloads, which choose the
 * rounding by the number's type and leave the box empty where an optional holds nothing.
 */
#include "energymod/reports/certificate/certificate_reports.h"

#include "datalink/format/value_format.h"
#include "energycalc/enums.h"
#include "energymod/reports/certificate/certificate_data.h"

namespace energymod {
namespace {

using report::Box;
using report::contentWidth;
using report::rowHeight;
using report::Section;

/// Twips. The form has two halves, or three columns.
constexpr int pitch = 340;  ///< from one row to the next
constexpr int gap = 200;
// The two halves and the gap between them fill the content width. If the width left for them is
// odd, the integer division drops one twip, so the right half never runs past the edge.
constexpr int half = (contentWidth - gap) / 2;
constexpr int rightHalf = half + gap;
constexpr int columnGap = 150;
// Three columns and two gaps of 150 fill the content width, short of it by at most two twips after
// the division.
constexpr int third = (contentWidth - 2 * columnGap) / 3;
constexpr int captionWidth = 1700;
// A numberRow takes 3450 for the caption, 850 for the box, 60 blank and 500 for the unit, 4860
// twips in all. That sum has to stay within `half`, or the rows on the left run into those on the
// right.
constexpr int numberCaptionWidth = 3450;
constexpr int numberWidth = 850;
constexpr int unitWidth = 500;
constexpr int textBoxHeight = 3 * rowHeight;
constexpr double titleSize = 16;
constexpr double headingSize = 10;
constexpr int decimals = 2;

// Valid for columns 0 to 2. Column 2, for example, starts at 2 * third + 300.
constexpr int columnLeft(int column) {
    return column * (third + columnGap);
}

// The overloads return the box they made, so that a caller can go on to align it or set it in
// bold.
report::TextBox& value(Section& band, const Box& box, const QString& text) {
    return band.field(box, text).shaded();
}

// Numbers are printed with two decimals, which is why years do not come through here but as text.
report::TextBox& value(Section& band, const Box& box, double number) {
    return band.number(box, number, decimals).shaded();
}

/// A single-precision figure, rounded once from the digits it holds, as its field in the entries dialog shows it.
report::TextBox& value(Section& band, const Box& box, float number) {
    // Without this overload a float would silently widen to double and bring its binary remainder
    // along: 0.145f becomes 0.1449999958, which rounds to 0.14, although the digits it holds read
    // 0.145.
    return value(band, box, datalink::ownDigits(number));
}

/// A result that was not calculated leaves its box empty rather than showing a 0.
template <class Number>
report::TextBox& value(Section& band, const Box& box, std::optional<Number> number) {
    // The contained number goes on to the overload of its own type, so an optional float is still
    // rounded from its own digits while an optional double is printed directly.
    return number ? value(band, box, *number) : value(band, box, QString());
}

/// A result that the entries dialog shows in a single-precision field, taken as that field holds it.
std::optional<float> asShown(std::optional<double> number) {
    // Narrowing to float is what steers the number to the single-precision overload of `value`. An
    // empty optional stays empty.
    return number ? std::optional(static_cast<float>(*number)) : std::nullopt;
}

/// A caption, its number and the unit behind it.
template <class Number>
void numberRow(Section& band, int left, int top, const QString& caption, Number number, const QString& unit) {
    // Number may be a float, a double or an optional of either, and its type decides how the box
    // is filled. Caption and unit are printed even if the box stays empty.
    band.label({left, top, numberCaptionWidth, rowHeight}, caption);
    value(band, {left + numberCaptionWidth, top, numberWidth, rowHeight}, number);
    band.label({left + numberCaptionWidth + numberWidth + 60, top, unitWidth, rowHeight}, unit);
}

/// Six strokes: two shafts and two heads, in a box of 960 × 240.
void arrow(Section& band, int left, int top) {
    // The shafts lie 80 and 160 below the top, 40 to either side of the middle, and run from 80 to
    // 880. Each head opens from its tip at the middle over the full height of 240, so the arrow
    // points both ways.
    constexpr int length = 960;
    constexpr int middle = 120;
    const report::Stroke stroke{report::colors::ink, 12};
    band.line(left, top + middle, left + middle, top, stroke);
    band.line(left, top + middle, left + middle, top + 2 * middle, stroke);
    band.line(left + 80, top + 80, left + length - 80, top + 80, stroke);
    band.line(left + 80, top + 160, left + length - 80, top + 160, stroke);
    band.line(left + length, top + middle, left + length - middle, top, stroke);
    band.line(left + length, top + middle, left + length - middle, top + 2 * middle, stroke);
}

}  // namespace

void CertificateForm::addFormTitle(const QString& title, const report::ContentsPath& contents) {
    Section& band = addBand(495);
    // Each certificate starts on a fresh page, even if it follows another one in the same print.
    band.newPageBefore = true;
    // Title, block heading and subheading all hold on to the band after them. The chain ends at
    // the first band with content, so no heading is left alone at the foot of a page.
    band.keepWithNext = true;
    band.contents = contents;
    band.label({0, 0, contentWidth, 420}, title).size(titleSize).bold().centered().middle().shaded();
}

void CertificateForm::addBlockHeading(const QString& text) {
    // The 460 twips are 80 blank above, the bar of 320 and 60 blank below. The letters take the
    // paper colour because the bar is dark, so the two colours can only be changed together.
    Section& band = addBand(460);
    band.keepWithNext = true;
    band.label({0, 80, contentWidth, 320}, text)
        .size(headingSize)
        .bold()
        .centered()
        .middle()
        .shaded(report::colors::dark)
        .color(report::colors::paper);
}

Section& CertificateForm::addSubheading(const QString& text) {
    Section& band = addBand(400);
    band.keepWithNext = true;
    band.label({0, 100, contentWidth, rowHeight}, text).bold();
    return band;
}

// The demand certificate shows the use as two tick boxes, the heat certificate as plain text. The
// rows for the address and the years are the same in both.
void CertificateForm::addObject(const CertificateFacts& facts, bool useAsBoxes) {
    Section& building = addBand(pitch);
    building.label({0, 0, captionWidth, rowHeight}, "Gebäude/ -teil");
    value(building, {captionWidth, 0, half - captionWidth, rowHeight}, facts.building);
    constexpr int useCaption = 1100;
    building.label({rightHalf, 0, useCaption, rowHeight}, "Nutzungsart");
    if (useAsBoxes) {
        // Exactly one of the two boxes is ticked. For a dwelling the text behind them stays empty,
        // since the first box already names the use.
        const bool dwelling = facts.kind == energycalc::EV_Wohngebaeude;
        building.checkBox({rightHalf + useCaption, 0, 1500, rowHeight}, "Wohngebäude", dwelling);
        // This box has no caption of its own. The field right behind it, 1800 twips after the
        // first box begins, says which other use it stands for.
        building.checkBox({rightHalf + useCaption + 1500, 0, 300, rowHeight}, {}, !dwelling);
        value(building, {rightHalf + useCaption + 1800, 0, half - useCaption - 1800, rowHeight},
              dwelling ? QString() : facts.kindText);
    } else {
        value(building, {rightHalf + useCaption, 0, half - useCaption, rowHeight}, facts.kindText);
    }

    Section& address = addBand(pitch);
    // Wide enough for the ten characters that a postcode may have, letters and blanks among them.
    constexpr int postcodeWidth = 1300;
    address.label({0, 0, captionWidth, rowHeight}, "PLZ, Ort");
    value(address, {captionWidth, 0, postcodeWidth, rowHeight}, facts.postcode);
    // The town takes what the caption, the postcode and a gap of 60 leave of the left half, so a
    // wider postcode box makes this one narrower.
    value(address, {captionWidth + postcodeWidth + 60, 0, half - captionWidth - postcodeWidth - 60, rowHeight},
          facts.town);
    address.label({rightHalf, 0, captionWidth, rowHeight}, "Straße, Haus-Nr.");
    value(address, {rightHalf + captionWidth, 0, half - captionWidth, rowHeight}, facts.street);

    Section& years = addBand(pitch);
    constexpr int yearCaption = 2600;
    constexpr int yearWidth = 800;
    years.label({0, 0, captionWidth, rowHeight}, "Baujahr");
    // A year of 0 means that none is known and leaves the box empty. It is printed as text, as the
    // number overload would add two decimals to it.
    value(years, {captionWidth, 0, yearWidth, rowHeight},
          facts.constructionYear ? QString::number(facts.constructionYear) : QString())
        .right();
    years.label({rightHalf, 0, yearCaption, rowHeight}, "Jahr der baulichen Änderung");
    value(years, {rightHalf + yearCaption, 0, yearWidth, rowHeight}, facts.alterationYear).right();
}

void CertificateForm::addGeometry(const CertificateFacts& facts, bool withAreas) {
    addSubheading("Geometrische Angaben");
    // The height has to match the rows placed below: three with the floor areas, two without them.
    Section& band = addBand((withAreas ? 3 : 2) * pitch);
    numberRow(band, 0, 0, "Wärmeübertragende Umfassungsfläche A", facts.envelopeArea, "m²");
    numberRow(band, 0, pitch, "beheiztes Volumen V_{e}", facts.volume, "m³");
    // Without the floor areas the ratio stands on the right, beside the two values it is made of.
    if (!withAreas) {
        // Compactness is held as a double and is narrowed here to be rounded like the
        // single-precision figures around it.
        numberRow(band, rightHalf, 0, "Verhältnis A/V_{e}", static_cast<float>(facts.compactness), "m^{-1}");
        return;
    }
    numberRow(band, 0, 2 * pitch, "Verhältnis A/V_{e}", static_cast<float>(facts.compactness), "m^{-1}");
    band.label({rightHalf, 0, half, rowHeight}, "Bei Wohnflächen").italic();
    numberRow(band, rightHalf, pitch, "Gebäudenutzfläche A_{N}", facts.usefulArea, "m²");
    // The living area stays a double and takes the direct overload. An entry that spells no number
    // arrives as 0 and is printed as a 0, not as an empty box.
    numberRow(band, rightHalf, 2 * pitch, "Wohnfläche (Angabe freigestellt)", facts.livingArea, "m²");
}

// Serves the primary energy as well as H'_T, which differ only in their unit. Either side may be
// empty on its own, and captions, arrow and units are printed all the same.
void CertificateForm::addLimit(std::optional<double> maximum, std::optional<double> calculated, const QString& unit) {
    Section& band = addBand(2 * pitch);
    constexpr int captionTop = 0;
    constexpr int valueTop = pitch;
    constexpr int valueWidth = 1400;
    band.label({0, captionTop, half, rowHeight}, "Zulässiger Höchstwert");
    value(band, {0, valueTop, valueWidth, rowHeight}, asShown(maximum));
    band.label({valueWidth + 60, valueTop, 1300, rowHeight}, unit);
    // (half + rightHalf) / 2 is the middle of the gap between the halves, and 480 is half the
    // arrow's length of 960, so the arrow is centred on the sheet. It follows that this number has
    // to change along with `length` in arrow().
    arrow(band, (half + rightHalf) / 2 - 480, valueTop + 20);
    band.label({rightHalf + 1200, captionTop, half, rowHeight}, "Berechneter Wert");
    value(band, {rightHalf + 1200, valueTop, valueWidth, rowHeight}, asShown(calculated)).bold();
    band.label({rightHalf + 1200 + valueWidth + 60, valueTop, 1300, rowHeight}, unit);
}

void CertificateForm::addNotice(const QString& text) {
    addSubheading("Hinweis");
    Section& band = addBand(pitch);
    band.field({0, 0, contentWidth, rowHeight}, text).size(7.5);
}

void CertificateForm::addExceptions(const CertificateFacts& facts) {
    addSubheading("Einzelnachweise, Ausnahmen und Befreiungen");
    // One band carries all three columns, so that they stay side by side and on one page. Its
    // height adds up two rows of caption, the text box and two pitches for the box below it.
    Section& band = addBand(2 * rowHeight + textBoxHeight + 2 * pitch);
    struct Column {
        QString caption;
        bool ticked;
        QString text;
        QString attached;  ///< the second box, if any
        bool attachedTicked;
    };
    // The second column has no attachment box: its empty `attached` suppresses it, and the false
    // behind that is merely a filler.
    const Column columns[] = {
        {"Einzelnachweise nach § 15 (3) EnEV wurden geführt für", facts.individualProofs, facts.individualProofsText,
         "Nachweise sind beigefügt", facts.proofsAttached},
        {"eine Ausnahme nach § 16 EnEV wurde zugelassen. Sie betrifft",
         facts.exception,
         facts.exceptionText,
         {},
         false},
        {"eine Befreiung nach § 17 EnEV wurde zugelassen. Sie umfasst", facts.exemption, facts.exemptionText,
         "Nachweise sind beigefügt", facts.noticesAttached},
    };
    for (int index = 0; const Column& column : columns) {
        // The index is raised after it was read, so the columns get 0, 1 and 2.
        const int left = columnLeft(index++);
        band.checkBox({left, 0, third, 2 * rowHeight}, column.caption, column.ticked);
        // The text box is moved in by 250 and made narrower by the same amount, so its right edge
        // stays on that of the column.
        value(band, {left + 250, 2 * rowHeight + 40, third - 250, textBoxHeight}, column.text);
        if (!column.attached.isEmpty())
            band.checkBox({left, 2 * rowHeight + textBoxHeight + 120, third, rowHeight}, column.attached,
                          column.attachedTicked);
    }
}

void CertificateForm::addResponsible(const CertificateFacts& facts) {
    addBlockHeading("Verantwortlich für die Angaben");
    constexpr int inset = 100;
    constexpr int addressHeight = 4 * rowHeight;
    constexpr int height = 3 * pitch + addressHeight + 2 * inset;
    // The band is 60 higher than the frame, which leaves a blank strip below it.
    Section& band = addBand(height + 60);
    band.frame({0, 0, contentWidth, height}).stroke = {report::colors::dark, 12};
    // Runs down the middle of the gap, 100 twips to the right of the left half, and parts the
    // typed details from the signature.
    band.line(half + gap / 2, 0, half + gap / 2, height, {report::colors::dark, 12});
    constexpr int fieldLeft = inset + captionWidth;
    // The fields begin after the inset and the caption, at 1800, and end 100 before the left half
    // does.
    constexpr int fieldWidth = half - fieldLeft - inset;
    const std::pair<QString, QString> lines[] = {{"Name", facts.responsible[0]},
                                                 {"Funktion/Firma", facts.responsible[1]}};
    // Only the two lines of a single row go through the loop. The address needs a taller box and
    // the date stands on the right, so both are placed by hand.
    for (int row = 0; const auto& [caption, text] : lines) {
        const int top = inset + pitch * row++;
        band.label({inset, top, captionWidth, rowHeight}, caption);
        value(band, {fieldLeft, top, fieldWidth, rowHeight}, text);
    }
    band.label({inset, inset + 2 * pitch, captionWidth, rowHeight}, "Anschrift");
    // The address begins in the third row and is four text rows high. The frame's height allows
    // for that and leaves one pitch and the inset below it.
    value(band, {fieldLeft, inset + 2 * pitch, fieldWidth, addressHeight}, facts.responsible[2]);

    const int right = rightHalf + inset;
    band.label({right, inset, 1000, rowHeight}, "Datum");
    value(band, {right + 1000, inset, half - 1000 - 2 * inset, rowHeight}, facts.responsible[3]);
    band.label({right, inset + 2 * pitch, 2000, rowHeight}, "Unterschrift");
    // The line for the signature lies at the foot of the third row, level with its caption, and
    // ends one inset before the frame. No text is printed on it.
    band.line(right + 2000, inset + 3 * pitch, contentWidth - inset, inset + 3 * pitch, {report::colors::dark, 8});
    band.label({right, inset + 3 * pitch + 200, 2000, 2 * rowHeight}, "ggf. Stempel/\nFirmenzeichen");
}

zqrptEnergiebedarfsausweis_t_::zqrptEnergiebedarfsausweis_t_(const CertificateFacts& facts,
                                                             const report::ContentsPath& sTOCPath) {
    // The title is appended to the caller's path, so the certificate appears in the contents one
    // level below it.
    addFormTitle(title(), sTOCPath + report::ContentsPath{title()});
    addBlockHeading("I. Objektbeschreibung");
    addObject(facts, true);
    addGeometry(facts, true);
    addHeatingAndHotWater(facts);

    addBlockHeading("II. Energiebedarf");
    addSubheading("Jahres-Primärenergiebedarf");
    addLimit(facts.primaryMaximum, facts.primary, facts.primaryUnit);
    addSpace();
    // The optional is handed over as it is, not unwrapped, because the table has to tell plants
    // that are not assessed from plants that use no carrier.
    addReport(std::make_unique<zqrptEnergietraeger_t_>(facts.carriers));
    addNotice(EnergiebedarfHinweis());

    addBlockHeading("III. Weitere energiebezogende Merkmale");
    addSubheading("Transmissionswärmeverlust");
    addLimit(facts.transmissionMaximum, facts.transmission, "W/(m²K)");
    addPlantAndBridges(facts);
    addAirtightnessAndSummer(facts);
    addExceptions(facts);
    addResponsible(facts);
}

void zqrptEnergiebedarfsausweis_t_::addHeatingAndHotWater(const CertificateFacts& facts) {
    addSubheading("Beheizung und Warmwasserbereitung");
    constexpr int kindCaption = 2000;
    constexpr int textWidth = half - kindCaption;
    // The captions on the right and the values may take two lines, so the band is two rows high
    // plus 60 of spacing.
    Section& kinds = addBand(2 * rowHeight + 60);
    kinds.label({0, 0, kindCaption, rowHeight}, "Art der Beheizung");
    value(kinds, {kindCaption, 0, textWidth, 2 * rowHeight}, facts.heating);
    kinds.label({rightHalf, 0, kindCaption, 2 * rowHeight}, "Art der Warmwasser-\nbereitung");
    value(kinds, {rightHalf + kindCaption, 0, textWidth, 2 * rowHeight}, facts.hotWater);

    Section& renewables = addBand(2 * rowHeight + 60);
    renewables.label({0, 0, kindCaption, 2 * rowHeight}, "Art derNutzung erneu-\nerbarer Energien");
    value(renewables, {kindCaption, 0, textWidth, 2 * rowHeight}, facts.renewables);
    renewables.label({rightHalf, 0, kindCaption, 2 * rowHeight}, "Anteil erneuerbarer\nEnergien");
    // An empty share leaves the box blank, while an assessed share of 0 is printed as a number.
    // The unit follows 60 behind the box of 800, which gives the 860 in the next call.
    value(renewables, {rightHalf + kindCaption, 0, 800, rowHeight}, facts.renewableShare);
    renewables.label({rightHalf + kindCaption + 860, 0, half - kindCaption - 860, rowHeight}, "% am Heizwärmebedarf");
}

void zqrptEnergiebedarfsausweis_t_::addPlantAndBridges(const CertificateFacts& facts) {
    addSubheading("Anlagentechnik");
    Section& plant = addBand(pitch + 2 * rowHeight + 60);
    plant.label({0, 0, 2400, rowHeight}, "Anlagenaufwandszahl e_{P}");
    // Empty while e_P is not known. The caption and the tick box beside it are printed regardless.
    value(plant, {2400, 0, 900, rowHeight}, facts.expenditureFactor);
    plant.checkBox({rightHalf, 0, half, rowHeight}, "Berechnungsblätter sind beigefügt", facts.sheetsAttached);
    plant.checkBox({0, pitch, contentWidth, 2 * rowHeight},
                   "Die Wärmeabgabe der Wärme- und Warmwasserverteilung- und Warmwasserverteilungsleitungen wurde nach "
                   "Anhang 5 EnEV beigefügt",
                   facts.emissionLimited);

    addSubheading("Berücksichtigung von Wärmebrücken");
    Section& bridges = addBand(3 * rowHeight + pitch);
    // The three boxes do not exclude each other, so none, one or several can be ticked, depending
    // on the variant's facades.
    bridges.checkBox({columnLeft(0), 0, third, rowHeight}, "pauschal mit 0,10 (Wm²*K)", facts.bridges.flat10);
    bridges.checkBox({columnLeft(1), 0, third, 3 * rowHeight},
                     "pauschal mit 0,05 W/(m²*K) bei Ver-\nwendung von Planungsbeispielen\nnach DIN 4108 : 1998-08 "
                     "Beibl. 2",
                     facts.bridges.flat05);
    bridges.checkBox({columnLeft(2), 0, third, rowHeight}, "mit differenziertem Nachweis", facts.bridges.detailed);
    // Stands in the third column, one pitch down, because the attached calculations belong to the
    // detailed proof above it. Its tick comes from the entries and does not depend on that proof's
    // box.
    bridges.checkBox({columnLeft(2), pitch, third, 2 * rowHeight}, "Berechnungen sind als Anlage beigefügt",
                     facts.bridgeCalculationsAttached);
}

void zqrptEnergiebedarfsausweis_t_::addAirtightnessAndSummer(const CertificateFacts& facts) {
    addSubheading("Dichtheit und Lüftung");
    Section& airtight = addBand(2 * pitch);
    // This box and the next show the same flag, once negated, so exactly one of them is ticked.
    airtight.checkBox({columnLeft(0), 0, third, rowHeight}, "Ohne Nachweis", !facts.airtightnessMeasured);
    airtight.checkBox({columnLeft(1), 0, 2 * third, rowHeight}, "mit Nachweis nach Anhang 4 Nr. 2 EnEV",
                      facts.airtightnessMeasured);
    airtight.checkBox({columnLeft(1), pitch, third, rowHeight}, "Messprotokoll ist beigefügt",
                      facts.measurementAttached);

    addSubheading("Mindestluftwechsel erfolgt durch");
    Section& air = addBand(pitch + 2 * rowHeight + 60);
    air.checkBox({columnLeft(0), 0, third, rowHeight}, "Fensterlüftung", facts.windowVentilation);
    air.checkBox({columnLeft(1), 0, third, rowHeight}, "mechanische Lüftung", facts.mechanicalVentilation);
    air.checkBox({columnLeft(2), 0, third, rowHeight}, "andere Lüftungsart", facts.otherVentilation);
    value(air, {columnLeft(2) + 250, pitch, third - 250, 2 * rowHeight}, facts.otherVentilationText);

    addSubheading("Sommerlicher Wärmeschutz");
    Section& summer = addBand(4 * rowHeight + pitch);
    // An unknown window share counts as false here and leaves the box empty, so the form never
    // claims an exemption that was not worked out.
    summer.checkBox({columnLeft(0), 0, third, 3 * rowHeight},
                    "Nachweis nicht erforderlich, weil der Fensterflächenanteil 30% nicht überschreitet",
                    facts.summerProofNeedless.value_or(false));
    // Comparing an empty optional with false gives false, so this box is ticked only if a share is
    // known and lies above the limit. Writing !value_or(false) instead would also tick it for an
    // unknown share, and the form would then state a proof.
    summer.checkBox({columnLeft(1), 0, third, 3 * rowHeight},
                    "Nachweis der Begrenzung des Sonneneintragskennwertes wurde geführt",
                    facts.summerProofNeedless == false);
    summer.checkBox({columnLeft(1), 3 * rowHeight + 60, third, rowHeight}, "Berechnungen sind beigefügt",
                    facts.summerCalculationsAttached);
    summer.checkBox({columnLeft(2), 0, third, 4 * rowHeight},
                    "das Nichtwohngebäude ist mit Anlagen nach Anhang 1 Nr. 2.9.2 ausgestattet. Die innere Kühllast "
                    "wird minimiert",
                    facts.nonResidentialEquipped);
}

zqrptWaermebedarfsausweis::zqrptWaermebedarfsausweis(const CertificateFacts& facts,
                                                     const report::ContentsPath& sTOCPath) {
    // The contents keep the title as it is, with its closing blank.
    addFormTitle(title().trimmed(), sTOCPath + report::ContentsPath{title()});
    addBlockHeading("I. Objektbeschreibung");
    // The two false arguments choose the short form: the use as plain text, and the geometry
    // without the floor areas.
    addObject(facts, false);
    addGeometry(facts, false);

    addBlockHeading("II. Transmissionswärmeverlust");
    addLimit(facts.transmissionMaximum, facts.transmission, "W/(m²K)");
    addNotice(TransVerlustHinweis());

    addBlockHeading("III. Weitere energiebezogene Merkmale");
    addExceptions(facts);
    addResponsible(facts);
}

zqrptEnergietraeger_t_::zqrptEnergietraeger_t_(const std::optional<std::vector<CarrierDemand>>& assessed) {
    // From here on missing carriers and an empty list look alike. `assessed` itself is asked again
    // when the figures are printed, to keep the two apart.
    const std::vector<CarrierDemand> carriers = assessed.value_or(std::vector<CarrierDemand>{});
    constexpr int labelWidth = 4535;
    constexpr int columnWidth = 2665;
    // The table is 4535 + 2 * 2665 = 9865 twips wide. Each carrier's content starts 57 behind its
    // vertical line, at 4592 and at 7257.
    constexpr int columns[] = {labelWidth + 57, labelWidth + columnWidth + 57};
    constexpr int demandWidth = 1400;
    // Every band draws its own piece of the two vertical lines. Only if the height passed here
    // equals that of the band do the pieces join into unbroken lines.
    const auto rule = [](Section& band, int height) {
        for (int x : {labelWidth, labelWidth + columnWidth})
            band.line(x, 0, x, height, {report::colors::dark, 10});
    };

    Section& heading = addBand(480);
    heading.keepWithNext = true;
    heading.label({0, 100, contentWidth, rowHeight}, "Energiebedarf nach eingesetzten Energieträgern").bold();

    // A block holds two carriers; without any carrier one block is printed, with zeros where the plants use none, and
    // with nothing where they are not assessed.
    const std::size_t blocks = std::max<std::size_t>(1, (carriers.size() + 1) / 2);
    // No carrier, one or two give one block, and three or four give two.
    for (std::size_t block = 0; block < blocks; ++block) {
        // A side without a carrier keeps the defaults, an empty name and zeros. With three
        // carriers, block 1 takes the third on the left and prints "Energieträger 4" on the right
        // without a name.
        std::array<CarrierDemand, 2> pair;
        for (std::size_t side = 0; side < 2; ++side)
            if (2 * block + side < carriers.size())
                pair[side] = carriers[2 * block + side];

        Section& names = addBand(2 * pitch);
        names.keepWithNext = true;
        rule(names, 2 * pitch);
        for (std::size_t side = 0; side < 2; ++side) {
            names
                .label({columns[side], 0, columnWidth - 114, rowHeight},
                       "Energieträger " + QString::number(2 * block + side + 1))
                .bold();
            value(names, {columns[side], pitch, columnWidth - 114, rowHeight}, pair[side].name);
        }

        // The pointer to member lets a single loop read the same figure from both carriers of the
        // pair.
        struct Line {
            QString group;
            QString caption;
            float CarrierDemand::*value;
            QString unit;
        };
        // The first line is the absolute demand and the others relate it to a size of the
        // building. The loop below relies on that order. The last line has no group because it
        // belongs to the dwellings named above it.
        const Line lines[] = {
            {"Energiebedarf (absolut)", {}, &CarrierDemand::absolute, "kWh/a"},
            {"Nicht-Wohngebäude", "das beheizte Gebäudevolumen", &CarrierDemand::perVolume, "kWh/(m³a)"},
            {"Wohngebäude", "die Gebäudenutzfläche A_{N}", &CarrierDemand::perUsefulArea, "kWh/(m²a)"},
            {{}, "die Wohnfläche (Angabe freigestellt)", &CarrierDemand::perLivingArea, "kWh/(m²a)"},
        };
        for (int index = 0; const Line& line : lines) {
            // The index still counts from 0 here, so this places the heading between the absolute
            // demand and the first related line.
            if (index == 1) {
                Section& related = addBand(pitch);
                related.keepWithNext = true;
                rule(related, pitch);
                related.label({0, 0, labelWidth, rowHeight}, "Endenergiebedarf bezogen auf").bold();
            }
            Section& band = addBand(pitch);
            band.keepWithNext = ++index < std::ssize(lines);
            rule(band, pitch);
            if (index == 1) {
                band.label({0, 0, labelWidth, rowHeight}, line.group).bold();
            } else {
                band.label({0, 0, 1600, rowHeight}, line.group);
                band.label({1600, 0, labelWidth - 1600, rowHeight}, line.caption);
            }
            for (std::size_t side = 0; side < 2; ++side) {
                const float demand = pair[side].*line.value;
                // Assessed plants without a carrier print zeros, and plants that are not assessed
                // leave the box empty.
                value(band, {columns[side], 0, demandWidth, rowHeight},
                      assessed ? std::optional(demand) : std::nullopt);
                // The unit starts 60 behind the box. The 174 are that gap and the margin of 57 on
                // either side, so the label ends 57 before the column does.
                band.label({columns[side] + demandWidth + 60, 0, columnWidth - demandWidth - 174, rowHeight},
                           line.unit);
            }
        }
        // The space carries no vertical lines, which sets one block apart from the next.
        addSpace(rowHeight / 2);
    }
}

}  // namespace energymod
