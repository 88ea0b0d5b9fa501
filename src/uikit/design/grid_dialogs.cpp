/*
 * Provides two modal editors for a grid: one for copying, cutting and pasting whole columns, one
 * for headings that span several columns. The column editor works on a list of columns that
 * editColumns() collects beforehand and, if it was changed, writes back to grid and properties.
 * The heading editor translates between the stored string and one line per heading, and checks the
 * lines before it stores them. Both functions finally copy the properties into the grid's
 * declaration, which must exist.
 */
#include "uikit/design/grid_dialogs.h"

#include "platform/core/ui.h"
#include "platform/forms/form.h"
#include "platform/forms/style.h"
#include "uikit/grid/headings.h"

namespace uikit {
namespace {

using datalink::CZQCMProperties;

// Changes the caller's vector directly and offers no cancel; the caller learns from isModified()
// whether there is something to apply.
class frmCMEditCols_t_ final : public forms::Dialog {
public:
    frmCMEditCols_t_(std::vector<GridColumn>& columns, bool tree)
        : Dialog("Bearbeitung von Spalten im ZqTreGrd"), columns_(columns), tree_(tree) {
        constexpr QSize leastListSize{300, 260};
        const auto [left, right] = body().columns<2>({1, 0});
        list_ = left.list();
        list_->setMinimumSize(leastListSize);
        copy_ = right.button("Kopieren", [this] { copy(); });
        cut_ = right.button("Löschen-Ausschneiden", [this] { cut(); });
        paste_ = right.button("Einfügen", [this] { paste(); });
        for (QPushButton* button : {copy_, paste_})
            button->setMinimumWidth(cut_->sizeHint().width());
        clipboardNote_ = body().label();
        clipboardNote_->setColor(forms::colors::bad);
        addOk("Schließen");
        connect(list_, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
        // Starts without a selection, so all three buttons are disabled until a line is chosen.
        fillList(-1);
    }

    bool isModified() const { return modified_; }

private:
    int row() const { return list_->currentRow(); }
    /// The empty last line stands for the place behind the last column.
    bool isOnColumn() const { return row() >= 0 && row() < std::ssize(columns_); }

    void fillList(int selected) {
        list_->clear();
        for (const GridColumn& column : columns_) {
            const bool branch = tree_ && column.settings.source == 0 && !column.settings.unbound;
            // The count of lines so far serves as the column number, so numbering starts at 0.
            list_->addItem(QString::number(list_->count()) + (branch ? " (Zweig) " : "") + ": " +
                           column.settings.caption);
        }
        list_->addItem(QString());
        list_->setCurrentRow(selected);
        // Called explicitly because selecting -1 in a list without a current row sends no signal.
        updateButtons();
    }

    void updateButtons() {
        copy_->setEnabled(isOnColumn());
        cut_->setEnabled(row() >= 0);
        // Pasting needs no clipboard content: with nothing there it inserts a new default column.
        paste_->setEnabled(row() >= 0);
        clipboardNote_->setVisible(clipboard_.has_value());
        if (clipboard_)
            clipboardNote_->setText("Im Clipboard steht etwas. \nCaption: '" + clipboard_->settings.caption + "'");
    }

    void copy() {
        clipboard_ = columns_.at(row());
        updateButtons();
    }

    void cut() {
        if (columns_.size() == 1)
            return core::ui().inform("Mindestens ein Zeile muss stehen bleiben");
        // On the empty last line a cut only empties the clipboard, and the next paste then inserts
        // a default column.
        clipboard_.reset();
        if (isOnColumn()) {
            clipboard_ = columns_[row()];
            columns_.erase(columns_.begin() + row());
            modified_ = true;
        }
        // row() is evaluated before fillList() clears the list, so the selection stays at the same
        // position, now on the column that moved up or on the empty last line.
        fillList(row());
    }

    void paste() {
        // Inserts before the selected line. With three columns the empty line is row 3, which
        // equals end(), so the column is appended. The clipboard keeps its content and can be
        // pasted again.
        columns_.insert(columns_.begin() + row(), clipboard_.value_or(GridColumn{}));
        modified_ = true;
        fillList(row());
    }

    std::vector<GridColumn>& columns_;
    bool tree_;
    bool modified_ = false;
    std::optional<GridColumn> clipboard_;
    QListWidget* list_;
    QPushButton* copy_;
    QPushButton* cut_;
    QPushButton* paste_;
    forms::Label* clipboardNote_;
};

// Separates start and heading within a line and also the pairs in the stored string: the lines
// "0/1A" and "3/1B" are stored as "0/1A/13/1B".
constexpr const char* partSeparator = "/1";

constexpr const char* headerHelp = R"(Die Syntax für die Eingabe lautet lautet:
<Beginn Spalte>/1<Überschrift>
<Beginn Spalte>/1<Überschrift>
...

<Beginn Spalte> gibt dabei an, in welcher Spalte eine zusammengefasste
Überschrift beginnen soll. 0 heißt die Überschrift beginnt ganz vorne.
Beispiel: Grid mit 7 Spalte:
0/1Uber 1
3/1Uber 2
0/1Uber 3
2/1Uber 4
5/1Über 5
Das Grid besteht aus 2 Überschriftzeilen, wobei
in der 1 Zeile 2 mehrspaltige Überschriften und in 2
Zeile 3 mehrspaltige Überschriften sind.)";

QString linesOf(const QString& headerJoinCols) {
    // An empty string is handled apart, since split() would return one empty part, and the odd
    // count would bring up the message.
    const QStringList parts = headerJoinCols.isEmpty() ? QStringList() : headerJoinCols.split(partSeparator);
    if (parts.size() % 2 != 0)
        core::ui().inform("Syntax nicht korrekt!");
    QStringList lines;
    // Stops before a part without a partner, so with five parts two lines are shown and the fifth
    // is dropped.
    for (int part = 0; part + 1 < parts.size(); part += 2)
        lines << parts[part] + partSeparator + parts[part + 1];
    return lines.join('\n');
}

/// Throws at the first line that is wrong.
QString headerJoinColsOf(const QString& text, int columnCount) {
    QStringList accepted;
    int previous = 0;
    for (int number = 0; const QString& line : text.split('\n')) {
        // Blank lines are counted before they are skipped, so the number in a message matches the
        // line in the editor.
        ++number;
        if (line.trimmed().isEmpty())
            continue;
        const QStringList parts = line.split(partSeparator);
        bool numeric = false;
        const int start = parts.front().toInt(&numeric);
        // A heading that itself contains the separator gives more than two parts and is refused,
        // as it could not be split correctly when read back.
        if (parts.size() != 2 || !numeric)
            throw core::Error(QString("Syntax-Fehler in Zeile %1").arg(number));
        // A start of 0 always passes and begins a new line of headings. Any other start needs a
        // line before it, must not be less than the previous start and must lie within the grid.
        // With 7 columns, 0, 3, 0, 2, 5 passes, while 0, 5, 3 fails at the 3 and a start of 7
        // fails as too large.
        if (start != 0 && (accepted.isEmpty() || start < previous || start >= columnCount))
            throw core::Error(QString("Spaltennummer in Zeile %1 zu groß oder zu klein!").arg(number));
        if (parts.back().contains(captionBreak))
            throw core::Error(QString("In Zeile %1 befindet sich das Trennzeichen für mehrzeilige Überschriften.\n"
                                      " Das ist hier nicht möglich!")
                                  .arg(number));
        // Stores the parsed number and not the typed text, so "03" becomes "3".
        accepted << QString::number(start) << parts.back();
        previous = start;
    }
    return accepted.join(partSeparator);
}

class frmCMHeaderJoinCols_t_ final : public forms::Dialog {
public:
    frmCMHeaderJoinCols_t_(CZQCMProperties& properties, int columnCount)
        : Dialog("Mehrspaltige Überschriften im Grid"), properties_(properties), columnCount_(columnCount) {
        constexpr int shownLines = 8;
        editor_ = body().textArea({}, shownLines);
        editor_->setPlainText(linesOf(properties.HeaderJoinCols()));
        // Connected after the text is set, so that filling the editor does not count as an edit.
        connect(editor_, &QPlainTextEdit::textChanged, this, [this] { edited_ = true; });
        help_ = body().note(headerHelp);
        help_->setWordWrap(false);
        help_->hide();

        addOk("Schliessen");
        addButton("Abbruch", [this] {
            // Names the base class because reject() of this class accepts; a plain call would save
            // instead of discarding.
            if (!edited_ || core::ui().confirm("Alles verwerfen?"))
                Dialog::reject();
        });
        helpButton_ = addButton("Hilfe >>", [this] {
            helpButton_->setEnabled(false);
            help_->show();
            // Only enlarges the dialog: a size the user has already made larger is kept.
            resize(size().expandedTo(sizeHint()));
        });
    }

