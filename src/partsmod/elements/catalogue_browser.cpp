/*
 * Builds a group tree beside a two-tab bar and turns the user's choices in them into calls of two
 * listeners. The widgets themselves hold the choice: the getters read it from the current tree
 * item and tab. The setters raise a shared flag while they move the selection, so that the
 * listeners stay quiet.
 */
#include "partsmod/elements/catalogue_browser.h"

#include "platform/forms/icons.h"

#include <QScopedValueRollback>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace partsmod {

uikit::Panel pageUnder(const uikit::Panel& place, QWidget* tabs) {
    auto* book = place.fill(new QWidget);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(book);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(tabs, 0, Qt::AlignLeft);
    layout->addWidget(page, 1);
    return forms::Panel::on(page);
}

CatalogueBrowser::CatalogueBrowser(const uikit::Panel& place, std::span<const Group> groups, const QString& localTab,
                                   const QString& globalTab) {
    constexpr int roomForIcon = 60;
    const auto [left, right] = place.columns<2>({0, 1});
    tree_ = left.tree();
    tree_->setObjectName("tvwGruppen");
    tree_->setRootIsDecorated(false);
    int textWidth = 0;
    for (const Group& group : groups) {
        // The widest caption sets the fixed width: at 90 pixels the tree becomes 90 + 60 = 150
        // wide.
        textWidth = std::max(textWidth, tree_->fontMetrics().horizontalAdvance(group.text));
        auto* node = new QTreeWidgetItem(tree_, {group.text});
        node->setIcon(0, forms::icon(group.icon));
        node->setData(0, Qt::UserRole, group.number);
    }
    // group() reads the current item unchecked, so the list of groups must not be empty.
    tree_->setCurrentItem(tree_->topLevelItem(0));
    tree_->setFixedWidth(textWidth + roomForIcon);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    tabs_ = new QTabBar;
    tabs_->setObjectName("tsKataloge");
    tabs_->setDrawBase(false);
    // The tab's index doubles as the enum value, and kind() casts it back; each tab must therefore
    // sit at the index equal to its kind.
    tabs_->insertTab(corelib::ZqDbKind_Project, localTab);
    tabs_->insertTab(corelib::ZqDbKind_Catalog, globalTab);
    page_ = pageUnder(right, tabs_);

    // Holds the listener member by reference, because it is still empty here and is assigned after
    // construction.
    const auto calling = [this](const std::function<void()>& listener) {
        return core::handler([this, &listener] {
            if (!choosingItself_ && listener)
                listener();
        });
    };
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, &connections_, calling(onGroupChosen));
    QObject::connect(tabs_, &QTabBar::currentChanged, &connections_, calling(onCatalogueChosen));
}

int CatalogueBrowser::group() const {
    return tree_->currentItem()->data(0, Qt::UserRole).toInt();
}

ZqDbKind_t_ CatalogueBrowser::kind() const {
    return static_cast<ZqDbKind_t_>(tabs_->currentIndex());
}

bool CatalogueBrowser::setGroup(int number) {
    // Qt signals the change inside setCurrentItem, so the flag must be up before it; the rollback
    // restores it on both returns.
    const QScopedValueRollback quiet(choosingItself_, true);
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* node = tree_->topLevelItem(i); node->data(0, Qt::UserRole).toInt() == number) {
            tree_->setCurrentItem(node);
            return true;
        }
    }
    return false;
}

void CatalogueBrowser::setKind(ZqDbKind_t_ kind) {
    // CUCBTElement sets the tab back from within its onCatalogueChosen; without the flag that
    // listener would be entered again.
    const QScopedValueRollback quiet(choosingItself_, true);
    tabs_->setCurrentIndex(kind);
}

}  // namespace partsmod
