/*
 * Fills two reports entirely in their constructors: the project's data with the optional
 * comparison chart, and the data and results of the current variant. Each constructor stacks bands
 * from top to bottom and fetches texts, figures and pictures as it makes them. Input comes from
 * the recordsets of CData_t_, results from VariantResults. The recordsets of plants and strands
 * are shared and have a current place, so KeptPlace holds that place while the scheme is drawn or
 * the variants are compared. A figure that is no result travels as an empty optional and leaves
 * its box empty.
 */
#include "datalink/format/value_format.h"
#include "energymod/charts/balance_chart.h"
#include "energymod/hub/comparison.h"
#include "energymod/hub/data_hub.h"
#include "energymod/hub/vocabulary.h"
#include "energymod/pages/plant/scheme/house.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/project/boxes.h"
#include "energymod/reports/project/project_reports.h"

#include <QPainter>

namespace energymod {
namespace {

using namespace report;
using boxes::Entry;
using boxes::number;
using energycalc::VariantResults;

// The division drops an odd remainder, and the right column is measured back from the right edge
// to take it up. With a content width of 10001 and a gap of 200, say, each half is 4900, and the
// right box starts at 5101 and ends exactly at 10001.
constexpr int halfWidth = (contentWidth - boxes::gap) / 2;
constexpr int rightColumn = contentWidth - halfWidth;
constexpr int comparisonChartHeight = 9694;
constexpr QSize schemePixels{900, 600};  // the scheme's own size; some 270 dpi in its box

// The filler function itself names the enumeration, so a caller passes one of the FillEnum
// functions and the integer stored in the recordset, and gets the German text for it.
QString describe(void (&fill)(datalink::CEnumsCollection&), int value) {
    return entriesOf(fill).GetDescription(value);
}

/// Two framed boxes side by side, as high as the longer needs.
void addPair(Report& report, const QString& leftTitle, const std::vector<Entry>& left, const QString& rightTitle,
             const std::vector<Entry>& right, boxes::Widths rightWidths = {}) {
    // Both boxes take the height of the longer list, so their lower edges align: two entries
    // beside three give both the height for three.
    const int height = boxes::heightFor(static_cast<int>(std::max(left.size(), right.size())));
    // The gap belongs to the band, so the next band can start directly below without a spacer of
    // its own.
    Section& band = report.addBand(height + boxes::gap);
    boxes::addBox(band, {0, 0, halfWidth, height}, leftTitle, left);
    boxes::addBox(band, {rightColumn, 0, halfWidth, height}, rightTitle, right, {}, rightWidths);
}

/// Keeps the place of a shared recordset, and goes back to it.
class KeptPlace {
public:
    explicit KeptPlace(corelib::RecordsetPtr recordset) : recordset_(std::move(recordset)) {
        // Goes through the member, since the parameter has been moved from and is null by now.
        recordset_->saveIterPos(mark_);
    }
    // Runs on every way out of the scope, an exception included, so the caller finds the recordset
    // where it was.
    ~KeptPlace() { recordset_->loadIterPos(mark_); }
    // A copy would set the place back a second time, at the end of its own life, and could undo a
    // move made in between.
    KeptPlace(const KeptPlace&) = delete;
    KeptPlace& operator=(const KeptPlace&) = delete;

private:
    corelib::RecordsetPtr recordset_;
    corelib::ZqBookMark mark_;
};

/// The house with the components of the first strand of each plant.
QImage drawScheme(CData_t_& data) {
    // Both places are taken before the loop selects its first plant, and are given back when the
    // function returns.
    const KeptPlace plants(data.Anlage());
    const KeptPlace strands(data.Strang());
    C4701Haus house;
    // One HouseData serves all plants: it is handed to the strand of each in turn, in the order of
    // plantKinds, and then goes with the house into setHausData.
    plant::HouseData shared;
    plant::C4701Variante& variant = data.EVCalc4701();
    for (plant::PlantKind kind : plant::plantKinds) {
        // A plant that cannot be selected is passed over, and the house is drawn without its
        // components.
        if (!variant.setAnlage(kind))
            continue;
        // The strand is the one that is current right after setAnlage; the further strands of the
        // plant are not visited.
        const std::shared_ptr<plant::C4701Strang> strand = variant.getAktStrang();
        strand->getGlobalHausData(shared);
        strand->setHausData(house, shared);
    }
    QImage image(schemePixels, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the ground must be painted before the house is drawn
    // on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    house.Refresh(painter, QRectF(QPointF(), QSizeF(schemePixels)));
    return image;
}

}  // namespace

// The frame of data is made in either case; the costly part, the calculation of all variants, is
// reached with `comparison` alone.
zqrptProjektDaten_t_::zqrptProjektDaten_t_(CData_t_& data, bool comparison) {
    const corelib::RecordsetPtr project = data.Projekt();
    addTitle("Projektdaten", {"Projektdaten"});

    const bool prefabricated = (project->integer("eFlag") & energycalc::EV_Fertighaeuser) != 0;
    const std::vector<Entry> lines{{"Bezeichnung", project->text("sBezeichnung")},
                                   {"Gemarkung", project->text("sGemarkung")},
                                   {"Flurstücke", project->text("sFlurstueck")},
                                   {"Baujahr", QString::number(project->integer("nBaujahr"))},
                                   {"Gebäudeart", describe(FillEnumGebaeudeart, project->integer("eGebaeudeart"))},
                                   {"Temperatur", describe(FillEnumAnforderung, project->integer("eAnforderung"))},
                                   {"Anzahl Vollgeschosse", QString::number(project->integer("nVollgeschosse"))}};
    // The height follows from the list, so a new entry enlarges the frame by itself. The seven
    // entries take seven rows, and the note on prefabricated houses an eighth.
    const int height = 2 * boxes::padding + static_cast<int>(lines.size() + (prefabricated ? 1 : 0)) * rowHeight;
    Section& band = addBand(height + boxes::gap);
    band.frame({0, 0, contentWidth, height});
    constexpr int labelWidth = 2400;
    for (int top = boxes::padding; const Entry& line : lines) {
        band.label({boxes::padding, top, labelWidth, rowHeight}, line.label);
        // The width leaves one padding free on the right: the field starts at padding + labelWidth
        // and ends at contentWidth - padding.
        band.field({boxes::padding + labelWidth, top, contentWidth - labelWidth - 2 * boxes::padding, rowHeight},
                   line.value.value.toString());
        top += rowHeight;
    }
    // Measured from the bottom, this is the row after the last entry: with eight rows, height -
    // padding - rowHeight is padding + 7 * rowHeight, just where the loop stopped.
    if (prefabricated)
        band.label({boxes::padding, height - boxes::padding - rowHeight, contentWidth - 2 * boxes::padding, rowHeight},
                   "Berechnung von Fertighäusern an verschiedenen Standorten")
            .bold();
    if (!comparison)
        return;

    // The comparison shows each variant as it is now calculated, plants included.
    std::vector<ComparedVariant> variants;
    {
        // The inner braces end the guards directly after the comparison, so plants and strands are
        // back in place before the chart is built from the finished values.
        const KeptPlace plants(data.Anlage());
        const KeptPlace strands(data.Strang());
        variants = compareVariants(data);
    }
    // The chart keeps its full height, as the padding above and below it is added to the band; the
    // frame then takes the height of the whole band.
    Section& chart = addBand(comparisonChartHeight + 2 * boxes::padding);
    chart.frame({0, 0, contentWidth, chart.height});
    chart.chart({boxes::padding, boxes::padding, contentWidth - 2 * boxes::padding, comparisonChartHeight},
                CEVMonatGrafik::comparison(variants));
}

zqrptVarianten_t_::zqrptVarianten_t_(CData_t_& data, const ContentsPath& prefix, const VariantResults& results) {
    // The results are judged in single precision, as the result arrays hold them, and printed as the result page
    // shows them: rounded once from the digits of the single.
    const auto single = [](double value) { return static_cast<float>(value); };
    // Narrowing comes first, and ownDigits works from the single: 2.675, for one, becomes about
    // 2.67499995.
    const auto figure = [](double value) { return datalink::ownDigits(static_cast<float>(value)); };
    const energycalc::PrimaryEnergy& primary = results.primaryEnergy;
    // Without an e_P the primary energy is not calculated, and its boxes stay empty.
    const auto calculated = [&](double value) {
        // The flag decides and not the value, so a calculated 0 is still printed as a figure.
        return primary.calculated ? std::optional<double>(figure(value)) : std::nullopt;
    };
    // Without an envelope, H'_T and the limits that follow from A/Ve are no results either.
    const auto known = [&](double value) {
        return results.envelopeKnown ? std::optional<double>(figure(value)) : std::nullopt;
    };
    const auto verdict = [&](double limit, std::optional<double> actual) {
        // The limit goes first and the actual value second. Both are floats, so the compiler would
        // not notice an exchange.
        return results.envelopeKnown && actual ? ErfuelltText(single(limit), single(*actual)) : QString();
    };
    const corelib::RecordsetPtr variant = data.Variante();
    // Read before the lambda below, which captures it by reference to see whether a value was
    // typed.
    const int flags = variant->integer("eFlag");
    // What only the whole calculation works out stays empty where just the envelope was checked, unless it was typed.
    const auto worked = [&](double value, int typed = 0) { return results.worked(value, (flags & typed) != 0); };
    // The page heads with the variant's bare name; the contents say what it is.
    addTitle(variant->text("Variante").trimmed(), prefix + ContentsPath{"Daten und allgem. Ergebnisse"});

    // The unit of the storage capacity is long, so the right box gets column widths of its own.
    addPair(*this, "Gebäude",
            {number("Volumen V_{e}", figureOf(*variant, "fVolumen"), 2, "m³"),
             number("Netto-Volumen V", figureOf(*variant, "fNettoVolumen"), 2, "m³")},
            "Wirksame Speicherfähigkeit",
            {{"Berechnung", describe(FillEnumCWirk, variant->integer("eSpeicher"))},
             number("C_{Wirk}", figureOf(*variant, "fCWirk"), 0, "Wh/(m³K) * V_{e}"),
             number("C_{Wirk} Nachtabsenkung", figureOf(*variant, "fCWirkNacht"), 0, "Wh/(m³K) * V_{e}")},
            {.value = 700, .unit = 1450});

    {
        // Three rows fit both frames: on the left a check box and a list of two, on the right a
        // check box whose text needs two rows and one of a single row.
        const int height = boxes::heightFor(3);
        Section& band = addBand(height + boxes::gap);
        const Box air = boxes::addFrame(band, {0, 0, halfWidth, height}, "Luftwechselrate");
        band.checkBox({air.left, air.top, air.width, rowHeight}, "Messung der Dichtheit des Gebäudes",
                      (flags & energycalc::EV_Dichtheitspruefung) != 0);
        boxes::addList(band, {air.left, air.top + rowHeight, air.width, 2 * rowHeight},
                       {{describe(FillEnumLuftAnlage, variant->integer("eLuftAnlage"))},
                        number("Luftwechselrate n", worked(figure(results.airChange.total)), 2, "1/h")});
        const Box special = boxes::addFrame(band, {rightColumn, 0, halfWidth, height}, "Besonderheiten");
        band.checkBox({special.left, special.top, special.width, 2 * rowHeight},
                      "Wohngebäude mit überwiegender Warmwasserbereitung aus elektr. Strom",
                      (flags & energycalc::EV_UeberwiegendStrom) != 0);
        band.checkBox({special.left, special.top + 2 * rowHeight, special.width, rowHeight}, "Nachtabschaltung",
                      (flags & energycalc::EV_Nachtabschaltung) != 0);
    }

    {
        constexpr int inset = boxes::padding;
        // Two rows, one for the heading above the frame and one for the text inside it, with the
        // inset above and below the text.
        Section& band = addBand(2 * rowHeight + 2 * inset + boxes::gap);
        band.label({0, 0, contentWidth, rowHeight}, "Variantenbeschreibung").bold();
        band.frame({0, rowHeight, contentWidth, rowHeight + 2 * inset});
        band.field({inset, rowHeight + inset, contentWidth - 2 * inset, rowHeight},
                   variant->text("sDesc").replace("\r\n", "\n"));
    }

    {
        constexpr int pictureWidth = 4819;
        constexpr int pictureHeight = 2778;
        const int height = 2 * boxes::padding + rowHeight + pictureHeight;
        Section& band = addBand(height + boxes::gap);
        const Box inside = boxes::addFrame(band, {0, 0, contentWidth, height}, "Anlage");
        const int listWidth = inside.width - pictureWidth - boxes::gap;
        // A typed e_P goes before a calculated one: where both hold, the method reads "manuelle
        // Eingabe".
        const bool typed = (flags & energycalc::EV_ePUser) != 0;
        // Where the plants were not assessed, as for a small building, e_P is left empty, and so is how it was found.
        const QString method = typed ? "manuelle Eingabe" : ePKnown(*variant) ? "detaillierte Berechnung" : QString();
        // Entries with an empty label carry the value of the heading above them, which gives long
        // texts a row of their own. The two yearly demands come from the variant's record, and
        // stay visible when they were typed even if the whole calculation was not made.
        boxes::addList(
            band, {inside.left, inside.top, listWidth, pictureHeight},
            {number("Jahres-Trinkwasserwärmebedarf", worked(figureOf(*variant, "fQTW"), energycalc::EV_QTWUser), 0,
                    "kWh/a"),
             number("Jahres-Heizwärmebedarf", worked(figureOf(*variant, "fQh"), energycalc::EV_QHUser), 0, "kWh/a"),
             number("Gebäudenutzfläche", figureOf(*variant, "fAN"), 2, "m²"),
             {"Überwiegende Beheizung durch"},
             {"", describe(FillEnumHeizung, variant->integer("eHeizung"))},
             {"Anlagenaufwandszahl ermittelt mit"},
             {"", method},
             {"Anlagenbezeichnung"},
             {"", variant->text("aAnlageKat").left(60)},
             number("Anlagenaufwandszahl e_{P}",
                    ePKnown(*variant) && !primary.plantsIncomplete ? std::optional(figureOf(*variant, "feP"))
                                                                   : std::nullopt,
                    2)});
        // The picture is set against the right edge, and listWidth has already left room for it
        // and the gap. The scheme is drawn here, once, and the report keeps a finished image.
        band.picture({inside.right() - pictureWidth, inside.top, pictureWidth, pictureHeight}, drawScheme(data));
    }

    const QString perUse = GetQPUnit(data);
    // The limit and the window share can be missing; both are tested before they are dereferenced,
    // as reading an empty optional is undefined.
    const std::optional<double> limit = primary.limit();
    const std::optional<double> windowShare = results.windowShare();
    addPair(*this, "Flächen",
            {number("Umfassungsfläche A", figure(results.fAUmfass), 2, "m²"),
             number("Nutzfläche A_{N}", figure(results.fAN), 2, "m²"),
             number("Verhältnis A/V_{e}", figure(results.compactness), 2),
             number("Fenster-Anteil f", windowShare ? std::optional<double>(figure(*windowShare)) : std::nullopt, 2)},
            "Jahres-Primärenergiebedarf",
            {number("Primärenergiebedarf", calculated(primary.annual), 0, "kWh/a"),
             number("Zulässiger Höchstwert", limit ? std::optional<double>(figure(*limit)) : std::nullopt, 2, perUse),
             number("Berechneter Wert", calculated(primary.specific), 2, perUse),
             {"Anforderung", Cell(verdict(primary.maximum, primary.specific)).bold()}});
    // The demand per area is passed without a typed flag. Where just the envelope was checked it
    // therefore stays empty, even if the yearly demand beside it was typed and is printed.
    addPair(*this, "Jahres-Wärmebedarf",
            {number("Heizenergiebedarf", worked(figure(results.fQh), energycalc::EV_QHUser), 0, "kWh/a"),
             number("flächenbez. Heizwärmebedarf", worked(figure(results.specificDemand)), 2, "kWh/m²a"),
             number("Warmwasser", worked(figure(results.fQTW), energycalc::EV_QTWUser), 0, "kWh/a")},
            "Spez. Transmissionswärmeverlust",
            {number("spez. Verlust", figure(results.envelope.HT), 2, "W/K"),
             number("Zulässiger Höchstwert", known(results.maximumHT), 2, "W/m²K"),
             number("Berechneter Wert", known(results.specificHT), 2, "W/m²K"),
             {"Anforderung", Cell(verdict(results.maximumHT, results.specificHT)).bold()}});
}

}  // namespace energymod
