/*
 * Builds the tabs of the left pane and ties them to the data hub. Clicks in the tree go out as
 * signals, and the hub's signals in turn move the tree, fill the message list and start or stop
 * the blinking of the plausibility tab. Some signals carry a reference that the receiver fills in,
 * so the sender reads the answer right after emitting. Selecting a message leads to its node, its
 * variant, its page and at last its field, each step resting on the one before.
 */
#include "energymod/panes/info_pane.h"

#include "applib/windows/message_list.h"
#include "energymod/hub/defaults.h"
#include "energymod/panes/messages.h"
#include "energymod/panes/result_box.h"
#include "energymod/tree/variants_tree.h"
#include "platform/forms/icons.h"
#include "platform/forms/style.h"
#include "uikit/messages/error_list_view.h"

#include <QTabBar>

namespace energymod {
namespace {

constexpr std::chrono::milliseconds blinkInterval(500);
constexpr const char* plausibilityCaption = "Plausibilität";
constexpr const char* blinkingCaption = "Plaus";

/// By `ElemVar_t_`.
constexpr std::array<int, evAnlage + 1> helpContexts{2020, 2060, 2000, 5000, 5000, 5000, 5100, 5200, 5300, 2040, 5020};

}  // namespace

CEVUCTInfo::CEVUCTInfo(CData_t_& data)
    : data_(data), tree_(new CVariantenTree_t_(data)), messages_(new uikit::CzqErrListView),
      plausibility_(new QPlainTextEdit) {
    const auto addPane = [this](const QString& caption) {
        auto* pane = new QWidget;
        addTab(pane, caption);
        return forms::Panel::on(pane, forms::metrics::rowGap);
    };
    // The panes must be added in the order of the enum Tab, because its values serve as tab
    // indexes: 0 for the variants, 1 for the messages, 2 for the plausibility texts.
    const forms::Panel variants = addPane("Varianten");
    variants.fill(tree_);
    auto* results = variants.add(new CEVErgebnis(data));
    addPane("Meldungen").fill(messages_);
    addPane(plausibilityCaption).fill(plausibility_);
    setTabToolTip(PlausibilityTab, "Ergebnis der Plausibilitätsprüfung");
    // The signs come and go with the messages; no higher than the captions, they leave the panes where they are.
    const int signSize = fontMetrics().height();
    setIconSize({signSize, signSize});
    plausibility_->setObjectName("txtPlaus");
    plausibility_->setReadOnly(true);
    plausibility_->setTabChangesFocus(true);
    // The notes read as hints, on the background of a tooltip.
    QPalette hint = plausibility_->palette();
    hint.setColor(QPalette::Base, hint.color(QPalette::ToolTipBase));
    hint.setColor(QPalette::Text, hint.color(QPalette::ToolTipText));
    plausibility_->setPalette(hint);

    connect(&data, &CData_t_::onCalcAll, results, [results](const energycalc::VariantResults& calculated) {
        core::guarded([&] { results->Refresh(calculated); });
    });
    listen();
}

void CEVUCTInfo::listen() {
    connect(tree_, &CVariantenTree_t_::NodeClick, this, &CEVUCTInfo::NodeClick);
    // The hub asks for the selected node this way; the answer goes back through the reference.
    connect(&data_, &CData_t_::OnGetTreeSelVLIndizes, this,
            [this](CVLIndizes_t_& selected) { selected = tree_->GetVLIndizesSelNode(); });
    connect(&data_, &CData_t_::OnSetTreeSelNode, this,
            [this](const CVLIndizes_t_& node) { core::guarded([&] { tree_->GotoNode(node); }); });
    connect(&data_, &CData_t_::OnUpdateTree, this, core::handler([this] { tree_->UpdateTree(); }));

    connect(&data_, &CData_t_::OnDoError, this, core::handler([this] { showMessages(); }));
    connect(&data_.ErrList(), &applib::CZqErrList::ZqErrSelect, this, [this](const corelib::CZqErrMsg& message) {
        core::guarded("CEVUCInfo->ErrList_ZqErrSelect", [&] { ZqErrSelect(message); });
    });
    connect(&data_, &CData_t_::plausibilityChanged, this, &CEVUCTInfo::showPlausibility);
    connect(&timBlink_, &QTimer::timeout, this, &CEVUCTInfo::blink);
    // The zero timer puts off the focus until the click has been handled and the tree's tab is in
    // front, since a hidden tree could not take it.
    connect(this, &QTabWidget::tabBarClicked, this, [this](int tab) {
        if (tab == VariantsTab)
            QTimer::singleShot(0, tree_, qOverload<>(&QWidget::setFocus));
    });
}

// The pages react to the signal first, then the help topic follows the kind of node: kind 1, for
// example, gives "EV#2060". A kind beyond the table makes at() throw.
void CEVUCTInfo::NodeClick(const CVLIndizes_t_& node) {
    Q_EMIT data_.OnNodeClick(node);
    forms::setHelpTopic(tree_, "EV#" + QString::number(helpContexts.at(node.kind())));
}

void CEVUCTInfo::showMessages() {
    applib::CZqErrList& list = data_.ErrList();
    // The text is written back into each message of the hub's list, so this must come before the
    // list fills the grid. Even a message with an empty text counts as a finding, because only the
    // number of entries is tested below.
    QStringList texts;
    for (corelib::CZqErrMsg& message : list.m_colErrMsg)
        texts << (message.m_sMsg = messageText(message));
    list.setZqTGrErr(messages_->m_ZqTreGrd());

    // Whatever a check finds is put in front, also the check that follows a click on a node, and a check without
    // findings gives the tree back.
    setCurrentIndex(texts.isEmpty() ? VariantsTab : MessagesTab);
    // The sign tells an error from a warning.
    const bool anError = std::ranges::any_of(list.m_colErrMsg, [](const corelib::CZqErrMsg& message) {
        return message.m_eKind != corelib::ZqErrKindWarning;
    });
    setTabIcon(MessagesTab, texts.isEmpty() ? QIcon() : forms::icon(anError ? "error" : "warning"));
    shownMessages_ = texts;
    Q_EMIT data_.OnDoErrorSignal(!texts.isEmpty());
}

void CEVUCTInfo::ZqErrSelect(const corelib::CZqErrMsg& errMsg) {
    // A message that belongs to no place in the project is passed over silently.
    std::optional<MessagePlace> place = placeOf(errMsg);
    if (!place)
        return;
    // This message leads to a facade. Where the node has no children yet, default facades are
    // created first, so that there is one to go to.
    if (errMsg.m_lNum == energycalc::EVCALC_RE_NO_UMFASSUNG) {
        if (tree_->store().children(place->node).empty())
            data_.transact([&] { CreateDefFassaden(*data_.EVCalc().Fassade(), place->node.variant()); });
        tree_->GotoVarianteFassade(place->node.variant());
    } else {
        tree_->GotoNode(place->node);
    }
    // Asks the tree where it really stands, because in the first case above that is a facade and
    // not the node of the message.
    data_.setVariante(tree_->GetVLIndizesSelNode());

    const QString number = QString::number(errMsg.m_lNum);
    Q_EMIT data_.OnShowUC(place->pages);
    // The panes count the request's index up while they open the containers, so completeness can
    // be judged only after the signal.
    if (!place->pages.complete())
        throw core::Error("Das entsprechende UserControl für die Fehlermeldung " + number +
                          "\r\nkann nicht angezeigt werden.");
    // Stays false unless a receiver of the signal sets it, so a message that no page answers ends
    // in the error below.
    bool reached = false;
    Q_EMIT data_.OnJumpToError(errMsg, reached);
    if (!reached)
        throw core::Error("Fehlernummer " + number + " wurde nicht angesprungen.");
}

void CEVUCTInfo::showPlausibility() {
    const QString text = data_.getPlausTxt();
    plausibility_->setPlainText(text);
    if (!text.isEmpty()) {
        // Starting a timer that already runs begins its interval anew. The first change of the tab
        // comes after 500 ms; until then it keeps its caption.
        timBlink_.start(blinkInterval);
    } else if (timBlink_.isActive()) {
        timBlink_.stop();
        setTabIcon(PlausibilityTab, {});
        setTabText(PlausibilityTab, plausibilityCaption);
    }
}

// The caption stays whole beside the sign: the pane is made wide enough for both signs at the start.
void CEVUCTInfo::blink() {
    // The flag starts as false, so the first tick shows the warning sign, the next the info sign,
    // and so on in turn. It is not reset when the blinking stops, so a later start may begin with
    // either.
    lit_ = !lit_;
    // While it blinks the tab is short; its whole caption comes back when the notes are gone.
    setTabText(PlausibilityTab, blinkingCaption);
    setTabIcon(PlausibilityTab, forms::icon(lit_ ? "warning" : "info"));
}

}  // namespace energymod
