/*
 * Implements small Qt controls and the helpers that fields share for locking, colouring, following
 * one another and opening help. Locking goes through `setLocked`, which picks the way that suits
 * the control, and `isLocked` reads the state back the same way. `attach` and `setHelpTopic` need
 * no subclassing: they install event filters owned by the widget they serve and keep their marks
 * in dynamic properties. Drop-down lists that share a width hold one common list of peers, from
 * which each works out its size hint.
 */
#include "platform/forms/controls.h"

#include "platform/forms/picture_file.h"

#include "platform/core/error.h"
#include "platform/core/locale.h"
#include "platform/core/ui.h"
#include "platform/forms/style.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QSvgRenderer>

namespace forms {
namespace {

constexpr int narrowestList = 150;  ///< pixels to which a drop-down list with long entries may shrink
constexpr int shortTextRole = Qt::UserRole + 1;
constexpr int fieldPadding = 12;
constexpr char attachedProperty[] = "attached";
constexpr char helpTopicProperty[] = "helpTopic";

int widthForDigits(const QWidget& field, int digits) {
    return digits * field.fontMetrics().horizontalAdvance('0') + fieldPadding;
}

// Only a closing tag counts, so "a<b" stays plain text and "<b>a</b>" turns rich.
bool hasMarkup(const QString& text) {
    static const QRegularExpression closingTag("</(sub|sup|b|i)>");
    return text.contains(closingTag);
}

// Owned by the companion and thus deleted with it. The leader may die first, hence the `QPointer`
// and the test at the top of the filter.
class Follower final : public QObject {
public:
    Follower(QWidget* leader, QWidget* companion) : QObject(companion), leader_(leader), companion_(companion) {
        leader->installEventFilter(this);
        // A change made while their parent is disabled sends no event until the companion wakes up.
        companion->installEventFilter(this);
        if (wasHidden(leader))
            companion->hide();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!leader_)
            return false;
        // Runs for events of either widget. `WA_ForceDisabled` is set only when the leader itself
        // was disabled, not when merely a parent is, so a companion that wakes with its parent is
        // put back to sleep if its leader was disabled meanwhile.
        if (event->type() == QEvent::EnabledChange && leader_->testAttribute(Qt::WA_ForceDisabled))
            companion_->setEnabled(false);
        else if (watched != leader_)
            return false;
        else if (event->type() == QEvent::EnabledChange && leader_->isEnabled())
            companion_->setEnabled(true);
        else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            companion_->setVisible(event->type() == QEvent::ShowToParent);
        return false;
    }

private:
    QPointer<QWidget> leader_;
    QWidget* companion_;
};

class HelpKey final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!takeHelpKey(*event))
            return false;
        // F1 arrives as a `ShortcutOverride` and then as a `KeyPress`. Both are swallowed, but
        // help opens on the second only, or it would open twice.
        if (event->type() == QEvent::KeyPress)
            core::guarded([&] { showHelpFor(static_cast<QWidget*>(watched)); });
        return true;
    }
};

}  // namespace

QString labelMarkup(const QString& text) {
    static const QRegularExpression escapedTag("&lt;(/?(?:sub|sup|b|i))&gt;");
    // Everything is escaped first and only the known tags are turned back, so "x<sub>2</sub> < 3"
    // becomes "x<sub>2</sub> &lt; 3". Line breaks come last, since escaping would otherwise turn
    // their tags into text.
    QString html = text.toHtmlEscaped().replace(escapedTag, "<\\1>").remove('\r').replace('\n', "<br>");
    return "<span style='white-space:pre-wrap'>" + html + "</span>";
}

Label::Label(const QString& text, QWidget* parent) : QLabel(parent) {
    setText(text);
}

void Label::setText(const QString& text) {
    const bool rich = hasMarkup(text);
    setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    QLabel::setText(rich ? labelMarkup(text) : QString(text).remove('\r'));
}

// The new font has only its weight set; `resolve` fills in family, size and the rest from the
// present font.
void Label::setBold(bool bold) {
    QFont weight;
    weight.setBold(bold);
    setFont(weight.resolve(font()));
}

// The disabled group keeps its colour, so a disabled label still looks disabled.
void Label::setColor(const QColor& color) {
    QPalette tinted = palette();
    tinted.setColor(QPalette::Active, QPalette::WindowText, color);
    tinted.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(tinted);
}

