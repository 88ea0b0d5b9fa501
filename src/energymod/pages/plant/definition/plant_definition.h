/// The plant page of a variant: the definition of its plants, with their scheme and strands, and their results.
#pragma once

#include "energymod/panes/page.h"

class QTabBar;

namespace energymod {

/// A strip of tabs over a holder, each tab with its page. The tab shown last is kept by the caller.
class TabbedPage : public Page {
    Q_OBJECT

public:
    struct Tab {
        QString caption;
        PageFactory make;
    };

    TabbedPage(CData_t_& data, const QString& name, std::vector<Tab> tabs);

    void Refresh(CShowUC_t_* ShowUC) override;
    /// From 1.
    void showTab(int tab);
    int currentTab() const;
    void setTabShown(int tab, bool shown);

protected:
    /// The tab to show at a refresh, from 1; 0 for the one on show.
    virtual int requestedTab() const = 0;
    virtual void tabChosen(int /*tab*/) {}

private:
    std::vector<Tab> tabs_;
    QTabBar* bar_;
    PageHolder* holder_;
};

class CEVUC4701Anlage final : public TabbedPage {
    Q_OBJECT

public:
    explicit CEVUC4701Anlage(CData_t_& data);

private:
    int requestedTab() const override;
};

/// Tab 1 holds what concerns the whole variant, the others the strands of hot water, ventilation and heating.
class CEVUC4701AnlageDef final : public TabbedPage {
    Q_OBJECT

public:
    explicit CEVUC4701AnlageDef(CData_t_& data);

    void Refresh(CShowUC_t_* ShowUC) override;
    /// Offers the tab of each plant that the variant has, as a plant taken from the catalogue may change them.
    void showPlantTabs();

private:
    int requestedTab() const override;
    void tabChosen(int tab) override;
};

}  // namespace energymod
