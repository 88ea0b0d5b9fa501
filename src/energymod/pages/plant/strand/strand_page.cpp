#include "energymod/pages/plant/strand/strand_page.h"

#include "energymod/pages/plant/strand/stage_pages.h"
#include "energymod/plant/messages.h"
#include "energymod/plant/standard/texts.h"
#include "platform/forms/controls.h"
#include "platform/forms/style.h"

#include <QApplication>
#include <QBoxLayout>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QToolButton>

namespace energymod {
namespace {

constexpr std::array tabCaptions{"Erzeugung", "Speicherung", "Verteilung", "Übergabe", "Beschreibung", "Ergebnisse"};
/// The help topics of the tabs, by the kind of plant; the distribution has one of its own.
constexpr int helpOfPlant(plant::PlantKind kind) {
    return kind == plant::PlantKind::HotWater ? 5100 : kind == plant::PlantKind::Heating ? 5200 : 5300;
}

/// What a strand's tab takes off the usual room beside its caption, in px: 9 are left on either side.
constexpr int tabShave = 6;

/// The style of the strands' tabs: the application's, with the tabs a little closer around their captions, so that at
/// the usual size of the window every tab and the title beside them stand whole on one line, whatever the plant.
/// Caption and frame of a tab shrink alike, so no caption is cut.
QStyle* strandTabStyle() {
    static QStyle* const style = [] {
        class Closer final : public QProxyStyle {
        public:
            using QProxyStyle::QProxyStyle;
            int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
                const int value = QProxyStyle::pixelMetric(metric, option, widget);
                return metric == PM_TabBarTabHSpace ? std::max(0, value - tabShave) : value;
            }
        };
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        auto* closer = new Closer(base ? base : QStyleFactory::create("Fusion"));
        closer->setParent(qApp);
        return closer;
    }();
    return style;
}

/// The strand's title on one line. Where the row leaves it too little room, it ends in an ellipsis, and its tooltip
/// gives it whole; it never breaks into lines, which would make the row higher than the tabs.
class StrandTitle final : public forms::Label {
public:
    explicit StrandTitle(QString text) : whole_(std::move(text)) {
        // Its width is what the tabs and the button leave; its height that of one line.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        fit();
    }

    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(whole_), QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        forms::Label::resizeEvent(event);
        fit();
    }

private:
    void fit() {
        const QString shown = fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width());
        if (shown != text())
            setText(shown);
        setToolTip(shown == whole_ ? QString() : whole_);
    }

    QString whole_;
};

}  // namespace

CEVUC4701TSys::CEVUC4701TSys(CData_t_& data, plant::PlantKind kind, const QString& name)
    : Page(data, "CEVUC4701TSys", forms::Frame::Bare), editor_(std::make_shared<StrandEditor>(data, kind, name)),
      tabs_(new QTabBar), holder_(new PageHolder(data)) {
    tabs_->setObjectName("tsTSys");
    tabs_->setStyle(strandTabStyle());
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
    // Where the tabs need the room, the title is shortened rather than covering them or breaking into lines.
    auto* title = new StrandTitle(plant::AnlageTypEnumToStr(kind) + ": " + name);
    title->setObjectName("lblStrang");
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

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
