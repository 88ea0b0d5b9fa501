/*
 * Builds the sizing sheet and runs its workflow: an edit, a valve from the catalogue or a basket
 * row becomes values of the input row, which `runWorkflow` checks, completes and sizes and then
 * stores in the current basket row. The values live in the variables source and not in the
 * widgets, so code that sets a column also refreshes its control. `CreateCM` has to bind the
 * sources before values are read. Flags for calculating, loading, changing, filling and adding
 * stop the handlers from answering changes that the sheet makes itself.
 */
#include "valvemod/sheet/sheet.h"

#include "applib/display.h"
#include "applib/globals.h"
#include "corehub/database/connection.h"
#include "datalink/format/message_format.h"
#include "gridctl/engine/bound_grid.h"
#include "pipecalc/quick/sizing_rules.h"
#include "platform/core/locale.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "platform/forms/icons.h"
#include "uikit/messages/error_list_view.h"
#include "valvemod/catalog/valve_form.h"
#include "valvemod/data/data_context.h"
#include "valvemod/rules/tga_number.h"
#include "valvemod/rules/valve_types.h"
#include "valvemod/sheet/set_pressures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace valvemod {

using datalink::Unit;
using Col = uikit::GridColumn;

namespace {

// Has to agree with the order in which `CreateCM` hands the sources to `bind`: the basket first,
// the inputs second.
constexpr int inputSource = 2;
/// Nominal sizes closer than this are the same size, m.
constexpr float sameSize = 1e-6F;
constexpr int basketSource = 1;
constexpr int helpContext = 1000;

/// A colour as the system writes it, 0x00BBGGRR.
QColor systemColour(unsigned bgr) {
    // The lowest byte is red: 0xC0E0FF gives red 0xFF, green 0xE0 and blue 0xC0, a light orange.
    // Read as RGB it would come out light blue.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

/// The group's card, and what lies on it, takes that ground.
void tint(const forms::Panel& panel, const QColor& colour) {
    QWidget* frame = panel.widget();
    // Changes one role in a copy of the palette, so that the frame's other colours stay as they
    // are.
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
}

void tint(const forms::Panel& panel, QPalette::ColorRole role) {
    // Reads the colour from the application's palette when called; a later change of that palette
    // does not reach the panel through this call.
    tint(panel, QApplication::palette().color(role));
}

// These names tie the parts together: the control manager addresses its controls by them, the list
// boxes carry them as object names, and `runWorkflow` picks its branch by them. `SelectLongName`
// compares them with case, so an object name has to be the constant itself.
const QString kHerstKurz = "zqtbEinHerstKurz";
const QString kArt = "zqtbEinArt";
const QString kTyp = "zqtbEinTyp";
const QString kRaumNr = "zqtbEinRaumNr";
const QString kHkNr = "zqtbEinHkNr";
const QString kLeistung = "zqtbEinLeistung";
const QString kVorlauf = "zqtbEinTVorlauf";
const QString kRuecklauf = "zqtbEinTRuecklauf";
const QString kMassenstrom = "zqtbEinMassenstrom";
const QString kSollDruck = "zqcbEinSollDruck";
const QString kDrosselDruck = "zqtbEinDrosselDruck";
const QString kKVWert = "zqtbEinKVWert";
const QString kXP = "zqcbEinXP";
const QString kVoreinstell = "zqcbEinVoreinstell";
const QString kNennweite = "zqcbNennweite";
const QString kHerstLang = "zqcbEinHerstLang";
const QString kArtLang = "zqcbEinArtLang";
const QString kTypLang = "zqcbEinTypLang";
const QString kBauformLang = "zqcbEinBauformLang";
const QString kAntriebLang = "zqcbEinAntriebLang";
const QString kErgDrossel = "zqtbErgDrosselDruck";
const QString kErgSoll = "zqtbErgSollDruck";
const QString kErgKV = "zqtbErgKVWert";
const QString kErgRest = "zqtbErgRestdruck";
const QString kErgHK = "zqtbErgHKAnteil";
const QString kErgXP = "zqtbErgRegelabweichung";
const QString kErgVoreinst = "zqtbErgVoreinstellung";
const QString kBasket = "zqtgrWarenkorb";
// Stands in an empty body form or actuator list. `SetTgaBauform` and `SetTgaAntrieb` recognise it
// by its text and set their part of the number to 0, so the list and they have to use the same
// constant.
const QString noData = "Keine Angaben vorhanden";

// Columns hold base units and are converted for display: 10000 Pa reads as 100 mbar, 0.015 m as 15
// mm.
const datalink::DisplayUnit pressureUnit{Unit::Press, datalink::upr_mbar};
const datalink::DisplayUnit kvUnit{Unit::VolumeStream, datalink::uvs_m3_h};
const datalink::DisplayUnit sizeUnit{Unit::Length1, datalink::ul1_mm};

/// The format block of a pressure in mbar without decimals, for messages 40, 48 and 51.
const QString mbarBlock2 = "201/01/0/0/00/00/00/00/00/0F/0p/03/0/00/00/00/00/00/0/0/0/00/00/00/00/00/080/0";
const QString mbarBlock = "200/01/0/0/00/00/00/00/00/0F/0p/03/0/00/00/00/00/00/0/0/0/00/08/00/00/00/080/0";
const QString flowBlock = "201/01/0/0/00/00/02/00/00/0F/0v/01/0/00/00/00/00/00/0/0/0/00/09/00/00/00/080/0";
const QString kvBlock = "200/01/0/0/00/00/03/00/01/0F/0l1/00/0/00/00/00/00/00/0/0/0/00/09/00/00/00/080/0";

/// The text of a sizing message as the user reads it.
QString messageTemplate(int number) {
    // Numbers worded here take precedence over the common warning texts. An empty answer makes
    // `showMessages` put a placeholder text in the list.
    switch (number) {
    case 48:
        return "Max. zul. Druckabfall des Ventils überschritten. Zulässig sind @@2,max. zul. Druckabfall@@.@@2," +
               mbarBlock2 + "@@";
    case 25: return "Angegebene Ventil-Einstellung ist falsch.";
    case 50:
        // The closing part assigns a format block to each field number used in the sentence, here
        // to fields 2 and 3; a field added to the sentence needs its block there too.
        return "Geforderter Massenstrom ist @@2,Geforderter Massenstrom@@. Mit Regler sind max. @@3,@@ möglich.@@2," +
               flowBlock + ",3," + flowBlock + "@@";
    case 52:
        return "Differenzdruckventil kann erforderlichen kv-Wert @@2,KV-Wert@@ nicht einstellen.@@2," + kvBlock + "@@";
    case 51:
        return "Max. Sollwert des Ventils @@2,@@. Erforderlich sind @@3,@@.@@2," + mbarBlock + ",3," + mbarBlock + "@@";
    case 40:
        return "Min. Sollwert des Ventils @@2,@@. Erforderlich sind @@3,@@.@@2," + mbarBlock + ",3," + mbarBlock + "@@";
    case 26: return "Die angegebenen Kurzbezeichnungen für das Ventil sind im Katalog nicht vorhanden.";
    default: return pipecalc::quick::warningText(number);
    }
}

/// An input that the sheet refuses outside its range, with the words for a refusal. The range is in the stored
/// unit; without a highest value only a negative value is refused.
struct Refusable {
    // The control name finds the entry for an edit; the column is where the value is read,
    // remembered as the last good one and put back.
    QString control;
    QString column;
    QString what;
    float lowest = 0;
    std::optional<float> highest{};
    QString unit{};
};

/// Flow and return temperatures, °C.
constexpr float coldest = 0;
// Both ends are allowed: 0 and 200 pass, 200.5 is refused.
constexpr float hottest = 200;

// Serves two purposes: the range check of an edit, and the list of values that `DoCalcForCtl`
// remembers after a run. An input missing here is neither checked nor can it be put back. The
// lowest value of 0 lets an emptied field pass, which reads as 0.
const std::vector<Refusable>& refusable() {
    static const std::vector<Refusable> inputs{
        {kMassenstrom, "Einm", "Der Massenstrom"},
        {kLeistung, "EinLeistung", "Die Leistung"},
        {kVorlauf, "EintVorlauf", "Die Vorlauftemperatur", coldest, hottest, "°C"},
        {kRuecklauf, "EintRuecklauf", "Die Rücklauftemperatur", coldest, hottest, "°C"},
        {kDrosselDruck, "EinDrosselDruck", "Der Drosseldruck"},
        {kSollDruck, "EinSollDruck", "Der Solldruck"},
        {kKVWert, "EinKV", "Der kv-Wert"},
        {kXP, "EinXP", "Die Regelabweichung"}};
    return inputs;
}

QString refusalOf(const Refusable& input) {
    // Without an upper end the value can only have been negative, so the text says that instead of
    // naming a range.
    if (!input.highest)
        return pipecalc::quick::negativeRefusal(input.what);
    return QString("%1 muss zwischen %2 und %3 %4 liegen.")
        .arg(input.what, core::numberText(input.lowest), core::numberText(*input.highest), input.unit);
}

/// The tooltip of a heading of the basket, by its column; empty where the column keeps its own.
QString basketHeadingTip(int col) {
    // Positions as the basket's columns are listed in `layOut`, counted from 0: "Herst." is 3 and
    // "Typ-Bez" is 6. Moving a column there means changing these numbers.
    enum BasketColumn { colHsKurz = 3, colIndexHI, colIndexHII, colTypBez };
    switch (col) {
    case colHsKurz: return "Kurzbezeichung des Herstellers";
    case colIndexHI: return "Kurzbezeichnung der Ventilart";
    case colIndexHII: return "Kurzbezeichnung des Ventiltyps";
    case colTypBez: return "Bezeichnung des Ventil-Typs";
    default: return {};
    }
}

/// Opens a list's drop-down only after the list has been filled for the valve as it is now.
class DropDownFilter final : public QObject {
public:
    // The box is the parent of the filter and deletes it, which is why the callers keep no
    // pointer.
    DropDownFilter(QComboBox* box, std::function<void()> fill) : QObject(box), fill_(std::move(fill)) {
        box->installEventFilter(this);
        // In an editable box the line edit is a child that receives clicks and keys itself, so the
        // filter watches the children too. They have to exist by now; a child made later is not
        // watched.
        for (QObject* child : box->children())
            if (child->isWidgetType())
                child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            // A filter sees the event before the box does, so the list is already new when the box
            // opens it.
            fill_();
        } else if (event->type() == QEvent::KeyPress) {
            // F4 and Alt+Down are the keys that open a combo box; other keys do not cause a
            // catalogue read.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)))
                fill_();
        }
        // Lets the event go on to the box, which still has to open its list; true would swallow
        // the click.
        return false;
    }

private:
    std::function<void()> fill_;
};

void replaceItems(QComboBox& box, const QStringList& items) {
    // The typed text is saved first, because clearing the box would lose it, and it is put back
    // even when the new list does not contain it. With signals blocked, the refill does not look
    // like a choice by the user.
    const QString kept = box.currentText();
    const QSignalBlocker quiet(box);
    box.clear();
    box.addItems(items);
    if (box.isEditable()) {
        // Adding items to an empty box makes the first one current and writes its text into the
        // edit field. The selection is therefore dropped before the kept text goes back in.
        box.setCurrentIndex(-1);
        box.setEditText(kept);
    }
}

}  // namespace

UCMain::UCMain(RvData_t_& data, QWidget* parent) : Form("Auslegung", parent), data_(data), m_ZqCalc(data.ZqRCCalc()) {
    // The widgets have to exist before signals are connected to them. No data is read here; that
    // begins with `CreateCM`.
    layOut();
    connectEvents();
}

