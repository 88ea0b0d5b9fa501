#include "energymod/tree/dialogs.h"

#include "platform/core/error.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "uikit/input/length_limit.h"

namespace energymod {
namespace {

constexpr const char* helpTopic = "EV#varianten";

struct NameBox {
    ElemVar_t_ kind;
    const char* name;
};

constexpr std::array<NameBox, 5> nameBoxes{{{evVariante, "Variante"},
                                            {evFassade, "Fassade"},
                                            {evStrangTW, "Trinkwasser"},
                                            {evStrangH, "Heizung"},
                                            {evStrangL, "Lueftung"}}};

forms::LineEdit* addNameBox(const forms::Panel& panel, const QString& name, const QString& caption) {
    forms::LineEdit* box = panel.edit(caption);
    box->setObjectName(name);
    uikit::limitLength(*box, longestName);
    return box;
}

/// All five boxes, locked, with the keys of `element`. Answers the one that holds its name.
forms::LineEdit* showKeys(const forms::Panel& panel, const QString& prefix, const CVLIndizes_t_& element) {
    forms::LineEdit* own = nullptr;
    for (const auto& [kind, name] : nameBoxes) {
        forms::LineEdit* box = addNameBox(panel, prefix + name, ElemVLToText(kind));
        forms::setLocked(box, true);
        if (kind == evVariante || kind == element.kind())
            (own = box)->setText(element.GetIndex(kind));
    }
    return own;
}

bool isBlank(const QLineEdit* box) {
    return box->text().trimmed().isEmpty();
}

/// "Ok" (the default), "Abbruch" and "Hilfe" in the panel, in this order; gives "Ok".
QPushButton* addButtons(forms::Dialog& dialog, const forms::Panel& panel) {
    QPushButton* ok = panel.button("Ok", [&dialog] { dialog.accept(); });
    ok->setDefault(true);
    panel.button("Abbruch", [&dialog] { dialog.reject(); });
    panel.button("Hilfe", [&dialog] { forms::showHelpFor(&dialog); });
    return ok;
}

void requireName(QLineEdit* box, QPushButton* ok) {
    const auto enable = [=] { ok->setEnabled(!isBlank(box)); };
    QObject::connect(box, &QLineEdit::textChanged, ok, enable);
    enable();
}

}  // namespace

std::optional<CKeyVariante_t_> frmVLNewElem::GetNewIndizes(const QString& sVariante, CVLCommon_t_& VLCommon) {
    frmVLNewElem dialog(sVariante, VLCommon);
    return dialog.run() ? std::optional(dialog.names()) : std::nullopt;
}

frmVLNewElem::frmVLNewElem(const QString& sVariante, CVLCommon_t_& VLCommon) : Dialog("Neu"), store_(VLCommon) {
    body().heading("Variante oder Didiraz-Gruppe hinzufügen.");
    body().label("Tragen Sie den Namen einer neuen Variante / Didiraz-Gruppe ein.");
    body().label("Für eine bereits existierende Variante kann auch eine weitere Didiraz-Gruppe angelegt  werden.");
    const forms::Panel building = body().section();
    const forms::Panel strands = body().group("Stränge für die detaillierte Anlagenberechnung");
    for (const auto& [kind, name] : nameBoxes)
        boxes_[kind] =
            addNameBox(IsElemVLStrang(kind) ? strands : building, QString("zqtb") + name, ElemVLToText(kind));
    // "Ok", "Abbruch" and "Hilfe" in this order, in one row under the boxes.
    const forms::Panel buttons = body().row();
    buttons.stretch();
    ok_ = addButtons(*this, buttons);
    forms::setHelpTopic(this, helpTopic);

    boxes_[evVariante]->setText(sVariante);
    connect(boxes_[evVariante], &QLineEdit::textChanged, this, core::handler([this] { EnableControls(); }));
    EnableControls();
    boxes_[sVariante.isEmpty() ? evVariante : evFassade]->setFocus();
}

void frmVLNewElem::EnableControls() {
    const bool named = !isBlank(boxes_[evVariante]);
    ok_->setEnabled(named);
    for (const ElemVar_t_ kind : {evFassade, evStrangTW, evStrangH})
        forms::setLocked(boxes_[kind], !named);
    forms::setLocked(boxes_[evStrangL], !named || !store_.hasVentilation(boxes_[evVariante]->text()));
}

CKeyVariante_t_ frmVLNewElem::names() const {
    const auto typed = [this](ElemVar_t_ kind) {
        return forms::isLocked(boxes_.at(kind)) ? QString() : boxes_.at(kind)->text();
    };
    return {typed(evVariante), typed(evFassade), typed(evStrangTW), typed(evStrangH), typed(evStrangL)};
}

bool frmVLNewElem::apply() {
    return core::guarded("frmVLNewElem->cbOk_Click", [this] { store_.create(names()); });
}

std::optional<CVLIndizes_t_> frmVLCopy::GetCopyInd(const CVLIndizes_t_& SrcIndizes, CVLCommon_t_& VLCommon,
                                                   const CVLIndizes_t_& DestIndizes) {
    frmVLCopy dialog(SrcIndizes, VLCommon, DestIndizes);
    return dialog.run() ? std::optional(dialog.destination()) : std::nullopt;
}

frmVLCopy::frmVLCopy(const CVLIndizes_t_& source, CVLCommon_t_& VLCommon, const CVLIndizes_t_& proposed)
    : Dialog(ElemVLToText(proposed.kind()) + " kopieren"), store_(VLCommon), proposed_(proposed) {
    // "Ok", "Abbruch" and "Hilfe" stand from top to bottom right of the two frames.
    const auto [keys, buttons] = body().columns<2>({1, 0});
    showKeys(keys.group("von"), "zqtbSrc", source);
    name_ = showKeys(keys.group("nach"), "zqtbDest", proposed);
    forms::setLocked(name_, false);
    if (store_.exists(proposed))
        name_->clear();
    requireName(name_, addButtons(*this, buttons));
    buttons.stretch();
    forms::setHelpTopic(this, helpTopic);
    name_->setFocus();
    name_->selectAll();
}

CVLIndizes_t_ frmVLCopy::destination() const {
    return proposed_.child(proposed_.kind(), name_->text());
}

bool frmVLCopy::apply() {
    if (!store_.exists(destination()))
        return true;
    const ElemVar_t_ kind = proposed_.kind();
    core::ui().inform(ElemVLToArticle(kind, true) + ' ' + ElemVLToText(kind) + ' ' + ElemVLToExistStr(kind) +
                      " bereits!");
    return false;
}

QString frmVLNewMoveIndex::GetNewIndex() {
    forms::Dialog dialog("Verschieben");
    dialog.body().label("Der Index existiert bereits.");
    forms::LineEdit* name = addNameBox(dialog.body(), "zqtbNewIndex", "Bitte geben Sie einen neuen Index ein:");
    requireName(name, dialog.addOk("Ok"));
    dialog.addCancel("Abbruch");
    return dialog.run() ? name->text() : QString();
}

}  // namespace energymod
