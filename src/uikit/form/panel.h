/// The layout builder with bound controls: name, caption and settings, one line each.
///
///     auto volume = body().group("Beheiztes Luftvolumen");
///     volume.number("zqtbNetto", "Netto-Volumen V", {.field = "fNetto", .unit = Unit::Volume, .decimals = 2});
#pragma once

#include "gridctl/control/properties.h"
#include "platform/forms/panel.h"
#include "uikit/manager/declaration.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace gridctl {
class CGridctlCtrl;
}

namespace uikit {

struct GridColumn;

using Settings = datalink::ColumnSettings;

/// Puts a button for the value help behind the field that `panel` has placed last.
QToolButton* addValueHelp(const forms::Panel& panel, QWidget* field, forms::Action help, const QIcon& icon,
                          const QString& toolTip = "Eingabehilfe (F2)");

/// A control that has just been placed. It serves as the pointer to its widget, and takes further wishes.
template <class Widget>
class Placed {
public:
    Placed(const forms::Panel& panel, Widget* widget) : panel_(panel), widget_(widget) {}

    operator Widget*() const { return widget_; }
    Widget* operator->() const { return widget_; }

    /// Runs when the user has changed this control, before the manager's `DoCalc`.
    Placed onChange(forms::Action changed) const {
        declarationOf(widget_)->changed = std::move(changed);
        return *this;
    }
    /// Runs on a double click, on F2 and on a button behind the field, unless the field is locked.
    Placed valueHelp(forms::Action help, const QIcon& icon = {}) const {
        addValueHelp(panel_, widget_, std::move(help), icon);
        return *this;
    }
    /// The same, with the button's own tooltip and name.
    Placed valueHelp(forms::Action help, const QIcon& icon, const QString& toolTip, const QString& buttonName) const {
        addValueHelp(panel_, widget_, std::move(help), icon, toolTip)->setObjectName(buttonName);
        return *this;
    }
    /// The help topic that F1 opens here.
    Placed helpContext(int context) const {
        declarationOf(widget_)->helpContext = context;
        return *this;
    }

private:
    forms::Panel panel_;
    Widget* widget_;
};

/// Each kind of control sets the value type itself. A control that names a `field` and no `source` gets the
/// panel's source, which is 1 at first; one without a `field` has no data and only filters what is typed.
class Panel : public forms::Panel {
public:
    Panel() = default;
    Panel(const forms::Panel& panel, int source = 1) : forms::Panel(panel), source_(source) {}

    /// The same place, with another source for the controls made through the result and its inner panels.
    Panel source(int number) const { return {*this, number}; }

    Panel group(const QString& title) const { return {forms::Panel::group(title), source_}; }
    Panel section() const { return {forms::Panel::section(), source_}; }
    Panel row() const { return {forms::Panel::row(), source_}; }
    Panel table(const QStringList& headings) const { return {forms::Panel::table(headings), source_}; }
    Panel tab(const QString& title) const { return {forms::Panel::tab(title), source_}; }
    Panel page() const { return {forms::Panel::page(), source_}; }
    Panel scrolling(int margin = 0) const { return {forms::Panel::scrolling(margin), source_}; }
    Panel beside() const { return {forms::Panel::beside(), source_}; }
    Panel appended() const { return {forms::Panel::appended(), source_}; }
    Panel underHeading(int heading) const { return {forms::Panel::underHeading(heading), source_}; }
    template <std::size_t N = 2>
    std::array<Panel, N> columns(std::array<int, N> shares = equalShares<N>()) const {
        std::array<Panel, N> panels;
        std::ranges::transform(forms::Panel::columns<N>(shares), panels.begin(),
                               [this](const forms::Panel& plain) { return Panel(plain, source_); });
        return panels;
    }

    Placed<forms::LineEdit> number(const QString& name, const QString& caption, Settings settings = {}) const;
    Placed<forms::LineEdit> integer(const QString& name, const QString& caption, Settings settings = {}) const;
    /// A number in double precision, for a value that single precision cannot hold to the places it shows.
    Placed<forms::LineEdit> real(const QString& name, const QString& caption, Settings settings = {}) const;
    /// As wide as its `maxChars` if those are few, else as wide as there is room.
    Placed<forms::LineEdit> text(const QString& name, const QString& caption, Settings settings = {}) const;
    /// With `.doubleClick = 1` it offers a calendar.
    Placed<forms::LineEdit> date(const QString& name, const QString& caption, Settings settings = {}) const;
    Placed<forms::LineEdit> time(const QString& name, const QString& caption, Settings settings = {}) const;
    /// A text of several lines. Without a caption it takes the height that is left.
    Placed<QPlainTextEdit> memo(const QString& name, const QString& caption, Settings settings = {},
                                int lines = 4) const;
    Placed<QTextEdit> richText(const QString& name, const QString& caption, Settings settings = {},
                               int lines = 4) const;

    /// A drop-down list for an enumeration. With `.type = TypB` its two entries stand for no and yes.
    Placed<forms::ComboBox> choice(const QString& name, const QString& caption, Settings settings = {},
                                   Entries entries = {}) const;
    /// A field of the `type` in its settings, with a list of usual values.
    Placed<forms::ComboBox> editableChoice(const QString& name, const QString& caption, Settings settings,
                                           const QStringList& usual = {}) const;
    Placed<QListWidget> choiceList(const QString& name, Settings settings = {}, Entries entries = {}) const;
    /// For a yes/no field.
    Placed<QCheckBox> check(const QString& name, const QString& text, Settings settings = {}) const;
    /// For the bits `mask` of a whole-number field.
    Placed<QCheckBox> flag(const QString& name, const QString& text, Settings settings, int mask) const;
    /// A tree that the form fills itself, with the manager's tooltips, context menu and editing tools.
    Placed<QTreeWidget> treeView(const QString& name, const QStringList& headings = {}) const;

    /// A row for each record; it takes the height that is left. Include "uikit/grid/grid.h" for these two.
    Placed<gridctl::CGridctlCtrl> grid(const QString& name, const std::vector<GridColumn>& columns,
                                       gridctl::GridProperties properties = {}) const;
    /// A line for each field, under branches, and a column for each of the source's `valueColumns` rows.
    Placed<gridctl::CGridctlCtrl> treeGrid(const QString& name, const std::vector<GridColumn>& lines,
                                           int valueColumns = 1, gridctl::GridProperties properties = {}) const;

    /// Lets the manager know a button, option or label by name, for its tooltips and states.
    template <class Widget>
    Placed<Widget> bind(const QString& name, Widget* widget, Settings settings = {}) const {
        declareHere(widget, name, std::move(settings));
        return {*this, widget};
    }

private:
    Declaration& declareHere(QWidget* widget, const QString& name, Settings settings) const;
    Placed<forms::LineEdit> line(datalink::eTyp type, int digits, const QString& name, const QString& caption,
                                 Settings settings) const;
    template <class Edit>
    Placed<Edit> area(const QString& name, const QString& caption, Settings settings, int lines) const;

    int source_ = 1;
};

}  // namespace uikit
