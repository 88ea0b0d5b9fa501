/*
 * Walks a container for widgets that carry a declaration, makes bound controls for them, and keeps
 * these in one list on which lookups, tool clicks and redraws work. Create checks its input, takes
 * over the sources and binds widget by widget, with the grids chained last. Free undoes this and
 * has to come before the destructor, which otherwise reports an error. Edits run through change,
 * which puts the edit and its handlers in one transaction that refuse can turn back.
 */
#include "uikit/manager/control_manager.h"

#include "corelib/records/recordset.h"
#include "datalink/source/datasource.h"
#include "platform/core/error_context.h"
#include "platform/core/text.h"
#include "platform/core/ui.h"
#include "uikit/bound/bound_control.h"
#include "uikit/manager/tooltip.h"

#include <QScopedValueRollback>
#include <QWidget>

namespace uikit {
namespace {

using namespace datalink;

constexpr char className[] = "CzqControlManager";

// Searches one level at a time so that whole branches can be left out. A declared widget is taken
// without looking inside it; a separate window, or a widget with a manager as its direct child, is
// skipped with everything below it. The order found here becomes the order of binding.
void collectDeclared(const QWidget& parent, std::vector<QWidget*>& found) {
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (declarationOf(child))
            found.push_back(child);
        else if (!child->isWindow() && !child->findChild<CzqControlManager*>(QString(), Qt::FindDirectChildrenOnly))
            collectDeclared(*child, found);
    }
}

}  // namespace

// A widget given directly is returned without checking that it lies in the form. An empty name
// matches nothing, so a reference made from a null widget ends in the error too.
QWidget* ControlRef::in(const QWidget& form) const {
    if (widget_)
        return widget_;
    for (QWidget* child : form.findChildren<QWidget*>())
        if (!name_.isEmpty() && core::sameName(child->objectName(), name_))
            return child;
    throw core::Error("Control " + name_ + " nicht gefunden!");
}

QString ControlRef::name() const {
    return widget_ ? widget_->objectName() : name_;
}

// The manager becomes a direct child of its container, which is where collectDeclared looks to
// recognise a nested form.
CzqControlManager::CzqControlManager(QWidget* container, const QString& name)
    : QObject(container), container_(container) {
    setObjectName(name);
    // Every manager hears every tool click; only a control that has the focus in the active window
    // acts on it, and the search stops there.
    onEditTool(this, [this](EditTool tool) {
        for (const auto& control : GetAllZQCMClasses())
            if (control->hasFocus() && control->GetControl()->isActiveWindow())
                return control->perform(tool);
    });
}

CzqControlManager::~CzqControlManager() {
    core::guarded("CZQControlManager->Terminate", [this] {
        // releaseAll leaves mustCallFree_ alone, so a missing Free can still be told afterwards.
        // The error is thrown inside the guard because an exception that leaves a destructor ends
        // the program.
        releaseAll();
        if (mustCallFree_)
            throw core::Error("Im CZqControlManager \r\n'" + objectName() +
                              "'\r\nwurden die Referenzen auf die Steuerelemente \r\n"
                              "nicht durch einen Aufruf von Free freigegeben");
    });
}

void CzqControlManager::Create(const Sources& arrDatasources, const CreateOptions& options) {
    const QScopedValueRollback creating(creating_, true);
    // Has to precede the check, which reads options_.
    options_ = options;
    core::guardedWith("CzqControlManager->Create (CZqControlManger.Name '" + objectName() + "'): \r\n", [&] {
        checkBeforeCreate(arrDatasources);
        sources_ = arrDatasources;
        // Set before binding starts, so that a Create that fails halfway still needs a Free.
        mustCallFree_ = true;
        CreateZQCMClasses();
    });
}

