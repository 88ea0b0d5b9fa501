/// The two containers of the building's pages: the tabs of a node, and within them the place of its results.
#pragma once

#include "energymod/panes/page.h"

#include <QPointer>

class QHBoxLayout;
class QScrollBar;
class QTabBar;

namespace energymod {

/// For the project, a variant, its building or a facade. Each kind of node remembers its tab.
class CEVUC4108 final : public Page {
    Q_OBJECT

public:
    explicit CEVUC4108(CData_t_& data);

    void Refresh(CShowUC_t_* ShowUC) override;
    /// Selects tab `nTab` (counted from 1) as a click on it would; a number without a tab is ignored.
    void setTab(long nTab);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTabs(ElemVar_t_ kind);
    void showPage(int tab, CShowUC_t_* ShowUC);
    void showMessage(PageKind asker);
    void keepMessageInView();

    QTabBar* tabs_;
    forms::Label* message_;
    QHBoxLayout* strip_;
    /// Of the scroll area that scrolls the pages sideways where they are wider than it. Held as plain widgets, not as
    /// the area, since both still send events while the area is being taken down.
    QPointer<QWidget> viewport_;
    QPointer<QScrollBar> scrollBar_;
    PageHolder* holder_;
    std::optional<ElemVar_t_> kind_;
};

class CEVUC4108Ergebnisse final : public Page {
public:
    explicit CEVUC4108Ergebnisse(CData_t_& data);

    void Refresh(CShowUC_t_* ShowUC) override;

private:
    PageHolder* holder_;
};

/// Whether the ordinance limits only the transmission of the current variant.
bool hasReducedRequirements(const CData_t_& data);

}  // namespace energymod
