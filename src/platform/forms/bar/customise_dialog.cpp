/*
 * Lets the user show, hide, add, rename, delete and reset tool bars on one page, and drag commands
 * from lists by category on the other. The dialog changes nothing itself but calls the `BarView`,
 * or the tool bar directly for title and visibility. Rows in the tool bar list are matched to
 * `BarView::toolBars` by index alone, so `listToolBars` must run after each change to that list.
 * The categories are gathered once, when the dialog is made, and hold pointers to the bar's
 * actions; `BarView::clear` therefore closes the dialog before another bar is shown.
 */
#include "platform/forms/bar/customise_dialog.h"

#include "platform/core/text.h"
#include "platform/core/ui.h"
#include "platform/forms/bar/bar_view.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <set>

namespace forms {

using enum CustomiseText;

/// The commands of one category; they are dragged from here onto the tool bars.
class CommandList final : public QListWidget {
public:
    CommandList() {
        setObjectName("commands");
        setDragDropMode(DragOnly);
        setIconSize({20, 20});
    }

protected:
    QStringList mimeTypes() const override { return {commandFormat}; }
    // Carries the object name of the first item as UTF-8, which `BarView::dragOver` turns back
    // into a command when it is dropped.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        auto* payload = new QMimeData;
        if (!items.isEmpty())
            payload->setData(commandFormat, items.front()->data(Qt::UserRole).toString().toUtf8());
        return payload;
    }
};

namespace {

// `CommandList::mimeData` reads `Qt::UserRole` directly, so this must keep the same value or drags
// would carry no name.
constexpr int namedToolRole = Qt::UserRole;
constexpr QSize leastListSize(220, 220);  ///< pixels

// A doubled ampersand stands for a real one and a single one marks an access key. The doubled ones
// are first parked as a private-use character: "Find && &Replace" becomes "Find & Replace".
QString withoutAccessKeys(QString caption) {
    static const QChar kept(0xE000);
    return caption.replace("&&", kept).remove('&').replace(kept, "&");
}

// Adds the commands of a band to `tools`, with those of a submenu at the place where the submenu
// stands. `seen` stops bands that contain each other from recursing without end, and `listed`
// keeps a command from appearing twice; the caller shares both sets among the categories, so the
// first one to reach a command keeps it.
void collect(Bar& bar, const QString& bandName, QList<QAction*>& tools, std::set<QString>& seen,
             std::set<const QAction*>& listed) {
    // Lower case, so that two spellings of one band name count as the same band.
    if (!seen.insert(bandName.toLower()).second)
        return;
    const Band* band = bar.findBand(bandName);
    if (!band)
        return;
    for (const QString& name : band->tools) {
        QAction* tool = bar.findTool(name);
        if (!tool)
            continue;
        if (const QString subBand = Bar::subBandOf(*tool); !subBand.isEmpty())
            collect(bar, subBand, tools, seen, listed);
        else if (Bar::isOffered(*tool) && listed.insert(tool).second)
            tools << tool;
    }
}

/// The menus of the menu bar one by one, with the commands of their submenus, and then each tool bar with
/// the commands that no menu holds.
std::vector<CommandCategory> categoriesOf(Bar& bar) {
    std::vector<CommandCategory> categories;
    std::set<QString> seen;
    std::set<const QAction*> listed;
    for (const Band& band : bar.bands()) {
        if (band.kind != Band::Kind::MenuBar)
            continue;
        for (const QString& name : band.tools) {
            const QAction* title = bar.findTool(name);
            // A plain command in the menu bar opens no menu and so makes no category.
            if (!title || Bar::subBandOf(*title).isEmpty())
                continue;
            CommandCategory category{withoutAccessKeys(title->text()), {}};
            collect(bar, Bar::subBandOf(*title), category.tools, seen, listed);
            categories.push_back(std::move(category));
        }
    }
    // Must follow the menus: by now `listed` holds their commands, and a tool bar gets just the
    // remainder.
    for (const Band& band : bar.bands()) {
        if (band.kind != Band::Kind::ToolBar)
            continue;
        CommandCategory category{withoutAccessKeys(band.caption), {}};
        collect(bar, band.name, category.tools, seen, listed);
        categories.push_back(std::move(category));
    }
    // A tool bar whose commands all stand in menus, or a menu that was already gone through, would
    // be an empty row.
    std::erase_if(categories, [](const CommandCategory& category) { return category.tools.isEmpty(); });
    return categories;
}

// Spells the first key combination of a shortcut with the dialog's texts, modifiers in the order
// Ctrl, Shift, Alt. With the English texts, Shift+Ctrl+Delete gives "Ctrl+Shift+Del".
QString shortcutText(const BarView& view, const QKeySequence& shortcut) {
    if (shortcut.isEmpty())
        return {};
    const QKeyCombination keys = shortcut[0];
    QStringList parts;
    if (keys.keyboardModifiers() & Qt::ControlModifier)
        parts << view.text(Ctrl);
    if (keys.keyboardModifiers() & Qt::ShiftModifier)
        parts << view.text(Shift);
    if (keys.keyboardModifiers() & Qt::AltModifier)
        parts << view.text(Alt);
    switch (keys.key()) {
    case Qt::Key_Insert: parts << view.text(Ins); break;
    case Qt::Key_Delete: parts << view.text(Del); break;
    case Qt::Key_Backspace: parts << view.text(Backspace); break;
    default: parts << QKeySequence(keys.key()).toString(QKeySequence::PortableText);
    }
    return parts.join('+');
}

}  // namespace

