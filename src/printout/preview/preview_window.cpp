/*
 * Shows a report in a window while it is still being made. ShowForm starts runReport from the
 * window's own event loop; after each page the report calls back, showNewPages extends the
 * contents and the view, and pending events are handled, so that the user can already scroll or
 * cancel. The view's viewChanged signal leads to updateTools, which brings the tool bar in line
 * with the view, the history and running_. Jumps from the contents and the page number pass
 * through jumpTo and can be retraced, whereas paging and scrolling leave no trace.
 */
#include "printout/preview/preview_window.h"

#include "platform/core/error.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "platform/forms/icons.h"
#include "platform/report/page_painter.h"
#include "platform/report/report.h"
#include "printout/dialogs/print_progress.h"
#include "printout/help.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace printout {
namespace {

// Each entry of the contents carries its target under these two roles: the page from 0 and the
// height on it in twips.
constexpr int pageRole = Qt::UserRole;
constexpr int topRole = Qt::UserRole + 1;
constexpr int contentsWidth = 260;
/// The contents may take up this share of the window's width.
constexpr double contentsShareOfWindow = 0.4;
constexpr int severalPages = 3;
constexpr double clipboardDotsPerInch = 150;

}  // namespace

PreviewWindow::PreviewWindow(report::Report& report, QPrinter& printer)
    : QDialog(QApplication::activeWindow(), Qt::Window), report_(report), printer_(printer), tools_(new QToolBar),
      contents_(new QTreeWidget), view_(new PageView(report.document())), panes_(new QSplitter) {
    setWindowTitle("Ausdruckvorschau - " + report.documentName);
    forms::setHelpTopic(this, helpTopic(HelpContext::Preview));
    contents_->setHeaderLabel("Inhaltsverzeichnis");
    // An entry is shown whole; where the pane is narrower, it scrolls.
    contents_->header()->setStretchLastSection(false);
    // Fixed, because spanContents alone sets the width of the column.
    contents_->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    // The viewport changes its size with the splitter and the window, and eventFilter then spans
    // the column again.
    contents_->viewport()->installEventFilter(this);
    connect(contents_, &QTreeWidget::itemExpanded, this, &PreviewWindow::spanContents);
    connect(contents_, &QTreeWidget::itemCollapsed, this, &PreviewWindow::spanContents);

    panes_->addWidget(contents_);
    panes_->addWidget(view_);
    panes_->setStretchFactor(1, 1);
    panes_->setChildrenCollapsible(false);
    panes_->setSizes({contentsWidth, 3 * contentsWidth});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools_);
    layout->addWidget(panes_, 1);

    tools_->setIconSize({20, 20});
    addDocumentTools();
    addZoomTools();
    addPagingTools();
    addTool("exit", "Schliessen", "Schliesst die Vorschau", [this] { reject(); });
    addTool("help", "Hilfe", "Hilfe", [this] { forms::showHelpFor(this); })->setShortcut(Qt::Key_F1);

    // Connected only after the tools exist, because updateTools uses their pointers unchecked.
    connect(view_, &PageView::viewChanged, this, &PreviewWindow::updateTools);
    const auto open = [this](const QTreeWidgetItem* item) {
        if (item)
            jumpTo({item->data(0, pageRole).toInt(), item->data(0, topRole).toInt()});
    };
    // One action of the user may send both signals. The second jump then finds the view already
    // there and adds nothing to the history.
    connect(contents_, &QTreeWidget::itemClicked, this, open);
    connect(contents_, &QTreeWidget::itemActivated, this, open);
    view_->setFocus();
    updateTools();
}

// Without a caption the button shows only its icon, and the tip serves as the action's text.
QAction* PreviewWindow::addTool(const QString& icon, const QString& caption, const QString& tip,
                                std::function<void()> action) {
    QAction* tool = tools_->addAction(forms::icon(icon), caption.isEmpty() ? tip : caption);
    tool->setToolTip(tip);
    // As written: a tool button would drop the dots of "Drucken...".
    tool->setIconText(caption.isEmpty() ? tip : caption);
    if (!caption.isEmpty())
        static_cast<QToolButton*>(tools_->widgetForAction(tool))->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(tool, &QAction::triggered, this, core::handler(std::move(action)));
    return tool;
}