    bool isEdited() const { return edited_; }
    /// The close box saves, too.
    void reject() override { accept(); }

private:
    bool apply() override {
        try {
            // Without an edit the stored string is not parsed or rewritten. With one, the setter
            // is reached only if every line passed, so a faulty text leaves the properties as they
            // were; the user sees the message, and false reports the failure.
            if (edited_)
                properties_.setHeaderJoinCols(headerJoinColsOf(editor_->toPlainText(), columnCount_));
            return true;
        } catch (const core::Error& fault) {
            core::ui().fail(fault.description());
            return false;
        }
    }

    CZQCMProperties& properties_;
    int columnCount_;
    bool edited_ = false;
    QPlainTextEdit* editor_;
    forms::Label* help_;
    QPushButton* helpButton_;
};

void takeColumns(Grid& grid, CZQCMProperties& properties, const std::vector<GridColumn>& columns) {
    const int count = static_cast<int>(columns.size());
    // Detaches the data source before the number of columns changes, so that the grid is not bound
    // to columns that are being rebuilt.
    grid.SetZqCMDatasource(nullptr, false);
    // In tree mode the columns of the list are laid out as rows of the grid, so the row count is
    // set instead.
    grid.TreeModus() ? grid.setTreeCountRows(count) : grid.setCountCols(count);
    // GetDimension() is compared with the highest index, not the count: five columns need 4. From
    // 6, the second loop deletes index 5 twice. Which columns are dropped or appended does not
    // matter, as the settings of all are overwritten below.
    while (properties.GetDimension() < count - 1)
        properties.AppendCol();
    while (properties.GetDimension() > count - 1)
        properties.DeleteCol(count);
    for (int col = 0; col < count; ++col) {
        properties.column(col) = columns[col].settings;
        if (!grid.TreeModus())
            grid.SetColWidthFixed(col, columns[col].isFixed);
    }
}

}  // namespace

void editColumns(Grid& grid, CZQCMProperties& properties) {
    // A column's list entries and actions move with it.
    auto* declared = dynamic_cast<GridDeclaration*>(declarationOf(&grid));
    std::vector<GridColumn> columns = declared ? declared->columns : std::vector<GridColumn>();
    // Brings the list to the number of columns in the properties; columns the declaration does not
    // know get default values. Settings and fixed widths are then taken from the live objects, so
    // the declaration contributes only the rest.
    columns.resize(properties.columns().size());
    for (int col = 0; col < std::ssize(columns); ++col) {
        columns[col].settings = properties.column(col);
        columns[col].isFixed = !grid.TreeModus() && grid.GetColWidthFixed(col);
    }

    frmCMEditCols_t_ dialog(columns, grid.TreeModus());
    dialog.run();
    if (dialog.isModified())
        takeColumns(grid, properties, columns);
    // Done without a change as well, so the declaration then holds the current settings and
    // widths.
    if (declared)
        declared->columns = std::move(columns);
    declarationOf(&grid)->properties = properties;
}

bool editHeaderJoinCols(Grid& grid, CZQCMProperties& properties) {
    // The limit for a start comes from the grid's own properties, not from the ones being edited.
    frmCMHeaderJoinCols_t_ dialog(properties, grid.properties().CountCols);
    // Closed without an edit, the dialog writes nothing, also none of the other settings that the caller holds.
    if (dialog.run() && dialog.isEdited())
        declarationOf(&grid)->properties = properties;
    return dialog.isEdited();
}

}  // namespace uikit
