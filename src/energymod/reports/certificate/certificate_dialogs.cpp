/*
 * Builds the two tabbed forms in which the entries of an energy certificate are looked over and
 * completed before printing. The base constructor reads and calculates the first printed variant
 * and gathers the facts. The derived constructors then lay out the pages, fetch a set of named
 * variables, fill them from the facts and bind the fields to them. What the user types lands in
 * these variables, and `apply` copies them into the certificate data of the print driver. Carriers
 * are shown two at a time through one shared pair of columns, so the names typed there are stored
 * whenever the pair or the page changes. Layout, filling and storing meet only through the
 * variables' names, so a name has to be spelled alike in all three.
 */
#include "energymod/reports/certificate/certificate_dialogs.h"

#include "corehub/database/connection.h"
#include "energymod/hub/data_hub.h"
#include "energymod/hub/vocabulary.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/driver/print_driver.h"
#include "energymod/tree/element.h"
#include "platform/core/locale.h"
#include "platform/forms/controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <cmath>

namespace energymod {
namespace {

using enum CertEntry;
using Source = CertificateDialog::Source;
constexpr int helpContext = 1010;
// Changing this number is not enough to show more carriers at once: the table is laid out for the
// columns "1" and "2", and the page count rounds up by adding 1, which is right for two per page.
constexpr int carriersPerPage = 2;
/// Pixels between the carriers' table and the line around it.
constexpr int carrierTableMargin = 4;

/// A value that the dialog only shows.
uikit::Settings shown(const char* field, Source source, datalink::DisplayUnit unit = {}, int decimals = 0,
                      int maxChars = 0) {
    // The lock matters beyond the field itself: `lookOfTheForm` asks for it to find the check
    // boxes that have to be greyed.
    return {.field = field,
            .source = source,
            .unit = std::move(unit),
            .decimals = decimals,
            .maxChars = maxChars,
            .locked = true,
            .noProposals = true};
}

/// The places after the point of the living area, as its field shows them.
constexpr int livingAreaDecimals = 2;

/// The text of a number entry: what was typed at the places its field shows, whatever its size, and the point as
/// the separator, as the stored document has it.
QString typedNumber(double value, int decimals) {
    // With 2 places, 123.456 becomes 12345.6, is rounded to 12346 and gives 123.46. In the default
    // rounding mode `nearbyint` takes a tie to the even neighbour, so 0.125 gives 0.12.
    const double scale = std::pow(10.0, decimals);
    return core::numberText(std::nearbyint(value * scale) / scale, core::Notation::File);
}

/// An entry of the user's.
uikit::Settings entered(const char* field, datalink::DisplayUnit unit = {}, int decimals = 0, int maxChars = 0) {
    // Not locked, unlike `shown`. The source is the dialog's own variables, so typing here leaves
    // the certificate data alone until one of the store methods or `apply` copies the variable
    // over.
    return {.field = field,
            .source = Source::ValueSource,
            .unit = std::move(unit),
            .decimals = decimals,
            .maxChars = maxChars,
            .noProposals = true};
}

/// Two shafts and two heads between a permitted value and the calculated one.
class CUCPfeil_t_ final : public QWidget {
public:
    // The size keeps the 2:1 ratio of the 480 × 240 drawing area, so the arrow is scaled alike in
    // both directions.
    CUCPfeil_t_() { setFixedSize(48, 24); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().windowText().color(), 1.2);
        // A cosmetic pen keeps its 1.2 pixels whatever the painter's scale. Otherwise the scaling
        // below would thin it to a tenth, 0.12 pixels.
        pen.setCosmetic(true);
        painter.setPen(pen);
        // In the twips of a 480 × 240 area.
        const QLineF strokes[] = {{0, 120, 120, 0},   {120, 240, 0, 120},   {80, 80, 440, 80},
                                  {480, 120, 360, 0}, {480, 120, 360, 240}, {80, 160, 440, 160}};
        // At the fixed size both factors are 0.1, so the shaft's end at (440, 80) lands on pixel
        // (44, 8).
        painter.scale(width() / 480.0, height() / 240.0);
        for (const QLineF& stroke : strokes)
            painter.drawLine(stroke);
    }
};

/// The title of a page, or of a part of one, as on the printed form: white and bold on a grey bar across it.
forms::Label* titleBar(const uikit::Panel& page, const QString& text) {
    constexpr QColor bar{128, 128, 128};
    forms::Label* title = page.label(text);
    title->setObjectName("titleBar");
    title->setBold(true);
    title->setColor(Qt::white);
    title->setAlignment(Qt::AlignCenter);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, bar);
    title->setPalette(palette);
    // A label does not fill its ground by itself. The bar appears because the automatic fill
    // paints the colour of the background role, which is the `Window` colour set in the palette
    // above.
    title->setBackgroundRole(QPalette::Window);
    title->setAutoFillBackground(true);
    title->setContentsMargins(0, 2, 0, 2);
    return title;
}

/// The ground of every value on the form.
constexpr QColor valueGround{224, 224, 224};

/// An empty cell for a value that is no result.
core::Variant cellOf(const std::optional<double>& value) {
    // Keeps "not calculated" apart from a calculated 0: an absent value becomes an empty variant
    // instead of a number.
    return value ? core::Variant(*value) : core::Variant();
}