// The view must have a bar, which `BarView::customise` checks. The categories are gathered before
// the pages are made, as the commands page lists them.
CustomiseDialog::CustomiseDialog(BarView& view, QWidget* parent)
    : QDialog(parent), view_(view), categories_(categoriesOf(*view.bar())) {
    setObjectName("customise");
    // Closing deletes the dialog, and its `destroyed` signal is what makes the view stop
    // customising.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(view.text(Title));
    auto* pages = new QTabWidget;
    pages->addTab(makeToolBarsPage(), view.text(ToolBarsPage));
    pages->addTab(makeCommandsPage(), view.text(CommandsPage));

    auto* buttons = new QDialogButtonBox;
    QPushButton* close = buttons->addButton(view.text(Close), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    // Needs the list and the three buttons that `makeToolBarsPage` creates, so it cannot come
    // earlier.
    listToolBars(nullptr);
}

QWidget* CustomiseDialog::makeToolBarsPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(view_.text(ToolBars)), 0, 0);
    toolBars_ = new QListWidget;
    toolBars_->setObjectName("toolBars");
    toolBars_->setMinimumSize(leastListSize);
    layout->addWidget(toolBars_, 1, 0);
    connect(toolBars_, &QListWidget::currentRowChanged, this, &CustomiseDialog::enableButtons);
    // Ticking a row shows the tool bar at once. `value` gives null for a row without a tool bar.
    connect(toolBars_, &QListWidget::itemChanged, this, [this](const QListWidgetItem* item) {
        if (QToolBar* toolBar = view_.toolBars().value(toolBars_->row(item)))
            toolBar->setVisible(item->checkState() == Qt::Checked);
    });

    auto* column = new QVBoxLayout;
    const auto button = [&](CustomiseText caption, void (CustomiseDialog::*action)()) {
        auto* made = new QPushButton(view_.text(caption));
        // Otherwise a button with the focus would become the default one and take the Enter key
        // from Close.
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, action);
        column->addWidget(made);
        return made;
    };
    button(New, &CustomiseDialog::addToolBar);
    rename_ = button(Rename, &CustomiseDialog::renameToolBar);
    delete_ = button(Delete, &CustomiseDialog::deleteToolBar);
    reset_ = button(Reset, &CustomiseDialog::resetToolBar);
    column->addStretch();
    layout->addLayout(column, 1, 1);
    return page;
}

