/*
 * Lays out widgets on a grid, with a caption in column 0 and its field in a cell further right.
 * Adding a field begins a row and opens a cell in it, and later widgets go into the cell that is
 * open, so the order of calls decides where a widget lands. Spare height goes to a filler row
 * until some row asks to grow, and that request is passed on to the enclosing sheets. Labels that
 * must line up hold a common list, from which each works out the same width.
 */
#include "platform/forms/sheet.h"

#include "platform/forms/style.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>

#include <algorithm>

namespace forms {
namespace {

constexpr int widestCaption = 300;
constexpr int gapInCell = 5;
constexpr int fieldColumn = 1;

bool wantsWidth(const QWidget* widget) {
    return widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
}

}  // namespace

// The label enters itself in the column, and sizeHint() counts on that when it casts the entries
// to AlignedLabel. A deleted label leaves a null entry behind, which the loops skip.
AlignedLabel::AlignedLabel(const QString& text, std::shared_ptr<LabelColumn> column)
    : Label(text), column_(std::move(column)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    column_->push_back(this);
    realign();
}

void AlignedLabel::realign() {
    // The test needs the width of the text on a single line, so wrapping is switched off first.
    setWordWrap(false);
    setWordWrap(Label::sizeHint().width() > widestCaption);
    // The width is fixed, so the size hint already tells the height.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    for (Label* label : *column_)
        if (label)
            label->updateGeometry();
}

int AlignedLabel::ownWidth() const {
    if (wordWrap())
        return widestCaption;
    return text().isEmpty() ? 0 : Label::sizeHint().width();
}

// Own widths of 80, 120 and 0 make all three labels 120 wide. Once one label wraps, the column is
// 300 wide, since an unwrapped label is never wider than that after realign().
QSize AlignedLabel::sizeHint() const {
    int width = 0;
    for (const Label* label : *column_)
        if (label)
            width = std::max(width, static_cast<const AlignedLabel*>(label)->ownWidth());
    return {width, wordWrap() ? heightForWidth(width) : Label::sizeHint().height()};
}

// The parent's current row is remembered here, so the row that holds the frame has to be started
// before this sheet is made.
Sheet::Sheet(QWidget* host, Kind kind, int margin, Sheet* parent, QWidget* frame)
    : QObject(host), host_(host), frame_(frame ? frame : host), kind_(kind), parent_(parent),
      rowInParent_(parent ? parent->row_ : 0), grid_(new QGridLayout(host)) {
    grid_->setContentsMargins(margin, margin, margin, margin);
    grid_->setHorizontalSpacing(metrics::columnGap);
    grid_->setVerticalSpacing(metrics::rowGap);
    if (kind == Kind::Strip) {
        row_ = 0;
        startCell(0, 1);
        cell_->setSpacing(metrics::sectionGap);
    } else if (kind != Kind::Table) {
        grid_->setColumnStretch(fieldColumn, 1);
    }
}

Label* Sheet::makeCaption(const QString& text, bool aligned) {
    return aligned ? new AlignedLabel(text, captions_) : new Label(text);
}

Label* Sheet::makeUnitLabel() {
    // A unit that follows the first widget of its cell shares its width with the other such units
    // in the same grid column. Elsewhere it gets a list of its own and keeps its own width.
    const bool firstInCell = kind_ != Kind::Strip && cell_->indexOf(last_) == 0;
    auto& column = units_[column_];
    if (!column)
        column = std::make_shared<LabelColumn>();
    return new AlignedLabel({}, firstInCell ? column : std::make_shared<LabelColumn>());
}

void Sheet::addField(Label* caption, QWidget* field, int column) {
    startRow(field);
    if (caption) {
        const bool tall = qobject_cast<QFrame*>(field) && !qobject_cast<QLabel*>(field);
        if (tall)
            caption->setContentsMargins(0, metrics::rowGap, 0, 0);
        grid_->addWidget(caption, row_, 0, tall ? Qt::AlignTop : Qt::Alignment());
    }
    if (auto* list = qobject_cast<ComboBox*>(field)) {
        if (lastList_)
            list->shareWidthWith(*lastList_);
        lastList_ = list;
    }
    startCell(kind_ == Kind::Table ? std::max(column, fieldColumn) : fieldColumn, 1);
    append(field);
}

void Sheet::addSpanning(QWidget* widget, bool wide, int share) {
    startRow(widget);
    startCell(0, kind_ == Kind::Table ? -1 : 2);
    // The grid already leaves 5 px between rows, and the 5 added here make up the section gap of
    // 10.
    if (row_ > 0 && qobject_cast<QGroupBox*>(widget))
        cell_->setContentsMargins(0, metrics::sectionGap - metrics::rowGap, 0, 0);
    append(widget, wide ? 1 : 0);
    if (share > 0)
        grow(share);
}

void Sheet::moveRight() {
    if (!cell_) {
        startRow(nullptr);
        startCell(fieldColumn, 1);
    } else if (kind_ == Kind::Table) {
        startCell(column_ + 1, 1);
    }
}

void Sheet::append(QWidget* widget, int share) {
    if (share == 0 && wantsWidth(widget))
        share = 1;
    // The cell ends in a spacer that keeps its widgets to the left until one of them wants the room.
    cell_->insertWidget(cell_->count() - 1, widget, share);
    last_ = widget;
}

void Sheet::addHeadings(const QStringList& headings) {
    startRow(nullptr);
    for (int column = 0; column < headings.size(); ++column) {
        auto* heading = new Label(headings[column]);
        heading->setColor(colors::quietText);
        grid_->addWidget(heading, row_, column, Qt::AlignBottom);
    }
    // Three headings fill columns 0 to 2, so column 3 takes the spare width and the table stays at
    // the left.
    grid_->setColumnStretch(static_cast<int>(headings.size()), 1);
}

void Sheet::addStretch() {
    if (kind_ == Kind::Strip)
        return cell_->insertStretch(cell_->count() - 1, 1);
    startRow(nullptr);
    grow(1);
}

void Sheet::grow(int share) {
    growRow(row_, share);
}

void Sheet::growRow(int row, int share) {
    // The filler can be the very row that is to grow, so its stretch is cleared before the new one
    // is set. A row keeps its largest share: 2 followed by 1 leaves 2.
    if (!std::exchange(grows_, true))
        grid_->setRowStretch(fillerRow_, 0);
    grid_->setRowStretch(row, std::max(share, grid_->rowStretch(row)));
    if (parent_)
        parent_->growRow(rowInParent_, share);
}

void Sheet::startRow(QWidget* widget) {
    ++row_;
    cell_ = nullptr;
    if (grows_)
        return;
    // When row 1 begins after a plain row 0, it is itself the filler and must lose that stretch
    // before row 2 takes over. A group in a Column sheet is its own filler until another row
    // follows.
    grid_->setRowStretch(fillerRow_, 0);
    fillerRow_ = kind_ == Kind::Column && qobject_cast<QGroupBox*>(widget) ? row_ : row_ + 1;
    grid_->setRowStretch(fillerRow_, 1);
}

void Sheet::startCell(int column, int span) {
    column_ = column;
    cell_ = new QHBoxLayout;
    cell_->setSpacing(gapInCell);
    cell_->addStretch(0);
    grid_->addLayout(cell_, row_, column, 1, span);
}

}  // namespace forms