// The year field holds 0 where no year was typed. That 0 is stored as an empty text, so no year
// "0" gets into the document, while 1995 is stored as "1995".
QString yearText(const core::Variant& year) {
    return year.toInt() == 0 ? QString() : QString::number(year.toInt());
}

}  // namespace

// Does the work that can fail before any page is laid out. The order counts: the variant is read
// before it is calculated, and `facts_` has to be complete when the derived constructors start, as
// their initialisers and layouts already depend on it.
CertificateDialog::CertificateDialog(const QString& name, const QString& title, CEVPrint_t_& EVPrint)
    : Dialog(name, title), print_(EVPrint) {
    forms::setHelpTopic(this, "EV#" + QString::number(helpContext));
    CData_t_& data = EVPrint.data();
    address_ = EVPrint.ZqCnPR().getTable("AdressKartei", false)->clone();
    // Without an address for the project the variables are cleared, so that postcode, place and
    // street come up empty instead of showing some other record.
    if (!address_->seek({"Projekt"}))
        address_->clearVars();
    // Has to come before the list of printed variants is asked for below. If that list is empty,
    // no variant is read and the calculation runs on whatever `Variante()` already holds.
    EVPrint.CreateZqDsVariante();
    // The values are those of the first variant printed.
    if (const std::vector<PrintedVariant>& printed = EVPrint.ZqDsVariante(); !printed.empty())
        data.Variante()->readBlockOf({printed.front().Variante});
    const std::optional<energycalc::VariantResults> results = data.calcEnEVAll();
    // Throwing out of the constructor means that the form never opens: `ShowForm` does not reach
    // `run`, and the error goes on to its caller.
    if (!results)
        throw core::Error(core::errc::invalidArgument, "Die Variante kann nicht berechnet werden.");
    results_ = *results;
    facts_ = gatherCertificate(EVPrint, results_);
}

// Shared by both forms. With `useAsBoxes` the use of the building is given as two boxes and a
// text, otherwise as one line of text; the variables behind the two versions differ, so each form
// fills its own.
void CertificateDialog::addObject(const uikit::Panel& page, bool useAsBoxes, bool designationLocked) {
    // Bound to the project and not to the dialog's variables. Where the field is not locked,
    // typing changes the project's own designation, and `apply` has no part in it.
    uikit::Settings designation{.field = "sBezeichnung", .source = Source::ProjectSource, .type = datalink::TypA};
    designation.locked = designationLocked;
    page.text("zqtbGebTeil", "Gebäude/ -teil", designation);
    if (useAsBoxes) {
        const uikit::Panel use = uikit::Panel(forms::Panel::on(page.field("Nutzungsart", new QWidget))).row();
        use.check("zqcbNutzWohnGeb", "Wohngebäude", shown("NutzWohnGeb", Source::ValueSource));
        use.check("zqcbNutzAndere", {}, shown("NutzAndere", Source::ValueSource));
        use.text("zqtbNutzAndere", {}, shown("NutzAndereEin", Source::ValueSource));
    } else {
        page.text("zqtbNutzungsart", "Nutzungsart", shown("Nutzungsart", Source::ValueSource));
    }
    page.text("zqtbPLZ", "PLZ, Ort", shown("Plz", Source::AddressSource, {}, 0, 10));
    page.beside().text("zqtbOrt", {}, shown("Ort", Source::AddressSource));
    page.text("zqtbStrasse", "Straße, Haus-Nr.", shown("Strasse", Source::AddressSource));
    uikit::Settings built = shown("nBaujahr", Source::ProjectSource, {}, 0, 4);
    built.blankZero = true;
    page.integer("zqtbBaujahr", "Baujahr", built);
    uikit::Settings altered = entered("JahrBauAenderung", {}, 0, 4);
    // The variable is 0 when no year is known. The field shows that as blank, and `yearText` turns
    // it back into an empty text on storing.
    altered.blankZero = true;
    page.integer("zqtbJahrBauAenderung", "Jahr der baulichen Änderung", altered);
}

// The first three figures stand on both forms. `withAreas` adds the useful area, which is only
// shown, and the living area, which the user may enter.
void CertificateDialog::addGeometry(const uikit::Panel& group, bool withAreas) {
    group.number("zqtbUmfassFlA", "Wärmeübertragende Umfassungsfläche A", shown("FLUmf", Source::ValueSource, "m²", 2));
    group.number("zqtbBehVol", "Beheiztes Gebäudevolumen V<sub>e</sub>",
                 shown("fVolumen", Source::VariantSource, "m³", 2));
    group.number("zqtbVerhAVe", "Verhältnis A/V<sub>e</sub>", shown("FLVerh", Source::ValueSource, "1/m", 2, 5));
    if (!withAreas)
        return;
    forms::Label* dwellings = group.label("Bei Wohngebäuden:");
    QFont underlined = dwellings->font();
    underlined.setUnderline(true);
    dwellings->setFont(underlined);
    group.number("zqtbWohnGebNutzFlAN", "Gebäudenutzfläche A<sub>N</sub>",
                 shown("FLNutz", Source::ValueSource, "m²", 2));
    uikit::Settings living = entered("WohnFl", "m²", livingAreaDecimals);
    // Refuses negative areas; 0 stays allowed because the entry is optional.
    living.min = 0;
    // A single-precision field would change an area of six digits and more in its hundredths.
    group.real("zqtbWohnFl", "Wohnfläche (Angabe freigestellt)", living);
}