void CzqControlManager::checkBeforeCreate(const Sources& arrDatasources) const {
    if (options_.proposals && !core::sameName(options_.proposals->TblName(), "ZqIntelliSense"))
        throw core::Error("Falsche ZqIntelliSense-Tabelle");
    if (options_.proposals && options_.parentName.isEmpty())
        throw core::Error("Wenn ein ZqRecordset für die ZqRsZqIntelliSense \r\n"
                          "angegeben wird, dann muss auch der Name des Parent vom CM angegeben werden.");
    // Refuses a name that begins with the class name, such as "CzqControlManager1", and also one
    // that is itself a beginning of it, such as "Czq". An empty name counts as such a beginning.
    if (objectName().startsWith(className, Qt::CaseInsensitive) ||
        QString(className).startsWith(objectName(), Qt::CaseInsensitive))
        throw core::Error("Der ControlManager hat keinen richtigen Namen! \r\n"
                          "Daraus kann ein großes Problem entstehen, wenn man vergißt \r\n"
                          "die Methoden 'Free' aufzurufen. Dann ist es nämlich \r\n"
                          "ganz schwierig diesen ControlManager zu finden, weil jeder \r\n"
                          "ControlManager dann gleich heißt.\r\n"
                          "Also dem ControlManager einen richtigen Namen geben und schon \r\n"
                          "wird diese Fehlermeldung nicht mehr ausgeben.");
    if (created_)
        throw core::Error(QString("Es wurde zum zweitenmal \r\ndie Methode Create für den Control-Manager \r\n") +
                          className + " aufgerufen.");
    if (std::ranges::any_of(arrDatasources, [](const Source& given) { return !given.recordset && !given.datasource; }))
        throw core::Error("Eine übergebene Datasource ist nothing");
}

void CzqControlManager::CreateZQCMClasses() {
    created_ = true;
    for (QWidget* widget : declaredWidgets()) {
        const QString context = "CZqControlManager->CreateZQCMClasses: Beim \r\nErstellen der Klasse für das Object " +
                                widget->objectName() + "\r\n ist ein Fehler aufgetreten. \r\n";
        // A widget for which make returns null is passed over and the loop goes on. An error ends
        // the binding: later widgets stay unbound and the grids are not chained, but controls
        // already made stay listed until they are released.
        const bool bound = core::guardedWith(context, [&] {
            if (const auto control = BoundControl::make(widget, *this)) {
                // Listed before SetParam, so that a control whose setup fails is still released.
                controls_.push_back(control);
                control->SetParam();
            }
        });
        if (!bound)
            return;
    }
    InitHierarchicalZqTreGrds();
}

void CzqControlManager::Free(bool bWriteValueFocus) {
    if (!mustCallFree_)
        return;
    core::guarded("m_zqControlManager->Free", [&] {
        // Must come first, since the focused control can no longer be found once releaseAll has
        // emptied the list.
        if (bWriteValueFocus)
            WriteValueFocus();
        RemoveImportExportTools();
        releaseAll();
        // Cleared last: if an earlier step throws, the manager still counts as bound, and Free can
        // be called again.
        mustCallFree_ = created_ = false;
    });
}

void CzqControlManager::releaseAll() {
    // The list is emptied before the first release, so code that calls back into the manager
    // meanwhile finds no controls, while the temporary keeps them alive until the loop ends.
    for (const auto& control : std::exchange(controls_, {}))
        control->release();
    sources_.clear();
    tooltipWatchers_.clear();
}

// Reads the declarations, not the bound controls, so it works before Create. With source 1, a
// control whose first column has source number 2 is left out, as is one whose dimension is not 0.
DatasourcePtr CzqControlManager::variables(int source) const {
    std::vector<CZQCMProperties> controls;
    for (const QWidget* widget : declaredWidgets()) {
        const CZQCMProperties& properties = declarationOf(widget)->properties;
        if (properties.GetDimension() == 0 && properties.DataSourceNumber(0) == source)
            controls.push_back(properties);
    }
    auto values = std::make_shared<CZQCMDatasource>();
    values->SetControls(controls, dstVar);
    values->InitWithDefValues();
    return values;
}

void CzqControlManager::CreateNoZqCtrlsTooltip(const Controls& arrNoZqCtrls) {
    // Without this, Free would return at once and keep the watchers if Create was not called.
    mustCallFree_ = true;
    for (const ControlRef& control : arrNoZqCtrls)
        tooltipWatchers_.push_back(watchUnboundControl(control.in(*container_), *this));
}

