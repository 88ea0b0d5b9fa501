/// The child window that carries one module's control for one module file.
#pragma once

#include "applib/modules/module_properties.h"

#include <QMdiSubWindow>

#include <functional>

namespace suitehost {

class CfrmMDIChild : public QMdiSubWindow {
    Q_OBJECT

public:
    CfrmMDIChild(std::unique_ptr<applib::ModuleControl> control, const applib::ModuleFile& file,
                 const QString& sKatalog);
    ~CfrmMDIChild() override;

    applib::ModuleControl& control() const { return *control_; }
    applib::CZqModulProp& GetModulProp() { return properties_; }
    corelib::ZqModul_t_ GetModulEnum() const;
    /// The caption without the project, for the window list.
    QString GetModulCaption() const;

    /// Lets the module open its file, then completes its bar and restores what the user chose last time.
    bool ShowUControl();
    /// Whether the module lets go. One that has agreed is not asked again.
    bool queryUnload(applib::UnloadMode mode);
    /// Writes the tool bars' arrangement and the input-proposal switch to the editor's folder; a failure is shown.
    void saveChoices() const;
    /// A click on a tool that the control manager handles; a failure is shown.
    void m_ActiveBar_Click(const QString& toolName);

    /// Of the tool bars; kept here while another window's bar is showing.
    QByteArray arrangement;

Q_SIGNALS:
    /// The main window decides what becomes of it.
    void closeRequested(applib::UnloadMode mode);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString layoutFile() const;
    void loadChoices();
    void requestCloseWhenIdle(applib::UnloadMode mode);
    /// Runs a step of letting the window go and shows its failure under the name of the unloading.
    static bool QueryUnload(const std::function<void()>& step);

    applib::ModuleControl* control_;
    applib::CZqModulProp properties_;
    QByteArray barVersion_;  ///< changes when the module's tools do
    bool mustAsk_ = false;
};

}  // namespace suitehost
