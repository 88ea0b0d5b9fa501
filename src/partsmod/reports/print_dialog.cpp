/*
 * Lets the user choose where the building components come from and how much of them is printed,
 * and hands the choices to the reports. Every choice lives in the options record held by `print_`:
 * the constructor fills it on first use, binds the controls to it and from then on reads it back
 * rather than the controls. A change runs through `chooseSource` or the change handler, which
 * first restore the rule about details and then enable or grey out the controls. The reports move
 * shared recordsets, so their positions are taken before anything else and restored when the
 * dialog closes.
 */
#include "partsmod/reports/print_dialog.h"

#include "applib/modules/module_properties.h"
#include "corehub/database/connection.h"
#include "partsmod/reports/component_reports.h"
#include "platform/core/error_context.h"

namespace partsmod {

namespace {

// Greyed out while only the current element is printed; `CBTPrint_t_` then answers false for these
// three whatever is stored.
const QStringList sourceDependent{"zqcbProjectDesc", "zqchBaustoffe", "zqcbBauteileZus"};
const QStringList graphics{"zqchGrafikTemp", "zqchGrafikGlaser"};
constexpr char details[] = "zqBauteileDet";
/// How the two number fields that serve as flags store "on": all bits set.
constexpr int numberTrue = -1;

}  // namespace

frmBTAusdruck_t_::frmBTAusdruck_t_(const CBTData_t_& BTData, const ElementState& shown, QWidget* parent)
    : PrintDialog("frmBTAusdruck_t_", parent) {
    setWindowTitle("Ausdruck");
    partscalc::ZqCalc& calc = BTData.ZqBtCalc();
    // Two databases with six tables each: twelve positions, noted before `print_` or a report can
    // move a recordset.
    for (const ZqDbKind_t_ kind : {corelib::ZqDbKind_Project, corelib::ZqDbKind_Catalog})
        for (const RecordsetPtr& table : {calc.Baustoff(kind), calc.Element(kind), calc.Wand(kind),
                                          calc.FensterTueren(kind), calc.Mehrflaechen(kind), calc.Gruppe(kind)})
            positions_.emplace_back(*table);

    print_.Init(BTData, shown);
    const QString modulePath = BTData.ZqModulProp() ? BTData.ZqModulProp()->FullModulPath()
                                                    : calc.ZqConnection(corelib::ZqDbKind_Project)->Datasource();
    // Only when this returns true are the options filled with the defaults, local source and
    // everything ticked; otherwise the stored choices stand.
    if (ZqPrint().Init(print_.ZqRsOptionen(), modulePath, "BAUTEILE")) {
        corelib::IZqRecordset& options = *print_.ZqRsOptionen();
        options.setValue("eKindCat", kcLocal);
        for (const char* field : {"bProjectDescription", "bBaustoffe", "bBauteileZusFas", "bBauteileDet"})
            options.setValue(field, true);
        for (const char* field : {"GrafikTemp", "GrafikGlaser"})
            options.setValue(field, numberTrue);
        options.update();
    }
    // No control exists yet, so only the record is corrected and nothing is refreshed.
    keepDetailsForCurrentElement(false);

    // Side by side, so that the dialog still fits a small screen at a large scale.
    const auto [left, right] = choices().columns<2>();
    const uikit::Panel source = left.group("Baustoffe/Bauteile Quelle");
    // `sources_` is assigned from the result of this call; the lambda reads the member when it
    // runs, not when it is created.
    sources_ = source.options(
        {{kcLocal, "lokaler Katalog"}, {kcGlobal, "globaler Katalog"}, {kcActualElement, "aktuelles Didiraz"}},
        [this] { chooseSource(sources_->value()); });
    left.stretch();
    const uikit::Panel scope = right.group("Umfang der  Druckausgabe");
    scope.check("zqcbProjectDesc", "Projektbeschreibung", {.field = "bProjectDescription"});
    scope.check("zqchBaustoffe", "Baustoffe", {.field = "bBaustoffe"});
    scope.label("Bauteile");
    scope.check("zqcbBauteileZus", "Zusammenfassung", {.field = "bBauteileZusFas"});
    scope.check(details, "Detailliert", {.field = "bBauteileDet"});
    graphics_ = scope.group("Grafik");
    graphics_.flag("zqchGrafikTemp", "Temperaturverlauf", {.field = "GrafikTemp"}, numberTrue);
    graphics_.flag("zqchGrafikGlaser", "Glaser-Diagramm", {.field = "GrafikGlaser"}, numberTrue);

    bind({print_.ZqRsOptionen()});
    // The source has no bound field, so its stored value is set by hand here and written back by
    // `chooseSource`.
    sources_->setValue(print_.ZqRsOptionen()->integer("eKindCat"));
    cm().onChange([this](const QString& name) {
        if (name == details)
            keepDetailsForCurrentElement(true);
        updateStates();
    });
    updateStates();
}

// The positions go first, while `print_` still holds its data.
frmBTAusdruck_t_::~frmBTAusdruck_t_() {
    // The reports have moved the recordsets that the element control and its editor show.
    positions_.clear();
    print_.Free();
}

void frmBTAusdruck_t_::ShowForm() {
    exec();
}

void frmBTAusdruck_t_::addParts(printout::ReportFrame& frame) {
    addComponentReports(frame, print_);
}

// The record is updated before the two calls below, because both read the source from it and not
// from the control.
void frmBTAusdruck_t_::chooseSource(int source) {
    corelib::IZqRecordset& options = *print_.ZqRsOptionen();
    options.setValue("eKindCat", source);
    options.update();
    keepDetailsForCurrentElement(true);
    updateStates();
}

void frmBTAusdruck_t_::keepDetailsForCurrentElement(bool refresh) {
    corelib::IZqRecordset& options = *print_.ZqRsOptionen();
    if (options.integer("eKindCat") != kcActualElement || options.flag("bBauteileDet"))
        return;
    options.setValue("bBauteileDet", true);
    options.update();
    // The tick was set in the record behind the control's back, so the control must be told to
    // show it again.
    if (refresh)
        cm().RefreshCtl(details);
}

void frmBTAusdruck_t_::updateStates() {
    cm().SetEnabledCtls(!print_.ActualElement(), sourceDependent);
    const bool withDetails = print_.BauteileDet();
    cm().SetEnabledCtls(withDetails, graphics);
    graphics_.setEnabled(withDetails);
}

}  // namespace partsmod
