/// The main window: it opens and closes the module windows, and shows the bar of the active one.
#pragma once

#include "applib/globals.h"
#include "platform/forms/bar/bar_view.h"
#include "suitehost/shell/product.h"

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

namespace suitehost {

class CfrmMDIChild;

/// What the main window tells about a screen as it opens: too small, too few colours, or large fonts on the
/// smallest screen it supports. `depth` in bits per pixel, `dotsPerInch` the logical resolution.
QStringList screenWarnings(QSize size, int depth, int dotsPerInch);
/// Whether the screen is set to large fonts, 120 dots per inch.
bool IsLargeFonts(int dotsPerInch);

class CfrmMDIParent : public QMainWindow, public applib::Host {
    Q_OBJECT

public:
    explicit CfrmMDIParent(Product product);
    ~CfrmMDIParent() override;

    /// Prepares the user's folders and shows the window with the project manager in it, or with the
    /// module file that "-modul <file>" names. False, after saying why, if the program must end.
    bool load(const QStringList& arguments = {});

    bool ModulSelected(const applib::ModuleFile& file, const QString& sKatalog = {}) override;
    bool SendZqModulMsg(const applib::ModuleFile& target, const QString& sSenderDBPath,
                        corelib::CZqXml& message) override;
    void ReceiveABToolClick(const QString& sToolname) override;
    void SetEnabledForms(bool bEnabled) override;
    applib::CZqModulProp* activeModule() const override;
    int moduleWindowCount() const override { return static_cast<int>(children_.size()); }

    const Product& product() const { return product_; }
    QMdiArea& area() const { return *area_; }
    /// In the order of their opening.
    const QList<CfrmMDIChild*>& moduleWindows() const { return children_; }
    /// The active module window, whose bar is showing; null if there is none.
    CfrmMDIChild* barOwner() const { return barOwner_; }
    CfrmMDIChild* FindModulWindow(const applib::ModuleFile& file) const;
    /// Opens it if need be; throws if that fails.
    applib::ProjectManagerControl& GetProjectManager();

    void activate(CfrmMDIChild& child);
    /// Unless its module refuses. Closing the last one ends the program.
    void closeModuleWindow(CfrmMDIChild& child, applib::UnloadMode mode);
    void bringToFront();

    QMenu* createPopupMenu() override;

    /// Check a module's bar against the host's rules and complete it with the host's menus; each shows its own
    /// failure, so that the module window still opens.
    static void TestActiveBar(forms::Bar& bar);
    static void AddABCommon(forms::Bar& bar, const QString& moduleCode);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CfrmMDIChild* CreateNewMDIChild(const applib::ModuleFile& file, const QString& sKatalog = {});
    bool openFirstModule(const QStringList& arguments);
    void adopt(CfrmMDIChild* child);
    void applyStartSize(CfrmMDIChild& child);
    void makeRoomForContent(CfrmMDIChild& child);
    bool unload(CfrmMDIChild& child, applib::UnloadMode mode);
    void MergeModulBar(CfrmMDIChild* child);
    void ActiveBar_Click(const QString& toolName);
    void ActiveBar_BandOpen(const QString& bandName);

    applib::CZqGlobals globals_;
    Product product_;
    QMdiArea* area_;
    forms::BarView barView_{*this};
    QList<CfrmMDIChild*> children_;
    CfrmMDIChild* barOwner_ = nullptr;
};

}  // namespace suitehost
