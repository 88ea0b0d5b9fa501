/*
 * Lets the user edit the start values for new pipes and valves, working on a private copy of the
 * data it is given. The constructor builds the fields from that copy, turning stored lengths into
 * millimetres, and `result()` turns the fields back into a fresh copy. The text and decimal fields
 * are compared with what was first shown, so that an untouched one returns its stored value
 * exactly. The scale and the valve index used to fill a field must therefore match those used to
 * read it. Numbers are checked against their ranges when OK is pressed, so the result is meant to
 * be read after the dialog was accepted.
 */
#include "netview/start_values_form.h"

#include "pipecalc/elements/flag_names.h"
#include "pipecalc/net/display_names.h"
#include "uikit/input/length_limit.h"
#include "uikit/input/number_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace netview {

namespace {

/// Catalogue keys are three characters long.
constexpr int keyLength = 3;

// The text is shown trimmed, and `takeText` relies on that: it compares the edit with the trimmed
// field to see whether the user changed it.
QLineEdit* keyEdit(const QString& objectName, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text.trimmed(), parent);
    edit->setObjectName(objectName);
    uikit::limitLength(*edit, keyLength);
    return edit;
}

QDoubleSpinBox* spin(const QString& objectName, const QString& field, double low, double high, int decimals,
                     const QString& suffix, double value, QWidget* parent) {
    auto* box = new uikit::NumberBox(parent);
    box->setObjectName(objectName);
    box->setField(field);
    box->setAllowedRange(low, high);
    // The decimals have to be set before the value, because a spin box rounds what it is given to
    // the decimals it has at that moment.
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    box->setValue(value);
    return box;
}

/// A field the user left as shown keeps its stored form (alignment, float bits); only an edit replaces it.
template <class Text>
void takeText(Text& field, const QLineEdit* edit) {
    // A stored "AB " is shown as "AB"; left alone it compares equal and keeps its trailing blank.
    if (edit->text() != field.trimmed())
        field = edit->text();
}

// Repeats the rounding the box applied when it was filled, to tell an edit from a mere loss of
// digits. A stored 0.01234 with scale 1000 and one decimal shows as 12.3: untouched, the field
// stays 0.01234; changed to 12.5, it becomes 0.0125.
void takeNumber(float& field, const QDoubleSpinBox* box, double scale) {
    const double shown = QString::number(field * scale, 'f', box->decimals()).toDouble();
    if (box->value() != shown)
        field = float(box->value() / scale);
}

}  // namespace