// Any change in the shape makes all remembered heights worthless. Otherwise up to eight widths are
// kept, and a ninth pushes out the one stored first, even if it was used just now.
int Label::heightForWidth(int width) const {
    if (text().isEmpty())
        return QLabel::heightForWidth(width);
    Shape shape{text(),      font(),      wordWrap(), indent(), margin(), frameWidth(), contentsMargins(),
                alignment(), textFormat()};
    if (!(shape == measured_)) {
        measured_ = std::move(shape);
        heights_.clear();
    }
    if (const auto known = std::ranges::find(heights_, width, &std::pair<int, int>::first); known != heights_.end())
        return known->second;
    if (heights_.size() == heightsKept)
        heights_.erase(heights_.begin());
    return heights_.emplace_back(width, QLabel::heightForWidth(width)).second;
}

// A press that is dragged off the label and released outside is no click. A double click also
// emits `clicked` for each of its two releases.
void Label::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        Q_EMIT clicked();
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

LineEdit::LineEdit(int digits, QWidget* parent) : QLineEdit(parent), digits_(0) {
    setDigits(digits);
}

void LineEdit::setDigits(int digits) {
    digits_ = digits;
    setSizePolicy(digits > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateGeometry();
}

std::optional<double> LineEdit::number() const {
    return core::parseNumber(text());
}

void LineEdit::setNumber(double value, int decimals) {
    setText(core::fixedText(value, decimals));
}

// With 10 digits of 7 pixels each the field is 10 * 7 + 12 = 82 pixels wide. The minimum is the
// same, so layouts do not squeeze the digits.
QSize LineEdit::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    if (digits_ > 0)
        size.setWidth(widthForDigits(*this, digits_));
    return size;
}

QSize LineEdit::minimumSizeHint() const {
    return sizeHint();
}

// The list starts as its own only peer, so the size hint needs no special case. `StrongFocus`
// leaves out focus by wheel, on which `wheelEvent` relies.
ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent), peers_(std::make_shared<std::vector<QPointer<ComboBox>>>(1, this)) {
    setSizeAdjustPolicy(AdjustToContents);
    setInsertPolicy(NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    setMaxVisibleItems(20);
}

void ComboBox::setChoices(const Choices& choices) {
    clear();
    for (const Choice& choice : choices) {
        addItem(choice.text, choice.value);
        if (choice.shortText)
            setItemData(count() - 1, *choice.shortText, shortTextRole);
    }
    // A new longest entry changes the hint of every list that shares the width, not just this one.
    // Peers that have been destroyed read as null.
    for (ComboBox* peer : *peers_)
        if (peer)
            peer->updateGeometry();
}

int ComboBox::value() const {
    return currentData().toInt();
}

// For an unknown value `findData` gives -1, which deselects everything; `value` then returns 0.
void ComboBox::setValue(int value) {
    setCurrentIndex(findData(value));
}

QString ComboBox::shownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QVariant shortText = currentData(shortTextRole);
    return fontMetrics().elidedText(shortText.isValid() ? shortText.toString() : currentText(), Qt::ElideRight,
                                    room.width());
}

void ComboBox::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (lineEdit())
        lineEdit()->setReadOnly(readOnly);
    update();
}

// The vector itself is shared, so lists already in it see the newcomer too.
void ComboBox::shareWidthWith(ComboBox& other) {
    peers_ = other.peers_;
    peers_->push_back(this);
}

QSize ComboBox::sizeHint() const {
    QSize size(widthForDigits(*this, numberDigits), 0);
    // The qualified call measures the peer alone; the virtual one would go through the peers again
    // without end. Hints of 120 and 200 pixels give 200 for both lists.
    for (const ComboBox* peer : *peers_)
        if (peer)
            size = size.expandedTo(peer->QComboBox::sizeHint());
    return size;
}

QSize ComboBox::minimumSizeHint() const {
    // A list that wants 400 pixels may shrink to 150, while one that wants 90 keeps 90 as its
    // minimum.
    return sizeHint().boundedTo({narrowestList, QWIDGETSIZE_MAX});
}

void ComboBox::showPopup() {
    if (readOnly_)
        return;
    // The closed list may be narrower than its entries, so the popup is widened to the longest one
    // plus a scroll bar.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    // An ignored key travels on to the parent, so Escape still closes a dialog while a locked list
    // has the focus.
    if (readOnly_ && !event->matches(QKeySequence::Copy))
        event->ignore();
    else
        QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    // Scrolling a page must not change the values that pass under the mouse.
    if (readOnly_ || !hasFocus())
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}

void ComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Replaces the full text just before the label is drawn; this is how the short text gets onto
    // the closed list.
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void Options::setValue(int value) {
    // An exclusive group refuses to uncheck its checked button, so exclusiveness is lifted while
    // the buttons are set.
    setExclusive(false);
    for (QAbstractButton* option : buttons())
        option->setChecked(id(option) == value);
    setExclusive(true);
}

void Options::setEnabled(bool enabled) {
    for (QAbstractButton* option : buttons())
        option->setEnabled(enabled);
}

