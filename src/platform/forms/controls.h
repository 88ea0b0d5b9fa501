/// The plain controls that Qt lacks or that need a small addition, and what all fields have in common.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace forms {

/// Digits that a number field has room for, unless it asks for more.
inline constexpr int numberDigits = 10;

/// What a click does. A failure inside it is shown to the user.
using Action = std::function<void()>;

/// An entry of a drop-down list or an option of a group.
struct Choice {
    int value;
    QString text;
    std::optional<QString> shortText{};  ///< what a closed list shows instead
};
using Choices = std::vector<Choice>;

/// Rich text in which only <sub>, <sup>, <b> and <i> are markup and line breaks are kept.
QString labelMarkup(const QString& text);

/// A label that understands the markup of `labelMarkup` and shows everything else literally.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& text = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setBold(bool bold);
    void setColor(const QColor& color);

    /// Remembers the last heights it was asked for: a wrapped text is laid out anew for each answer,
    /// and layouts ask again and again for the same few widths.
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /// What the height depends on besides the width.
    struct Shape {
        QString text;
        QFont font;
        bool wrapped = false;
        int indent = 0;
        int margin = 0;
        int frame = 0;
        QMargins contents;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        bool operator==(const Shape&) const = default;
    };
    static constexpr int heightsKept = 8;

    mutable Shape measured_;
    mutable std::vector<std::pair<int, int>> heights_;  ///< width and height, the latest last
};

/// A single-line field that is as wide as a number of digits.
class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    /// With 0 `digits` it takes the width there is.
    explicit LineEdit(int digits = 0, QWidget* parent = nullptr);

    /// The number that the text spells, with comma or point.
    std::optional<double> number() const;
    void setNumber(double value, int decimals);

    /// The width for so many digits; 0 takes the width there is.
    void setDigits(int digits);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int digits_;
};

/// A drop-down list whose entries carry values, and that can be locked like a text field.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    void setChoices(const Choices& choices);
    /// The value of the selected entry; 0 if there is none.
    int value() const;
    void setValue(int value);
    /// What the closed list shows: the entry's short text, cut to the room there is.
    QString shownText() const;

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    /// This list, the other and those that it already shares with take the width of the widest.
    void shareWidthWith(ComboBox& other);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool readOnly_ = false;
    std::shared_ptr<std::vector<QPointer<ComboBox>>> peers_;
};

/// Option buttons of which one is chosen. `button(value)` gives a single one.
class Options : public QButtonGroup {
    Q_OBJECT
public:
    using QButtonGroup::QButtonGroup;

    /// -1 if none is chosen.
    int value() const { return checkedId(); }
    /// A value that no option has clears them all.
    void setValue(int value);
    void setEnabled(bool enabled);
    void setVisible(bool visible);
};

/// A picture, scaled to fit and centred. Vector pictures stay sharp; others are never enlarged.
struct PictureFile;

class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);

    /// An image, SVG or metafile. False, and nothing is shown, if it is missing or cannot be shown.
    bool load(const QString& path);
    bool show(const PictureFile& picture);
    void setImage(const QImage& image);
    void clear();

    QSize sizeHint() const override { return naturalSize_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QByteArray svg_;
    QSize naturalSize_;
};

/// A locked field shows its value and lets it be copied, but takes no input and is no tab stop.
/// Controls that cannot be read-only are disabled instead.
void setLocked(QWidget* field, bool locked);
bool isLocked(const QWidget* field);
void setFieldColor(QWidget* field, const QColor& color);

/// From now on `companion` is shown, hidden, enabled and disabled together with `field`.
void attach(QWidget* field, QWidget* companion);
bool isAttached(const QWidget* companion);
/// Whether the program has hidden the widget itself, whatever the state of its parents.
bool wasHidden(const QWidget* widget);

/// F1 in the widget, or in a child without a topic of its own, opens this help page.
void setHelpTopic(QWidget* widget, const QString& topic);
/// For event filters: true if the event is F1, which is then kept from the shortcuts. Act on its `KeyPress`.
bool takeHelpKey(QEvent& event);
/// Opens the help page of the widget or of the nearest parent that has one.
void showHelpFor(const QWidget* widget);

/// Shows the hourglass for its lifetime.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

/// `window`, moved as little as needed to lie within `screen`; its top left corner wins.
QPoint fitToScreen(const QRect& window, const QRect& screen);

}  // namespace forms