void PreviewWindow::addDocumentTools() {
    // Asks isHidden, which tells only whether the pane itself was hidden, not whether the window
    // is on screen. The check mark starts as set to match and then flips with each click.
    QAction* contents =
        addTool("list", {}, "Inhaltsverzeichnis", [this] { contents_->setVisible(contents_->isHidden()); });
    contents->setCheckable(true);
    contents->setChecked(true);
    tools_->addSeparator();
    print_ = addTool("print", "Drucken...", "Drucken...", [this] { print(); });
    print_->setShortcut(QKeySequence::Print);
    addTool("copy", {}, "Die aktuelle Seite ins Windows-Clipboard kopieren", [this] {
        copyPage();
    })->setShortcut(QKeySequence::Copy);
    tools_->addSeparator();

    search_ = new QLineEdit;
    search_->setObjectName("search");
    search_->setPlaceholderText("Suchen...");
    search_->setFixedWidth(150);
    tools_->addWidget(search_);
    connect(search_, &QLineEdit::returnPressed, this, core::handler([this] { findNext(); }));
    new QShortcut(QKeySequence::Find, this, this, [this] {
        search_->setFocus();
        search_->selectAll();
    });
    addTool("search", {}, "Suchen...", [this] { findNext(); })->setShortcut(Qt::Key_F3);
    tools_->addSeparator();
}

void PreviewWindow::addZoomTools() {
    addTool("document", {}, "Eine Seite zeigen", [this] { view_->setPagesSideBySide(1); });
    addTool("pages", {}, "Mehrere Seite zeigen", [this] { view_->setPagesSideBySide(severalPages); });
    tools_->addSeparator();
    addTool("zoom_out", {}, "Verkleinern", [this] { view_->zoomOut(); })->setShortcut(QKeySequence::ZoomOut);
    addTool("zoom_in", {}, "Vergrößern", [this] { view_->zoomIn(); })->setShortcut(QKeySequence::ZoomIn);

    zoom_ = new QComboBox;
    zoom_->setObjectName("zoom");
    zoom_->setToolTip("Prozentuales Zoomen");
    zoom_->setEditable(true);
    zoom_->setInsertPolicy(QComboBox::NoInsert);
    // Completed from the list, a typed 15 would become 150 %; the list offers its zooms when it is opened.
    zoom_->setCompleter(nullptr);
    zoom_->addItem("Seitenbreite", PageView::pageWidth);
    zoom_->addItem("Ganze Seite", PageView::wholePage);
    // A choice of percentages only. Zooming in steps can also reach others, such as 125, which
    // updateTools then writes into the field as text.
    for (const int percent : {50, 75, 100, 150, 200, 400})
        zoom_->addItem(QString("%1%").arg(percent), percent);
    // Choosing an entry and pressing Enter end in the same method, which reads the text of the
    // field and not the index.
    connect(zoom_, &QComboBox::activated, this, &PreviewWindow::takeZoomText);
    connect(zoom_->lineEdit(), &QLineEdit::returnPressed, this, &PreviewWindow::takeZoomText);
    tools_->addWidget(zoom_);
    tools_->addSeparator();
}

void PreviewWindow::addPagingTools() {
    // Goes to the view directly, so that leafing does not fill the history. At either end goTo
    // limits the page.
    previous_ = addTool("up", {}, "Vorherige Seite", [this] { view_->goTo({view_->currentPage() - 1}); });
    next_ = addTool("down", {}, "Nächste Seite", [this] { view_->goTo({view_->currentPage() + 1}); });
    pageNumber_ = new QSpinBox;
    pageNumber_->setToolTip("Seitennummer");
    pageNumber_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pageNumber_->setAlignment(Qt::AlignCenter);
    // Otherwise typing 12 would first jump to page 1 and put that into the history.
    pageNumber_->setKeyboardTracking(false);
    pageNumber_->setMinimumWidth(80);
    connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int number) { jumpTo({number - 1}); });
    tools_->addWidget(pageNumber_);
    tools_->addSeparator();
    // The same method serves both directions, with the two stacks exchanged.
    back_ = addTool("previous", "Zurück", "Zurück bewegen", [this] { retrace(behind_, ahead_); });
    forward_ = addTool("next", "Vorwärts", "Vorwärts bewegen", [this] { retrace(ahead_, behind_); });
    tools_->addSeparator();
}

void PreviewWindow::ShowForm() {
    // Set before the event loop starts, so that from the first moment printing is disabled and
    // closing means cancelling.
    running_ = true;
    // The timer fires once exec handles events, so the report runs while the window is shown.
    QTimer::singleShot(0, this, &PreviewWindow::runReport);
    exec();
    // Passed on only now, after exec has returned, so that the exception does not travel through
    // Qt's event loop.
    if (failure_)
        std::rethrow_exception(failure_);
}

