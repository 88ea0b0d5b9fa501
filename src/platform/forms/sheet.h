/// The grid behind a `Panel`. Only the layout builder uses it.
#pragma once

#include "platform/forms/controls.h"

#include <QPointer>

#include <memory>

class QBoxLayout;
class QGridLayout;

namespace forms {

/// Labels that share one width, so that what follows them lines up.
using LabelColumn = std::vector<QPointer<Label>>;

/// A label as wide as the widest of its column. One that would be too wide wraps instead.
class AlignedLabel final : public Label {
public:
    AlignedLabel(const QString& text, std::shared_ptr<LabelColumn> column);

    /// Call after changing the text.
    void realign();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int ownWidth() const;

    std::shared_ptr<LabelColumn> column_;
};

class Sheet final : public QObject {
public:
    enum class Kind {
        Rows,    ///< caption and field
        Column,  ///< the same, and a group at its end reaches down to the bottom
        Strip,   ///< side by side
        Table,
    };

    /// Lays out `host` and lives as long as it does. `parent` is the sheet that holds `frame`.
    Sheet(QWidget* host, Kind kind, int margin, Sheet* parent = nullptr, QWidget* frame = nullptr);

    Kind kind() const { return kind_; }
    QWidget* host() const { return host_; }
    QWidget* frame() const { return frame_; }
    /// The widget that was added last.
    QWidget* last() const { return last_; }

    /// Whether it lies in a panel that scrolls.
    bool scrolls() const { return scrolls_; }
    void setScrolls(bool scrolls) { scrolls_ = scrolls; }

    void shareCaptionsWith(const Sheet& other) { captions_ = other.captions_; }
    Label* makeCaption(const QString& text, bool aligned);
    Label* makeUnitLabel();

    /// Starts a row; `caption` may be null. In a table, `column` may put the field further right.
    void addField(Label* caption, QWidget* field, int column = 0);
    /// Starts a row that has no caption column.
    void addSpanning(QWidget* widget, bool wide, int share);
    /// In a table, starts the next cell of the last row.
    void moveRight();
    /// Continues the last row or cell.
    void append(QWidget* widget, int share = 0);
    void addHeadings(const QStringList& headings);
    void addStretch();

    /// Gives the last row a share of the spare height, and this sheet one in the sheets around it.
    void grow(int share);

private:
    void startRow(QWidget* widget);
    void startCell(int column, int span);
    void growRow(int row, int share);

    QWidget* host_;
    QWidget* frame_;
    Kind kind_;
    Sheet* parent_;
    int rowInParent_;
    QGridLayout* grid_;
    QBoxLayout* cell_ = nullptr;
    QPointer<QWidget> last_;
    QPointer<ComboBox> lastList_;
    int row_ = -1;
    int column_ = 0;
    int fillerRow_ = 0;  ///< takes the spare height until a row asks for it
    bool grows_ = false;
    bool scrolls_ = parent_ && parent_->scrolls_;
    std::shared_ptr<LabelColumn> captions_ = std::make_shared<LabelColumn>();
    std::map<int, std::shared_ptr<LabelColumn>> units_;  ///< by grid column
};

}  // namespace forms
