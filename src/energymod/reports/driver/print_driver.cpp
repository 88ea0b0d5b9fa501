/*
 * Keeps the state that one print run shares between the dialog and the reports. Init fills it in
 * an order that its later steps rely on, and Free stores the certificate text in the project
 * before letting everything go. In between, a choice joins a flag from the options table with
 * values of the current project or variant, so some answers change when the hub moves to another
 * variant. Outside the span from Init to Free, data() throws.
 */
#include "energymod/reports/driver/print_driver.h"

#include "applib/globals.h"
#include "corehub/database/connection.h"
#include "corelib/project/naming.h"
#include "corelib/xml/dialect.h"
#include "datalink/format/value_format.h"
#include "energymod/hub/data_hub.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"

#include <QFileInfo>

namespace energymod {
namespace {

constexpr int regionGermany = 0;  // `eZone`

/// Short, as the user's date format has it.
QString todayText() {
    // Flooring drops the time of day: 45000.75 days becomes 45000, so a bare date is formatted.
    return datalink::formatValue({.type = datalink::TypD}, core::Date{std::floor(core::Date::now().days)}).toString();
}

// Takes the project name from the folder that holds the module file, not from that file's own
// name, so both files have to lie in the same folder.
QString projectFilePath(const QString& moduleFile) {
    using Names = corelib::CPRFunc_t_;
    const QString folder = QFileInfo(core::resolvePath(moduleFile)).path();
    return core::joinPath(folder, Names::ModulToFileName(Names::PathToProjName(folder), "PR"));
}

}  // namespace

CEVPrint_t_::CEVPrint_t_() = default;

CEVPrint_t_::~CEVPrint_t_() = default;

// The order matters: the callback handed to the certificate reads the year and the ventilation
// through data() and the address through project_, so both are set before the load.
void CEVPrint_t_::Init(CData_t_& data) {
    data_ = &data;
    module_ = data.EVCalc().ZqConnection(corelib::ZqDbKind_Project);
    project_ = corehub::ConnectionLease(applib::CZqGlobals().ZqDbContainer(), projectFilePath(data.EVDB()));

    corelib::IZqRecordset& project = *data.Projekt();
    certificate_.load(project.text("sEnergieausweis"), [this] { return defaults(); });
    if (certificate_.keepsUnreadable())
        core::ui().warn("Die gespeicherten Angaben für den Energiebedarfsausweis sind nicht lesbar. Sie bleiben "
                        "gespeichert, bis Sie die Werte des Ausweises ändern; bis dahin werden die "
                        "Voreinstellungen gedruckt.");

    options_ = module_->getTable("Optionen", false);
    options_->readBlock(0);
}

// Writing comes first, while the project recordset can still be reached through data_. Clearing
// data_ at the end makes a second call fail at the check and makes data() throw again.
void CEVPrint_t_::Free() {
    // Without `Init` there is no document to write back.
    if (!data_)
        corelib::xml::fail("ZqXml not initialized");
    corelib::IZqRecordset& project = *data_->Projekt();
    // Always written, changed or not: what the driver holds is what the project keeps.
    project.setValue("sEnergieausweis", certificate_.storedText());
    project.update();
    options_.reset();
    module_.reset();
    project_ = {};
    data_ = nullptr;
}

CData_t_& CEVPrint_t_::data() const {
    if (!data_)
        throw core::Error(core::errc::objectNotSet, "CEVPrint_t_: Init wurde nicht gerufen");
    return *data_;
}

corehub::CZqConnection& CEVPrint_t_::ZqCnEV() const {
    // Called only for its check: before Init it throws here instead of letting an empty pointer be
    // dereferenced.
    data();
    return *module_;
}

corehub::CZqConnection& CEVPrint_t_::ZqCnPR() const {
    data();
    return *project_;
}

// Before Init, and with an empty options table, a choice reads as off.
bool CEVPrint_t_::option(const char* column) const {
    return options_ && !options_->isEmpty() && options_->flag(column);
}

bool CEVPrint_t_::ePTyped() const {
    return (data().Variante()->integer("eFlag") & energycalc::EV_ePUser) != 0;
}

bool CEVPrint_t_::ErnergieAusweis() const {
    return option("bErnergieAusweis") && data().Projekt()->integer("eZone") == regionGermany;
}

bool CEVPrint_t_::DruckeEnBeAuswNormTemp() const {
    return ErnergieAusweis() && data().Projekt()->integer("eAnforderung") == energycalc::EV_NormaleTemperatur &&
           !ePTyped();
}

bool CEVPrint_t_::DruckeEnBeAuswNiedTemp() const {
    return ErnergieAusweis() && data().Projekt()->integer("eAnforderung") == energycalc::EV_NiedrigeTemperatur;
}

// Excludes low temperatures rather than asking for normal ones, so an eAnforderung of neither kind
// still prints the plants, although it gets no certificate.
bool CEVPrint_t_::DruckeAnlagenbewertung() const {
    return option("bAnlage") && !ePTyped() &&
           data().Projekt()->integer("eAnforderung") != energycalc::EV_NiedrigeTemperatur;
}

void CEVPrint_t_::CreateZqDsVariante() {
    variants_.clear();
    const corelib::RecordsetPtr variants = data().Variante()->clone();
    const auto add = [&] { variants_.push_back({variants->text("Variante"), variants->integer("OrderNum")}); };
    variants->readBlock(0);
    if (DruckeAlleVarianten()) {
        for (bool more = variants->First(); more; more = variants->Next())
            add();
    } else if (const CVLIndizes_t_ selected = data().FireOnGetTreeSelVLIndizes(); !selected.IsInit()) {
        // A selected variant that cannot be read leaves the list empty; the search by order number
        // does not step in.
        if (variants->readBlockOf({selected.variant()}))
            add();
    } else if (variants->readBlock(0); variants->First()) {
        // The strict comparison keeps the first of equals: with order numbers 3, 7, 7, 5 the
        // second row raises greatest from 3 to 7, the third changes nothing, and last stays on the
        // second.
        int last = 0;
        int greatest = variants->integer("OrderNum");
        for (bool more = variants->First(); more; more = variants->Next()) {
            if (variants->integer("OrderNum") > greatest) {
                greatest = variants->integer("OrderNum");
                last = variants->ActualPos();
            }
        }
        variants->goToPos(last);
        add();
    }
    std::ranges::stable_sort(variants_, {}, &PrintedVariant::OrderNum);
}

// Each quotient is guarded by itself: 12000 kWh/a with 600 m³, 192 m² of A_N and no living area
// gives 20 and 62.5 and leaves fEnWohn as the caller set it.
void CEVPrint_t_::CalcEnergietraeger(float fEnBedAbs, float fFLNutz, float fWohnFl, float& fEnBehGebVol,
                                     float& fEnGebNutzAN, float& fEnWohn) const {
    const float volume = data().Variante()->single("fVolumen");
    if (volume > 0)
        fEnBehGebVol = fEnBedAbs / volume;
    if (fFLNutz > 0)
        fEnGebNutzAN = fEnBedAbs / fFLNutz;
    if (fWohnFl > 0)
        fEnWohn = fEnBedAbs / fWohnFl;
}

void CEVPrint_t_::reloadXml() {
    certificate_.reloadVentilation(data().Variante()->integer("eLuftAnlage") != energycalc::EV_KeineAnlage);
}

CertificateDefaults CEVPrint_t_::defaults() const {
    const int year = data().Projekt()->integer("nBaujahr");
    // A project without its year has 0 there, which the certificate leaves blank as its dialog does.
    CertificateDefaults defaults{.constructionYear = year ? QString::number(year) : QString(),
                                 .today = todayText(),
                                 .mechanicalVentilation =
                                     data().Variante()->integer("eLuftAnlage") != energycalc::EV_KeineAnlage};
    const corelib::RecordsetPtr addresses = project_->getTable("AdressKartei", false)->clone();
    if (addresses->seek({"Planer"}))
        defaults.responsible =
            responsibleFrom(addresses->text("AP"), addresses->text("Name"), addresses->text("Strasse"),
                            addresses->text("Land"), addresses->text("Plz"), addresses->text("Ort"), defaults.today);
    return defaults;
}

}  // namespace energymod
