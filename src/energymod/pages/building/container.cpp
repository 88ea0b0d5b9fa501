/*
 * Fills the data pane for the node selected in the tree: a strip of tabs that depends on the
 * node's kind, a message beside them and a page holder below. Refresh rebuilds the tabs if the
 * kind has changed and picks one from the requested path, else from the stored configuration, else
 * the first. showPage then selects it, displays its page and updates the message. A click takes
 * the same way through showPage and is stored as well. The results tab is a container of its own,
 * which takes its page from the same table.
 */
#include "energymod/pages/building/container.h"

#include "energymod/pages/building/building_page.h"
#include "energymod/pages/building/building_results.h"
#include "energymod/pages/building/climate_pages.h"
#include "energymod/pages/building/facade_page.h"
#include "energymod/pages/building/facade_results.h"
#include "energymod/pages/building/project_page.h"
#include "energymod/pages/building/project_results.h"
#include "energymod/pages/building/variant_page.h"
#include "energymod/pages/building/variant_results.h"
#include "platform/forms/icons.h"
#include "platform/forms/style.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

namespace energymod {
namespace {

constexpr float smallVolume = 100;  ///< m³

struct PageType {
    PageKind kind;
    PageFactory make;
};

struct Tab {
    const char* caption;
    const char* icon;
    int helpTopic;
    PageType page;
};

struct NodePages {
    std::vector<Tab> tabs;
    PageType results;
};

// The table is built on the first call and lives until the program ends, so callers may keep
// references into it. The order of the tabs matters beyond their looks: their position, counted
// from 1, is what the configuration stores for each kind.
const NodePages& pagesOf(ElemVar_t_ kind) {
    const auto results = [](int helpTopic) {
        return Tab{"Ergebnisse", "chart", helpTopic, {PageKind::CEVUC4108Ergebnisse, makePage<CEVUC4108Ergebnisse>}};
    };
    // clang-format off
    static const std::map<ElemVar_t_, NodePages> pages{
        {evProjekt,
         {{{"Projekt",    "project", 2020, {PageKind::CEVUC4108Projekt,       makePage<CEVUC4108Projekt>}},
           {"Region",     "region",  2020, {PageKind::CEVUC4108ProjektRegion, makePage<CEVUC4108ProjektRegion>}},
           {"Klimadaten", "table",   2020, {PageKind::CEVUC4108ProjektKlima,  makePage<CEVUC4108ProjektKlima>}},
           results(2030)},
          {PageKind::CEVUC4108ProjektErg, makePage<CEVUC4108ProjektErg>}}},
        {evVariante,
         {{{"Variante", "variant", 2060, {PageKind::CEVUC4108Variante, makePage<CEVUC4108Variante>}}, results(2070)},
          {PageKind::CEVUC4108VarianteErg, makePage<CEVUC4108VarianteErg>}}},
        {evFassade,
         {{{"Bauteile", "facade", 2000, {PageKind::CEVUC4108Fassade, makePage<CEVUC4108Fassade>}}, results(2010)},
          {PageKind::CEVUC4108FassadeErg, makePage<CEVUC4108FassadeErg>}}},
        {evGebaeude,
         {{{"Gebäude", "home", 2040, {PageKind::CEVUC4108Gebaeude, makePage<CEVUC4108Gebaeude>}}, results(2050)},
          {PageKind::CEVUC4108GebaeudeErg, makePage<CEVUC4108GebaeudeErg>}}}};
    // clang-format on
    const auto found = pages.find(kind);
    if (found == pages.end())
        throw core::Error("Unbekannte ElemVar_t_");
    return found->second;
}

// On the project node, CEVUC4108ProjektKlima gives 2. On a building node, CEVUC4108Fassade has no
// tab of its own and gives 0. CEVUC4108Gebaeude asked for on a variant node throws.
int tabOfPage(ElemVar_t_ node, PageKind page) {
    const std::vector<Tab>& tabs = pagesOf(node).tabs;
    const auto found = std::ranges::find(tabs, page, [](const Tab& tab) { return tab.page.kind; });
    if (found != tabs.end())
        return static_cast<int>(found - tabs.begin());
    // Any input page stands for that of the node.
    if (page == PageKind::CEVUC4108Fassade || page == PageKind::CEVUC4108Projekt || page == PageKind::CEVUC4108Variante)
        return 0;
    throw core::Error("Unbekanntes EVUserControls_t_");
}

void showIn(PageHolder& holder, const PageType& page, CShowUC_t_* ShowUC) {
    // This page uses up one step of the requested path, so that a container inside it finds its
    // own step next. At the end of the path the index stays as it is.
    if (ShowUC && ShowUC->next())
        ++ShowUC->m_nIndex;
    holder.display(UCEnumToStr(page.kind), page.make, ShowUC);
}

bool hasLowTemperature(const CData_t_& data) {
    return data.Projekt()->integer("eAnforderung") == energycalc::EV_NiedrigeTemperatur;
}

}  // namespace

// Low temperature is enough by itself, and the variant is then not read. With normal temperature
// the volume decides, limit included: 100 m³ is reduced, 101 m³ is not.
bool hasReducedRequirements(const CData_t_& data) {
    return hasLowTemperature(data) || (data.Projekt()->integer("eAnforderung") == energycalc::EV_NormaleTemperatur &&
                                       data.Variante()->single("fVolumen") <= smallVolume);
}

CEVUC4108::CEVUC4108(CData_t_& data)
    : Page(data, "CEVUC4108", forms::Frame::Bare), tabs_(new QTabBar), message_(new forms::Label),
      strip_(new QHBoxLayout), holder_(new PageHolder(data)) {
    tabs_->setObjectName("ts4108");
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->setUsesScrollButtons(false);
    message_->setObjectName("lMessage");
    message_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    message_->setWordWrap(true);
    message_->setColor(forms::colors::accent);

    strip_->setContentsMargins(0, 0, forms::metrics::margin, 0);
    strip_->setSpacing(forms::metrics::columnGap);
    strip_->addWidget(tabs_, 0, Qt::AlignBottom);
    strip_->addWidget(message_, 1);
    layOutTabbed(strip_, holder_);

    connect(tabs_, &QTabBar::currentChanged, this, core::handler([this] {
                showPage(tabs_->currentIndex(), nullptr);
                // Stored only after the page has been shown, so a tab whose page throws is not
                // remembered.
                this->data().XMLStartConfig().Write4108(kind_.value(), tabs_->currentIndex() + 1);
            }));
    connect(&data, &CData_t_::OnShow4108Message, this,
            [this](PageKind asker) { core::guarded([&] { showMessage(asker); }); });
}

void CEVUC4108::Refresh(CShowUC_t_* ShowUC) {
    const ElemVar_t_ kind = data().FireGetTreeSelElemVL();
    showTabs(kind);
    if (ShowUC && ShowUC->next())
        return showPage(tabOfPage(kind, *ShowUC->next()), ShowUC);
    // A stored 3 gives index 2. A number outside the present tabs, such as 0, which gives -1,
    // falls back to the first tab.
    const int stored = data().XMLStartConfig().Read4108(kind) - 1;
    showPage(stored >= 0 && stored < tabs_->count() ? stored : 0, ShowUC);
}

// The signals stay unblocked here, so currentChanged shows the page and stores the tab. Choosing
// the tab that is already current emits nothing and leaves the page alone.
void CEVUC4108::setTab(long nTab) {
    if (nTab >= 1 && nTab <= tabs_->count())
        tabs_->setCurrentIndex(static_cast<int>(nTab - 1));
}

// The search is repeated at every show, since the container may have been given another parent in
// the meantime. The old viewport and scroll bar are let go before the new ones are connected, so
// that only one area drives the message.
void CEVUC4108::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    QScrollArea* nearest = nullptr;
    for (QWidget* outer = parentWidget(); outer && !nearest; outer = outer->parentWidget())
        nearest = qobject_cast<QScrollArea*>(outer);
    QWidget* viewport = nearest ? nearest->viewport() : nullptr;
    if (viewport != viewport_) {
        if (viewport_)
            viewport_->removeEventFilter(this);
        if (scrollBar_)
            disconnect(scrollBar_, nullptr, this, nullptr);
        viewport_ = viewport;
        scrollBar_ = nearest ? nearest->horizontalScrollBar() : nullptr;
        if (viewport_)
            viewport_->installEventFilter(this);
        if (scrollBar_)
            connect(scrollBar_, &QScrollBar::valueChanged, this, &CEVUC4108::keepMessageInView);
    }
    keepMessageInView();
}

