#include "energymod/pages/plant/strand/strand_page.h"

#include "energymod/pages/plant/strand/stage_pages.h"
#include "energymod/plant/messages.h"
#include "energymod/plant/standard/texts.h"
#include "platform/forms/style.h"

#include <QBoxLayout>
#include <QTabBar>
#include <QToolButton>

namespace energymod {
namespace {

constexpr std::array tabCaptions{"Erzeugung", "Speicherung", "Verteilung", "Übergabe", "Beschreibung", "Ergebnisse"};
/// The help topics of the tabs, by the kind of plant; the distribution has one of its own.
constexpr int helpOfPlant(plant::PlantKind kind) {
    return kind == plant::PlantKind::HotWater ? 5100 : kind == plant::PlantKind::Heating ? 5200 : 5300;
}

}  // namespace

CEVUC4701TSys::CEVUC4701TSys(CData_t_& data, plant::PlantKind kind, const QString& name)
    : Page(data, "CEVUC4701TSys", forms::Frame::Bare), editor_(std::make_shared<StrandEditor>(data, kind, name)),
      tabs_(new QTabBar), holder_(new PageHolder(data)) {
    tabs_->setObjectName("tsTSys");
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->setUsesScrollButtons(false);
    for (const char* caption : tabCaptions)
        tabs_->addTab(caption);

    auto* back = new QToolButton;
    back->setObjectName("cmdAnlage");
    back->setText("<<");
    back->setToolTip("Zurück zum Anlagenbild");
    connect(back, &QToolButton::clicked, this, core::handler([this] { this->data().GotoAnlageDef(editor_->kind()); }));
    // Where the tabs need the room, the title breaks into lines rather than covering them: the plant above, the
    // strand's name whole below it.
    QString strand = name;
    strand.replace(u' ', QChar::Nbsp);
    auto* title = new forms::Label(plant::AnlageTypEnumToStr(kind) + ": " + strand);
    title->setObjectName("lblStrang");
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->setWordWrap(true);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, forms::metrics::margin, 0);
    strip->setSpacing(forms::metrics::columnGap);
    strip->addWidget(tabs_, 0, Qt::AlignBottom);
    strip->addWidget(title, 1);
    strip->addWidget(back);
    layOutTabbed(strip, holder_);

    connect(tabs_, &QTabBar::currentChanged, this, core::handler([this] {
                this->data().plantPage.strandTab = tabs_->currentIndex() + 1;
                showTab(tabs_->currentIndex() + 1);
            }));
}

void CEVUC4701TSys::InitUC(CShowUC_t_*) {
    int tab = data().plantPage.strandTab;
    if (tab < 1 || tab > tabs_->count() || !tabs_->isTabVisible(tab - 1))
        tab = 1;
    showTab(tab);
}

void CEVUC4701TSys::Refresh(CShowUC_t_*) {
    editor_->reload();
}

void CEVUC4701TSys::showTab(int tab) {
    const forms::WaitCursor hourglass;
    {
        const QSignalBlocker noClick(tabs_);
        tabs_->setCurrentIndex(tab - 1);
    }
    const auto kind = static_cast<StrandTab>(tab);
    forms::setHelpTopic(this, "EV#" + QString::number(helpOfPlant(editor_->kind()) + 10 * tab));
    holder_->display(QString("TSys%1").arg(tab),
                     [this, kind](CData_t_&) -> std::unique_ptr<Page> { return makeStagePage(kind, editor_); });
}

bool CEVUC4701TSys::pointToError(const corelib::CZqErrMsg& message) {
    using enum plant::Message;
    const auto number = static_cast<plant::Message>(message.m_lNum);
    if (!plant::isOneOf(number, BoilerWithoutOutput, BoilerWithoutEfficiency, RecoveryWithoutEfficiency,
                        ProductNotFound))
        return false;
    // A missing product is the storage's, unless it names the group of a generator.
    const auto& fields = message.m_colDbFieldList;
    const bool storage =
        number == ProductNotFound && fields.size() >= 5 && fields[4].toString().trimmed() == "Speicher";
    showTab(static_cast<int>(storage ? StrandTab::Storage : StrandTab::Generation));
    if (auto* page = dynamic_cast<PlantPage*>(holder_->page()))
        page->pointToError(message);
    return true;
}

}  // namespace energymod
