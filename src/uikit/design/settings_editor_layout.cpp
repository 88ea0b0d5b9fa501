// The fields of the settings editor, and the page that holds it.
#include "platform/core/ui.h"
#include "platform/forms/style.h"
#include "uikit/design/field_chooser.h"
#include "uikit/design/format_page.h"
#include "uikit/design/named.h"
#include "uikit/design/settings_editor.h"
#include "uikit/grid/headings.h"

#include <QSpinBox>

namespace uikit {
namespace {

// With the ignored height hint set in the constructor, this is the floor in pixels below which a
// list may not shrink.
constexpr int leastListHeight = 90;
constexpr int captionLines = 2;

}  // namespace

// Builds the page from top to bottom, and the order matters twice: addFlags() places its boxes
// inside the format page, so format_ must exist by then, and the loop over the lists must come
// last. The field chooser and the format page report through their own changed signals, while the
// plain fields are wired up in edit() and check(). Everything ends in SetChanged(true).
CCMPropPage::CCMPropPage(const QString& databaseFolder, QWidget* parent) : QWidget(parent) {
    const forms::Panel page = forms::Panel::on(this);
    addMenus(page);
    const auto [left, right] = page.columns();
    addControlList(left);
    field_ = right.fill(new FieldChooser(databaseFolder));
    format_ = page.add(new CzqFormatPage);
    addFlags(format_->besideFields());
    addLimitsAndTexts(page);
    addColumnRow(page);
    connect(field_, &FieldChooser::changed, this, [this] { SetChanged(true); });
    connect(format_, &CzqFormatPage::changed, this, [this] { SetChanged(true); });

    // The search goes through all descendants, so it also finds lists inside the field chooser and
    // the format page, provided they exist by now. Ignoring the height hint lets a list take
    // whatever height is left, instead of its content deciding how tall the page gets.
    for (QListWidget* list : findChildren<QListWidget*>()) {
        list->setMinimumHeight(leastListHeight);
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    }
}

forms::LineEdit* CCMPropPage::edit(const forms::Panel& panel, const QString& name, const QString& caption) {
    forms::LineEdit* field = named(name, panel.edit(caption));
    // textChanged also fires when the program sets a different text, not only when the user types,
    // so filling the field in code gets here too.
    connect(field, &QLineEdit::textChanged, this, [this] { SetChanged(true); });
    return field;
}

QCheckBox* CCMPropPage::check(const forms::Panel& panel, const QString& name, const QString& text, const QString& tip) {
    QCheckBox* box = named(name, panel.checkBox(text, [this] { SetChanged(true); }));
    box->setToolTip(tip);
    return box;
}

void CCMPropPage::addControlList(const forms::Panel& panel) {
    const forms::Panel heading = panel.row();
    heading.label("Controls");
    typeName_ = heading.label();
    typeName_->setWordWrap(false);
    typeName_->setColor(forms::colors::bad);
    list_ = named("lbControls", panel.list());
    // The signal carries -1 when no row is current, for instance after the list was cleared, so
    // chooseControl() has to cope with that value.
    connect(list_, &QListWidget::currentRowChanged, this, &CCMPropPage::chooseControl);

    const forms::Panel group = panel.group(" Datenquelle ");
    source_ = group.options({{NoSource, "Keine Datenquelle"},
                             {GivenSource, "Datenquelleübergabe"},
                             {UnboundSource, "Ungebundene Datenquelle"}},
                            [this] {
                                UpdateDSNumber();
                                SetChanged(true);
                            });
    sourceNumber_ = edit(group, "txtDSNumber", "Nummer:");
    // The ids given to options() above find the buttons again, so a new kind of source needs an
    // entry in both places.
    source_->button(NoSource)->setToolTip("Control/Spalte erhält keine Daten aus einem ZqRecordset oder ZqDatasource");
    source_->button(GivenSource)
        ->setToolTip("Control/Spalte liest seine Daten  aus einem ZqRecordset oder ZqDatasource");
    source_->button(UnboundSource)
        ->setToolTip("Control/Spalte liest seine Daten aus einer ZqDatasource, die wiederrum ein Ereignis auslößt um "
                     "die Daten zu holen");
}

void CCMPropPage::addFlags(const forms::Panel& panel) {
    noProposals_ =
        check(panel, "cbNoZqIntelliSense",
              "Keine ZqIntelliSense. Zugriff in der Daten-\nbank  erfolgt über den Feld-/  Spaltenamen!\n"
              "(Tooltip dieser Checkbox lesen)",
              "Wenn später der Feld/Spaltenname geändern wird, dann können die alten ZqIntelliSense-Werte in "
              "der Datenbank nicht mehr gefunden werden!");
    locked_ = check(panel, "chkLocked", "Locked");
    doubleClick_ = check(panel.beside(), "chkDoubleClick", "Double Click",
                         "Durch Doppelklick kann z. B. ein Kalenderfenster geöffnet werden");
}

// The two columns are read as rows: the box that tests the minimum stands beside the minimum, and
// the one for the maximum beside the maximum. Adding a field on one side shifts these pairs.
void CCMPropPage::addLimitsAndTexts(const forms::Panel& panel) {
    const auto [left, right] = panel.columns();
    min_ = edit(left, "txtMin", "Mininum:");
    max_ = edit(left, "txtMax", "Maximum:");
    acceptedKeys_ = edit(left, "txtKE", "Keyboard enable:");
    refusedKeys_ = edit(left, "txtKD", "Keyboard disable:");
    caption_ = edit(left, "tbCaption", "Caption");
    // Checked when the user presses Return or leaves the field, so a half-typed caption is not
    // reported. One break gives two pieces and passes, two breaks give three and fail; an empty
    // caption counts as one piece.
    connect(caption_, &QLineEdit::editingFinished, this, [this] {
        if (caption_->text().split(captionBreak).size() > captionLines)
            core::ui().fail("Eine mehrzeileige Überschrift darf nur über 2 Zeilen gehen.");
    });
    testMin_ = check(right, "chkMinimumTest", "Minimum überprüfen");
    testMax_ = check(right, "chkMaximumTest", "Maximum überprüfen");
    copyGroupData_ = check(right, "cbGrpDatKop", "Gruppendaten kopieren");
    // A check box is usually lower than a text field. Giving each the height of the minimum field
    // keeps the rows of both columns level, which is why min_ must be created first.
    for (QCheckBox* box : {testMin_, testMax_, copyGroupData_})
        box->setMinimumHeight(min_->sizeHint().height());
    plainToolTip_ = edit(right, "tbVBTooltipText", "VBTooltiptext");
}

void CCMPropPage::addColumnRow(const forms::Panel& panel) {
    columnRow_ = panel.row();
    columnNumber_ = named("spinGridSpalte", columnRow_.field("Spalte:", new QSpinBox));
    // Like the text fields, the spin box also signals values set in code, so moving to another
    // column from the program runs chooseColumn() as well.
    connect(columnNumber_, &QSpinBox::valueChanged, this, &CCMPropPage::chooseColumn);
    width_ = edit(columnRow_, "tbTreGrdSpaltenbreite", "Spaltenbreite:");
    columnRow_.button("Breite", [this] { computeWidth(); });
    widthFixed_ = check(columnRow_, "cbColWidthFixed", "Fixed");
}

// Holds the editor and a refusal text in the same body. The refusal starts hidden;
// SelectionChanged() swaps the two if there is no form to edit.
PPzqCC::PPzqCC(const QString& databaseFolder) : PropertyPage("zqControlsPP") {
    editor_ = body().fill(new CCMPropPage(databaseFolder));
    refusal_ =
        body().label("Der ControlManager liegt \nin einem ActiveReport.\nDie ZqProperties lassen sich \n"
                     "in diesem Fall \nallerdings nur mit dem Add-In\n'DeZoduraVididav' \nbearbeiten!(Bääääääh!!)");
    refusal_->setBold(true);
    refusal_->setColor(forms::colors::bad);
    refusal_->hide();
    connect(editor_, &CCMPropPage::OnChanged, this, &PropertyPage::setChanged);
}

void PPzqCC::SelectionChanged(QWidget* form) {
    // exchange() sets the flag and returns its former value, so only the first call has an effect.
    // Later calls return here, even with another form.
    if (std::exchange(setUp_, true))
        return;
    if (form)
        return editor_->SetParams(form->findChildren<QWidget*>());
    editor_->hide();
    refusal_->show();
}

// Changed() must be read before the flag is reset, because the editor receives it as an argument.
// If applying throws, the reset is skipped and the page still counts as changed.
void PPzqCC::ApplyChanges() {
    editor_->ApplyChanges(Changed());
    // What was applied is the host's no more; the editor keeps its own state.
    setChanged(false);
}

}  // namespace uikit
