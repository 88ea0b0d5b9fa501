/*
 * Builds the two check-box trees and the form around them from which an archive's contents are
 * chosen. `CreateCM` fills the fields and both trees, ticks pass between a root and its rows in
 * `propagate`, and `choices` gathers the result into one value. Each row carries a hidden name
 * next to its visible text; that name, not the text, is what the caller receives. Filling happens
 * with the tree's signals blocked, so `CheckChanged` tells listeners of finished states, not of
 * each row added.
 */
#include "projmod/archive/selection.h"

#include "applib/globals.h"
#include "applib/modules/module_control.h"
#include "applib/modules/module_registry.h"
#include "corelib/project/environment.h"
#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "platform/forms/icons.h"
#include "platform/forms/style.h"
#include "projmod/common/names.h"
#include "projmod/dialogs/path_fields.h"
#include "projmod/pages/repair_dialog.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/module_files.h"

#include <QCheckBox>

namespace projmod {
namespace {

using applib::CZqModulDef;
using applib::CZqModulDefs;

// Holds a file name in the project tree and a module code in the catalogue tree. An empty string
// marks a row for something that does not exist.
constexpr int nameRole = Qt::UserRole;

bool isChecked(const QTreeWidgetItem* item) {
    return item->checkState(0) == Qt::Checked;
}

// A null parent gives an empty list, so callers may pass `topLevelItem(0)` of a tree that has not
// been filled yet.
QList<QTreeWidgetItem*> childrenOf(const QTreeWidgetItem* parent) {
    QList<QTreeWidgetItem*> children;
    for (int index = 0; parent && index < parent->childCount(); ++index)
        children << parent->child(index);
    return children;
}

}  // namespace

UCSelTreeZipModuls_t_::UCSelTreeZipModuls_t_(const QString& name) {
    setObjectName(name);
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemChanged, this, &UCSelTreeZipModuls_t_::propagate);
}

void UCSelTreeZipModuls_t_::ShowProjectFolder(const QString& sProjectPath, const QString& sSelNodePath) {
    QSignalBlocker quiet(this);
    setRoot(baseName(sProjectPath), "project");
    const QStringList files = GetProjectModulFiles(sProjectPath);
    for (const CZqModulDef& kind : CZqModulDefs::GetArrayZqModulDefs()) {
        bool found = false;
        for (const QString& file : files) {
            // A kind without `m_bMulti` accepts only the file named after the project: in a folder
            // `Haus`, a file of such a kind whose module name is `Garage` gets no row.
            if (!sameName(moduleCodeOf(file), kind.m_sExtension) ||
                !(kind.m_bMulti || sameName(corelib::CPRFunc_t_::FileNameToModulName(file), baseName(sProjectPath))))
                continue;
            found = true;
            addChild(kind.m_sExtension, moduleLabel(file), fileName(file))
                ->setCheckState(0, core::samePath(file, sSelNodePath) ? Qt::Checked : Qt::Unchecked);
        }
        // A kind without a file still gets a row if it is visible in the tree, but with an empty
        // name, so that ticking it adds nothing to the selection.
        if (!found && kind.m_bIsVisibleInTree)
            addChild(kind.m_sExtension, kind.m_sZqSpecDesc, {});
    }
    // Signals must run again before the root is ticked, because `propagate` is what carries that
    // tick down to the rows.
    quiet.unblock();
    if (core::samePath(sSelNodePath, sProjectPath))
        topLevelItem(0)->setCheckState(0, Qt::Checked);
}

void UCSelTreeZipModuls_t_::ShowCatFolder() {
    const QSignalBlocker quiet(this);
    setRoot("Kataloge", "folder_open");
    const QString folder = corelib::ZqPaths().CatalogPath();
    for (const CZqModulDef& kind : CZqModulDefs::GetArrayZqModulDefs()) {
        if (!kind.m_bIsVisibleInTree)
            continue;
        // Only the first path decides whether the catalogue counts as present.
        if (const QStringList paths = cataloguePaths(folder, kind.m_sExtension);
            !paths.isEmpty() && core::fileExists(paths.first()))
            addChild(kind.m_sExtension, kind.m_sZqSpecDesc + ' ' + catalogueName, kind.m_sExtension);
        else
            addChild(kind.m_sExtension, kind.m_sZqSpecDesc, {});
    }
}

bool UCSelTreeZipModuls_t_::isRootChecked() const {
    return topLevelItem(0) && isChecked(topLevelItem(0));
}

QStringList UCSelTreeZipModuls_t_::checkedNames() const {
    QStringList names;
    // Ticking the root ticks the rows without a name too, hence the second condition.
    for (const QTreeWidgetItem* child : childrenOf(topLevelItem(0)))
        if (const QString name = child->data(0, nameRole).toString(); isChecked(child) && !name.isEmpty())
            names << name;
    return names;
}

// Must run before `addChild`, which hangs its rows under the first top-level item.
void UCSelTreeZipModuls_t_::setRoot(const QString& text, const QString& icon) {
    clear();
    auto* root = new QTreeWidgetItem(this, QStringList{text});
    root->setIcon(0, forms::icon(icon));
    root->setCheckState(0, Qt::Unchecked);
    root->setExpanded(true);
}