void CEVUC4108::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    keepMessageInView();
}

// The pane can change its width while a page at its least width keeps its own, in which case
// resizeEvent does not run. The event is only observed and goes on to the viewport.
bool CEVUC4108::eventFilter(QObject* watched, QEvent* event) {
    if (viewport_ && watched == viewport_.data() && event->type() == QEvent::Resize)
        keepMessageInView();
    return Page::eventFilter(watched, event);
}

// A page wider than the data pane scrolls sideways with the tabs above it. The message keeps its place at the right
// edge of the part that is seen, rather than at the edge of the page, where it would be cut off.
void CEVUC4108::keepMessageInView() {
    int hidden = 0;
    // Only while the pane holds the container: a container shown elsewhere, for instance to be measured, has none.
    if (const QWidget* viewport = viewport_.data(); viewport && viewport->isAncestorOf(this)) {
        // A container 1200 wide in a pane of 900, scrolled by 100, has the pane's right edge at x
        // = 1000, so 200 are hidden on the right.
        hidden = std::max(0, width() - mapFrom(viewport, QPoint(viewport->width(), 0)).x());
        // Never more than the strip can give up, so that its least width does not grow with it.
        const int spare = width() - tabs_->sizeHint().width() - message_->minimumSizeHint().width() -
                          strip_->spacing() - 2 * forms::metrics::margin;
        // The inner max keeps the upper bound from falling below 0, for which std::clamp is
        // undefined.
        hidden = std::clamp(hidden, 0, std::max(0, spare));
    }
    // Setting margins makes the layout start anew, so it is done only for a real change.
    if (strip_->contentsMargins().right() != forms::metrics::margin + hidden)
        strip_->setContentsMargins(0, 0, forms::metrics::margin + hidden, 0);
}