// Lays out the permitted value, the arrow and the calculated value side by side. `maximum` and
// `value` are names of variables, and both numbers are shown with two places in the same unit.
void CertificateDialog::addLimit(const uikit::Panel& group, const char* maximum, const char* value,
                                 const QString& unit) {
    auto [left, middle, right] = group.columns<3>({4, 1, 4});
    // The prefix of the variable picks the ending of the control names: "JPZulHWert" gives
    // "zqtbHWertGebJPB", and a name without "JP" gives "zqtbHWertGebSWUT". The demand certificate
    // has one block of either kind, whose controls would otherwise bear the same names.
    const QString name = QString(maximum).startsWith("JP") ? "JPB" : "SWUT";
    // Where no limit applies its cell is empty: a limit is never 0, which would read as "nothing allowed".
    uikit::Settings permitted = shown(maximum, Source::ValueSource, unit, 2, 9);
    permitted.blankZero = true;
    left.number("zqtbHWertGeb" + name, "Zulässiger Höchstwert", permitted);
    middle.add(new CUCPfeil_t_);
    // A value that was not calculated is left empty rather than shown as 0.
    uikit::Settings calculated = shown(value, Source::ValueSource, unit, 2, 9);
    calculated.blankZero = true;
    right.number("zqtbBerechWertGeb" + name, "Berechneter Wert", calculated);
}

// Used by both forms. The variables named here are filled in `fillCommonValues` and written back
// through the table in `storeExceptionsAndResponsible`, so a new field needs an entry in both
// places.
void CertificateDialog::addExceptions(const uikit::Panel& group) {
    auto [proofs, exception, exemption] = group.columns<3>();
    proofs.check("zqcbEABEinNachw", "Einzelnachweise nach § 15 (3)\nEnEV wurden geführt für", entered("EABEinNachw"));
    proofs.memo("zqtbEABEinNachw", {}, entered("EABEinNachwEin"), 3);
    QCheckBox* attached = proofs.check("zqcbEABNachwBeif", "Nachweise sind beigefügt", entered("EABNachwBeif"));
    exception.check("zqcbEABAusnahme", "eine Ausnahme nach § 16 EnEV\nwurde zugelassen. Sie betrifft",
                    entered("EABAusnahme"));
    exception.memo("zqtbEABAusnahme", {}, entered("EABAusnahmeEin"), 3);
    // The boxes beside it have a box to tick below them: a gap as high keeps the three in line.
    exception.add(new QWidget)->setFixedHeight(attached->sizeHint().height());
    exemption.check("zqcbEABBefreiung", "eine Befreiung nach § 17 EnEV\nwurde erteilt. Sie umfasst",
                    entered("EABBefreiung"));
    exemption.memo("zqtbEABBefreiung", {}, entered("EABBefreiungEin"), 3);
    exemption.check("zqcbEABBeschBeigef", "Bescheide sind beigefügt", entered("EABBeschBeigef"));
}

// The four variables take the four lines of the responsible person in this order: name, function
// or firm, address, date. The address is a memo because it holds street and place on separate
// lines.
void CertificateDialog::addResponsible(const uikit::Panel& group) {
    auto [person, signature] = group.columns<2>();
    person.text("zqtbName", "Name", entered("Name"));
    person.text("zqtbFirma", "Funktion/Firma", entered("Firma"));
    person.memo("zqtbAnschrift", "Anschrift", entered("Anschrift"), 3);
    signature.text("zqtbDatum", "Datum", entered("Datum"));
    // Room to sign and stamp the printed form, in a box of lines.
    const uikit::Panel signing = signature.group({});
    signing.info("Unterschrift");
    signing.info("ggf. Stempel /\nFirmenzeichen");
}

void CertificateDialog::addButtons() {
    QPushButton* ok = addOk("Ok");
    QPushButton* help = addHelp("Hilfe");
    // As on the printed form's dialog: "Ok" at the bottom left, "Hilfe" at the bottom right.
    auto* row = qobject_cast<QBoxLayout*>(ok->parentWidget()->layout());
    // `removeWidget` only takes the button out of the layout and leaves its parent as it is, so it
    // can be put back at once: "Ok" at index 0, and "Hilfe" after whatever else the row holds.
    row->removeWidget(ok);
    row->insertWidget(0, ok);
    row->removeWidget(help);
    row->addWidget(help);
}

// `setValue` and `valueOf` work through `values_`, so this has to run before the first of them.
// The constructors call it once their pages are laid out.
void CertificateDialog::bindAll() {
    values_ = cm().variables(Source::ValueSource);
}