QWidget* CustomiseDialog::makeCommandsPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(view_.text(Categories)), 0, 0);
    layout->addWidget(new QLabel(view_.text(Commands)), 0, 1);
    categoryList_ = new QListWidget;
    categoryList_->setObjectName("categories");
    for (const CommandCategory& category : categories_)
        categoryList_->addItem(category.caption);
    commands_ = new CommandList;
    // The column comes from the number of items already in the layout: with the two labels in it,
    // the first list gets 2 - 2 = 0 and the second 3 - 2 = 1. Another widget added above would
    // shift both.
    for (QListWidget* list : {categoryList_, static_cast<QListWidget*>(commands_)}) {
        list->setMinimumSize(leastListSize);
        layout->addWidget(list, 1, layout->count() - 2);
    }
    layout->setColumnStretch(1, 1);
    auto* box = new QGroupBox(view_.text(Description));
    description_ = new QLabel;
    description_->setWordWrap(true);
    description_->setObjectName("description");
    (new QVBoxLayout(box))->addWidget(description_);
    layout->addWidget(box, 2, 0, 1, 2);

    connect(categoryList_, &QListWidget::currentRowChanged, this, &CustomiseDialog::listCommands);
    connect(commands_, &QListWidget::currentRowChanged, this, &CustomiseDialog::describe);
    // Set only after the connections, so that choosing the first category also fills the command
    // list and the description.
    categoryList_->setCurrentRow(0);
    return page;
}