UCMain::~UCMain() {
    // Covers a window destroyed without `FreeCM`. The last basket row is not remembered on this
    // path.
    if (cm().MustCallFree())
        cm().Free(false);
}

void UCMain::layOut() {
    auto [work, help] = body().columns<2>({3, 1});

    auto valve = work.group("Ventil / Produkt");
    tint(valve, systemColour(0xC0FFC0));
    // Takes the settings by value, so the double click and tooltip added here stay with the one
    // box. The column type decides between a text and an integer input.
    const auto shortBox = [&](const QString& name, const QString& caption, datalink::ColumnSettings settings) {
        settings.doubleClick = 1;
        settings.toolTip = "Doppelklick: Aufruf Ventilkatalog";
        const uikit::Panel inputs = valve.source(inputSource);
        return settings.type == datalink::TypA ? inputs.text(name, caption, settings)
                                               : inputs.integer(name, caption, settings);
    };
    // Starts empty; `ShowArmaturentyp` puts in the caption of the chosen valve's type.
    lAmaturentyp_ = valve.info("", "Amaturentyp");
    lAmaturentyp_->setObjectName("lAmaturentyp");
    const forms::Action openCatalogue = [this] { OpenVentilKatalog(); };
    const QString catalogueTip = "Ventilkatalog aufrufen";
    shortBox(kHerstKurz, "Hersteller", {.field = "EinHsKurz", .type = datalink::TypA, .maxChars = 3})
        .valueHelp(openCatalogue, forms::icon("catalogue"), catalogueTip, "Command1");
    // The long-name lists are not bound to a column. `FillHerstArtTyp` fills them from the
    // catalogue, and `SelectLongName` turns a choice back into the short keys of the input row.
    zqcbEinHerstLang_ = valve.beside().combo({});
    shortBox(kArt, "Art", {.field = "EinIndexHI", .type = datalink::TypI, .maxChars = 2, .blankZero = true})
        .valueHelp(openCatalogue, forms::icon("catalogue"), catalogueTip, "Command2");
    zqcbEinArtLang_ = valve.beside().combo({});
    shortBox(kTyp, "Typ", {.field = "EinIndexHII", .type = datalink::TypI, .maxChars = 2, .blankZero = true})
        .valueHelp(openCatalogue, forms::icon("catalogue"), catalogueTip, "Command3");
    zqcbEinTypLang_ = valve.beside().combo({});
    zqcbEinBauformLang_ = valve.combo("Bauform");
    zqcbEinAntriebLang_ = valve.combo("Antrieb");
    // As wide as the longest names of the catalogue need, and all alike.
    constexpr int longNameChars = 48;
    for (forms::ComboBox* box :
         {zqcbEinHerstLang_, zqcbEinArtLang_, zqcbEinTypLang_, zqcbEinBauformLang_, zqcbEinAntriebLang_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(longNameChars);
    }
    // `connectEvents` passes the object name on as the name of the changed control, so a box
    // without it would start a workflow that matches no branch.
    zqcbEinHerstLang_->setObjectName(kHerstLang);
    zqcbEinArtLang_->setObjectName(kArtLang);
    zqcbEinTypLang_->setObjectName(kTypLang);
    zqcbEinBauformLang_->setObjectName(kBauformLang);
    zqcbEinAntriebLang_->setObjectName(kAntriebLang);

    auto [optional, inputs, results] = work.columns<3>();
    auto extra = optional.group("Optionale Angaben").source(inputSource);
    tint(extra, systemColour(0xC0E0FF));
    extra.text(kRaumNr, "Raum-Nr.", {.field = "EinRaumNr", .type = datalink::TypA, .maxChars = 10});
    extra.text(kHkNr, "Heizkörper-Nr.",
               {.field = "EinHkNr", .type = datalink::TypA, .maxChars = 3, .noProposals = true});
    const QString massTip = "Berechnung des Massenstroms aus Leistung,\r\nVor- und Rücklauftemperatur.";
    extra.number(kLeistung, "Leistung",
                 {.field = "EinLeistung",
                  .unit = {Unit::Power, datalink::up_w},
                  .maxChars = 7,
                  .blankZero = true,
                  .toolTip = massTip});
    // The range of a temperature is the sheet's own check: held within it by the field, a typed -80 °C would
    // become 0 °C without a word, and the sizing would go on with it.
    const datalink::ColumnSettings temperature{.unit = {Unit::Temperature, datalink::ut_0C},
                                               .decimals = 1,
                                               .maxChars = 5,
                                               .blankZero = true,
                                               .toolTip = massTip};
    // Copies of the shared settings: the two temperatures differ in their column and are otherwise
    // alike.
    auto flow = temperature;
    flow.field = "EintVorlauf";
    extra.number(kVorlauf, "Vorlauftemp.", flow);
    auto back = temperature;
    back.field = "EintRuecklauf";
    extra.number(kRuecklauf, "Rücklauftemp.", back);

    auto given = inputs.group("Eingabewerte").source(inputSource);
    tint(given, systemColour(0xC0FFC0));
    // Stored in kg/s and shown in kg/h: 0.05 kg/s reads as 180.00.
    given.number(kMassenstrom, "Massenstrom m",
                 {.field = "Einm",
                  .unit = {Unit::MassStream, datalink::ums_kg_h},
                  .decimals = 2,
                  .maxChars = 7,
                  .blankZero = true});
    // Not bound to a column: the chosen size is read by index from `sizes_`, which has to hold one
    // entry per list item in the same order.
    zqcbNennweite_ = given.combo("Nennweite DN");
    zqcbNennweite_->setObjectName(kNennweite);
    given.beside().label("mm");
    const QString pressureTip = "Alternative Eingabe der Drosseldrucks\r\noder kv-Wertes. Eingabe löschen, um den\r\n"
                                "jeweils anderen Wert eingeben zu können.";
    given.number(kDrosselDruck, "Drosseldruck",
                 {.field = "EinDrosselDruck",
                  .unit = pressureUnit,
                  .decimals = 2,
                  .maxChars = 7,
                  .blankZero = true,
                  .toolTip = pressureTip});
    zqcbEinSollDruck_ = given.editableChoice(
        kSollDruck, "Solldruck",
        {.field = "EinSollDruck", .unit = pressureUnit, .decimals = 2, .maxChars = 7, .blankZero = true});
    given.number(
        kKVWert, "kv-Wert",
        {.field = "EinKV", .unit = kvUnit, .decimals = 3, .maxChars = 7, .blankZero = true, .toolTip = pressureTip});
    forms::ComboBox* xp = given.editableChoice(
        kXP, "Regelabweichung",
        {.field = "EinXP",
         .unit = "K",
         .decimals = 1,
         .maxChars = 20,
         .blankZero = true,
         .toolTip = "Proportionalabweichung xp: Manuelle Eingaben\r\nwerden berücksichtigt, sofern "
                    "vom Hersteller\r\nDaten zur Berechnung bereitgestellt wurden."},
        {core::fixedText(1.0, 1), core::fixedText(2.0, 1)});
    // Only a thermostatic valve shows its xp; the row keeps its room for the others, so that what lies below stays
    // where it is when another valve comes on the sheet.
    for (QWidget* widget : {static_cast<QWidget*>(xp), static_cast<QWidget*>(forms::captionOf(xp))}) {
        // `captionOf` may have no caption to give, so a null pointer is passed over.
        if (!widget)
            continue;
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    zqcbEinVoreinstell_ =
        given.editableChoice(kVoreinstell, "Voreinstellung",
                             {.field = "EinVoreinstell", .type = datalink::TypA, .maxChars = 20, .noProposals = true});

    auto out = results.group("Berechnungsergebnisse").source(inputSource);
    tint(out, systemColour(0xFFFFC0));
    const QString resultTip = "Daten des berechneten Ventils";
    // Results are columns of the input source as well, but locked, so they change through `size`
    // and `ClearErgebnisse` and not by typing. Zero shows as an empty field.
    const auto result = [&](const QString& name, const QString& caption, datalink::ColumnSettings settings) {
        settings.locked = true;
        settings.blankZero = true;
        settings.noProposals = true;
        // The residual pressure brings its own explanation, which the common tip must not replace.
        if (settings.toolTip.isEmpty())
            settings.toolTip = resultTip;
        return out.number(name, caption, settings);
    };
    // A result with more places than its box, as for a mass flow far beyond the valve, shows as asterisks and is
    // not cut off at the box's edge.
    result(kErgDrossel, "Drosseldruck",
           {.field = "ErgDrosselDruck", .unit = pressureUnit, .decimals = 2, .maxChars = 7});
    result(kErgRest, "Restdruck",
           {.field = "ErgRestdruck",
            .unit = pressureUnit,
            .decimals = 2,
            .maxChars = 7,
            .toolTip = "Der zusätzlich noch zu drosselnde Druck, der\r\nvom Ventil nicht gedrosselt werden konnte.\r\n"
                       "Hilfe: auf Fehlermeldung klicken und F1 drücken."});
    result(kErgSoll, "Solldruck", {.field = "ErgSollDruck", .unit = pressureUnit, .decimals = 2, .maxChars = 7});
    result(kErgHK, "HK-Anteil", {.field = "ErgHKAnteil", .unit = "%", .decimals = 2, .maxChars = 5});
    result(kErgKV, "kv-Wert", {.field = "ErgKVWert", .unit = kvUnit, .decimals = 3, .maxChars = 7});
    result(kErgXP, "Regelabweichung xp", {.field = "ErgRegelabweichung", .unit = "K", .decimals = 2, .maxChars = 6});
    // Wide enough for the names of presettings, narrow enough for the sheet to fit 1024 pixels.
    out.text(kErgVoreinst, "Voreinstellung",
             {.field = "ErgVoreinstellung",
              .type = datalink::TypA,
              .maxChars = 12,
              .locked = true,
              .noProposals = true,
              .toolTip = resultTip});

    auto hints = help.group("Hinweise");
    tint(hints, QPalette::ToolTipBase);
    // On a small screen the notes scroll, so that their narrow column does not push the basket out of the window.
    const forms::Panel notes = hints.scrolling();
    for (const char* line :
         {"1. Öffnen Sie den Ventilkatalog per Doppelklick in den Feldern 'Hersteller' 'Art' oder 'Typ'.",
          "2. Wählen Sie im Katalog das gewünschte Ventil per Doppelklick auf den Armaturentyp. Die Bauform und der "
          "Antrieb können ebenfalls im Katalog festgelegt werden.",
          "3. Geben Sie im Bereich 'Eingabewerte' die erforderlichen Daten ein. Die Berechnung wird automatisch "
          "durchgeführt.",
          "4. Das aktuell bearbeitete Ventil wird mit \"Hinzufügen\" in den Warenkorb übernommen.",
          "5. Der Warenkorb wird über das Drucken-Symbol in der Symbolleiste ausgegeben."})
        notes.note(line);
    notes.stretch();

    auto [basketPanel, messagePanel] = body().columns<2>({3, 1});
    const auto catalogueName = [this](const QString& caption, uikit::Settings settings) {
        // Copied out before `settings` is moved from; the function kept by the column holds its
        // own copy.
        const QString column = settings.field;
        return Col::text(caption, std::move(settings)).computed([this, column](int row) {
            return unboundName(row, column);
        });
    };
    // The order is also that of the heading tips in `basketHeadingTip`. The three names at the end
    // of the valve's columns are not stored in the basket; they are looked up row by row from its
    // keys.
    std::vector<Col> basketColumns{
        Col::integer("Nr", {.field = "ZeilenNr", .maxChars = 2, .width = 20}),
        Col::text("Raum-Nr.", {.field = "RaumNr", .maxChars = 10, .width = 116}),
        Col::text("Hk-Nr.", {.field = "HKNr", .maxChars = 3, .width = 39}),
        Col::text("Herst.", {.field = "HsKurz", .maxChars = 3, .width = 30}),
        Col::integer("Art", {.field = "IndexHI", .maxChars = 2, .blankZero = true, .width = 19}),
        Col::integer("Typ", {.field = "IndexHII", .maxChars = 2, .blankZero = true, .width = 24}),
        catalogueName("Typ-Bez", {.field = "TypBez", .maxChars = 60, .width = 80}),
        catalogueName("Bauform", {.field = "Bauform", .width = 80}),
        catalogueName("Antrieb", {.field = "Antrieb", .width = 80}),
        Col::number("DN", {.field = "DN", .unit = sizeUnit, .maxChars = 3, .blankZero = true, .width = 30})};
    // The basket only selects. No column is locked, the names from the catalogue included: a click into any
    // cell starts an edit, which the sheet refuses and turns into marking the row.
    for (Col& column : basketColumns) {
        column.settings.locked = false;
        column.settings.noProposals = true;
    }
    zqtgrWarenkorb_ = basketPanel.source(basketSource).grid(kBasket, basketColumns);
    auto buttons = basketPanel.row();
    buttons.button("Hinzufügen", [this] { cbHinzufuegen_Click(); })
        ->setToolTip("Ausgelegtes Ventil in Warenkorb übernehmen");
    cbDelete_ = buttons.button("Löschen", [this] { cm().MultiDeleteZqTreGrd(kBasket); });
    cbDelete_->setToolTip("Löschen der markierten Ventile aus dem Warenkorb");
    cbDeleteAll_ = buttons.button("Alle löschen", [this] { cbDeleteAll_Click(); });
    cbDeleteAll_->setToolTip("Alle Ventile des Warenkorbs löschen");
    // Filled by `showEditedRow`, which says whether the inputs belong to a basket row or to a new
    // valve.
    editedRow_ = buttons.label({});
    editedRow_->setObjectName("lBearbeiteteZeile");
    buttons.stretch();
    buttons.button("Hilfe", [] { applib::CallHelpFile(helpContext); });
    errorView_ = messagePanel.fill(new uikit::CzqErrListView);
    // The basket and the messages give up height first, so that the inputs fit a small screen.
    constexpr int leastListHeight = 90;
    zqtgrWarenkorb_->setMinimumHeight(leastListHeight);
    // The line for a new valve greys "Löschen": Tab through a basket row goes on to the buttons below instead.
    zqtgrWarenkorb_->engine().SetTabLeavesBeforeNewRow(true);
    errorView_->setMinimumHeight(leastListHeight);
}

void UCMain::connectEvents() {
    using Manager = uikit::CzqControlManager;
    // An edit passes through three steps: the range check, the locks that follow from the changed
    // input, and the workflow. The check comes first so that a refused value does not change a
    // lock. The locks come before the workflow because their handlers return at once while it
    // runs.
    connect(&cm(), &Manager::DoCalc, this, [this](const QString& sCtlName) {
        cmRapidval_DoCalc([&] {
            if (refusedOutOfRange(sCtlName))
                return;
            // A pressure edit counts when that input is the one shown for the valve; the hidden
            // one does not touch the locks.
            if (sCtlName.compare(kDrosselDruck, Qt::CaseInsensitive) == 0 && m_RVCalc.m_bVisEinDrosselDruck)
                AfterDruckChange();
            else if (sCtlName.compare(kSollDruck, Qt::CaseInsensitive) == 0 && m_RVCalc.m_bVisEinSollDruck)
                AfterDruckChange();
            else if (sCtlName.compare(kKVWert, Qt::CaseInsensitive) == 0)
                EinKVWertChange();
            else if (sCtlName.compare(kVoreinstell, Qt::CaseInsensitive) == 0)
                EinVoreinstellChange();
            DoCalcForCtl(sCtlName, rvUserEdit);
        });
    });
    const auto longName = [this](forms::ComboBox* box) {
        // `activated` comes with a choice by the user and not with `setCurrentIndex`, so filling a
        // list from code starts no workflow.
        connect(box, &QComboBox::activated, this, [this, box] { DoCalcForCtl(box->objectName(), rvUserEdit); });
    };
    for (forms::ComboBox* box :
         {zqcbEinHerstLang_, zqcbEinArtLang_, zqcbEinTypLang_, zqcbEinBauformLang_, zqcbEinAntriebLang_})
        longName(box);
    connect(zqcbNennweite_, &QComboBox::activated, this, [this] {
        // Guards against a choice reported while the list is being rebuilt, when its items and
        // `sizes_` do not match yet.
        if (!m_bFillingDN)
            DoCalcForCtl(kNennweite, rvUserEdit);
    });
    new DropDownFilter(zqcbEinSollDruck_, [this] { zqcbEinSollDruck_DropDown(); });
    new DropDownFilter(zqcbEinVoreinstell_, [this] { zqcbEinVoreinstell_DropDown(); });

    connect(zqtgrWarenkorb_, &uikit::Grid::OnRowChange, this,
            [this](int, int newRow) { core::guarded([&] { onRowChange(newRow); }); });
    // A click into another cell of the current row moves the cell and not the row: no row change comes to mark
    // the row again, and "Löschen" would stand ready for a row that it does not delete.
    connect(zqtgrWarenkorb_, &uikit::Grid::OnCellChange, this, [this](int, int row, int, int newRow) {
        if (row == newRow && !m_bAdding)
            zqtgrWarenkorb_->PostMsg(rvMsgCellChanged);
    });
    connect(zqtgrWarenkorb_, &uikit::Grid::OnEditStart, this, [this](int, int, bool& allow) {
        // The refusal is given through the reference argument; the click then marks the row
        // instead.
        allow = false;
        SelectActualRow();
    });
    // Cell edits are not written to the basket: its rows are stored as a whole by
    // `writeBasketRow`, by adding, or after the catalogue.
    connect(zqtgrWarenkorb_, &uikit::Grid::OnBeforeUpdate, this,
            [](int, int, bool, int, bool& cancel, core::Variant&) { cancel = true; });
    // Work that moves or marks cells is posted and done here, after the grid has finished the
    // event that caused it. A row change and a cell change end in different marking;
    // `rvMsgTakeRow` comes from `StartCalc` and loads the current row first.
    connect(zqtgrWarenkorb_, &uikit::Grid::OnPostMsgEvent, this, [this](int id) {
        core::guarded([&] {
            if (id == rvMsgRowChanged) {
                EnableDeleteButtons();
                SelectActualRow();
            } else if (id == rvMsgCellChanged) {
                // Not the row's whole marking anew: that would move the cell to the row's heading, and Tab and
                // Shift+Tab could never go through the row's cells.
                MarkActualRow();
                EnableDeleteButtons();
            } else if (id == rvMsgTakeRow) {
                AfterSelInWarenkorb();
                SelectActualRow();
            }
        });
    });
    connect(&cm(), &Manager::BeforeDeleteZqTreGrd, this, [this](const QString& grid, bool& bCancel, QString&) {
        if (grid != kBasket)
            return;
        auto& sheet = zqtgrWarenkorb_->sheets();
        // On the line for a new valve with at most one row marked there is no valve to delete. Two
        // marked rows are let through, wherever the cell stands.
        if (zqtgrWarenkorb_->GetCountSelectedRows() <= 1 && !IsWarenkorbRowSelected())
            bCancel = true;
        (void)sheet;
    });
    connect(&cm(), &Manager::BeforeDeleteRowZqTreGrd02, this,
            [this](const QString& grid, datalink::CZQCMDatasource&, int lZqDsPos, const core::Variant&, bool& bCancel) {
                // The position counts from 0 and the grid has one line more than the basket: with
                // three valves it has four rows, and position 3, the line for a new valve, is
                // refused.
                if (grid == kBasket && lZqDsPos + 1 == zqtgrWarenkorb_->sheets().GetNumberRows())
                    bCancel = true;
            });
    // Basket rows are copied, cut and pasted as records; a selection that takes in the new-row line is refused.
    connect(&cm(), &Manager::BeforeCopyZqClipboard02, this, [this](const QString& grid, bool, bool& bCancel) {
        if (grid == kBasket && zqtgrWarenkorb_->IsSelectedRow(zqtgrWarenkorb_->sheets().GetNumberRows() - 1))
            bCancel = true;
    });
    connect(&cm(), &Manager::AfterPasteZqClipboard, this, [this](const QString& grid) {
        // Pasted rows change the row count without a row change of their own, so the marking and
        // the buttons are brought up to date by the same message.
        if (grid == kBasket)
            zqtgrWarenkorb_->PostMsg(rvMsgRowChanged);
    });
    connect(&cm(), &Manager::AfterDeleteZqTreGrd, this, [this](const QString& grid) {
        if (grid == kBasket)
            zqtgrWarenkorb_->PostMsg(rvMsgRowChanged);
    });
    // The headings of the basket say what the short names are; a row's cell shows its own text.
    connect(&cm(), &Manager::BeforeShowZqToolTip, this,
            [](const QString& name, int col, int lZqDsRow, QString& sTooltipText, int&, int&) {
                if (name != kBasket || lZqDsRow >= 0)
                    return;
                if (const QString heading = basketHeadingTip(col); !heading.isEmpty())
                    sTooltipText = heading;
            });
    // Choosing a message moves the focus to the input that can settle it; messages without such an
    // input leave it where it is.
    connect(&m_ErrList, &applib::CZqErrList::ZqErrSelect, this, [this](const corelib::CZqErrMsg& message) {
        if (QWidget* target = focusTarget(message.m_lNum))
            target->setFocus();
    });
}

// Inputs that the sheet holds no pointer to are found by their object name. The result may be
// null, for an unlisted number as for a name not found, and the caller checks for it.
QWidget* UCMain::focusTarget(int messageNumber) const {
    switch (messageNumber) {
    case 25: return zqcbEinVoreinstell_;
    case 26: return findChild<QWidget*>(kHerstKurz);
    case 48:
    case pipecalc::quick::warnResidualPressure:
    case pipecalc::quick::warnDropAboveGiven: return findChild<QWidget*>(kDrosselDruck);
    case 50: return findChild<QWidget*>(kMassenstrom);
    case 51: return zqcbEinSollDruck_;
    default: return nullptr;
    }
}

// Binding

void UCMain::CreateCM() {
    // The flags are reset because a binding may start after an earlier one ended; a flag left set
    // would make the handlers ignore edits.
    m_bLoadingRow = false;
    m_bAdding = false;
    m_bCalculating = false;
    m_RsWarenkorb = m_ZqCalc.Warenkorb();
    // The whole basket is one block under the key 1, so positions in the block are grid rows,
    // counted from 0.
    m_RsWarenkorb->readBlockOf({1});
    int row = data_.XMLStartConfig().GetWBLastRow();
    // With three valves a stored 1 is kept, while 7 or -1 becomes 3, the line for a new valve.
    // That keeps a row remembered from a longer basket from pointing past the end.
    if (row < 0 || row > m_RsWarenkorb->BlockSize() - 1)
        row = m_RsWarenkorb->BlockSize();
    m_RsWarenkorb->goToPos(row);

    // Serves formatting alone and is not among the bound sources. Callers pass the column by
    // number: 0 the nominal size, 1 the set pressure, 2 a setting.
    m_DsFormat = std::make_shared<datalink::CZQCMDatasource>(
        std::vector<datalink::ColumnSettings>{
            {.field = "DN", .unit = sizeUnit, .maxChars = 4},
            {.field = "EinSollDruck", .unit = pressureUnit, .decimals = 2, .maxChars = 7},
            {.field = "Einst", .unit = datalink::Unit::Free, .decimals = 3, .maxChars = 6}},
        datalink::dstVar);
    m_DsEingabe = cm().variables(inputSource);
    // The rules reach the catalogue and the sizing through this object, so they get it before the
    // first workflow.
    m_RVCalc.SetParam(m_ZqCalc);
    // A fresh number stands for no chosen body form or actuator until a valve or a basket row
    // supplies one.
    m_sTGA = newTgaNumber();
    // The order gives the sources their numbers, `basketSource` and `inputSource`.
    bind({m_RsWarenkorb, m_DsEingabe}, data_.ZqRsIntelliSense());
    // Drawn without the row event, so that the remembered row is not loaded and sized yet;
    // `StartCalc` asks for that.
    zqtgrWarenkorb_->ZqRedrawAll({.CurrentRow = row, .bEventRowChange = false});
    m_ErrList.setZqTGrErr(errorView_->m_ZqTreGrd());
    ShowArmaturentyp();
    EnableDeleteButtons();
}

void UCMain::FreeCM() {
    // Makes a second call harmless to the remembered row, which is stored once, before the manager
    // is freed.
    if (!cm().MustCallFree())
        return;
    // On the line for a new valve this number equals the count of valves, and `CreateCM` leads it
    // back to that line.
    data_.XMLStartConfig().SetWBLastRow(zqtgrWarenkorb_->sheets().GetCurrentRow());
    cm().Free();
}

void UCMain::StartCalc() {
    // Posted instead of called, so the row is loaded when the grid handles its messages and not
    // within the caller.
    zqtgrWarenkorb_->PostMsg(rvMsgTakeRow);
}

// Values of the input row

core::Variant UCMain::input(const QString& column) const {
    // Read without conversion, in the stored unit: a throttle pressure shown as 100 mbar comes
    // back as 10000.
    return m_DsEingabe->ValueNoConv(column);
}

void UCMain::setInput(const QString& column, const core::Variant& value) {
    // Changes the current row of the source in the stored unit; the control shows it after a
    // refresh.
    m_DsEingabe->setValueNoConv(column, datalink::currentRow, value);
}

int UCMain::whole(const QString& column) const {
    // An empty or non-numeric value counts as 0, which the valve keys use for "none".
    const core::Variant value = input(column);
    return value.isNumeric() ? value.toInt() : 0;
}

float UCMain::real(const QString& column) const {
    // The same rule for the measures: 0 stands for "not given", so an emptied field and a typed 0
    // cannot be told apart.
    const core::Variant value = input(column);
    return value.isNumeric() ? value.toFloat() : 0.0F;
}

QString UCMain::text(const QString& column) const {
    // Trimmed, so that a field holding nothing but blanks counts as empty.
    return input(column).toString().trimmed();
}

void UCMain::refresh(const QString& control) {
    cm().RefreshCtl(control);
}

void UCMain::setLocked(const QString& control, bool locked) {
    cm().LockedCtl(control, locked);
}

// Maker, kind and type come from the input row, the product number from `m_sTGA`. The number
// carries body form and actuator as well, so it has to be kept in step with the lists.
pipecalc::ValveRef UCMain::currentValve() const {
    return {text("EinHsKurz"), whole("EinIndexHI"), whole("EinIndexHII"), m_sTGA};
}

// The valve lists

bool UCMain::FillHerstArtTyp(int level) {
    // Refills the lists from `level` down: 0 maker, kind and type, 1 kind and type, 2 the type.
    // After a new maker with kind and type at 0, the first kind and then its first type are taken.
    // False means that a key was 0 and a default was needed, or that there was none to take.
    bool result = true;
    const QString herst = text("EinHsKurz");
    // Moves the box to the record that matches the template set before. It relies on the box
    // holding the block's records in the same order, so that the position is the index.
    const auto select = [](QComboBox& box, corelib::IZqRecordset& table) {
        if (table.goTo())
            box.setCurrentIndex(table.ActualPos());
        else
            box.setCurrentIndex(-1);
    };
    if (level == 0) {
        const QSignalBlocker quiet(zqcbEinHerstLang_);
        zqcbEinHerstLang_->clear();
        corelib::IZqRecordset& makers = *m_ZqCalc.VentHerst();
        if (makers.readBlock(0))
            for (int i = 0; makers.goToPos(i); ++i)
                zqcbEinHerstLang_->addItem(makers.text("Name"));
        makers.setTemplate({herst});
        select(*zqcbEinHerstLang_, makers);
    }
    const auto fillLevel = [&](QComboBox& box, corelib::IZqRecordset& table, const corelib::Values& block,
                               const corelib::Values& own, const QString& indexColumn, const QString& inputColumn) {
        const QSignalBlocker quiet(box);
        box.clear();
        // The block is that of the level above, for instance the kinds of one maker; `own` then
        // names the one record to select in it.
        const bool any = table.readBlockOf(block);
        if (any)
            for (int i = 0; table.goToPos(i); ++i)
                box.addItem(table.text("Bez"));
        table.setTemplate(own);
        if (table.goTo()) {
            // Position and index agree because the box was just filled from this block.
            box.setCurrentIndex(table.ActualPos());
        } else if (whole(inputColumn) == 0) {
            // A default is chosen where there is one; either way the valve before is gone, parts and all.
            if (any) {
                // Key 0 means that nothing was given, so the first entry is taken and its key
                // stored. The box and the recordset are moved together.
                box.setCurrentIndex(0);
                table.goToPos(0);
                setInput(inputColumn, table.integer(indexColumn));
            }
            result = false;
        } else {
            // A number was given that the catalogue lacks. It stays as typed with nothing
            // selected, and the result stays true, so that the product number and accessories are
            // kept.
            box.setCurrentIndex(-1);
        }
    };
    if (level <= 1)
        fillLevel(*zqcbEinArtLang_, *m_ZqCalc.VentProd1(), {herst}, {herst, whole("EinIndexHI")}, "IndexHI",
                  "EinIndexHI");
    // Comes after the kinds, because a default kind stored there is already part of the key that
    // is read here.
    if (level <= 2)
        fillLevel(*zqcbEinTypLang_, *m_ZqCalc.VentProd2(), {herst, whole("EinIndexHI")},
                  {herst, whole("EinIndexHI"), whole("EinIndexHII")}, "IndexHII", "EinIndexHII");
    if (result)
        return true;
    // The keys were changed in the input row alone; the short-name fields are brought up to date
    // here.
    RefreshKurzBez();
    m_sTGA = newTgaNumber();
    m_lAntriebZub = m_lGehaeuseZub = m_lDnZub = m_lMatZubIndex = m_lMatZub = 0;
    return false;
}

// Level 0 refills body form and actuator, level 1 the actuator alone. The actuators offered depend
// on the body form in the product number, so the body form has to be settled first.
void UCMain::FillBauformAntrieb(int level) {
    const pipecalc::ValveRef valve = currentValve();
    const auto fill = [&](forms::ComboBox& box, const QStringList& names, corelib::IZqRecordset& table,
                          const corelib::Values& keys, const std::function<void()>& setTga) {
        const QSignalBlocker quiet(box);
        box.clear();
        box.addItems(names);
        if (!names.isEmpty()) {
            // The number already names an entry: its name is looked up and selected. Otherwise the
            // first name is taken and written into the number.
            if (table.readBlockOf(keys)) {
                const QString name = table.text("Bez");
                for (int i = 0; i < box.count(); ++i)
                    if (box.itemText(i).trimmed() == name.trimmed())
                        box.setCurrentIndex(i);
            } else {
                // The selection comes first, since `setTga` reads the current text of the box to
                // find the part.
                box.setCurrentIndex(0);
                setTga();
            }
        }
        // An empty catalogue answer shows the placeholder in a disabled box, so that there is
        // nothing to choose but a reason to see.
        if (box.count() == 0) {
            box.addItem(noData);
            box.setCurrentIndex(0);
        }
        box.setEnabled(!names.isEmpty());
    };
    if (level == 0)
        fill(*zqcbEinBauformLang_, m_ZqCalc.RapidvalBauform(valve.sHerst, valve.nIndex100, valve.nIndex110),
             *m_ZqCalc.VentProdVar(), {valve.sHerst, valve.nIndex100, valve.nIndex110, 2, getVdiOTgaPart(m_sTGA, 3)},
             [this] { SetTgaBauform(); });
    if (level > 1)
        return;
    // The part for the body form is read from `m_sTGA` again and not from `valve`, which was
    // copied before the step above may have changed the number.
    fill(*zqcbEinAntriebLang_,
         m_ZqCalc.RapidvalAntrieb(valve.sHerst, valve.nIndex100, valve.nIndex110, getVdiOTgaPart(m_sTGA, 3)),
         *m_ZqCalc.VentHauptZubVec(), {valve.sHerst, valve.nIndex100, valve.nIndex110, getVdiOTgaPart(m_sTGA, 2)},
         [this] { SetTgaAntrieb(); });
}

void UCMain::SetTgaBauform() {
    // Goes from the shown name back to its index and puts that into part 3 of the product number.
    // A name that is not found leaves the number as it was.
    const pipecalc::ValveRef valve = currentValve();
    if (zqcbEinBauformLang_->count() == 0 || zqcbEinBauformLang_->currentText() == noData) {
        m_sTGA = setVdiOTgaPart(m_sTGA, 3, 0);
        return;
    }
    corelib::IZqRecordset& variants = *m_ZqCalc.VentProdVar();
    if (!variants.readBlockOf({valve.sHerst, valve.nIndex100, valve.nIndex110, 2}))
        return;
    // Compared trimmed on both sides, since the list holds the catalogue's names as they came.
    for (int i = 0; variants.goToPos(i); ++i)
        if (variants.text("Bez").trimmed() == zqcbEinBauformLang_->currentText().trimmed())
            return void(m_sTGA = setVdiOTgaPart(m_sTGA, 3, variants.integer("IndexPr")));
}

void UCMain::SetTgaAntrieb() {
    // The counterpart for the actuator, with part 2 of the number and the accessory table. It too
    // leaves the number alone when the name is not found.
    const pipecalc::ValveRef valve = currentValve();
    if (zqcbEinAntriebLang_->count() == 0 || zqcbEinAntriebLang_->currentText() == noData) {
        m_sTGA = setVdiOTgaPart(m_sTGA, 2, 0);
        return;
    }
    corelib::IZqRecordset& actuators = *m_ZqCalc.VentHauptZubVec();
    if (!actuators.readBlockOf({valve.sHerst, valve.nIndex100, valve.nIndex110}))
        return;
    for (int i = 0; actuators.goToPos(i); ++i)
        if (actuators.text("Bez").trimmed() == zqcbEinAntriebLang_->currentText().trimmed())
            return void(m_sTGA = setVdiOTgaPart(m_sTGA, 2, actuators.integer("Index")));
}

void UCMain::SelectLongName(const QString& sCtlName) {
    // Turns a choice in a long-name list into short keys. The lists were filled in the order of
    // their blocks, so reading the same block again lets the list index serve as the record
    // position.
    const QString herst = text("EinHsKurz");
    if (sCtlName == kHerstLang) {
        corelib::IZqRecordset& makers = *m_ZqCalc.VentHerst();
        makers.readBlock(0);
        if (!makers.goToPos(zqcbEinHerstLang_->currentIndex()))
            return;
        setInput("EinHsKurz", makers.text("HsKurz"));
        // Kind and type belong to the maker chosen before. At 0 they make `FillHerstArtTyp` take
        // the new maker's first kind and type.
        setInput("EinIndexHI", 0);
        setInput("EinIndexHII", 0);
        refresh(kHerstKurz);
        FillHerstArtTyp(1);
    } else if (sCtlName == kArtLang) {
        corelib::IZqRecordset& kinds = *m_ZqCalc.VentProd1();
        kinds.readBlockOf({herst});
        if (!kinds.goToPos(zqcbEinArtLang_->currentIndex()))
            return;
        setInput("EinIndexHI", kinds.integer("IndexHI"));
        // The old type number could exist under the new kind and mean another valve, so it is
        // cleared and a default is taken.
        setInput("EinIndexHII", 0);
        refresh(kArt);
        FillHerstArtTyp(2);
    } else if (sCtlName == kTypLang) {
        corelib::IZqRecordset& types = *m_ZqCalc.VentProd2();
        types.readBlockOf({herst, whole("EinIndexHI")});
        if (!types.goToPos(zqcbEinTypLang_->currentIndex()))
            return;
        setInput("EinIndexHII", types.integer("IndexHII"));
        refresh(kTyp);
    }
}

void UCMain::RefreshKurzBez() {
    cm().RefreshCtls({kHerstKurz, kArt, kTyp});
}

float UCMain::GetSelNennweite() const {
    // The size comes from `sizes_` and not from the shown text, so it has not gone through the
    // rounding of the display. No selection gives 0.
    const int index = zqcbNennweite_->currentIndex();
    return index >= 0 && index < std::ssize(sizes_) ? sizes_[index] : 0.0F;
}

void UCMain::SetSelNennweite(float fDN) {
    // Selects the size by its shown text: 0.015 m is looked for as 15. A size not listed is added,
    // so that a stored row can be shown before the list of its valve is filled.
    m_bFillingDN = true;
    const QSignalBlocker quiet(zqcbNennweite_);
    const QString shown = m_DsFormat->FormatData(0, fDN).toString();
    int found = zqcbNennweite_->findText(shown);
    if (found < 0) {
        // The item and the value are added together, which keeps the index of the box valid for
        // `sizes_`.
        zqcbNennweite_->addItem(shown);
        sizes_.push_back(fDN);
        found = zqcbNennweite_->count() - 1;
    }
    zqcbNennweite_->setCurrentIndex(found);
    m_bFillingDN = false;
}

void UCMain::FillNennweitenListe() {
    m_bFillingDN = true;
    // Has to be read before the list is cleared; afterwards there is no selection and it would
    // give 0.
    const float old = GetSelNennweite();
    const QSignalBlocker quiet(zqcbNennweite_);
    zqcbNennweite_->clear();
    sizes_ = m_RVCalc.FillNennweite(currentValve());
    for (const float size : sizes_)
        zqcbNennweite_->addItem(m_DsFormat->FormatData(0, size).toString());
    if (!sizes_.empty()) {
        // Keeps the size chosen before when the new valve has exactly that value, else takes the
        // first. With 10, 15 and 20 mm on offer, 15 mm stays and 32 mm becomes 10 mm. An empty
        // list leaves nothing selected.
        const auto same = std::ranges::find(sizes_, old);
        zqcbNennweite_->setCurrentIndex(same == sizes_.end() ? 0 : static_cast<int>(same - sizes_.begin()));
    }
    m_bFillingDN = false;
}

bool UCMain::GetProdDatOfDN() {
    // Leaves the product data standing on the record of the chosen size when it answers true;
    // `setPressureList` reads its key from there.
    const pipecalc::ValveRef valve = currentValve();
    corelib::IZqRecordset& data = *m_ZqCalc.VentProdDat();
    if (!data.readBlockOf({valve.sHerst, valve.nIndex100, valve.nIndex110}) || zqcbNennweite_->currentIndex() < 0)
        return false;
    const float dn = GetSelNennweite();
    // Compared with a tolerance, because the stored size and the listed one may differ in their
    // last digits.
    for (int i = 0; data.goToPos(i); ++i)
        if (std::fabs(dn - data.single("DN")) < sameSize)
            return true;
    return false;
}

void UCMain::ShowArmaturentyp() {
    // The type has to be known by now: `FillNennweite` finds it, and a valve not in the catalogue
    // is set to unknown, which gives an empty caption.
    lAmaturentyp_->setText(valveTypeCaption(m_RVCalc.nSelArmaturentyp));
    // Sets the flags that the calls below copy to the controls, so it has to come before them.
    m_RVCalc.SetVisibles(whole("EinIndexHI"));
    cm().VisibleCtl(kXP, m_RVCalc.m_bVisEinXP);
    cm().VisibleCtl(kDrosselDruck, m_RVCalc.m_bVisEinDrosselDruck);
    cm().VisibleCtl(kSollDruck, m_RVCalc.m_bVisEinSollDruck);
    cm().VisibleCtl(kErgRest, m_RVCalc.m_bVisErgRestDruck);
    cm().VisibleCtl(kErgSoll, m_RVCalc.m_bVisErgSollDruck);
    cm().VisibleCtl(kErgHK, m_RVCalc.m_bVisErgHkAnteil);
}

// The inputs

void UCMain::AfterDruckChange() {
    // Nothing is done while the sheet itself sets values, or while the cursor is in the presetting
    // box, whose own handler sees to the locks.
    if (QApplication::focusWidget() == zqcbEinVoreinstell_ || m_bCalculating || m_bChangingInput || m_bLoadingRow)
        return;
    // Only the pressure input that is shown decides whether a pressure is given; with neither
    // shown there is none.
    const bool given = m_RVCalc.m_bVisEinDrosselDruck
                           ? !text("EinDrosselDruck").isEmpty() && real("EinDrosselDruck") != 0
                       : m_RVCalc.m_bVisEinSollDruck ? real("EinSollDruck") != 0
                                                     : false;
    // Held while values and locks are set, so that a change reported back by a control ends in the
    // guard above.
    m_bChangingInput = true;
    if (!m_RVCalc.m_bKVWertEinFixLocked) {
        // Pressure and kv value exclude each other as inputs. A given pressure locks the kv value;
        // clearing the pressure frees it and empties it, since `size` had written a worked-out kv
        // there. A kv lock fixed by the valve is left alone.
        m_RVCalc.m_bEinLockedKVWert = given;
        setLocked(kKVWert, given);
        if (!given) {
            setInput("EinKV", 0);
            refresh(kKVWert);
        }
    }
    lockPresetting(given);
    m_bChangingInput = false;
}

void UCMain::EinKVWertChange() {
    // The mirror of `AfterDruckChange`: here the kv value is the given one and the pressures
    // follow.
    if (m_bLoadingRow || m_bCalculating || m_bChangingInput)
        return;
    m_bChangingInput = true;
    const bool given = real("EinKV") != 0;
    if (!m_RVCalc.m_bDrosselSollDruckEinFixLocked) {
        if (given) {
            // Flag and control are set together: the rules size by the flags, the user sees the
            // controls.
            m_RVCalc.m_bEinLockedDrosselDruck = m_RVCalc.m_bEinLockedSollDruck = true;
            setLocked(kDrosselDruck, true);
            setLocked(kSollDruck, true);
        } else if (m_RVCalc.m_bVisEinDrosselDruck) {
            m_RVCalc.m_bEinLockedDrosselDruck = false;
            setLocked(kDrosselDruck, false);
            // The pressure that stood beside the kv value was written by `size`; left in place, it
            // would count as given once the kv value is gone.
            setInput("EinDrosselDruck", 0);
            refresh(kDrosselDruck);
        } else {
            m_RVCalc.m_bEinLockedSollDruck = false;
            setLocked(kSollDruck, false);
            setInput("EinSollDruck", 0);
            refresh(kSollDruck);
        }
    }
    lockPresetting(given);
    m_bChangingInput = false;
}

void UCMain::lockPresetting(bool given) {
    // A presetting that the valve fixes as locked is neither freed nor emptied by the other
    // inputs.
    if (m_RVCalc.m_bVoreinstellungEinFixLocked)
        return;
    m_RVCalc.m_bEinLockedVoreinstell = given;
    setLocked(kVoreinstell, given);
    // Emptied along with the lock, so that a locked presetting does not stay in the basket row.
    if (given) {
        setInput("EinVoreinstell", QString());
        refresh(kVoreinstell);
    }
}

void UCMain::EinVoreinstellChange() {
    // A given presetting takes the place of pressure and kv value: all three are locked and
    // emptied. Clearing it frees them again, except where the valve fixes the lock.
    if (m_bLoadingRow || m_bCalculating || m_bChangingInput)
        return;
    m_bChangingInput = true;
    if (!text("EinVoreinstell").isEmpty()) {
        for (const auto& [control, column] : {std::pair{kDrosselDruck, "EinDrosselDruck"},
                                              std::pair{kSollDruck, "EinSollDruck"}, std::pair{kKVWert, "EinKV"}}) {
            setLocked(control, true);
            setInput(column, 0);
            refresh(control);
        }
        // The flags follow the controls, since `SetInputpDropKV` and the sizing look at them. With
        // the pressure and kv value both locked, neither is stored as the given one.
        m_RVCalc.m_bEinLockedDrosselDruck = m_RVCalc.m_bEinLockedSollDruck = m_RVCalc.m_bEinLockedKVWert = true;
    } else {
        if (!m_RVCalc.m_bDrosselSollDruckEinFixLocked) {
            m_RVCalc.m_bEinLockedDrosselDruck = m_RVCalc.m_bEinLockedSollDruck = false;
            setLocked(kDrosselDruck, false);
            setLocked(kSollDruck, false);
        }
        if (!m_RVCalc.m_bKVWertEinFixLocked) {
            m_RVCalc.m_bEinLockedKVWert = false;
            setLocked(kKVWert, false);
        }
    }
    m_bChangingInput = false;
}

void UCMain::SetEingabeLocks() {
    // Lets the rules decide all the locks anew for the valve and the values now given, then
    // carries them over to the columns and controls. This also covers a loaded basket row, for
    // which the change handlers do nothing.
    m_bChangingInput = true;
    // A value of 0 shows as nothing, so a text is given exactly when the value is not 0.
    const auto shown = [this](const QString& column) {
        const core::Variant value = input(column);
        return value.isNumeric() && value.toFloat() != 0 ? value.toString() : QString();
    };
    QString kv = shown("EinKV");
    QString throttle = shown("EinDrosselDruck");
    QString setPressure = shown("EinSollDruck");
    QString presetting = text("EinVoreinstell");
    // The four texts go in by reference and come back empty for inputs that the rules lock.
    m_RVCalc.SetLockeds(whole("EinIndexHI"), kv, throttle, setPressure, presetting);
    const auto apply = [this](const QString& control, const QString& column, const QString& value, bool locked,
                              bool isText) {
        // Only an emptied text is written back. A text that stayed leaves its column untouched, so
        // the stored value does not go through text and lose digits.
        if (value.isEmpty())
            setInput(column, isText ? core::Variant(QString()) : core::Variant(0.0F));
        refresh(control);
        setLocked(control, locked);
    };
    apply(kKVWert, "EinKV", kv, m_RVCalc.m_bEinLockedKVWert, false);
    apply(kDrosselDruck, "EinDrosselDruck", throttle, m_RVCalc.m_bEinLockedDrosselDruck, false);
    apply(kSollDruck, "EinSollDruck", setPressure, m_RVCalc.m_bEinLockedSollDruck, false);
    apply(kVoreinstell, "EinVoreinstell", presetting, m_RVCalc.m_bEinLockedVoreinstell, true);
    m_bChangingInput = false;
}

void UCMain::ClearErgebnisse() {
    // The set pressure goes too: kept, it would be the result of the valve sized before, and a basket row shown or
    // added without a mass flow would store it as its own.
    for (const char* column :
         {"ErgDrosselDruck", "ErgKVWert", "ErgRestdruck", "ErgHKAnteil", "ErgRegelabweichung", "ErgSollDruck"})
        setInput(column, 0.0F);
    setInput("ErgVoreinstellung", QString());
    // The presetting is kept twice, as shown and as the server gave it. Both are cleared, since
    // the basket stores the second.
    m_sEinstCalc.clear();
    cm().RefreshCtls({kErgDrossel, kErgKV, kErgRest, kErgHK, kErgXP, kErgSoll, kErgVoreinst});
    errorView_->Clear();
    m_ErrList.clear();
}

void UCMain::SetInputpDropKV() {
    // Mode kv needs the pressure locked and the kv value free; mode pressure is the reverse. With
    // both locked, as beside a presetting, or both free, neither was given and the mode is none.
    m_nInputpDropKV = pipecalc::RvDropInput_none;
    const bool pressureLocked = m_RVCalc.GetEinDrosselSollDruckLocked();
    if (pressureLocked && !m_RVCalc.m_bEinLockedKVWert)
        m_nInputpDropKV = pipecalc::RvDropInput_kv;
    // One member stands for both pressure inputs and takes the one shown; the basket has a single
    // column for it.
    m_fpDropEin = real(m_RVCalc.m_bVisEinDrosselDruck ? "EinDrosselDruck" : "EinSollDruck");
    if (!pressureLocked && m_RVCalc.m_bEinLockedKVWert)
        m_nInputpDropKV = pipecalc::RvDropInput_drop;
}

std::vector<float> UCMain::setPressureList() {
    // Moves the product data to the chosen size, whose first four values are the key of the steps
    // read below. Without such a record there is nothing to offer.
    if (!GetProdDatOfDN())
        return {};
    corelib::IZqRecordset& data = *m_ZqCalc.VentProdDat();
    corelib::IZqRecordset& b = *m_ZqCalc.VentSpezDatB();
    std::vector<SetPressureStep> steps;
    if (b.readBlockOf({data.Value(0), data.Value(1), data.Value(2), data.Value(3)}))
        for (int i = 0; b.goToPos(i); ++i)
            steps.push_back({b.single("PSoll"), b.single("FEinstB"), b.single("SchrittB")});
    // Qualified with the namespace, because the plain name would find this method itself.
    return valvemod::setPressureList(steps);
}

void UCMain::zqcbEinSollDruck_DropDown() {
    core::guarded(this, [this] { fillSetPressureBox(); });
}

void UCMain::zqcbEinVoreinstell_DropDown() {
    core::guarded(this, [this] { fillPresettingBox(); });
}

void UCMain::fillSetPressureBox() {
    QStringList items;
    // Pressures are listed in the form the field uses: 10000 Pa appears in mbar with two decimals.
    for (const float p : setPressureList())
        items << m_DsFormat->FormatData(1, p).toString();
    replaceItems(*zqcbEinSollDruck_, items);
}

QStringList UCMain::presettingList() {
    QStringList items;
    // Numbers get the three-decimal format of column 2, while settings that are names are listed
    // as they are.
    for (const core::Variant& setting : m_ZqCalc.RapidvalEinst(currentValve()))
        items << (setting.isNumber() ? m_DsFormat->FormatData(2, setting).toString() : setting.toString());
    return items;
}

void UCMain::fillPresettingBox() {
    const QStringList items = presettingList();
    replaceItems(*zqcbEinVoreinstell_, items);
    if (items.isEmpty()) {
        // Earlier messages are removed first, so that the warning stands alone. An empty drop-down
        // would otherwise give no reason.
        m_ErrList.clear();
        m_ErrList.addError(
            corelib::CZqErrMsg(corelib::ZqModulRV, 0, corelib::ZqErrKindWarning, "Keine Voreinstellung möglich"));
        m_ErrList.setZqTGrErr(errorView_->m_ZqTreGrd());
    }
}

QStringList UCMain::nominalSizes() const {
    QStringList items;
    for (int i = 0; i < zqcbNennweite_->count(); ++i)
        items << zqcbNennweite_->itemText(i);
    return items;
}

void UCMain::selectNominalSize(int index) {
    zqcbNennweite_->setCurrentIndex(index);
    // Setting the index from code raises no `activated`, so the workflow is started here.
    DoCalcForCtl(kNennweite, rvUserEdit);
}

// The workflow

void UCMain::cmRapidval_DoCalc(const std::function<void()>& step) {
    core::guarded(this, step);
}

void UCMain::DoCalcForCtl(const QString& sCtlName, RvCalcMode nMode) {
    // A run is not started from within another: controls changed by the workflow may report back
    // here. The same holds while the list of sizes is being filled.
    if (m_bCalculating || m_bFillingDN)
        return;
    m_bCalculating = true;
    cmRapidval_DoCalc([&] { runWorkflow(sCtlName, nMode); });
    // The values left by the run become those that `putBack` restores. After a refusal inside the
    // run the old value has already been put back, so that is what is remembered again.
    for (const Refusable& input : refusable())
        lastGood_[input.column] = real(input.column);
    m_bCalculating = false;
}

bool UCMain::refusedOutOfRange(const QString& sCtlName) {
    for (const Refusable& input : refusable()) {
        // The value is already in the input row when the check runs. For a flow temperature of 250
        // the upper end of 200 refuses it; a mass flow has no upper end and is refused below 0.
        const float value = real(input.column);
        if (sCtlName.compare(input.control, Qt::CaseInsensitive) != 0 ||
            (value >= input.lowest && (!input.highest || value <= *input.highest)))
            continue;
        // Restored before the message, so that the sheet shows a valid value while the message is
        // open.
        putBack(sCtlName);
        core::ui().warn(refusalOf(input) + " Es gilt weiter der letzte Wert.");
        return true;
    }
    return false;
}

void UCMain::putBack(const QString& sCtlName) {
    for (const Refusable& input : refusable())
        if (sCtlName.compare(input.control, Qt::CaseInsensitive) == 0) {
            // Written to the column first and then shown; a refresh alone would show the refused
            // value again.
            setInput(input.column, lastGood_[input.column]);
            refresh(input.control);
        }
}

void UCMain::runWorkflow(const QString& sCtlName, RvCalcMode nMode) {
    // Goes from the changed control to its consequences: the valve keys, the mass flow, the lists
    // and sizes, the locks, the sizing and at last the basket row. Later steps read what earlier
    // ones stored, so their order matters. The mode tells a user's edit from a valve taken from
    // the catalogue or a row of the basket.
    const auto is = [&](const QString& name) { return sCtlName.compare(name, Qt::CaseInsensitive) == 0; };
    bool valveChanged = false;
    bool formChanged = false;
    if (is(kHerstKurz)) {
        // A maker typed anew drops the kind and type of the old one. From a basket row or the
        // catalogue all three keys come together and are kept.
        if (nMode == rvUserEdit) {
            setInput("EinIndexHI", 0);
            setInput("EinIndexHII", 0);
        }
        FillHerstArtTyp(0);
        valveChanged = true;
    } else if (is(kArt)) {
        if (nMode == rvUserEdit)
            setInput("EinIndexHII", 0);
        FillHerstArtTyp(1);
        valveChanged = true;
    } else if (is(kTyp)) {
        FillHerstArtTyp(2);
        valveChanged = true;
    } else if (is(kHerstLang) || is(kArtLang) || is(kTypLang)) {
        SelectLongName(sCtlName);
        valveChanged = true;
    } else if (is(kBauformLang)) {
        // The list already shows the new choice; this brings the product number into line before
        // the sizes are read with it.
        SetTgaBauform();
        formChanged = true;
    } else if (is(kAntriebLang)) {
        SetTgaAntrieb();
        formChanged = true;
    }

    bool temperaturesChanged = false;
    bool massComputed = false;
    if (is(kLeistung) || is(kVorlauf) || is(kRuecklauf)) {
        temperaturesChanged = true;
        float mass = 0;
        QString problem;
        // The mass flow follows from output and temperatures. False with an empty text means that
        // one of them is still 0: the mass flow then stays as it is and the run goes on. False
        // with a text ends the run.
        if (CRVCalc_t_::CalcMassenstrom(real("EintVorlauf"), real("EintRuecklauf"), real("EinLeistung"), mass,
                                        problem)) {
            setInput("Einm", mass);
            refresh(kMassenstrom);
            massComputed = true;
        } else if (!problem.isEmpty()) {
            // The value that made the temperatures equal is not taken: the field shows again what the row and
            // its results were sized with.
            putBack(sCtlName);
            core::ui().inform(problem);
            return;
        }
    }
    if (is(kMassenstrom) && !massComputed) {
        // A mass flow typed by hand no longer follows from the output, so the output is cleared
        // instead of standing beside a value that contradicts it.
        setInput("EinLeistung", 0.0F);
        refresh(kLeistung);
    }
    // Room and radiator number change no result but are part of the basket row, which is written
    // at the end of the run.
    const bool recalc = valveChanged || formChanged || temperaturesChanged || is(kMassenstrom) || is(kNennweite) ||
                        is(kDrosselDruck) || is(kSollDruck) || is(kKVWert) || is(kXP) || is(kVoreinstell) ||
                        is(kRaumNr) || is(kHkNr);
    if (!recalc)
        return;

    if (valveChanged || formChanged) {
        if (valveChanged) {
            // A valve typed in anew starts from its first body form and actuator; one taken over from the
            // catalogue keeps those chosen there.
            if (!m_bLoadingRow && nMode != rvAfterCatalogue)
                CRVCalc_t_::ChangeTGAVentHerst(m_sTGA);
            FillBauformAntrieb(0);
        } else if (is(kBauformLang)) {
            // The actuator depends on the body form, so a new form drops it and
            // `FillBauformAntrieb` takes the first one on offer.
            if (!m_bLoadingRow)
                m_sTGA = setVdiOTgaPart(m_sTGA, 2, 0);
            FillBauformAntrieb(1);
        }
        // Parts 0 and 1 of the number are kind and type, 2 the actuator and 3 the body form. The
        // first two are brought into line with the keys before the valve is looked up by this
        // number.
        m_sTGA = setVdiOTgaPart(m_sTGA, 0, whole("EinIndexHI"));
        m_sTGA = setVdiOTgaPart(m_sTGA, 1, whole("EinIndexHII"));
        pipecalc::ValveRef valve = currentValve();
        if (m_RVCalc.CalcForNennweiten(valve)) {
            // The lookup may have completed the number, so it is taken over before the sizes are
            // read for the valve.
            m_sTGA = valve.sTGA;
            FillNennweitenListe();
        } else {
            // A valve not in the catalogue leaves no sizes and no type. Box and `sizes_` are
            // cleared together, so `GetSelNennweite` gives 0 from here on.
            const QSignalBlocker quiet(zqcbNennweite_);
            zqcbNennweite_->clear();
            sizes_.clear();
            m_RVCalc.nSelArmaturentyp = RvTypUnknown;
        }
        // Comes after the sizes, since reading them also settles the type that decides which
        // inputs are shown.
        ShowArmaturentyp();
    }
    // Has to follow the choice of inputs shown and precede the sizing, which treats a locked input
    // as not given.
    SetEingabeLocks();
    // An emptied band counts as missing and becomes 2 K, so a shown band is not sized with 0.
    if (m_RVCalc.m_bVisEinXP && real("EinXP") == 0) {
        setInput("EinXP", defaultXp);
        refresh(kXP);
    }
    // Without a mass flow there is nothing to size, and the old results would belong to other
    // inputs.
    if (real("Einm") == 0) {
        ClearErgebnisse();
    } else {
        size();
    }
    // Showing a basket row changes nothing of it: when the catalogue no longer offers its valve or its size, the
    // list of sizes cannot show the stored one, and writing the row would store size 0 or another size, and no
    // results, merely because the row was looked at. The first change the user makes writes it as shown.
    if (IsWarenkorbRowSelected() && (nMode != rvAfterBasketRow || shownSizeIsStored()))
        writeBasketRow();
}

bool UCMain::shownSizeIsStored() const {
    corelib::IZqRecordset& basket = *m_RsWarenkorb;
    // The comparison has to move to the shown row; the position the basket had before is restored
    // on leaving.
    const corelib::KeepPosition keep(basket);
    return basket.goToPos(zqtgrWarenkorb_->sheets().GetCurrentRow()) &&
           std::fabs(basket.single("DN") - GetSelNennweite()) < sameSize;
}

void UCMain::size() {
    // Starts a fresh set of messages, so that the list shown afterwards holds those of this
    // sizing.
    m_ZqCalc.startMessages();
    // Values go in as the columns hold them, in base units. Which of them count is decided by the
    // locks kept in the rules.
    const RvSizingInput in{.valve = currentValve(),
                           .ftVorlauf = real("EintVorlauf"),
                           .ftRuecklauf = real("EintRuecklauf"),
                           .fmEin = real("Einm"),
                           .fNennweite = GetSelNennweite(),
                           .fEinDrosselDruck = real("EinDrosselDruck"),
                           .fEinSollDruck = real("EinSollDruck"),
                           .fEinXP = real("EinXP"),
                           .sEinVoreinstell = text("EinVoreinstell"),
                           .fKVEin = real("EinKV")};
    const RvSizingResult result = m_RVCalc.DoCalc(in);
    m_fpDropEin = result.fpDropEin;
    if (result.found) {
        // The number of the valve that was sized replaces the one given. The two calls after it
        // set body form and actuator again from the names shown, so that number and lists agree.
        m_sTGA = m_ZqCalc.VentTGANr()->text("TgaNr");
        SetTgaBauform();
        SetTgaAntrieb();
    }
    showMessages();

    // The pressure belongs to whichever input is shown; the column of the hidden one is left
    // alone.
    if (m_RVCalc.m_bVisEinDrosselDruck)
        setInput("EinDrosselDruck", m_fpDropEin);
    else if (m_RVCalc.m_bVisEinSollDruck)
        setInput("EinSollDruck", m_fpDropEin);
    // The kv input is written even where the pressure was given, so both fields show a matching
    // pair. The locks still tell which one the user gave.
    setInput("EinKV", result.fKVEinErg);
    setInput("ErgDrosselDruck", result.erg.fPressDropErg);
    setInput("ErgKVWert", result.erg.fkv);
    setInput("ErgRestdruck", result.erg.fPressRest);
    setInput("ErgHKAnteil", result.erg.fHKDurchFluss);
    setInput("ErgRegelabweichung", result.erg.fxpErg);
    setInput("ErgSollDruck", result.erg.fPressSollErg);
    // The text as the server made it goes to the basket; the field gets a copy with the program's
    // decimal separator.
    m_sEinstCalc = result.erg.sEinstCalc;
    setInput("ErgVoreinstellung", shownPresetting(m_sEinstCalc));
    cm().RefreshCtls(
        {kDrosselDruck, kSollDruck, kKVWert, kErgDrossel, kErgKV, kErgRest, kErgHK, kErgXP, kErgSoll, kErgVoreinst});
    // A sizing that failed has emptied the pressure and the kv: nothing is given any more, and the locks say so.
    // Left as the given pressure set them, a basket row would be stored as "pressure given" beside no pressure,
    // and showing it again would store it otherwise.
    if (!result.found)
        SetEingabeLocks();
}

void UCMain::showMessages() {
    // Fetches the messages of the last sizing into the list, where the numbers still have to be
    // turned into texts.
    m_ZqCalc.getMessages(m_ErrList, true);
    // By reference, since the text is written into the list's own entries.
    for (corelib::CZqErrMsg& message : m_ErrList.m_colErrMsg) {
        const QString pattern = messageTemplate(message.m_lNum);
        message.m_sMsg =
            pattern.isEmpty() ? QString("programmer error") : datalink::ConvertMsg(pattern, message.m_colDbFieldList);
    }
    // Handed to the view after the texts are in place, so that the list shows the finished
    // wording.
    m_ErrList.setZqTGrErr(errorView_->m_ZqTreGrd());
}

core::Variant::Array UCMain::basketValues() {
    // Value by value in the order of `basketFields`: the tenth is the nominal size there and here.
    // The given pressure and the mode are members, which `SetInputpDropKV` has to set beforehand.
    return {text("EinHsKurz"),
            whole("EinIndexHI"),
            whole("EinIndexHII"),
            m_sTGA,
            m_lAntriebZub,
            m_lGehaeuseZub,
            m_lDnZub,
            m_lMatZubIndex,
            m_lMatZub,
            GetSelNennweite(),
            real("Einm"),
            real("EinLeistung"),
            real("EintVorlauf"),
            real("EintRuecklauf"),
            m_fpDropEin,
            real("EinKV"),
            real("EinXP"),
            m_nInputpDropKV,
            text("EinVoreinstell"),
            real("ErgDrosselDruck"),
            real("ErgKVWert"),
            real("ErgRegelabweichung"),
            m_sEinstCalc,
            real("ErgHKAnteil"),
            real("ErgSollDruck"),
            real("ErgRestdruck"),
            text("EinRaumNr"),
            text("EinHkNr")};
}

const QStringList& basketFields() {
    // Has to match `basketValues` in order and number, 28 on both sides, as the writer pairs them
    // by index. The line number is not among them: storing a row does not set it.
    static const QStringList fields{"HsKurz",      "IndexHI",       "IndexHII", "TGA",   "AntriebZub", "GehaeuseZub",
                                    "DnZub",       "MatZubIndex",   "MatZub",   "DN",    "m",          "Leistung",
                                    "tVorlauf",    "tRuecklauf",    "pDropEin", "kvEin", "xpEin",      "InputpDropKV",
                                    "EinstellEin", "pDrosselDruck", "kv",       "xp",    "Einstell",   "HKAnteil",
                                    "pSolldruck",  "pRest",         "RaumNr",   "HKNr"};
    return fields;
}

void UCMain::writeBasketRow() {
    // Brings the mode and given pressure up to date with the locks; `basketValues` reads both.
    SetInputpDropKV();
    const core::Variant::Array values = basketValues();
    const int row = zqtgrWarenkorb_->sheets().GetCurrentRow();
    m_RsWarenkorb->transact([&] {
        // The row may be gone by the time it is written; then nothing is stored.
        if (!m_RsWarenkorb->goToPos(row))
            return;
        for (int i = 0; i < std::ssize(basketFields()); ++i)
            m_RsWarenkorb->setValue(basketFields()[i], values[i]);
        m_RsWarenkorb->updateBlock();
    });
    // Redraws the one row, which leaves the current cell and the other rows alone.
    zqtgrWarenkorb_->ZqRedrawRow(row);
}

void UCMain::cbHinzufuegen_Click() {
    // Inserting moves the current row. With this flag set, `onRowChange` does not load the new row
    // over the inputs it was just made from.
    m_bAdding = true;
    core::guarded(this, [&] {
        // Asked before inserting, since the current row may be another one afterwards.
        const bool onBasketRow = IsWarenkorbRowSelected();
        // Adding takes the inputs as they stand, so the mode has to be worked out here as it is
        // for an existing row.
        SetInputpDropKV();
        datalink::RowValues values;
        for (const core::Variant& value : basketValues())
            values.push_back(value);
        m_RsWarenkorb->transact([&] {
            cm().InsertRecordInNumZqTreGrd(kBasket, basketFields(), values);
            m_RsWarenkorb->updateBlock();
        });
        // From the line for a new valve the cell goes back to that line, now one further down, so
        // that the next valve can be added at once. From a basket row it is not moved here.
        if (!onBasketRow)
            zqtgrWarenkorb_->ZqRedrawAll(
                {.CurrentRow = zqtgrWarenkorb_->sheets().GetNumberRows() - 1, .bEventRowChange = false});
        SelectActualRow();
        EnableDeleteButtons();
    });
    // Cleared outside the guarded block, after the marking, which moves the cell as well.
    m_bAdding = false;
}

void UCMain::cbDeleteAll_Click() {
    auto& sheet = zqtgrWarenkorb_->sheets();
    const int rows = sheet.GetNumberRows();
    // One row is the line for a new valve alone, so the basket is empty.
    if (rows < 2)
        return;
    // Remembered before anything is marked, to restore it if the question is declined.
    std::vector<int> marked;
    for (int row = 0; row < rows - 1; ++row)
        if (zqtgrWarenkorb_->IsSelectedRow(row))
            marked.push_back(row);
    if (!IsWarenkorbRowSelected()) {
        // The last valve: with three of them the grid has four rows and this is row 2. The delete
        // handler refuses when the cell stands on the line for a new valve and at most one row is
        // marked, as with a basket of one.
        sheet.SetCurrentRow(rows - 2);
        // The row change marks its row alone, by a message of its own: handled now, it cannot take the marking of
        // all rows back while the question is open.
        QCoreApplication::sendPostedEvents(zqtgrWarenkorb_, QEvent::MetaCall);
    }
    // Marked cell by cell, since marking a range would move the current row to its end, load that row into the
    // inputs, and leave only that row drawn as marked while the question counts them all.
    for (int row = 0; row < rows - 1; ++row)
        for (int col = 0; col < sheet.GetNumberColumns(); ++col)
            zqtgrWarenkorb_->commands().Select(col, row);
    cm().MultiDeleteZqTreGrd(kBasket);
    // Declined, the rows that were marked are marked again, or the current row alone, as a basket row is shown; so
    // "Löschen" afterwards deletes what it would have deleted before.
    if (sheet.GetNumberRows() == rows) {
        zqtgrWarenkorb_->commands().ClearSelections();
        if (marked.empty())
            MarkActualRow();
        for (const int row : marked)
            for (int col = 0; col < sheet.GetNumberColumns(); ++col)
                zqtgrWarenkorb_->commands().Select(col, row);
    }
}

// The basket

bool UCMain::IsWarenkorbRowSelected() const {
    const auto& sheet = zqtgrWarenkorb_->sheets();
    // The last line of the grid is for a new valve. With three valves, rows 0 to 2 answer true and
    // row 3 false.
    return sheet.GetCurrentRow() != sheet.GetNumberRows() - 1;
}

void UCMain::SelectActualRow() {
    auto& sheet = zqtgrWarenkorb_->sheets();
    const int row = sheet.GetCurrentRow();
    if (row < 0)
        return;
    // The cell goes to the row's heading first, since a move drops the marking.
    sheet.GotoCell(-1, row);
    MarkActualRow();
}

void UCMain::MarkActualRow() {
    auto& sheet = zqtgrWarenkorb_->sheets();
    const int row = sheet.GetCurrentRow();
    if (row < 0)
        return;
    // Goes through the columns from 0; the heading at -1 holds the cell and is not part of the
    // marking.
    for (int col = 0; col < sheet.GetNumberColumns(); ++col)
        zqtgrWarenkorb_->commands().Select(col, row);
}

void UCMain::EnableDeleteButtons() {
    // Several marked rows can be deleted even from the line for a new valve, which is the same
    // rule as in the delete handler.
    cbDelete_->setEnabled(zqtgrWarenkorb_->GetCountSelectedRows() > 1 || IsWarenkorbRowSelected());
    // One valve is deleted with "Löschen"; "Alle löschen" is for a basket of two or more.
    cbDeleteAll_->setEnabled(m_RsWarenkorb && m_RsWarenkorb->BlockSize() > 1);
    showEditedRow();
}

void UCMain::showEditedRow() {
    const int row = zqtgrWarenkorb_->sheets().GetCurrentRow();
    // Also covers the time before the basket is bound and a grid row that the basket does not
    // have.
    if (!m_RsWarenkorb || !IsWarenkorbRowSelected() || row < 0 || row >= m_RsWarenkorb->BlockSize())
        return editedRow_->setText("Neues Ventil, mit \"Hinzufügen\" in den Warenkorb");
    corelib::KeepPosition keep(*m_RsWarenkorb);
    // Shows the stored line number, which need not be the grid position plus 1; that sum serves
    // where the record cannot be read.
    const int number = m_RsWarenkorb->goToPos(row) ? m_RsWarenkorb->integer("ZeilenNr") : row + 1;
    editedRow_->setText(QString("Eingaben gelten für Zeile %1 des Warenkorbs").arg(number));
}

void UCMain::onRowChange(int newRow) {
    // Row events while the sheet is being built or a valve is being added do not stand for a
    // choice by the user.
    if (cm().IsCallCreate() || m_bAdding)
        return;
    // On the line for a new valve the inputs stay as they are, so the valve shown last can serve
    // as the start for another.
    if (IsWarenkorbRowSelected() && newRow >= 0)
        AfterSelInWarenkorb();
    zqtgrWarenkorb_->PostMsg(rvMsgRowChanged);
}

void UCMain::AfterSelInWarenkorb() {
    // Set before the first value is written: the change handlers would otherwise read the row's
    // pressure or kv value as an edit and lock or empty the others.
    m_bLoadingRow = true;
    core::guarded(this, [&] {
        const int row = zqtgrWarenkorb_->sheets().GetCurrentRow();
        if (IsWarenkorbRowSelected() && m_RsWarenkorb->goToPos(row)) {
            corelib::IZqRecordset& basket = *m_RsWarenkorb;
            setInput("EinLeistung", basket.single("Leistung"));
            setInput("EintVorlauf", basket.single("tVorlauf"));
            setInput("EintRuecklauf", basket.single("tRuecklauf"));
            // Comes before the workflow, since `FillNennweitenListe` keeps the size it finds
            // selected. If the row's size is not in the list of the valve shown before, it is
            // added for the time being.
            SetSelNennweite(basket.single("DN"));
            setInput("Einm", basket.single("m"));
            m_fpDropEin = basket.single("pDropEin");
            float kv = basket.single("kvEin");
            m_nInputpDropKV = basket.integer("InputpDropKV");
            // The row stores the given value and the one worked out from it. In mode kv the
            // pressure becomes 0, in mode pressure the kv value does, so that the locks come out
            // as when the row was entered.
            CRVCalc_t_::SetInitDrosselSollDruckKVwert(m_nInputpDropKV, m_fpDropEin, kv);
            // A row that holds both a pressure and a kv value leaves the locks of the two as they are, and those
            // are the locks of the row shown before: a one-pipe valve's would lock both and empty them. The row is
            // shown as in a window opened afresh instead, whichever row was shown before it.
            if (m_fpDropEin != 0 && kv != 0)
                m_RVCalc.m_bEinLockedDrosselDruck = m_RVCalc.m_bEinLockedSollDruck = m_RVCalc.m_bEinLockedKVWert =
                    false;
            // The row has one pressure for both inputs. Both columns get it, and the type found by
            // the workflow decides which is shown.
            setInput("EinDrosselDruck", m_fpDropEin);
            setInput("EinSollDruck", m_fpDropEin);
            setInput("EinKV", kv);
            setInput("EinXP", basket.single("xpEin"));
            setInput("EinVoreinstell", basket.text("EinstellEin"));
            setInput("EinRaumNr", basket.text("RaumNr"));
            setInput("EinHkNr", basket.text("HKNr"));
            setInput("EinHsKurz", basket.text("HsKurz"));
            setInput("EinIndexHI", basket.integer("IndexHI"));
            setInput("EinIndexHII", basket.integer("IndexHII"));
            // A shorter stored number is filled up with zeros on the right, because the parts are
            // read at fixed places; a missing part thus reads as 0.
            m_sTGA = basket.text("TGA").leftJustified(tgaLength, u'0');
            m_lAntriebZub = basket.integer("AntriebZub");
            m_lGehaeuseZub = basket.integer("GehaeuseZub");
            m_lDnZub = basket.integer("DnZub");
            m_lMatZubIndex = basket.integer("MatZubIndex");
            m_lMatZub = basket.integer("MatZub");
            cm().RefreshCtls({kMassenstrom, kXP, kLeistung, kVorlauf, kRuecklauf, kDrosselDruck, kSollDruck, kKVWert,
                              kVoreinstell, kRaumNr, kHkNr});
            RefreshKurzBez();
        }
        m_bLoadingRow = true;
        // Entering at the maker refills the whole valve, while this mode keeps the row's kind and
        // type. The row is written back only if its size could be shown.
        DoCalcForCtl(kHerstKurz, rvAfterBasketRow);
    });
    // Cleared after the guarded block and not within it, so that leaving the block early does not
    // skip it.
    m_bLoadingRow = false;
}

QString UCMain::unboundName(int row, const QString& column) {
    corelib::RecordsetPtr basket = m_RsWarenkorb;
    // The line for a new valve lies one past the block and has no names to show.
    if (!basket || row < 0 || row >= basket->BlockSize())
        return {};
    // The grid asks for names while it draws, at moments when other code may stand on a row; the
    // position is restored on leaving.
    corelib::KeepPosition keep(*basket);
    if (!basket->goToPos(row))
        return {};
    const QString herst = basket->text("HsKurz");
    const int kind = basket->integer("IndexHI");
    const int type = basket->integer("IndexHII");
    const QString number = basket->text("TGA");
    if (column == "TypBez") {
        // Looked up in a clone, because the shared recordset stands on the valve in the inputs,
        // and moving it for a basket cell would change what the workflow reads.
        corelib::RecordsetPtr products = m_ZqCalc.VentProd2()->clone();
        return products->readBlockOf({herst, kind, type}) ? products->text("Bez") : QString("Nicht gefunden!");
    }
    if (column == "Bauform") {
        corelib::RecordsetPtr variants = m_ZqCalc.VentProdVar()->clone();
        return variants->readBlockOf({herst, kind, type, 2, getVdiOTgaPart(number, 3)}) ? variants->text("Bez")
                                                                                        : QString();
    }
    // Reached for the remaining computed column, the actuator. Its part of the number is 2, that
    // of the body form 3.
    corelib::RecordsetPtr actuators = m_ZqCalc.VentHauptZubVec()->clone();
    return actuators->readBlockOf({herst, kind, type, getVdiOTgaPart(number, 2)}) ? actuators->text("Bez") : QString();
}

// The catalogue

void UCMain::OpenVentilKatalog() {
    cm().WriteValueFocus();
    // The catalogue opens on the valve of the inputs. With `valveKind_free` no type is refused,
    // unlike in callers that accept single-pipe fittings or fixed resistances alone.
    ValveKeys keys{.sHerst = text("EinHsKurz"),
                   .nIndexHI = whole("EinIndexHI"),
                   .nIndexHII = whole("EinIndexHII"),
                   .fDN = GetSelNennweite(),
                   .sTGA = m_sTGA,
                   .accessories = {m_lAntriebZub, m_lGehaeuseZub, m_lDnZub, m_lMatZubIndex, m_lMatZub},
                   .eValveKind = valveKind_free,
                   .sEinst = text("EinVoreinstell"),
                   .hasEinst = true};
    const std::optional<ValveKeys> answer = frmVdiVent_t_(data_, this).ShowForm(keys, false);
    // Without an answer the inputs stay as they are; the redraw and the workflow below run in
    // either case.
    if (answer) {
        setInput("EinHsKurz", answer->sHerst);
        setInput("EinIndexHI", answer->nIndexHI);
        setInput("EinIndexHII", answer->nIndexHII);
        m_sTGA = answer->sTGA;
        // The five accessories travel as an array in the order in which they were passed in above;
        // the column names further down follow the same order.
        m_lAntriebZub = answer->accessories[0];
        m_lGehaeuseZub = answer->accessories[1];
        m_lDnZub = answer->accessories[2];
        m_lMatZubIndex = answer->accessories[3];
        m_lMatZub = answer->accessories[4];
        setInput("EinVoreinstell", answer->sEinst);
        refresh(kVoreinstell);
        // An existing row is stored at once, so that the redraw below reads the new valve from the
        // basket. The workflow later adds the results for it.
        if (IsWarenkorbRowSelected()) {
            const int row = zqtgrWarenkorb_->sheets().GetCurrentRow();
            m_RsWarenkorb->transact([&] {
                if (!m_RsWarenkorb->goToPos(row))
                    return;
                m_RsWarenkorb->setValue("EinstellEin", answer->sEinst);
                m_RsWarenkorb->setValue("HsKurz", answer->sHerst);
                m_RsWarenkorb->setValue("IndexHI", answer->nIndexHI);
                m_RsWarenkorb->setValue("IndexHII", answer->nIndexHII);
                // Puts the size into the list before the workflow refills it, as for a new valve
                // in the other branch.
                SetSelNennweite(answer->fDN);
                m_RsWarenkorb->setValue("DN", answer->fDN);
                m_RsWarenkorb->setValue("TGA", m_sTGA);
                const char* columns[] = {"AntriebZub", "GehaeuseZub", "DnZub", "MatZubIndex", "MatZub"};
                // Pairs the columns with the accessories by index, so both orders have to be
                // changed together.
                for (int i = 0; i < 5; ++i)
                    m_RsWarenkorb->setValue(columns[i], answer->accessories[i]);
                m_RsWarenkorb->updateBlock();
            });
        } else {
            // The workflow below offers the sizes of the new valve; the one it chose is taken if it has it.
            SetSelNennweite(answer->fDN);
        }
        RefreshKurzBez();
    }
    RefreshAfterCat();
}

void UCMain::RefreshAfterCat() {
    // Redrawn with the row event off; as a row change it would load the row and run the workflow
    // in basket mode.
    zqtgrWarenkorb_->ZqRedrawAll({.CurrentRow = zqtgrWarenkorb_->sheets().GetCurrentRow(), .bEventRowChange = false});
    // Entering at the maker rebuilds the whole valve. This mode keeps kind, type, body form and
    // actuator as chosen, where a user's edit would reset them.
    DoCalcForCtl(kHerstKurz, rvAfterCatalogue);
    // The redraw drops the marking of the row, and no row change comes to mark it again: "Löschen" would then
    // stand ready for a row that it does not delete.
    SelectActualRow();
    EnableDeleteButtons();
}

}  // namespace valvemod