QTreeWidgetItem* UCSelTreeZipModuls_t_::addChild(const QString& code, const QString& text, const QString& name) {
    auto* child = new QTreeWidgetItem(topLevelItem(0), QStringList{text});
    child->setIcon(0, applib::GetModulIcon(code));
    child->setData(0, nameRole, name);
    child->setCheckState(0, Qt::Unchecked);
    // The grey text is only a hint; the row can still be ticked.
    if (name.isEmpty())
        child->setForeground(0, forms::colors::disabledText);
    return child;
}

void UCSelTreeZipModuls_t_::propagate(QTreeWidgetItem* item) {
    // Without the block, ticking a root with three unticked rows would undo itself: the first
    // row's change would call this again, find two rows unticked and clear the root.
    QSignalBlocker quiet(this);
    // Rows without a name count here as well: with two files and one such row, ticking both files
    // leaves the root unticked, and `checkedNames` still returns both.
    if (QTreeWidgetItem* root = item->parent())
        root->setCheckState(0, std::ranges::all_of(childrenOf(root), isChecked) ? Qt::Checked : Qt::Unchecked);
    for (QTreeWidgetItem* child : childrenOf(item))
        child->setCheckState(0, item->checkState(0));
    // The blocker silences the tree's own signals too, so `CheckChanged` would be lost if it were
    // emitted earlier.
    quiet.unblock();
    Q_EMIT CheckChanged();
}

UCSelZipModuls_t_::UCSelZipModuls_t_() : Form(nullptr, forms::Frame::Bare) {
    lCloseAllModuls = body().label("Schliessen Sie bitte alle Ihre Anlagenfenster");
    lCloseAllModuls->setObjectName("lCloseAllModuls");
    lCloseAllModuls->setColor(forms::colors::bad);
    zqtbProject = body().edit("Projekt");
    forms::setLocked(zqtbProject, true);
    zqtbZipFolder = addFolderField(body(), "zqtbZipFolder", "Pfad");
    cbDXF = body().checkBox("DXF-Pläne komprimieren");

    UCSelTreeZipModuls = body().tab("Anlagen").fill(new UCSelTreeZipModuls_t_("UCSelTreeZipModuls"));

    const forms::Panel catalogues = body().tab("Kataloge");
    zqcbMeltCat = catalogues.checkBox("Kataloge sollen nur notwendige Daten enthalten");
    zqcbMeltCat->setChecked(true);
    UCSelTreeZipCat = catalogues.fill(new UCSelTreeZipModuls_t_("UCSelTreeZipCat"));

    const forms::Panel cleaning = body().tab("Bereinigen");
    zqcbDBBereinigen = cleaning.checkBox("Bereinigen der Datenbanken vor dem Komprimieren (empfohlen).");
    zqcbDBBereinigen->setChecked(true);
    cleanUp_ = cleaning.add(new UCDBRepBer_t_);

    connect(zqcbDBBereinigen, &QCheckBox::toggled, cleanUp_, &QWidget::setEnabled);
    // Only the module tree is forwarded. Ticks among the catalogues do not affect `isComplete`, so
    // nobody needs to ask again after them.
    connect(UCSelTreeZipModuls, &UCSelTreeZipModuls_t_::CheckChanged, this, &UCSelZipModuls_t_::CheckChanged);
}

void UCSelZipModuls_t_::CreateCM(const QString& sProjectFolder, const QString& sDefaultZipFolder,
                                 const QString& sSelNodePath) {
    zqtbProject->setText(baseName(sProjectFolder));
    zqtbZipFolder->setText(sDefaultZipFolder);
    zqtbZipFolder->selectAll();
    UCSelTreeZipModuls->ShowProjectFolder(sProjectFolder, sSelNodePath);
    UCSelTreeZipCat->ShowCatFolder();
    // Filling the trees may have emitted nothing, for example when a single file was preselected,
    // so listeners are told once here, when folder and ticks are both in place.
    Q_EMIT CheckChanged();
}

// Each box is read on its own: `bDBBereinigenStandKat` is taken from `cleanUp_` even while
// `bDBBereinigen` is false.
ZipChoices UCSelZipModuls_t_::choices() const {
    return {.sSelZipFolder = zqtbZipFolder->text(),
            .dicSelModulFiles = UCSelTreeZipModuls->checkedNames(),
            .bZipFullProj = UCSelTreeZipModuls->isRootChecked(),
            .dicSelCats = UCSelTreeZipCat->checkedNames(),
            .bZipDXF = cbDXF->isChecked(),
            .bDBBereinigen = zqcbDBBereinigen->isChecked(),
            .bDBBereinigenStandKat = cleanUp_->StandardKataloge(),
            .bMeltCat = zqcbMeltCat->isChecked()};
}

bool UCSelZipModuls_t_::isComplete() const {
    return isFilled(zqtbZipFolder) && UCSelTreeZipModuls->Checked();
}

}  // namespace projmod