void PreviewWindow::reject() {
    // While the report runs, this is called from inside it, by way of processEvents. The window
    // therefore stays open until run has returned; runReport then calls reject again with running_
    // cleared.
    if (running_)
        report_.cancel();
    else
        QDialog::reject();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    // Enter belongs to the fields of the tool bar; only Escape is the window's.
    if (event->key() == Qt::Key_Escape)
        reject();
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitTools();
}

void PreviewWindow::fitTools() {
    const auto showCaption = [this](QAction* tool, bool shown) {
        static_cast<QToolButton*>(tools_->widgetForAction(tool))
            ->setToolButtonStyle(shown ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    };
    QAction* const shortened[] = {back_, forward_, print_};
    // Every caption comes back first, so that a window made wider regains them.
    for (QAction* tool : shortened)
        showCaption(tool, true);
    for (QAction* tool : shortened) {
        // Without this the bar could answer with the size hint from before the last caption was
        // dropped. The loop stops at the first width that fits, so later tools keep their
        // captions.
        tools_->layout()->invalidate();
        if (tools_->sizeHint().width() <= width())
            break;
        showCaption(tool, false);
    }
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == contents_->viewport() && event->type() == QEvent::Resize)
        spanContents();
    return QDialog::eventFilter(watched, event);
}

int PreviewWindow::contentsNeed() const {
    // The tree's own measure, with the indentation of its levels; the view offers it only as an item view.
    const QAbstractItemView& view = *contents_;
    return std::max(view.sizeHintForColumn(0), contents_->header()->sectionSizeHint(0));
}

void PreviewWindow::spanContents() {
    // An entry of 300 pixels in a pane of 260 makes the column 300 wide and the pane scroll; in a
    // pane of 400 the column is 400.
    contents_->header()->resizeSection(0, std::max(contentsNeed(), contents_->viewport()->width()));
}

// Only ever widens the pane, so a width that the user has drawn larger is kept. In a window of
// 1000 pixels, a need of 450 turns a pane of 260 into one of 400, and the pages give up the 140.
void PreviewWindow::fitContents() {
    spanContents();
    const int wanted =
        contentsNeed() + 2 * contents_->frameWidth() + contents_->verticalScrollBar()->sizeHint().width();
    QList<int> sizes = panes_->sizes();
    const int widest = static_cast<int>(width() * contentsShareOfWindow);
    if (sizes.size() < 2 || sizes[0] >= std::min(wanted, widest))
        return;
    const int total = sizes[0] + sizes[1];
    sizes[0] = std::min(wanted, widest);
    sizes[1] = total - sizes[0];
    panes_->setSizes(sizes);
}

void PreviewWindow::runReport() {
    view_->setCursor(Qt::BusyCursor);
    // Runs inside report_.run after a page is done. The new pages are shown before events are
    // handled, so that a click already meets the updated tools.
    report_.onPageEnd = [this] {
        showNewPages();
        QApplication::processEvents();
    };
    try {
        report_.run();
    } catch (...) {
        // Kept for ShowForm, which throws it again when the window has closed.
        failure_ = std::current_exception();
    }
    // The callback holds this window, while the report belongs to the caller and may be run again
    // without it.
    report_.onPageEnd = {};
    // Must be cleared before the two calls below: updateTools enables printing by it, and reject
    // would otherwise cancel once more instead of closing.
    running_ = false;
    view_->unsetCursor();
    updateTools();
    if (failure_ || report_.isCancelled())
        reject();
}

void PreviewWindow::showNewPages() {
    const std::vector<report::ContentsEntry>& entries = report_.document().contents;
    // listedEntries_ counts the entries already in the tree, so each call adds only those that
    // came since. This relies on the report appending to its contents.
    const bool added = listedEntries_ < entries.size();
    for (; listedEntries_ < entries.size(); ++listedEntries_)
        addToContents(entries[listedEntries_]);
    if (added)
        fitContents();
    view_->documentChanged();
}

void PreviewWindow::addToContents(const report::ContentsEntry& entry) {
    QTreeWidgetItem* parent = contents_->invisibleRootItem();
    for (qsizetype level = 0; level < entry.path.size(); ++level) {
        // Only the latest branch is continued, so that the tree keeps the order of the pages.
        QTreeWidgetItem* item = parent->childCount() > 0 ? parent->child(parent->childCount() - 1) : nullptr;
        // The last level always gets an item of its own, even if its title repeats. After A/B, the
        // path A/C reuses A and adds C; if another first level came between, a second A is begun.
        // A parent made on the way takes the target of the entry that first needed it.
        if (!item || item->text(0) != entry.path[level] || level == entry.path.size() - 1) {
            item = new QTreeWidgetItem(parent, {entry.path[level]});
            item->setToolTip(0, entry.path[level]);
            item->setData(0, pageRole, entry.page);
            item->setData(0, topRole, entry.top);
            item->setExpanded(level == 0);
        }
        parent = item;
    }
}