// Runs last, after the fields are bound, because it goes by their finished state: a field that is
// read-only loses its frame, one that takes typing keeps it, and both get the same grey ground.
void CertificateDialog::lookOfTheForm() {
    // The way to drop the frame is handed in as a function because a line edit and a text memo
    // have different calls for it.
    const auto shape = [](QWidget* field, bool shownOnly, auto noFrame) {
        forms::setFieldColor(field, valueGround);
        if (shownOnly)
            noFrame();
    };
    for (QLineEdit* field : findChildren<QLineEdit*>())
        shape(field, field->isReadOnly(), [field] { field->setFrame(false); });
    // The notice is left out because `addDemandPage` gives it a look of its own, and it belongs to
    // no variable.
    for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>())
        if (memo->objectName() != "tbHinweis")
            shape(memo, memo->isReadOnly(), [memo] { memo->setFrameShape(QFrame::NoFrame); });
    // A box that shows what follows from the variant is greyed and takes no click, which would otherwise be stored.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        if (!box->objectName().isEmpty() && cm().IsLockedCtl(box->objectName()))
            cm().LockedCtl(box->objectName(), true);
}

// Changes the variable alone. Once the fields are bound, a refresh of the controls has to follow
// for the new value to be seen, as in `showCarrierPair`.
void CertificateDialog::setValue(const QString& variable, const core::Variant& value) {
    values_->setValueNoConv(variable, datalink::currentRow, value);
}

// Gives what has reached the variable. A field that still has the focus may hold newer text, which
// is why callers that store use `WriteValueFocus` first.
core::Variant CertificateDialog::valueOf(const QString& variable) const {
    return values_->ValueNoConv(variable, datalink::currentRow);
}

// Sets the variables that both forms have. Fields must not be bound yet, or they would miss these
// values without a refresh.
void CertificateDialog::fillCommonValues() {
    setValue("JahrBauAenderung", facts_.alterationYear.toInt());
    setValue("FLUmf", facts_.envelopeArea);
    setValue("FLVerh", facts_.compactness);
    // Limit and loss may both be absent, and then stay empty instead of turning into a 0 that
    // looks like a result.
    setValue("SPZulHWert", cellOf(facts_.transmissionMaximum));
    setValue("SPVerlust", cellOf(facts_.transmission));
    setValue("EABEinNachw", facts_.individualProofs);
    setValue("EABEinNachwEin", facts_.individualProofsText);
    setValue("EABNachwBeif", facts_.proofsAttached);
    setValue("EABAusnahme", facts_.exception);
    setValue("EABAusnahmeEin", facts_.exceptionText);
    setValue("EABBeschBeigef", facts_.noticesAttached);
    setValue("EABBefreiung", facts_.exemption);
    setValue("EABBefreiungEin", facts_.exemptionText);
    // The names run in step with the places 0 to 3 of `responsible`, so "Anschrift" takes place 2.
    // Changing the order here would mix up the lines.
    for (int line = 0; const char* variable : {"Name", "Firma", "Anschrift", "Datum"})
        setValue(variable, facts_.responsible[line++]);
}

// Stored as text and not as a number, so that a missing year can be empty. Like every write to the
// certificate data, it throws if the document lacks the entry.
void CertificateDialog::storeAlterationYear() {
    print_.certificate().set(ObjektbeschrJahrBauAend, yearText(valueOf("JahrBauAenderung")));
}

// Writes the entries that both forms can edit. A missing entry throws in the middle of the loop;
// the entries before it are then already written and stay so.
void CertificateDialog::storeExceptionsAndResponsible() {
    CertificateData& entries = print_.certificate();
    const std::pair<CertEntry, const char*> common[] = {
        {AusnahmenEinzelnachweis, "EABEinNachw"},
        {AusnahmenEinzelnachweisText, "EABEinNachwEin"},
        {AusnahmenNachweise, "EABNachwBeif"},
        {AusnahmenAusnahme, "EABAusnahme"},
        {AusnahmenAusnahmeText, "EABAusnahmeEin"},
        {AusnahmenBescheide, "EABBeschBeigef"},
        {AusnahmenBefreiung, "EABBefreiung"},
        {AusnahmenBefreiungText, "EABBefreiungEin"},
        {AdresseZeile1, "Name"},
        {AdresseZeile2, "Firma"},
        {AdresseZeile3, "Anschrift"},
        {AdresseZeile4, "Datum"},
    };
    for (const auto& [entry, variable] : common)
        entries.set(entry, valueOf(variable));
}