// The pages are looked up first, so that an unknown kind throws before the tabs or kind_ are
// touched. Before the first call kind_ is empty and equals no kind, so the tabs are then built in
// any case.
void CEVUC4108::showTabs(ElemVar_t_ kind) {
    const NodePages& pages = pagesOf(kind);
    if (std::exchange(kind_, kind) == kind)
        return;
    // Removing and adding tabs moves the current index. Without the blocker, each move would show
    // a page and store a tab that nobody has chosen.
    const QSignalBlocker noClick(tabs_);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    for (const Tab& tab : pages.tabs)
        tabs_->addTab(forms::icon(tab.icon), tab.caption);
}

void CEVUC4108::showPage(int tab, CShowUC_t_* ShowUC) {
    const forms::WaitCursor hourglass;
    const Tab& shown = pagesOf(kind_.value()).tabs.at(tab);
    {
        // Otherwise the change of tab would call showPage again from within, without the requested
        // path, and store the tab.
        const QSignalBlocker noClick(tabs_);
        tabs_->setCurrentIndex(tab);
    }
    forms::setHelpTopic(this, "EV#" + QString::number(shown.helpTopic));
    showIn(*holder_, shown.page, ShowUC);
    // On the project node the message is asked for as by the project page, whichever tab is open,
    // because the volume belongs to a variant.
    showMessage(kind_ == evProjekt ? PageKind::CEVUC4108Projekt : shown.page.kind);
}

// Low temperature must be tested first: hasReducedRequirements is true for it too, and only after
// this test does its answer mean the small volume.
void CEVUC4108::showMessage(PageKind asker) {
    if (hasLowTemperature(data()))
        message_->setText("Reduzierte Anforderung für Gebäude mit niedriger Innentemperatur");
    else if (asker != PageKind::CEVUC4108Projekt && hasReducedRequirements(data()))
        message_->setText("Reduzierte Anforderung für Gebäude mit Volumen Ve <= 100 m³");
    else
        message_->setText({});
}

CEVUC4108Ergebnisse::CEVUC4108Ergebnisse(CData_t_& data)
    : Page(data, "CEVUC4108Ergebnisse", forms::Frame::Bare), holder_(body().fill(new PageHolder(data))) {}

// The node's kind alone decides which results are shown. A step of the path is used up but not
// compared with that page.
void CEVUC4108Ergebnisse::Refresh(CShowUC_t_* ShowUC) {
    showIn(*holder_, pagesOf(data().FireGetTreeSelElemVL()).results, ShowUC);
}

}  // namespace energymod