void CzqControlManager::onChange(std::function<void(const QString&)> work) {
    // Free does not cut this connection, so registering the same work again after a new Create
    // makes it run twice.
    connect(this, &CzqControlManager::DoCalc, this, [this, work = std::move(work)](const QString& name) {
        core::guardedWith(objectName() + "->DoCalc: ", [&] { work(name); });
    });
}

void CzqControlManager::onChange(std::function<void()> work) {
    onChange([work = std::move(work)](const QString&) { work(); });
}

void CzqControlManager::change(const RecordsetPtr& given, const std::function<void()>& work) {
    // Values held in memory have no file of their own; the proposals, which such an input adds to, lie in the file
    // that its handlers write, so their transaction holds both.
    const RecordsetPtr& records = given ? given : options_.proposals;
    // An inner change just runs, and its refusal takes back the outer one as a whole. With no
    // recordset at all there is no transaction and changing_ stays false, so a refuse in there
    // throws.
    if (!records || changing_)
        return work();
    struct Refused {};
    const QScopedValueRollback running(changing_, true);
    refusal_.reset();
    try {
        records->transact([&] {
            work();
            // Looked at only after all the work is done, because refuse does not interrupt the
            // handler that calls it. Throwing is what makes the transaction roll back; other
            // exceptions pass on to the caller.
            if (refusal_)
                throw Refused();
        });
    } catch (const Refused&) {
        // The rollback has read the tables again, but leaves the values of the current record as they were
        // written; the controls show what the file holds.
        records->goToPos(records->ActualPos());
        // changing_ and refusal_ are still set down to the end of this block, so isRefusing is
        // true for code that the redraw or ChangeTakenBack sets off.
        for (const auto& control : GetAllZQCMClasses())
            control->showStored();
        core::ui().warn(*refusal_);
        Q_EMIT ChangeTakenBack();
    }
}

void CzqControlManager::refuse(const QString& why) {
    if (!changing_)
        throw core::Error("refuse outside a change");
    if (!refusal_)
        refusal_ = why;
}

std::vector<QWidget*> CzqControlManager::declaredWidgets() const {
    std::vector<QWidget*> found;
    collectDeclared(*container_, found);
    return found;
}

std::shared_ptr<BoundControl> CzqControlManager::FindZQCMClass(const QString& sCtlName) const {
    for (const auto& control : controls_)
        if (control->kind() != BoundControl::Kind::Label && control->GetControl() &&
            core::sameName(control->name(), sCtlName))
            return control;
    return nullptr;
}

// Returns a copy that shares ownership, so callers may loop over it while handlers alter the
// binding. The sort is stable: if kind A precedes kind B, the binding order B1, A1, B2 becomes A1,
// B1, B2.
std::vector<std::shared_ptr<BoundControl>> CzqControlManager::GetAllZQCMClasses() const {
    std::vector all = controls_;
    std::erase_if(all, [](const auto& control) {
        return control->kind() == BoundControl::Kind::Label || !control->GetControl();
    });
    std::ranges::stable_sort(all, {}, &BoundControl::kind);
    return all;
}

void CzqControlManager::RaiseDoCalc(const QString& sCtlName, int nCol, int lZqRsPos) {
    Q_EMIT AfterValueChange(sCtlName);
    Q_EMIT DoCalc(sCtlName, true, nCol, lZqRsPos);
}

void CzqControlManager::RaiseAfterDeleteRowZqTreGrd02(const QString& sZqTreGrdName, CZQCMDatasource& ZqDatasource,
                                                      RowValues& arrDelRowValues) {
    Q_EMIT AfterDeleteRowZqTreGrd02(sZqTreGrdName, ZqDatasource, arrDelRowValues);
    // The value is read after the first signal's handlers have run; they get the list by reference
    // and must leave its first element in place.
    Q_EMIT AfterDeleteRowZqTreGrd(sZqTreGrdName, ZqDatasource, arrDelRowValues.at(0));
}

}  // namespace uikit