// Lays out the certificate of the energy demand, whose carrier list stays fixed while the dialog
// is open. `carriers_` is initialised from `facts_`, which the base constructor has already set.
frmAusdruckEnBedAusw_t_::frmAusdruckEnBedAusw_t_(CEVPrint_t_& EVPrint)
    : CertificateDialog("frmAusdruckEnBedAusw_t_", "Energiebedarfsausweis nach §13 Einergieeinsparverordnung", EVPrint),
      // Plants that are not assessed have no carriers to show, though they may still hold the final energy of an
      // earlier run, as those of a small building do: the certificate prints none either.
      carriers_(facts_.carriers ? GetETraegerList(EVPrint) : std::vector<plant::Carrier>{}) {
    // Without plants the figures are missing; a building whose primary energy is not assessed has none to miss.
    if (facts_.primaryRequired && !facts_.primary) {
        forms::Label* unassessed = body().note(unassessedNotice({EVPrint.data().Variante()->text("Variante")}));
        unassessed->setObjectName("unassessed");
        unassessed->setWordWrap(true);
    }
    const uikit::Panel object = body().tab("I. Objektbeschreibung");
    titleBar(object, "I. Objektbeschreibung");
    addObject(object.section(), true, true);
    addGeometry(object.group("Geometrische Angaben"), true);
    // Two by two, as on the printed form.
    const auto [heating, hotWater] = object.group("Beheizung und Warmwasserbereitung").columns<2>();
    heating.memo("zqtbArtBeh", "Art der Beheizung", shown("ArtBeh", Source::ValueSource), 2);
    hotWater.memo("zqtbArtWarmWasser", "Art der Warmwasser-\nbereitung", shown("ArtWarmWasser", Source::ValueSource),
                  2);
    heating.memo("zqtbArtNutzNeuEn", "Art der Nutzung erneu-\nerbarer Energien",
                 shown("ArtNutzNeuEn", Source::ValueSource), 2);
    uikit::Settings share = entered("AntErneuEn", "% am Heizwärmebedarf", 2, 5);
    share.min = 0;
    share.max = 100;
    // As on the certificate: for plants that are not assessed, a share that nobody entered is none.
    share.blankZero = !facts_.renewableShare;
    hotWater.number("zqtbAntErneuEn", "Anteil erneuerbarer\nEnergien", share);

    // This has to stay the second tab: the handler below knows the demand page by its index 1, so
    // a page put in before it would shift the filling and storing of the carriers.
    addDemandPage(body().tab("II. Energiebedarf"));

    const uikit::Panel features = body().tab("III. Weitere Merkmale (Teil 1)");
    titleBar(features, "III. Weitere energiebezogene Merkmale");
    addLimit(features.group("Transmissionswärmeverlust"), "SPZulHWert", "SPVerlust", "W/(m²K)");
    const uikit::Panel plant = features.group("Anlagentechnik");
    // As the printed form: no e_P of plants that lack a product.
    uikit::Settings factor = shown("feP", Source::ValueSource, {}, 2, 5);
    factor.blankZero = true;
    plant.number("zqAnlagenaufwandszahl", "Aufwandszahl e<sub>p</sub>", factor);
    plant.check("zqcbBerBlAnlage", "Berechnungsblätter sind beigefügt", entered("BerBlAnl"));
    // Ticked by a click only: the Tab key passes it by.
    plant
        .check("zqcbWaermeAbgabe",
               "Die Wärmeabgabe der Wärme- und Warmwasserverteilungsleitungen wurde nach Anhang 5 EnEV begrenzt",
               entered("WaermeAbgabe"))
        ->setFocusPolicy(Qt::ClickFocus);
    const uikit::Panel bridges = features.group("Berücksichtigung von Wärmebrücken");
    bridges.check("zqcbWBPauschal", "pauschal mit 0,10 W/(m²*K)", shown("WBPauschal", Source::ValueSource));
    bridges.check(
        "zqcbWBPauschPlanBeisp",
        "pauschal mit 0,05 W/(m²*K) bei Ver-\nwendung von Planungsbeispielen\nnach DIN 4108 : 1998-08 Beibl. 2",
        shown("WBPauschPlanBeisp", Source::ValueSource));
    bridges.check("zqcbDiffNachweis", "mit differenziertem Nachweis", shown("DiffNachweis", Source::ValueSource));
    bridges.check("zqcbBerAlsAnlage", "Berechnungen sind beigefügt", entered("BerAlsAnlage"));
    const uikit::Panel airtight = features.group("Dichtheit und Lüftung");
    airtight.check("zqcbOhneNachweis", "ohne Nachweis", shown("OhneNachweis", Source::ValueSource));
    airtight.check("zqcbMitNachweis", "mit Nachweis nach Anhang 4 Nr. 2 EnEV",
                   shown("MitNachweis", Source::ValueSource));
    airtight.check("zqcbMessProtokoll", "Messprotokoll ist beigefügt", entered("MessProtokoll"));
    features.stretch();

    const uikit::Panel more = body().tab("III. Weitere Merkmale (Teil 2)");
    const uikit::Panel air = more.group("Mindestluftwechsel erfolgt durch");
    air.check("zqcbFensterlueft", "Fensterlüftung", shown("Fensterlueft", Source::ValueSource));
    air.check("zqcbMechLueftung", "mechanische Lüftung", entered("MechLueftung"));
    air.check("zqcbAndLueftArt", "andere Lüftungsart", entered("AndLueftArt"));
    air.text("zqtbAndLueftArt", {}, entered("AndLueftArtEin"));
    // The captions break where the form breaks them, two boxes beside each other.
    const auto [summer, beside] = more.group("Sommerlicher Wärmeschutz").columns<2>();
    summer.check("zqcbNachWSchutzSommer",
                 "Nachweis nicht erforderlich, weil\nder Fensterflächenanteil 30 %\nnicht überschreitet",
                 shown("NachWSchutzSommer", Source::ValueSource));
    beside.check("zqcbNachBegrSonnenKennwertes", "Nachweis der Begrenzung des\nSonneneintragskennwertes wurde\ngeführt",
                 shown("NachBegrSonnenKennwertes", Source::ValueSource));
    summer.check("zqcbBerBeigef", "Berechnungen sind beigefügt", entered("BerBeigef"));
    beside.check("zqcbNichtWohnGeb",
                 "das Nichtwohngebäude ist mit\nAnlagen nach Anhang 1 Nr. 2.9.2\nausgestattet. Die innere Kühllast\n"
                 "wird minimiert.",
                 entered("NichtWohnGeb"));
    addExceptions(more.group("Einzelnachweis, Ausnahmen und Befreiungen"));
    more.stretch();

    const uikit::Panel responsible = body().tab("Verantwortlich für die Angaben");
    titleBar(responsible, "Verantwortlich für die Angaben");
    addResponsible(responsible.section());
    responsible.stretch();

    addButtons();

    // The order is fixed: `bindAll` supplies the variables, `fillValues` writes them, `bind` then
    // joins the fields to values already in place, and `lookOfTheForm` reads the locks of the
    // finished fields.
    bindAll();
    fillValues();
    bind({address_, print_.data().Projekt(), values_, print_.data().Variante()});
    lookOfTheForm();
    QTabWidget* tabs = object.tabWidget();
    // Entering the demand page fills its columns afresh, which also takes up a living area changed
    // on the first page. Before the first visit `pair_` is negative, and `std::max` makes that the
    // first pair; later visits return to the pair last shown.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        core::guarded([&] {
            constexpr int demandTab = 1;
            // Names typed on the demand page are handed over as it is left, so that they outlast a cancel.
            if (shownTab_ == demandTab) {
                cm().WriteValueFocus();
                storeCarrierNames();
            }
            shownTab_ = tab;
            if (tab == demandTab)
                showCarrierPair(std::max(pair_, 0));
        });
    });
    // Opening on the first page leaves the carriers' columns unfilled until their page is visited.
    // If it never is, `pair_` stays negative and no carrier name is written.
    tabs->setCurrentIndex(0);
}

