/// Remembering how the user left a window or a tree: in an ini file, or for as long as a module is open.
#pragma once

#include "applib/ini/ini_file.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>

class QTreeWidget;

namespace applib {

/// Without a section, the widget's object name is the section.
class CControlIniManager {
public:
    explicit CControlIniManager(const QString& iniFile) : ini_(iniFile) {}

    /// Place and size, in twips.
    bool SaveForm(const QWidget& frmForm, const QString& sSection = {}) const;
    /// Centres the window if nothing else is remembered.
    bool LoadForm(QWidget& frmForm, const QString& sSection = {}) const;
    /// Which nodes are open, and which is current.
    bool SaveTreeView(QTreeWidget& tvwTreeView, const QString& sSection = {}) const;
    /// Opens a node before it looks at its children, so a tree that fills itself on demand works.
    bool LoadTreeView(QTreeWidget& tvwTreeView, const QString& sSection = {}) const;

private:
    CzqIniManager ini_;
};

/// Brings a window back with the place, size and focus that the last window of its name had.
class CFPMFormPropertiesManager : public QObject {
public:
    /// Watches the window until it is closed. Throws if one of that object name is being watched.
    void SetForm(QWidget& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CFPMFormProperties {
        QRect geometry;
        QString FocusCtlName;
    };
    struct CFPMForm {
        QPointer<QWidget> m_Form;
        bool restored = false;
    };

    QHash<QString, CFPMFormProperties> remembered_;
    QHash<QString, CFPMForm> attached_;
};

}  // namespace applib
