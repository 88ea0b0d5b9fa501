/// The layout builder: a form is written from top to bottom, one line for each control.
#pragma once

#include "platform/forms/controls.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace forms {

class Sheet;

/// A place that takes rows of "caption, field, unit". It is only a handle: copy it freely, and keep it
/// as long as its form lives. Captions and units go with their field when it is hidden or disabled,
/// and the captions of groups that stand one below the other share one width.
class Panel {
public:
    Panel() = default;
    /// Lays out `host`, which must have no layout yet.
    static Panel on(QWidget* host, int margin = 0);

    /// What to show, hide or disable for the whole panel: for a group, its frame.
    QWidget* widget() const;
    void setVisible(bool visible) const;
    void setEnabled(bool enabled) const;
    /// Of a group or a tab.
    void setTitle(const QString& title) const;

    // Panels within this one.

    Panel group(const QString& title) const;
    /// Rows that belong together without a frame, so that they can be hidden as one.
    Panel section() const;
    /// `auto [left, right] = body().columns();` or, with their shares of the width, `columns<3>({2, 1, 0})`.
    /// A share of 0 keeps a column at its own width.
    template <std::size_t N = 2>
    std::array<Panel, N> columns(std::array<int, N> shares = equalShares<N>()) const {
        std::array<Panel, N> panels;
        const Panel strip = row();
        for (std::size_t i = 0; i < N; ++i)
            panels[i] = strip.column(shares[i]);
        return panels;
    }
    /// Its controls stand side by side.
    Panel row() const;
    /// Fields in columns under these headings, the first of which stands above the captions. Start each
    /// line as usual and go on with `beside()`.
    Panel table(const QStringList& headings) const;
    /// A further tab; tabs made one after the other share their `tabWidget()`.
    Panel tab(const QString& title) const;
    /// A further page of which only one shows; pages made one after the other share their `stackWidget()`.
    Panel page() const;
    /// Scrolls when there is too little room.
    Panel scrolling(int margin = 0) const;
    /// The next control continues the last row: `panel.beside().button(...)`.
    Panel beside() const;
    /// The same, but in a table it stays in the last cell.
    Panel appended() const;
    /// In a table, the next field starts its row behind its caption as usual, but stands under the heading of
    /// that number (the one above the captions counts as 0), and the cells before it stay empty.
    Panel underHeading(int heading) const;

    /// Of a panel made by `tab` or `page`.
    QTabWidget* tabWidget() const;
    QStackedWidget* stackWidget() const;
    /// Brings this tab or page to the front.
    void raise() const;

    // Texts.

    /// Wraps when it is long.
    Label* label(const QString& text = {}) const;
    Label* heading(const QString& text) const;
    /// An explanation on a tinted ground.
    Label* note(const QString& text) const;
    /// A caption with a text that the program sets.
    Label* info(const QString& caption, const QString& text = {}) const;
    void separator() const;
    /// Pushes what follows to the bottom or, in a row, to the right.
    void stretch() const;

    // Controls without a binding. With an empty caption the field keeps its place in the column.

    LineEdit* edit(const QString& caption, const QString& text = {}) const;
    LineEdit* numberEdit(const QString& caption, const QString& unit = {}) const;
    /// A locked number field.
    LineEdit* result(const QString& caption, const QString& unit = {}) const;
    QPlainTextEdit* textArea(const QString& caption = {}, int lines = 4) const;
    /// The actions of these three run when the user changes the value, not when the program does.
    ComboBox* combo(const QString& caption, const Choices& choices = {}, Action changed = {}) const;
    QCheckBox* checkBox(const QString& text, Action changed = {}) const;
    /// One below the other or, in a `row()`, side by side. The first is chosen.
    Options* options(const Choices& choices, Action changed = {}) const;
    QPushButton* button(const QString& text, Action action) const;
    QToolButton* toolButton(const QIcon& icon, const QString& tip, Action action) const;
    QListWidget* list() const;
    /// Without headings it shows no header.
    QTreeWidget* tree(const QStringList& headings = {}) const;
    Picture* picture(const QString& path = {}) const;

    // Any other widget. The panel becomes its parent.

    /// Behind a caption.
    template <class Widget>
    Widget* field(const QString& caption, Widget* widget) const {
        place(widget, Fit::Field, caption);
        return widget;
    }
    /// Over the whole width, at its own height.
    template <class Widget>
    Widget* add(Widget* widget) const {
        place(widget, Fit::Wide);
        return widget;
    }
    /// Over the whole width, taking `share` of the height that is left: grids, trees, charts.
    template <class Widget>
    Widget* fill(Widget* widget, int share = 1) const {
        place(widget, Fit::Wide, {}, share);
        return widget;
    }

protected:
    enum class Fit {
        Field,    ///< in the fields' column, behind a caption
        Natural,  ///< from the left edge, at its own width
        Wide,
    };

    template <std::size_t N>
    static std::array<int, N> equalShares() {
        std::array<int, N> shares;
        shares.fill(1);
        return shares;
    }

    void place(QWidget* widget, Fit fit, const QString& caption = {}, int share = 0) const;
    /// Places `edit` as a field of several lines; with a caption it keeps its height, without one it fills.
    void placeTextArea(QWidget* edit, const QString& caption, int lines) const;
    /// Gives the field just placed the label in which `setUnit` shows its unit.
    void addUnitLabel(QWidget* field) const;

private:
    explicit Panel(Sheet* sheet) : sheet_(sheet) {}
    Panel column(int share) const;

    Sheet* sheet_ = nullptr;
    bool beside_ = false;
    bool sameCell_ = false;
    int heading_ = 0;  ///< 0 for the first column of fields
};

/// The caption in front of a field that a panel has placed; null if it has none.
Label* captionOf(const QWidget* field);
/// The label behind a field; null if it has none.
Label* unitLabelOf(const QWidget* field);
/// Shows the unit behind the field. A field that was placed by hand gets a label to its right.
void setUnit(QWidget* field, const QString& unit);

}  // namespace forms
