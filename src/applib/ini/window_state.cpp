#include "applib/ini/window_state.h"

#include "platform/core/error.h"
#include "platform/core/twips.h"

#include <QEvent>
#include <QScreen>
#include <QTreeWidget>

namespace applib {
namespace {

constexpr std::int32_t badEntry = core::errc::objectBase + 1;

QString sectionFor(const QObject& object, const QString& section) {
    return section.isEmpty() ? object.objectName() : section;
}

/// A list of children is stored as "number,open;...", and those of an open node under "Node<number>".
struct TreeState {
    const CzqIniManager& ini;
    QString section;
    QHash<const QTreeWidgetItem*, int> numbers = {};

    bool saveChildren(const QTreeWidgetItem& parent, const QString& key) const {
        QStringList entries;
        for (int i = 0; i < parent.childCount(); ++i)
            entries << QString("%1,%2").arg(numbers[parent.child(i)]).arg(parent.child(i)->isExpanded());
        if (!ini.WriteString(section, key, entries.join(';')))
            return false;
        for (int i = 0; i < parent.childCount(); ++i)
            if (const auto* child = parent.child(i);
                child->isExpanded() && !saveChildren(*child, "Node" + QString::number(numbers[child])))
                return false;
        return true;
    }

    void loadChildren(QTreeWidgetItem& parent, const QString& key) const {
        const QStringList entries = ini.GetString(section, key).split(';', Qt::SkipEmptyParts);
        for (int i = 0; i < entries.size() && i < parent.childCount(); ++i) {
            const QStringList parts = entries[i].split(',');
            if (parts.size() != 2)
                throw core::Error(badEntry, "Falsche Angaben in der Ini-Datei " + ini.IniFile + " Section " + section +
                                                " Key " + key);
            if (parts[1] == "1") {
                parent.child(i)->setExpanded(true);
                loadChildren(*parent.child(i), "Node" + parts[0]);
            }
        }
    }
};

/// Positions among the siblings, from 1, from the root down.
QString positionPath(QTreeWidget& tree, QTreeWidgetItem* item) {
    QStringList positions;
    for (; item; item = item->parent())
        positions.prepend(
            QString::number((item->parent() ? item->parent() : tree.invisibleRootItem())->indexOfChild(item) + 1));
    return positions.join(';');
}

void selectByPath(QTreeWidget& tree, const QStringList& positions) {
    QTreeWidgetItem* item = tree.topLevelItem(positions.value(0).toInt() - 1);
    if (!item)
        return;
    for (qsizetype level = 1; level < positions.size() && item && item->isExpanded(); ++level)
        item = item->child(positions[level].toInt() - 1);
    tree.setCurrentItem(item ? item : tree.topLevelItem(0));
}

}  // namespace

bool CControlIniManager::SaveForm(const QWidget& frmForm, const QString& sSection) const {
    const auto write = [&](const char* key, int pixels) {
        ini_.WriteLong(sectionFor(frmForm, sSection), key, core::toTwips(pixels));
    };
    write("Left", frmForm.x());
    write("Top", frmForm.y());
    write("Width", frmForm.width());
    write("Height", frmForm.height());
    return true;
}

bool CControlIniManager::LoadForm(QWidget& frmForm, const QString& sSection) const {
    const auto read = [&](const char* key, int pixels) {
        return ini_.GetLong(sectionFor(frmForm, sSection), key, core::toTwips(pixels)) / core::twipsPerPixel;
    };
    const QRect now(frmForm.pos(), frmForm.size());
    QRect place(read("Left", now.x()), read("Top", now.y()), read("Width", now.width()), read("Height", now.height()));
    if (place == now)
        place.moveCenter(frmForm.screen()->geometry().center());
    frmForm.move(place.topLeft());
    frmForm.resize(place.size());
    return true;
}

bool CControlIniManager::SaveTreeView(QTreeWidget& tvwTreeView, const QString& sSection) const {
    TreeState state{ini_, sectionFor(tvwTreeView, sSection)};
    if (tvwTreeView.topLevelItemCount() == 0)
        return ini_.WriteString(state.section, "RootNodes", "NoNodes");
    for (QTreeWidgetItemIterator item(&tvwTreeView); *item; ++item)
        state.numbers.insert(*item, static_cast<int>(state.numbers.size()) + 1);

    ini_.DeleteSection(state.section);
    QTreeWidgetItem* current = tvwTreeView.currentItem();
    if (current && !ini_.WriteString(state.section, "SelectedItem", positionPath(tvwTreeView, current)))
        return false;
    return state.saveChildren(*tvwTreeView.invisibleRootItem(), "RootNodes");
}

bool CControlIniManager::LoadTreeView(QTreeWidget& tvwTreeView, const QString& sSection) const {
    const TreeState state{ini_, sectionFor(tvwTreeView, sSection)};
    if (ini_.GetString(state.section, "RootNodes", "NoNodes") != "NoNodes") {
        state.loadChildren(*tvwTreeView.invisibleRootItem(), "RootNodes");
        selectByPath(tvwTreeView, ini_.GetString(state.section, "SelectedItem").split(';'));
    }
    return true;
}

void CFPMFormPropertiesManager::SetForm(QWidget& form) {
    if (attached_.value(form.objectName()).m_Form)
        throw core::Error("CFPMFormPropertiesManager2->SetForm: Ein Formular mit dem Namen " + form.objectName() +
                          " existiert bereits.");
    attached_.insert(form.objectName(), {&form});
    form.installEventFilter(this);
}

bool CFPMFormPropertiesManager::eventFilter(QObject* watched, QEvent* event) {
    // Minimising also shows and hides a window, but spontaneously.
    if (event->spontaneous() || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
        return false;
    auto& form = *static_cast<QWidget*>(watched);
    const QString name = form.objectName();
    if (event->type() == QEvent::Hide) {
        remembered_[name] = {form.geometry(), form.focusWidget() ? form.focusWidget()->objectName() : QString()};
        attached_.remove(name);
        form.removeEventFilter(this);
    } else if (remembered_.contains(name) && !std::exchange(attached_[name].restored, true)) {
        const CFPMFormProperties& properties = remembered_[name];
        form.setGeometry(properties.geometry);
        if (auto* control =
                properties.FocusCtlName.isEmpty() ? nullptr : form.findChild<QWidget*>(properties.FocusCtlName))
            control->setFocus();
    }
    return false;
}

}  // namespace applib
