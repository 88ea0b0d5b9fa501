/// Margins, page header and page footer, each with a preview. Every change is stored at once.
#pragma once

#include "platform/report/document.h"
#include "uikit/form/form.h"

namespace printout {

class CZqPrint;
class PageView;

class frmPageSetup : public uikit::Dialog {
    Q_OBJECT
public:
    explicit frmPageSetup(CZqPrint& ZqPrint, QWidget* parent = nullptr);
    ~frmPageSetup() override;

    void reject() override { accept(); }

protected:
    /// It stands as high as the desktop's work area, from its top, its frame included.
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void fitToScreen();
    /// The date or the time of the footer.
    struct Moment;
    static const Moment date;
    static const Moment time;

    void addGeneralTab();
    void addHeaderTab();
    void addFooterTab();
    void addLogoPath(const uikit::Panel& panel, const QString& name, const QString& caption, const QString& field);
    void addPreview(const uikit::Panel& tab, const QString& name);
    void updateControls(const Moment& moment);
    void store(const QString& field, const core::Variant& value);
    void setUpPrinter();
    void RefreshPreview();

    CZqPrint& service_;
    QTabWidget* tabs_ = nullptr;
    std::vector<PageView*> views_;  ///< by tab
    report::Document preview_;
};

}  // namespace printout