void CustomiseDialog::listToolBars(const QToolBar* current) {
    // Setting the check marks would otherwise send `itemChanged` and switch tool bars while the
    // list is being rebuilt. The change of row is silent as well, hence the direct call of
    // `enableButtons` at the end.
    const QSignalBlocker quiet(toolBars_);
    toolBars_->clear();
    for (const QToolBar* toolBar : view_.toolBars()) {
        auto* item = new QListWidgetItem(toolBar->windowTitle(), toolBars_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // `isHidden` tells whether the bar itself was hidden. `isVisible` would also be false for
        // a bar whose window is not showing.
        item->setCheckState(toolBar->isHidden() ? Qt::Unchecked : Qt::Checked);
    }
    // A null or unknown `current` has index -1, which becomes the first row.
    toolBars_->setCurrentRow(std::max<int>(0, static_cast<int>(view_.toolBars().indexOf(current))));
    enableButtons();
}

QToolBar* CustomiseDialog::currentToolBar() const {
    // Null when no row is chosen, as the row is then -1.
    return view_.toolBars().value(toolBars_->currentRow());
}

// Only one's own bars may be renamed and deleted, and only the bar's own ones be reset.
void CustomiseDialog::enableButtons() {
    const QToolBar* toolBar = currentToolBar();
    rename_->setEnabled(toolBar && BarView::isOwn(*toolBar));
    delete_->setEnabled(toolBar && BarView::isOwn(*toolBar));
    reset_->setEnabled(toolBar && !BarView::isOwn(*toolBar) && view_.isCustomisable(*toolBar));
}

// Gives the trimmed name, or nothing if the user cancels. `renamed` is the bar that already has
// the name and supplies the first text; null asks for a new bar's name.
std::optional<QString> CustomiseDialog::askName(const QString& title, const QToolBar* renamed) {
    QDialog asking(this);
    asking.setWindowTitle(title);
    // Room for the whole title beside the frame's icon and buttons, which the window manager would otherwise cut.
    constexpr int titleFrame = 120;
    asking.setMinimumWidth(asking.fontMetrics().horizontalAdvance(title) + titleFrame);
    auto* name = new QLineEdit(renamed ? renamed->windowTitle() : QString());
    name->setObjectName("name");
    name->setMinimumWidth(leastListSize.width());
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(view_.text(Ok), QDialogButtonBox::AcceptRole);
    buttons->addButton(view_.text(Cancel), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // A name of nothing but spaces counts as empty and cannot be confirmed.
    const auto allow = [=] { ok->setEnabled(!name->text().trimmed().isEmpty()); };
    allow();
    connect(name, &QLineEdit::textChanged, &asking, allow);
    connect(buttons, &QDialogButtonBox::rejected, &asking, &QDialog::reject);
    // A name in use brings a message and leaves the question open with the text still in it. A
    // name that gets past this meets the condition that `addOwnToolBar` sets.
    connect(buttons, &QDialogButtonBox::accepted, &asking, [&] {
        if (const QString refused = view_.refusal(name->text().trimmed(), renamed); !refused.isEmpty())
            core::ui().message({refused, core::Icon::Warning, core::Buttons::Ok, 0, view_.text(MessageTitle)});
        else
            asking.accept();
    });
    auto* layout = new QVBoxLayout(&asking);
    layout->addWidget(new QLabel(view_.text(Name)));
    layout->addWidget(name);
    layout->addWidget(buttons);
    if (asking.exec() != QDialog::Accepted)
        return std::nullopt;
    return name->text().trimmed();
}

void CustomiseDialog::addToolBar() {
    if (const std::optional<QString> caption = askName(view_.text(NewTitle), nullptr))
        listToolBars(&view_.addOwnToolBar(*caption));
}

void CustomiseDialog::renameToolBar() {
    QToolBar* toolBar = currentToolBar();
    if (!toolBar || !BarView::isOwn(*toolBar))
        return;
    if (const std::optional<QString> caption = askName(view_.text(RenameTitle), toolBar)) {
        // The title is the caption that `BarView::arrangement` stores. The object name stays, so
        // the bar keeps its identity.
        toolBar->setWindowTitle(*caption);
        listToolBars(toolBar);
    }
}

void CustomiseDialog::deleteToolBar() {
    QToolBar* toolBar = currentToolBar();
    if (!toolBar || !BarView::isOwn(*toolBar))
        return;
    const core::Message question{view_.text(DeleteQuestion), core::Icon::Question, core::Buttons::YesNo, 0,
                                 view_.text(MessageTitle)};
    if (core::ui().message(question) != core::Answer::Yes)
        return;
    // Read before the deletion, while the row still belongs to the bar. The row above is chosen
    // next: deleting row 3 selects row 2, and deleting row 0 selects the new row 0.
    const int row = toolBars_->currentRow();
    view_.deleteToolBar(*toolBar);
    listToolBars(view_.toolBars().value(std::max(0, row - 1)));
}

void CustomiseDialog::resetToolBar() {
    if (QToolBar* toolBar = currentToolBar(); toolBar && !BarView::isOwn(*toolBar) && view_.isCustomisable(*toolBar)) {
        view_.resetToolBar(*toolBar);
        // A bar that was hidden comes back into view, and the rebuilt list then shows it ticked.
        toolBar->show();
        listToolBars(toolBar);
    }
}

void CustomiseDialog::listCommands(int category) {
    // So that the captions of commands without a picture stand in line with the others.
    QPixmap empty(commands_->iconSize());
    empty.fill(Qt::transparent);
    const QIcon blank(empty);
    // Emptied before the check, so that a category of -1, meaning none chosen, leaves no commands
    // from the last one.
    commands_->clear();
    if (category < 0 || category >= std::ssize(categories_))
        return;
    for (const QAction* tool : categories_[category].tools) {
        QString caption = withoutAccessKeys(tool->text());
        if (const QString keys = shortcutText(view_, tool->shortcut()); !keys.isEmpty())
            caption += "  (" + keys + ')';
        auto* item = new QListWidgetItem(tool->icon().isNull() ? blank : tool->icon(), caption, commands_);
        // The name is kept instead of the action, since both the drag and `describe` look the
        // command up in the bar by it.
        item->setData(namedToolRole, tool->objectName());
        item->setToolTip(tool->toolTip());
    }
    // Also brings up the description of the first command, through `describe`.
    commands_->setCurrentRow(0);
}

void CustomiseDialog::describe() {
    const QListWidgetItem* item = commands_->currentItem();
    const QAction* tool = item ? view_.bar()->findTool(item->data(namedToolRole).toString()) : nullptr;
    // Empty without a chosen command; a command without a tool tip is described by its own text.
    description_->setText(!tool                       ? QString()
                          : tool->toolTip().isEmpty() ? withoutAccessKeys(tool->text())
                                                      : tool->toolTip());
}

}  // namespace forms
