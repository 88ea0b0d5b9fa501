/*
 * Turns calls written from top to bottom into widgets laid out on a Sheet. The functions that make
 * a control create the widget and pass it, directly or through field(), add() and fill(), to
 * place(), which alone decides between a new row and the current one. Nested panels put a further
 * Sheet on a widget placed the same way, while beside(), appended() and underHeading() return
 * changed copies of the handle on the same Sheet. Captions and unit labels are stored as
 * properties of their field, where the free functions at the end find them again.
 */
#include "platform/forms/panel.h"

#include "platform/core/error.h"
#include "platform/forms/sheet.h"
#include "platform/forms/style.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace forms {
namespace {

constexpr char captionProperty[] = "caption";
constexpr char unitProperty[] = "unitLabel";
constexpr int groupMargin = 5;
constexpr int unitGap = 5;
constexpr int lowestFiller = 110;

// Stores the label's pointer on the field itself, so captionOf() and unitLabelOf() need no table
// of their own; a field without the property yields null there.
void remember(QWidget* field, const char* property, Label* label) {
    field->setProperty(property, QVariant::fromValue(label));
    attach(field, label);
}

// An empty action connects nothing. The sender is also the context object, so the connection ends
// with it.
template <class Sender, class Signal>
void onSignal(Sender* sender, Signal signal, const char* routine, Action action) {
    if (action)
        QObject::connect(sender, signal, sender, core::handler(routine, std::move(action)));
}

// Only the weight is set on the fresh font, so family and size are still inherited from the
// parent.
void setWeight(QWidget* widget, bool bold) {
    QFont font;
    font.setBold(bold);
    widget->setFont(font);
}

/// A page scrolls as soon as it cannot give a widget the height that it prefers. Lists and grids, which
/// scroll by themselves, should give way first.
void letShrink(QWidget* widget) {
    if (widget->inherits("QTabWidget") || widget->inherits("QSplitter") || widget->inherits("forms::Form"))
        return;
    // With this policy the layout disregards the preferred height, so the widget needs a minimum
    // of its own or it could shrink to nothing. A minimum hint of 75 becomes 110, one of 140
    // stays, and a minimum set beforehand is kept.
    widget->setSizePolicy(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    if (widget->minimumHeight() == 0)
        widget->setMinimumHeight(std::max(widget->minimumSizeHint().height(), lowestFiller));
}

/// Asks for the room that its content needs, so that it scrolls only when the window is too small.
class ScrollArea final : public QScrollArea {
public:
    ScrollArea() {
        setFrameShape(NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        setWidget(new QWidget);
        // Must follow setWidget(), which switches the filling on. With both fills off, the
        // background behind the area shows through.
        widget()->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override { return widget()->sizeHint(); }
};

}  // namespace

Panel Panel::on(QWidget* host, int margin) {
    return Panel(new Sheet(host, Sheet::Kind::Rows, margin));
}

QWidget* Panel::widget() const {
    return sheet_->frame();
}

// The visibility of a tab's page belongs to the tab widget, which hides each page that is not in
// front. So the tab is switched, not the page; any other panel is switched directly.
void Panel::setVisible(bool visible) const {
    if (QTabWidget* tabs = tabWidget())
        tabs->setTabVisible(tabs->indexOf(widget()), visible);
    else
        widget()->setVisible(visible);
}

void Panel::setEnabled(bool enabled) const {
    if (QTabWidget* tabs = tabWidget())
        tabs->setTabEnabled(tabs->indexOf(widget()), enabled);
    else
        widget()->setEnabled(enabled);
}

void Panel::setTitle(const QString& title) const {
    if (QTabWidget* tabs = tabWidget())
        tabs->setTabText(tabs->indexOf(widget()), title);
    else if (auto* box = qobject_cast<QGroupBox*>(widget()))
        box->setTitle(title);
}

// The box carries the title and frame, and the rows lie on an inner widget. The box is handed to
// the Sheet as well, so that widget() yields it and setTitle() can reach it.
Panel Panel::group(const QString& title) const {
    auto* box = add(new QGroupBox(title));
    auto* content = new QWidget(box);
    setWeight(box, true);
    // Children inherit the font of the box, so without this line the whole content would turn bold
    // with the title.
    setWeight(content, false);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);

    auto* sheet = new Sheet(content, Sheet::Kind::Rows, groupMargin, sheet_, box);
    // Shared caption widths line up fields only among groups that stand one below the other. A
    // group beside another or in a strip has a different left edge, so it keeps its own width.
    if (!beside_ && sheet_->kind() != Sheet::Kind::Strip)
        sheet->shareCaptionsWith(*sheet_);
    return Panel(sheet);
}

Panel Panel::section() const {
    auto* sheet = new Sheet(add(new QWidget), Sheet::Kind::Rows, 0, sheet_);
    sheet->shareCaptionsWith(*sheet_);
    return Panel(sheet);
}

// Called by columns() on a fresh row(). It appends directly instead of using add(), because
// place() would raise a share of 0 to 1 and the column could not keep its own width.
Panel Panel::column(int share) const {
    auto* host = new QWidget;
    sheet_->append(host, share);
    return Panel(new Sheet(host, Sheet::Kind::Column, 0, sheet_));
}

Panel Panel::row() const {
    return Panel(new Sheet(add(new QWidget), Sheet::Kind::Strip, 0, sheet_));
}

// The headings go in before the panel is handed out, so they stand above each field added later.
Panel Panel::table(const QStringList& headings) const {
    auto* sheet = new Sheet(add(new QWidget), Sheet::Kind::Table, 0, sheet_);
    sheet->shareCaptionsWith(*sheet_);
    sheet->addHeadings(headings);
    return Panel(sheet);
}

Panel Panel::tab(const QString& title) const {
    // Only the last widget of the sheet is looked at, so any control placed between two tabs
    // starts a new tab widget.
    auto* tabs = qobject_cast<QTabWidget*>(sheet_->last());
    if (!tabs)
        tabs = fill(new QTabWidget);
    auto* page = new QWidget;
    tabs->addTab(page, title);
    const Panel panel = on(page, metrics::margin);
    // on() knows nothing of the outer sheet, so the flag is passed on by hand. Without it, lists
    // and grids inside the tab would not give way before the form scrolls.
    panel.sheet_->setScrolls(sheet_->scrolls());
    return panel;
}

// Works like tab(): a stack that is the last widget is continued, otherwise a new one begins. The
// first page added is the one that shows.
Panel Panel::page() const {
    auto* stack = qobject_cast<QStackedWidget*>(sheet_->last());
    if (!stack)
        stack = add(new QStackedWidget);
    auto* page = new QWidget;
    stack->addWidget(page);
    return Panel(new Sheet(page, Sheet::Kind::Rows, 0, sheet_));
}

// The flag set here makes place() call letShrink() for each widget that takes a share of the
// height.
Panel Panel::scrolling(int margin) const {
    auto* area = fill(new ScrollArea);
    auto* sheet = new Sheet(area->widget(), Sheet::Kind::Rows, margin, nullptr, area);
    sheet->setScrolls(true);
    return Panel(sheet);
}

// The mark is set on a copy, so it holds for the one expression, and the panel it was called on
// goes on with new rows.
Panel Panel::beside() const {
    Panel next = *this;
    next.beside_ = true;
    return next;
}

Panel Panel::appended() const {
    // Starts from beside(), since place() reads sameCell_ only for a control that continues a row.
    Panel next = beside();
    next.sameCell_ = true;
    return next;
}

Panel Panel::underHeading(int heading) const {
    Panel next = *this;
    next.heading_ = heading;
    return next;
}

// QTabWidget keeps its pages in a stacked widget of its own, so the tab widget is the page's
// grandparent. For a stack made by page() the cast gives null.
QTabWidget* Panel::tabWidget() const {
    const QStackedWidget* stack = stackWidget();
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

QStackedWidget* Panel::stackWidget() const {
    return qobject_cast<QStackedWidget*>(widget()->parentWidget());
}

// Tabs are tried first because stackWidget() also finds the inner stack of a tab widget, and
// switching that directly would go past the tab bar.
void Panel::raise() const {
    if (QTabWidget* tabs = tabWidget())
        tabs->setCurrentWidget(widget());
    else if (QStackedWidget* stack = stackWidget())
        stack->setCurrentWidget(widget());
}

Label* Panel::label(const QString& text) const {
    auto* label = new Label(text);
    // The same test as in place(), reversed: only a label with a row to itself has the full width
    // in which to wrap.
    const bool ownRow = !beside_ && sheet_->kind() != Sheet::Kind::Strip;
    label->setWordWrap(ownRow);
    place(label, ownRow ? Fit::Wide : Fit::Natural);
    return label;
}

Label* Panel::heading(const QString& text) const {
    Label* heading = label(text);
    heading->setBold(true);
    heading->setColor(colors::accent);
    return heading;
}

Label* Panel::note(const QString& text) const {
    Label* note = label(text);
    QPalette palette = note->palette();
    palette.setColor(QPalette::Window, colors::note);
    note->setPalette(palette);
    note->setBackgroundRole(QPalette::Window);
    // A label is transparent by default, so the tint would not show without this.
    note->setAutoFillBackground(true);
    note->setMargin(metrics::columnGap);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return note;
}

Label* Panel::info(const QString& caption, const QString& text) const {
    return field(caption, new Label(text));
}

void Panel::separator() const {
    auto* line = add(new QFrame);
    line->setFrameStyle(QFrame::HLine | QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, colors::line);
    line->setPalette(palette);
}

void Panel::stretch() const {
    sheet_->addStretch();
}

LineEdit* Panel::edit(const QString& caption, const QString& text) const {
    auto* edit = field(caption, new LineEdit);
    edit->setText(text);
    return edit;
}

LineEdit* Panel::numberEdit(const QString& caption, const QString& unit) const {
    auto* edit = field(caption, new LineEdit(numberDigits));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is made even for an empty unit, so that a later setUnit() finds one in the row.
    // Without it, setUnit() would create a loose label and position it by hand.
    addUnitLabel(edit);
    setUnit(edit, unit);
    return edit;
}

LineEdit* Panel::result(const QString& caption, const QString& unit) const {
    LineEdit* edit = numberEdit(caption, unit);
    setLocked(edit, true);
    return edit;
}

QPlainTextEdit* Panel::textArea(const QString& caption, int lines) const {
    auto* edit = new QPlainTextEdit;
    // Tab moves on to the next field instead of typing a tab character.
    edit->setTabChangesFocus(true);
    placeTextArea(edit, caption, lines);
    return edit;
}

ComboBox* Panel::combo(const QString& caption, const Choices& choices, Action changed) const {
    auto* combo = field(caption, new ComboBox);
    combo->setChoices(choices);
    // The signal activated comes only from the user's choice; currentIndexChanged would also fire
    // when the program sets the value.
    onSignal(combo, &QComboBox::activated, "Form->Choose", std::move(changed));
    return combo;
}

QCheckBox* Panel::checkBox(const QString& text, Action changed) const {
    auto* box = new QCheckBox(text);
    place(box, Fit::Natural);
    // Unlike toggled, clicked is not sent when the program calls setChecked().
    onSignal(box, &QCheckBox::clicked, "Form->Click", std::move(changed));
    return box;
}

// Each option is placed by itself, which puts them below one another, or side by side in a strip.
// The choice's value serves as the button's id in the group.
Options* Panel::options(const Choices& choices, Action changed) const {
    auto* group = new Options(sheet_->host());
    for (const Choice& choice : choices) {
        auto* option = new QRadioButton(choice.text);
        // Which options exclude one another is left to the button group, not to their common
        // parent, so two sets on one sheet stay independent.
        option->setAutoExclusive(false);
        place(option, Fit::Natural);
        group->addButton(option, choice.value);
    }
    // front() must not be called on an empty list, so without choices nothing is selected.
    if (!choices.empty())
        group->setValue(choices.front().value);
    onSignal(group, &QButtonGroup::idClicked, "Form->Choose", std::move(changed));
    return group;
}

QPushButton* Panel::button(const QString& text, Action action) const {
    auto* button = new QPushButton(text);
    // In a dialog, push buttons are auto-default, and Enter in a field could then press one of
    // them.
    button->setAutoDefault(false);
    place(button, Fit::Natural);
    onSignal(button, &QPushButton::clicked, "Form->Click", std::move(action));
    return button;
}

QToolButton* Panel::toolButton(const QIcon& icon, const QString& tip, Action action) const {
    auto* button = new QToolButton;
    button->setIcon(icon);
    // The text shows only when the icon is null. Screen readers would find nothing useful in it,
    // hence the accessible name below.
    button->setText("…");
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    // Taking the focus makes the field that is being edited store its value first.
    button->setFocusPolicy(Qt::ClickFocus);
    place(button, Fit::Natural);
    onSignal(button, &QToolButton::clicked, "Form->Click", std::move(action));
    return button;
}

QListWidget* Panel::list() const {
    return fill(new QListWidget);
}

QTreeWidget* Panel::tree(const QStringList& headings) const {
    auto* tree = fill(new QTreeWidget);
    tree->setHeaderLabels(headings);
    tree->setHeaderHidden(headings.isEmpty());
    // Spares the view from measuring each row, on condition that all rows have the same height.
    tree->setUniformRowHeights(true);
    return tree;
}

Picture* Panel::picture(const QString& path) const {
    auto* picture = add(new Picture);
    if (!path.isEmpty())
        picture->load(path);
    return picture;
}

// Puts a widget in its cell, and its caption before it. The share is one of the height that is
// left; 0 means that the widget keeps its own height.
void Panel::place(QWidget* widget, Fit fit, const QString& caption, int share) const {
    if (share > 0 && sheet_->scrolls())
        letShrink(widget);
    const bool continues = beside_ || sheet_->kind() == Sheet::Kind::Strip;
    Label* label = nullptr;
    if (!caption.isEmpty()) {
        label = sheet_->makeCaption(caption, !continues);
        widget->setAccessibleName(caption);
        // A mnemonic in a label moves the focus only if the label has a buddy.
        if (caption.contains('&'))
            label->setBuddy(widget);
    }

    if (continues) {
        // Within a row, a wide widget takes at least one share of the width: add() with 0 gives 1,
        // fill() with 3 gives 3. Fields and natural widgets get 0.
        const int widthShare = fit == Fit::Wide ? std::max(share, 1) : 0;
        if (!sameCell_)
            sheet_->moveRight();
        if (label)
            sheet_->append(label);
        sheet_->append(widget, widthShare);
        if (share > 0)
            sheet_->grow(share);
    } else if (fit == Fit::Field) {
        sheet_->addField(label, widget, heading_);
    } else {
        sheet_->addSpanning(widget, fit == Fit::Wide, share);
    }
    if (label)
        remember(widget, captionProperty, label);
}

void Panel::placeTextArea(QWidget* edit, const QString& caption, int lines) const {
    const int height = lines * edit->fontMetrics().lineSpacing() + 2 * metrics::columnGap;
    if (caption.isEmpty()) {
        // Must come before fill(): letShrink() keeps a minimum height that is already set, so the
        // wanted number of lines survives on a scrolling page.
        edit->setMinimumHeight(height);
        fill(edit);
    } else {
        edit->setFixedHeight(height);
        field(caption, edit);
    }
}

// Call it straight after placing the field, because the label is appended to the sheet's current
// row.
void Panel::addUnitLabel(QWidget* field) const {
    Label* label = sheet_->makeUnitLabel();
    label->setObjectName("lu" + field->objectName());
    label->setColor(colors::quietText);
    sheet_->append(label);
    remember(field, unitProperty, label);
}

Label* captionOf(const QWidget* field) {
    return field->property(captionProperty).value<Label*>();
}

Label* unitLabelOf(const QWidget* field) {
    return field->property(unitProperty).value<Label*>();
}

void setUnit(QWidget* field, const QString& unit) {
    Label* label = unitLabelOf(field);
    // An empty unit creates no label, but it does clear the text of an existing one.
    if (!label && unit.isEmpty())
        return;
    if (!label) {
        label = new Label({}, field->parentWidget());
        label->setObjectName("lu" + field->objectName());
        // A child added to a parent that is already showing stays hidden until it is shown
        // explicitly. The label follows the field's own state.
        label->setVisible(!wasHidden(field));
        remember(field, unitProperty, label);
    }
    label->setText(unit);
    // An AlignedLabel sees to its own position, so the placing by hand below is skipped.
    if (auto* aligned = dynamic_cast<AlignedLabel*>(label))
        return aligned->realign();
    label->adjustSize();
    // A field at x 100 with width 80 puts the label at 185. With heights of 24 and 16 it sits 4
    // lower than the field's top; a label taller than the field starts level with it.
    label->move(field->x() + field->width() + unitGap,
                field->y() + std::max(0, (field->height() - label->height()) / 2));
}

}  // namespace forms