// Creates the controls only. The carriers' figures are put in by `showCarrierPair` when the page
// is opened, because they depend on the living area typed elsewhere.
void frmAusdruckEnBedAusw_t_::addDemandPage(const uikit::Panel& page) {
    titleBar(page, "II. Energiebedarf");
    addLimit(page.group("Jahres-Primärenergiebedarf"), "JPZulHWert", "JPEnergie", GetQPUnit(print_.data()));
    const uikit::Panel group = page.group("Endenergiebedarf nach eingesetzten Energieträgern");
    pairs_ = group.add(new QTabBar);
    // Rounds up to whole pairs: 3 carriers give 4 / 2 = 2 pages, 4 give 5 / 2 = 2, and none gives
    // 1 / 2 = 0.
    const int pages = static_cast<int>((carriers_.size() + 1) / carriersPerPage);
    for (int number = 1; number <= pages; ++number)
        pairs_->addTab(QString::number(number));
    pairs_->setVisible(std::ssize(carriers_) > carriersPerPage);
    // Connected after the tabs are added, since a tab bar reports a change of the current tab as
    // soon as it gets its first one. `showCarrierPair` would then run before there are variables
    // to write.
    connect(pairs_, &QTabBar::currentChanged, this,
            [this](int pair) { core::guarded([&] { showCarrierPair(pair); }); });

    // Paged carriers get a single line around their table, two carriers none.
    auto* tableFrame = group.add(new QFrame);
    tableFrame->setObjectName("carrierTable");
    if (std::ssize(carriers_) > carriersPerPage) {
        tableFrame->setFrameShape(QFrame::Box);
        tableFrame->setFrameShadow(QFrame::Plain);
        tableFrame->setLineWidth(1);
    }
    const uikit::Panel table = uikit::Panel::on(tableFrame, carrierTableMargin).table({{}, "1", "2"});
    // Plants that are not assessed have no final energy: the columns stay empty, as on the certificate.
    const bool assessed = facts_.carriers.has_value();
    // Adds one row with a field for either column. Control and variable share their name but for
    // the four letters in front: "zqtbEnBedAbs" gives the controls "zqtbEnBedAbs1" and
    // "zqtbEnBedAbs2" on the variables "EnBedAbs1" and "EnBedAbs2".
    const auto line = [&](const char* name, const QString& caption, const char* unit) {
        const QString field = QString(name).mid(4);
        const auto demand = [&](const char* column) {
            uikit::Settings settings = shown(qPrintable(field + column), Source::ValueSource, unit, 2, 9);
            settings.blankZero = !assessed;
            return settings;
        };
        table.number(name + QString("1"), caption, demand("1"));
        table.beside().number(name + QString("2"), {}, demand("2"));
    };
    table.text("zqtbEnTraeger1", "Energieträger", entered("EnTraeger1"));
    table.beside().text("zqtbEnTraeger2", {}, entered("EnTraeger2"));
    line("zqtbEnBedAbs", "Endenergiebedarf (absolut)", "kWh/a");
    // The kind of building that a row is for follows it in brackets; both rows of the dwellings count.
    table.label("Endenergiebedarf bezogen auf");
    line("zqtbEnBehGebVol", "das beheizte Gebäudevolumen (Nicht-Wohngebäude)", "kWh/(m³a)");
    line("zqtbEnGebNutzAN", "die Gebäudenutzfläche A<sub>N</sub> (Wohngebäude)", "kWh/(m²a)");
    line("zqtbEnWohn", "die Wohnfläche (Angabe freigesellt)", "kWh/(m²a)");

    // The notice takes typing, as on the form, but nothing typed there is kept.
    constexpr int noticeLines = 10;
    QPlainTextEdit* notice = page.textArea("Hinweis:", noticeLines);
    notice->setObjectName("tbHinweis");
    notice->setPlainText(CEVPrint_t_::EnergiebedarfHinweis());
    notice->setFrameShape(QFrame::NoFrame);
    page.stretch();
}