void PreviewWindow::updateTools() {
    const int pages = static_cast<int>(report_.document().pages.size());
    print_->setEnabled(!running_ && pages > 0);
    previous_->setEnabled(view_->currentPage() > 0);
    next_->setEnabled(view_->currentPage() + 1 < pages);
    back_->setEnabled(!behind_.empty());
    forward_->setEnabled(!ahead_.empty());

    // Setting the range or the value would otherwise send valueChanged, and the page that the view
    // has merely scrolled to would be treated as a jump.
    const QSignalBlocker quiet(pageNumber_);
    pageNumber_->setRange(1, std::max(pages, 1));
    pageNumber_->setSuffix(QString(" / %1").arg(pages));
    pageNumber_->setValue(view_->currentPage() + 1);
    // The two fitted modes are entries of the list and are shown by name.
    zoom_->setEditText(view_->zoom() < 0 ? zoom_->itemText(zoom_->findData(view_->zoom()))
                                         : QString("%1%").arg(view_->zoom()));
}

void PreviewWindow::jumpTo(const Place& place) {
    const Place before = view_->place();
    view_->goTo(place);
    // A jump that leaves the place as it was, such as to the entry already at the top, is not
    // worth a step back.
    if (view_->place() == before)
        return;
    behind_.push_back(before);
    // A new jump starts a new branch, so the way forward from the old one is gone.
    ahead_.clear();
    // goTo has already sent viewChanged, but before the stacks were changed; the two buttons need
    // a second look.
    updateTools();
}

// `from` must not be empty; updateTools disables the button of an empty stack. With pages 1 and 5
// behind and the view on 9, "Zurück" goes to 5, leaves 1 behind and puts 9 ahead. The view moves
// last, so that its signal finds both stacks complete.
void PreviewWindow::retrace(std::vector<Place>& from, std::vector<Place>& to) {
    const Place place = from.back();
    from.pop_back();
    to.push_back(view_->place());
    view_->goTo(place);
}

void PreviewWindow::takeZoomText() {
    const int listed = zoom_->findText(zoom_->currentText());
    const int typed = zoom_->currentText().remove('%').trimmed().toInt();
    // An entry of the list comes first, then a number above zero, with or without the percent
    // sign. Anything else sets the present zoom again, whose signal replaces the unusable text.
    view_->setZoom(listed >= 0 ? zoom_->itemData(listed).toInt() : typed > 0 ? typed : view_->zoom());
    view_->setFocus();
}

void PreviewWindow::findNext() {
    const QString wanted = search_->text();
    if (wanted.isEmpty())
        return search_->setFocus();
    const std::vector<report::Page>& pages = report_.document().pages;
    const int count = static_cast<int>(pages.size());
    const int start = view_->currentPage();
    // Continues behind the last find only while its page is still the current one; after leafing
    // away, the search starts at the top of the page in view.
    const int after = lastFound_.first == start ? lastFound_.second : -1;
    // Once around, and so over the beginning of the first page at the end.
    for (int step = 0; step <= count && count > 0; ++step) {
        const int page = (start + step) % count;
        for (int item = step == 0 ? after + 1 : 0; item < std::ssize(pages[page].items); ++item) {
            const auto* text = std::get_if<report::TextItem>(&pages[page].items[item]);
            // Each text item is searched by itself, so words spread over two items do not match.
            if (text && text->plainText().contains(wanted, Qt::CaseInsensitive)) {
                lastFound_ = {page, item};
                return view_->highlight(page, text->box);
            }
        }
    }
    core::ui().inform("\"" + wanted + "\" wurde nicht gefunden.");
}

void PreviewWindow::copyPage() {
    const report::Document& document = report_.document();
    if (document.pages.empty())
        return;
    const report::Page& page = document.pages[view_->currentPage()];
    auto* data = new QMimeData;
    // Image and text go into one clipboard entry, and the program that pastes takes the form it
    // can use. The clipboard becomes the owner of data.
    data->setImageData(
        report::renderPage(page, {0, 0, document.page.width, document.page.height}, clipboardDotsPerInch));
    data->setText(page.plainText());
    QApplication::clipboard()->setMimeData(data);
}

void PreviewWindow::print() {
    // Hands over the finished document with its page as it is, whereas
    // CZqPrint::ShowFormPrintReport hands over the report and sets the page anew.
    if (askForPrinter(printer_))
        core::guarded([&] { frmPrintReport_t_(printer_, this).ShowForm(report_.document()); });
}

}  // namespace printout