StartValuesForm::StartValuesForm(const pipecalc::RcNetStartData& data, QWidget* parent) : QDialog(parent), aData(data) {
    setWindowTitle(QStringLiteral("Startwerte"));
    const pipecalc::RcStartValues_t_& start = data.startValues;
    auto* layout = new QVBoxLayout(this);

    auto* pipes = new QGroupBox(QStringLiteral("Neue Rohre"), this);
    auto* pipeForm = new QFormLayout(pipes);
    pPipeMaker = keyEdit(QStringLiteral("pipeMaker"), start.aPipe.Main.trimmed(), pipes);
    pPipeMaterial = keyEdit(QStringLiteral("pipeMaterial"), start.aPipe.Sub1.trimmed(), pipes);
    pStrategy = keyEdit(QStringLiteral("strategy"), start.aStrategy.Main.trimmed(), pipes);
    pIsoKind = new QComboBox(pipes);
    pIsoKind->setObjectName(QStringLiteral("isoKind"));
    // Asked for index -1, `enumName` gives the number of names as text; text that is no number
    // would leave the list empty.
    const int kinds = pipecalc::enumName(pipecalc::RcFlagName_Daem_Art, -1).toInt();
    for (int k = 0; k < kinds; ++k)
        pIsoKind->addItem(pipecalc::enumName(pipecalc::RcFlagName_Daem_Art, k), k);
    // `findData` gives -1 for a stored kind that is not in the list; the first entry is then
    // selected.
    pIsoKind->setCurrentIndex(std::max(0, pIsoKind->findData(start.IsoKind)));
    pIsoMaker = keyEdit(QStringLiteral("isoMaker"), start.aIso.Main.trimmed(), pipes);
    pIsoProduct = keyEdit(QStringLiteral("isoProduct"), start.aIso.Sub1.trimmed(), pipes);
    // Stored in metres and shown in millimetres: 0.03 appears as 30.0 mm. `result()` divides by
    // the same 1000.
    pIsoThick = spin(QStringLiteral("isoThick"), QStringLiteral("Dämmdicke"), 0, 500, 1, QStringLiteral(" mm"),
                     start.IsoThick * 1000.0, pipes);
    pEnviroTemp = spin(QStringLiteral("enviroTemp"), QStringLiteral("Umgebungstemperatur"), -50, 100, 1,
                       QStringLiteral(" °C"), start.EnviroTemp, pipes);
    pQloss = new QCheckBox(QStringLiteral("Wärmeverlust berechnen"), pipes);
    pQloss->setObjectName(QStringLiteral("qloss"));
    pQloss->setChecked(start.Qloss);
    pipeForm->addRow(QStringLiteral("Rohrhersteller"), pPipeMaker);
    pipeForm->addRow(QStringLiteral("Rohrmaterial"), pPipeMaterial);
    pipeForm->addRow(QStringLiteral("Strategie"), pStrategy);
    pipeForm->addRow(QStringLiteral("Dämmart"), pIsoKind);
    pipeForm->addRow(QStringLiteral("Dämmung Hersteller"), pIsoMaker);
    pipeForm->addRow(QStringLiteral("Dämmung Produkt"), pIsoProduct);
    pipeForm->addRow(QStringLiteral("Dämmdicke"), pIsoThick);
    pipeForm->addRow(QStringLiteral("Umgebungstemperatur"), pEnviroTemp);
    pipeForm->addRow(pQloss);
    layout->addWidget(pipes);

    auto* valves = new QGroupBox(QStringLiteral("Neue Ventile"), this);
    auto* grid = new QGridLayout(valves);
    // The first heading is blank because column 0 holds the names of the valve groups.
    const char* const heads[] = {"", "Hersteller", "Art", "Typ", "Artikelnummer", "Nennweite"};
    for (int c = 0; c < int(std::size(heads)); ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(heads[c]), valves), 0, c);
    const char* const groups[] = {"Thermostatventile", "Rücklaufverschraubungen", "Ventile der Sonderheizkörper",
                                  "Mischer", "Andere Ventile"};
    // The names are picked by valve group number, so their order must follow that numbering; this
    // checks only that there are as many names as groups.
    static_assert(std::size(groups) == std::size_t(pipecalc::RcValveStart_Count));
    for (int v = 0; v < pipecalc::RcValveStart_Count; ++v) {
        const pipecalc::RcValveStartValues_t_& given = data.valveStartValues[std::size_t(v)];
        ValveRow& row = aValves[std::size_t(v)];
        row.maker = keyEdit(QStringLiteral("valveMaker%1").arg(v), given.ValveMain.trimmed(), valves);
        // Whole numbers, as the catalogue keys them; one typed beyond the range is kept and refused at OK.
        const QString group = QString::fromUtf8(groups[v]);
        // The upper limit is the largest value of the 16-bit integer that `result()` converts the
        // number to.
        row.kind = spin(QStringLiteral("valveKind%1").arg(v), QStringLiteral("Art (%1)").arg(group), 0, 32767, 0, {},
                        given.ValveKind, valves);
        row.type = spin(QStringLiteral("valveType%1").arg(v), QStringLiteral("Typ (%1)").arg(group), 0, 32767, 0, {},
                        given.ValveType, valves);
        row.article = new QLineEdit(given.ValveTGA.trimmed(), valves);
        row.article->setObjectName(QStringLiteral("valveArticle%1").arg(v));
        uikit::limitLength(*row.article, pipecalc::RcTgaNr_t_::length);
        row.dn =
            spin(QStringLiteral("valveDn%1").arg(v), QStringLiteral("Nennweite (%1)").arg(QString::fromUtf8(groups[v])),
                 0, 1000, 1, QStringLiteral(" mm"), given.ValveDN * 1000.0, valves);
        // Row 0 holds the headings, so group `v` goes into row `v + 1`.
        grid->addWidget(new QLabel(QString::fromUtf8(groups[v]), valves), v + 1, 0);
        grid->addWidget(row.maker, v + 1, 1);
        grid->addWidget(row.kind, v + 1, 2);
        grid->addWidget(row.type, v + 1, 3);
        grid->addWidget(row.article, v + 1, 4);
        grid->addWidget(row.dn, v + 1, 5);
    }
    layout->addWidget(valves);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK closes the dialog only when the range check succeeds; otherwise it stays open with the
    // entries as typed.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (uikit::numbersWithinRange(*this, windowTitle()))
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

pipecalc::RcNetStartData StartValuesForm::result() const {
    // Starting from the data given keeps everything the form has no field for. The member itself
    // is not changed, so repeated calls start from the same values.
    pipecalc::RcNetStartData data = aData;
    pipecalc::RcStartValues_t_& start = data.startValues;
    takeText(start.aPipe.Main, pPipeMaker);
    takeText(start.aPipe.Sub1, pPipeMaterial);
    takeText(start.aStrategy.Main, pStrategy);
    // Reads the number stored with the entry, not its caption.
    start.IsoKind = pIsoKind->currentData().toInt();
    takeText(start.aIso.Main, pIsoMaker);
    takeText(start.aIso.Sub1, pIsoProduct);
    takeNumber(start.IsoThick, pIsoThick, 1000.0);
    takeNumber(start.EnviroTemp, pEnviroTemp, 1.0);
    start.Qloss = pQloss->isChecked();
    for (std::size_t v = 0; v < aValves.size(); ++v) {
        const ValveRow& row = aValves[v];
        pipecalc::RcValveStartValues_t_& valve = data.valveStartValues[v];
        takeText(valve.ValveMain, row.maker);
        // The box works in doubles, so the value is rounded to a whole number before it is
        // narrowed. It fits 16 bits once the range check at OK has passed.
        valve.ValveKind = std::int16_t(std::lround(row.kind->value()));
        valve.ValveType = std::int16_t(std::lround(row.type->value()));
        takeText(valve.ValveTGA, row.article);
        takeNumber(valve.ValveDN, row.dn, 1000.0);
    }
    return data;
}

}  // namespace netview