// Fills what the pages show apart from the carriers' columns. Optional figures set to 0 here rely
// on `blankZero` of their field to come up empty.
void frmAusdruckEnBedAusw_t_::fillValues() {
    const bool dwelling = facts_.kind == energycalc::EV_Wohngebaeude;
    setValue("NutzWohnGeb", dwelling);
    setValue("NutzAndere", !dwelling);
    setValue("NutzAndereEin", dwelling ? QString() : facts_.kindText);
    fillCommonValues();
    setValue("FLNutz", facts_.usefulArea);
    setValue("WohnFl", facts_.livingArea);
    setValue("ArtBeh", facts_.heating);
    setValue("ArtNutzNeuEn", facts_.renewables);
    setValue("ArtWarmWasser", facts_.hotWater);
    // A share that is absent becomes 0 here, and the field was set up to leave that 0 blank. A
    // share that is present and 0 is shown as 0.
    setValue("AntErneuEn", facts_.renewableShare.value_or(0));
    setValue("JPZulHWert", cellOf(facts_.primaryMaximum));
    setValue("JPEnergie", facts_.primary.value_or(0));
    setValue("feP", facts_.expenditureFactor.value_or(0));
    setValue("BerBlAnl", facts_.sheetsAttached);
    setValue("WaermeAbgabe", facts_.emissionLimited);
    setValue("WBPauschal", facts_.bridges.flat10);
    setValue("WBPauschPlanBeisp", facts_.bridges.flat05);
    setValue("DiffNachweis", facts_.bridges.detailed);
    setValue("BerAlsAnlage", facts_.bridgeCalculationsAttached);
    setValue("OhneNachweis", !facts_.airtightnessMeasured);
    setValue("MitNachweis", facts_.airtightnessMeasured);
    setValue("MessProtokoll", facts_.measurementAttached);
    setValue("Fensterlueft", facts_.windowVentilation);
    setValue("MechLueftung", facts_.mechanicalVentilation);
    setValue("AndLueftArt", facts_.otherVentilation);
    setValue("AndLueftArtEin", facts_.otherVentilationText);
    // The optional has three states. True ticks the first box and false the second, while an
    // undecided one ticks neither: comparing an empty optional with false gives false, whereas a
    // plain negation would tick the second box.
    setValue("NachWSchutzSommer", facts_.summerProofNeedless.value_or(false));
    setValue("NachBegrSonnenKennwertes", facts_.summerProofNeedless == false);
    setValue("BerBeigef", facts_.summerCalculationsAttached);
    setValue("NichtWohnGeb", facts_.nonResidentialEquipped);
}

// Both pairs use the same variables, so the names typed for the old pair are stored before `pair_`
// moves on; afterwards they would go to the wrong carriers. Pair 1 then fills the columns with the
// carriers at index 2 and 3.
void frmAusdruckEnBedAusw_t_::showCarrierPair(int pair) {
    cm().WriteValueFocus();
    storeCarrierNames();
    pair_ = pair;
    fillCarrierColumn(carriersPerPage * pair, 1);
    fillCarrierColumn(carriersPerPage * pair + 1, 2);
    cm().RefreshCtls();
}

// An index past the end is normal: with 3 carriers, column 2 of the second pair asks for index 3.
// The column then gets the values of an untouched `CarrierDemand`, and its name is locked.
void frmAusdruckEnBedAusw_t_::fillCarrierColumn(int index, int column) {
    const QString suffix = QString::number(column);
    CarrierDemand demand;
    const bool present = index < std::ssize(carriers_);
    if (present) {
        // A living area typed on the first page counts at once.
        const std::vector<CarrierDemand> demands =
            carrierDemands(print_, valueOf("FLNutz").toFloat(), valueOf("WohnFl").toFloat());
        // Relies on `carrierDemands` giving its results in the order of `carriers_`, as one index
        // serves for both.
        demand = demands[static_cast<std::size_t>(index)];
    }
    setValue("EnTraeger" + suffix, demand.name);
    setValue("EnBedAbs" + suffix, demand.absolute);
    setValue("EnBehGebVol" + suffix, demand.perVolume);
    setValue("EnGebNutzAN" + suffix, demand.perUsefulArea);
    setValue("EnWohn" + suffix, demand.perLivingArea);
    // A column without a carrier must not take a name, since there is none to store it for.
    cm().LockedCtl("zqtbEnTraeger" + suffix, !present);
    // A name that can be typed keeps its border; locking gave it the usual colours.
    forms::setFieldColor(findChild<QLineEdit*>("zqtbEnTraeger" + suffix), valueGround);
}

void frmAusdruckEnBedAusw_t_::storeCarrierNames() {
    // A negative `pair_` means that no pair has been shown yet, so the columns hold no names.
    // Going on would turn a negative index into a huge unsigned one.
    if (pair_ < 0)
        return;
    for (int column = 0; column < carriersPerPage; ++column) {
        // The index only finds the carrier in this variant's list. The name is stored under the
        // carrier's own number, so it does not depend on the place in the list.
        const std::size_t index = static_cast<std::size_t>(carriersPerPage * pair_ + column);
        if (index < carriers_.size())
            print_.certificate().setEnergietraegerName(static_cast<int>(carriers_[index]),
                                                       valueOf("EnTraeger" + QString::number(column + 1)).toString());
    }
}