void Options::setVisible(bool visible) {
    for (QAbstractButton* option : buttons())
        option->setVisible(visible);
}

Picture::Picture(QWidget* parent) : QWidget(parent) {}

bool Picture::load(const QString& path) {
    return show(readPicture(path));
}

bool Picture::show(const PictureFile& picture) {
    // Must come first, because `setImage` drops the old drawing and would wipe a new one. Without
    // an image or a drawing the natural size is empty and nothing is painted.
    setImage(picture.svg.isEmpty() ? picture.image : QImage());
    if (!picture.svg.isEmpty()) {
        svg_ = picture.svg;
        naturalSize_ = QSvgRenderer(svg_).defaultSize();
        updateGeometry();
        update();
    }
    return picture.state == PictureFile::State::Shown;
}

void Picture::setImage(const QImage& image) {
    image_ = image;
    svg_.clear();
    naturalSize_ = image.size();
    updateGeometry();
    update();
}

void Picture::clear() {
    setImage({});
}

void Picture::paintEvent(QPaintEvent*) {
    if (naturalSize_.isEmpty())
        return;
    // In a widget of 400 by 300, an image of 200 by 100 keeps its size, while a drawing of that
    // size grows to 400 by 200.
    const QSize room = svg_.isEmpty() ? size().boundedTo(naturalSize_) : size();
    QRect target({}, naturalSize_.scaled(room, Qt::KeepAspectRatio));
    target.moveCenter(rect().center());

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (svg_.isEmpty())
        painter.drawImage(target, image_);
    else
        QSvgRenderer(svg_).render(&painter, target);
}

void setLocked(QWidget* field, bool locked) {
    // `ComboBox` declares no "readOnly" property, so without this case it would be disabled by the
    // last branch. That branch returns early: focus policy and colour are left alone there.
    if (auto* combo = qobject_cast<ComboBox*>(field))
        combo->setReadOnly(locked);
    else if (field->metaObject()->indexOfProperty("readOnly") >= 0)
        field->setProperty("readOnly", locked);
    else
        return field->setEnabled(!locked);
    field->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
    setFieldColor(field, locked ? colors::lockedField : colors::field);
}

bool isLocked(const QWidget* field) {
    if (auto* combo = qobject_cast<const ComboBox*>(field))
        return combo->isReadOnly();
    const QVariant readOnly = field->property("readOnly");
    // Asks for the widget's own disabling, so a field is not taken for locked because its parent
    // is disabled.
    return readOnly.isValid() ? readOnly.toBool() : field->testAttribute(Qt::WA_ForceDisabled);
}

void setFieldColor(QWidget* field, const QColor& color) {
    QPalette palette = field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, color);
        // A combo box gets its Button role tinted as well, a little darker than the field: a
        // brightness of 220 becomes 200.
        if (qobject_cast<QComboBox*>(field))
            palette.setColor(group, QPalette::Button, color == colors::field ? colors::window : color.darker(110));
    }
    field->setPalette(palette);
}

void attach(QWidget* field, QWidget* companion) {
    new Follower(field, companion);
    companion->setProperty(attachedProperty, true);
}

bool isAttached(const QWidget* companion) {
    return companion->property(attachedProperty).toBool();
}

bool wasHidden(const QWidget* widget) {
    // Qt also reports a widget as hidden if it was never shown; the attribute tells that from an
    // explicit `hide`.
    return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void setHelpTopic(QWidget* widget, const QString& topic) {
    // The property is valid after the first call, so later calls change the topic without adding a
    // second filter.
    if (!widget->property(helpTopicProperty).isValid())
        widget->installEventFilter(new HelpKey(widget));
    widget->setProperty(helpTopicProperty, topic);
}

bool takeHelpKey(QEvent& event) {
    const bool isKey = event.type() == QEvent::KeyPress || event.type() == QEvent::ShortcutOverride;
    if (!isKey || static_cast<QKeyEvent&>(event).key() != Qt::Key_F1)
        return false;
    event.accept();
    return true;
}

void showHelpFor(const QWidget* widget) {
    QString topic;
    // The nearest topic wins. If no ancestor has one, help is asked for with an empty topic.
    for (; widget && topic.isEmpty(); widget = widget->parentWidget())
        topic = widget->property(helpTopicProperty).toString();
    core::ui().showHelp(topic);
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

QPoint fitToScreen(const QRect& window, const QRect& screen) {
    // The `max` is applied last so that the top left corner wins. On a screen from 0 to 1000, a
    // window 300 wide at 900 moves to 700; one 1200 wide would get -200 and lands at 0.
    return {std::max(screen.x(), std::min(window.x(), screen.x() + screen.width() - window.width())),
            std::max(screen.y(), std::min(window.y(), screen.y() + screen.height() - window.height()))};
}

}  // namespace forms