bool frmAusdruckEnBedAusw_t_::apply() {
    // Brings in the text of the field that still has the focus; without this the last edit would
    // be missing from what is stored.
    cm().WriteValueFocus();
    storeCarrierNames();
    CertificateData& entries = print_.certificate();
    // In the order of the form: an entry that the stored document lacks stops the writing there, and what follows it
    // keeps its stored value.
    storeAlterationYear();
    // Read as a double and stored as text, since a float has too few digits for large areas: it
    // would hold 1234567.89 as 1234567.875, which would be stored as 1234567.88.
    entries.set(ObjektbeschrWohnflaeche, typedNumber(valueOf("WohnFl").toDouble(), livingAreaDecimals));
    entries.set(ObjektbeschrNutzErneuerAnteil, valueOf("AntErneuEn").toFloat());
    // `NachBegrSonnenKennwertes` is the one variable here that the user cannot change. Its box is
    // locked, so what gets stored is the result for the calculated variant.
    const std::pair<CertEntry, const char*> features[] = {
        {AnlagentechnikBerechBlatt, "BerBlAnl"},   {AnlagentechnikWaermeabgabe, "WaermeAbgabe"},
        {WaermebrBerech, "BerAlsAnlage"},          {DichtheitMesspr, "MessProtokoll"},
        {MindestluftMech, "MechLueftung"},         {MindestluftAnders, "AndLueftArt"},
        {MindestluftAndersText, "AndLueftArtEin"}, {WaermeschutzSonne, "NachBegrSonnenKennwertes"},
        {WaermeschutzBerech, "BerBeigef"},         {WaermeschutzNichtWohn, "NichtWohnGeb"},
    };
    for (const auto& [entry, variable] : features)
        entries.set(entry, valueOf(variable));
    storeExceptionsAndResponsible();
    // Reached only when all entries have been written, as a write that fails leaves by an
    // exception.
    return true;
}

// Gives nothing back to the caller: what was entered is in the certificate data of `EVPrint`. An
// exception from the constructor ends the call before the dialog is run.
void frmAusdruckEnBedAusw_t_::ShowForm(CEVPrint_t_& EVPrint) {
    frmAusdruckEnBedAusw_t_ dialog(EVPrint);
    dialog.run();
}

// Lays out the shorter certificate, which is about the transmission loss. It has no carriers and
// no ventilation, so it needs no handling of page changes, and its two pages use the shared parts
// of the base class.
frmAusdruckWaermeBedAusw_t_::frmAusdruckWaermeBedAusw_t_(CEVPrint_t_& EVPrint)
    : CertificateDialog("frmAusdruckWaermeBedAusw_t_", "Wärmebedarfsausweis nach §13 Energieeinsparverordnung",
                        EVPrint) {
    const uikit::Panel object = body().tab("I. Objektbeschreibung / II. Tansmissionswärmeverlust");
    titleBar(object, "I. Objektbeschreibung");
    // Here the use is a single line of text, and the designation is left open for typing.
    addObject(object.section(), false, false);
    addGeometry(object.group("Geometrische Angaben"), false);
    titleBar(object, "II. Transmissionswärmeverlust");
    const uikit::Panel loss = object.section();
    addLimit(loss, "SPZulHWert", "SPVerlust", "W/(m²K)");
    loss.info("Hinweis:", CEVPrint_t_::TransVerlustHinweis())->setWordWrap(true);
    object.stretch();

    const uikit::Panel further = body().tab("III. Weitere energiebezogende Merkmale / Verantwortlich für die Angaben");
    titleBar(further, "III. Weitere energiebezogene Merkmale");
    addExceptions(further.group("Einzelnachweis, Ausnahmen und Befreiungen"));
    titleBar(further, "Verantwortlich für die Angaben");
    addResponsible(further.section());
    further.stretch();

    addButtons();

    bindAll();
    // This variable exists for the text line that this form has in place of the boxes. Together
    // with the common values it is all there is to fill before binding.
    setValue("Nutzungsart", facts_.kindText);
    fillCommonValues();
    bind({address_, print_.data().Projekt(), values_, print_.data().Variante()});
    lookOfTheForm();
    // The designation takes typing, which goes to the project, but is drawn like the values beside it.
    findChild<QLineEdit*>("zqtbGebTeil")->setFrame(false);
    object.tabWidget()->setCurrentIndex(0);
}

// Writes just the entries that this form has fields for. The living area, the plant, the
// ventilation and the carriers' names keep what is stored, so using this form does not undo
// entries made in the other one.
bool frmAusdruckWaermeBedAusw_t_::apply() {
    cm().WriteValueFocus();
    storeAlterationYear();
    storeExceptionsAndResponsible();
    return true;
}

void frmAusdruckWaermeBedAusw_t_::ShowForm(CEVPrint_t_& EVPrint) {
    frmAusdruckWaermeBedAusw_t_ dialog(EVPrint);
    dialog.run();
}

}  // namespace energymod
