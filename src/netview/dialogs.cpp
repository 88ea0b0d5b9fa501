/*
 * Builds the net window's modal dialogs, questions and notices and carries the answers back to the
 * caller. The forms made here load their fields from the caller's values, run, and write back only
 * after OK, so a cancelled form leaves those values as they were. Their OK button comes from
 * okCancel, which refuses numbers out of range. Plain questions and notices go through askYesNo
 * and tell, which hand the keyboard focus back afterwards. Some state outlives a single call:
 * bViewOnBackground picks the first page of the next view dialog, and bSaveAgreed marks a save the
 * user has just agreed to.
 */
#include "netview/dialogs.h"

#include "bldmodel/document/link_container.h"
#include "corelib/xml/document.h"
#include "netview/view_dialog.h"
#include "netview/view_settings.h"
#include "pipecalc/net/default_labels.h"
#include "pipecalc/net/display_names.h"
#include "platform/core/ui.h"
#include "uikit/input/number_box.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace netview {

// The button box is a child of the dialog and is deleted with it; the caller only puts it into its
// layout. The window title is read when OK is pressed, not here, so it may be set after this call.
QDialogButtonBox* okCancel(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // A number outside its field's range keeps the dialog open. The refusal is titled after the dialog, as the
    // dialogs' other messages are.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog] {
        if (uikit::numbersWithinRange(dialog, dialog.windowTitle()))
            dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

namespace {

QString lineName(std::int32_t name, const QString& stored) {
    const QString own = pipecalc::flagName(name);
    if (!own.isEmpty())
        return own;
    if (name == pipecalc::zqFlagNameGlobalFlag)
        return QStringLiteral("Globale Fahne");
    if (name == pipecalc::zqFlagNameUniversalPipe)
        return QStringLiteral("Universalrohr");
    return stored.isEmpty() ? QString::number(name) : stored;
}

Qt::CheckState checkState(bool on) {
    return on ? Qt::Checked : Qt::Unchecked;
}

/// Which answer a question offers first.
enum class Default { Yes, No };

/// While a box of the net window is open the keys are its own; once it is answered they go where they went before
/// it, to the view as a rule. Left to itself the focus may stay with no window (the window system need not hand it
/// back to the window the box stood over), and the user's next key or click in the view would be lost.
class FocusKept {
public:
    // Window and widget are noted at construction, so the object has to be a named local made
    // before the box opens; a temporary would be gone again before the box is shown.
    FocusKept() : pWindow(QApplication::activeWindow()), pFocus(QApplication::focusWidget()) {}
    ~FocusKept() {
        // The window is activated before the widget gets the focus, since a widget receives keys
        // only in the active window. A window hidden in the meantime is left alone.
        if (pWindow && pWindow->isVisible() && !pWindow->isActiveWindow())
            pWindow->activateWindow();
        // The comparison with pWindow keeps the focus from being pulled to a widget that belongs
        // to another window by now.
        if (pFocus && pFocus->isVisible() && pFocus->window() == pWindow)
            pFocus->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusKept(const FocusKept&) = delete;
    FocusKept& operator=(const FocusKept&) = delete;

private:
    // Guarded pointers: if the window or the widget is deleted while the box is open they turn
    // null, and the destructor skips them.
    QPointer<QWidget> pWindow;
    QPointer<QWidget> pFocus;
};

/// The window's questions and notices go through the suite's `Ui`, which tests answer.
bool askYesNo(const QString& title, const QString& text, Default first = Default::No) {
    const FocusKept kept;
    // The 0 or 1 is the index of the preselected button, Yes before No. Only Answer::Yes counts as
    // agreement; whatever else the box returns means no. The comparison is done before `kept` is
    // destroyed and moves the focus.
    return core::ui().message({text, core::Icon::Question, core::Buttons::YesNo, first == Default::Yes ? 0 : 1,
                               title}) == core::Answer::Yes;
}

void tell(const QString& title, const QString& text, core::Icon icon) {
    const FocusKept kept;
    core::ui().message({text, icon, core::Buttons::Ok, 0, title});
}

/// The save key pressed while the timed save's question is open: the user wants the net saved now, which is the
/// question's "Ja". The box is answered so; the key is not left to the box, where it would do nothing.
class SaveKeyAnswers : public QObject {
public:
    // Installed on the application object, the filter sees a key press before its receiver does,
    // whichever widget has the focus.
    SaveKeyAnswers() { qApp->installEventFilter(this); }
    ~SaveKeyAnswers() override { qApp->removeEventFilter(this); }
    bool pressed() const { return bPressed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Save))
            return QObject::eventFilter(watched, event);
        // Noted before the box is closed, because a box that is merely rejected does not return
        // Yes; the asking method then learns of the key from pressed().
        bPressed = true;
        // A message box with a Yes button is answered by clicking it, one without is only closed.
        // If something other than a QMessageBox is modal, nothing is clicked, but the key still
        // counts as pressed.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->reject();
        }
        // Returning true ends the event here, so the key has no second effect in the box or in the
        // window behind it.
        return true;
    }

private:
    bool bPressed = false;
};

}  // namespace

QString NetDialogs::askDxfFileName(const QString& proposed) {
    QFileDialog dialog(pParent, QStringLiteral("DXF-Datei speichern"), QString(),
                       QStringLiteral("DXF-Dateien (*.dxf)"));
    // Save mode accepts the name of a file that does not exist yet and, by Qt's default, asks
    // before an existing one is taken.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without its ending is written as a DXF file that the file dialogs of CAD programs, and this
    // one's filter, offer.
    dialog.setDefaultSuffix(QStringLiteral("dxf"));
    dialog.selectFile(proposed);
    // An empty string is the answer for a cancelled dialog, so the caller must test for it before
    // writing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool NetDialogs::editGroupData(corelib::CZqXml& data) {
    core::Variant value;
    // The document keeps a current position that lookups move, so each search here starts again
    // from reset().
    data.reset();
    // Without a stored scope the second choice, the visible elements, is offered.
    const std::int32_t proposed = data.getFirstLeave(QStringLiteral("scope"), value) ? value.toInt() : 1;
    QStringList fields;
    data.reset();
    if (data.getFirstBranch(QStringLiteral("names"))) {
        // Names are fetched by number until one is missing; without a "names" branch the list
        // simply stays empty.
        for (int k = 0; data.getLeaveNo(k, QStringLiteral("name"), value); ++k)
            fields << value.toString();
    }
    data.reset();

    QDialog dialog(pParent);
    dialog.setObjectName(QStringLiteral("groupDataDialog"));
    dialog.setWindowTitle(QStringLiteral("Gruppendaten"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Diese Angaben werden übertragen:"), &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("groupFields"));
    list->addItems(fields);
    // The list only tells what will be transferred; single entries cannot be picked.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(list);
    auto* box = new QGroupBox(QStringLiteral("Auf gleichartige Elemente übertragen"), &dialog);
    auto* boxLayout = new QVBoxLayout(box);
    auto* scopes = new QButtonGroup(&dialog);
    const QStringList scopeNames{QStringLiteral("im ganzen Netz"), QStringLiteral("unter den sichtbaren Elementen"),
                                 QStringLiteral("unter den ausgewählten Elementen")};
    for (int k = 0; k < scopeNames.size(); ++k) {
        auto* button = new QRadioButton(scopeNames[k], box);
        button->setObjectName(QStringLiteral("scope%1").arg(k));
        // The button's id is the number stored as "scope": 0 for the whole net, 1 for the visible
        // and 2 for the selected elements. Reordering the names would change the meaning of stored
        // values.
        scopes->addButton(button, k);
        boxLayout->addWidget(button);
    }
    // A stored number outside 0 to 2 is brought into range, 7 to 2 for example. One button is
    // therefore checked from the start, and checkedId() cannot return its -1 for "none" on OK.
    if (QAbstractButton* chosen = scopes->button(std::clamp(proposed, 0, int(scopeNames.size()) - 1)))
        chosen->setChecked(true);
    layout->addWidget(box);
    layout->addWidget(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data.reset();
    data.setLeave(QStringLiteral("scope"), core::Variant(std::int32_t(scopes->checkedId())));
    return true;
}

bool NetDialogs::askRotateMirror(bldmodel::ZqRotateMirror_t_& values) {
    QDialog dialog(pParent);
    dialog.setWindowTitle(QStringLiteral("Drehen / Spiegeln"));
    auto* form = new QFormLayout(&dialog);
    auto* angle = new uikit::NumberBox(&dialog);
    // A full turn either way is allowed; with 400 in the field okCancel keeps the dialog open.
    angle->setAllowedRange(-360, 360);
    angle->setField(QStringLiteral("Drehwinkel"));
    angle->setValue(values.fAngle);
    angle->setSuffix(QStringLiteral(" °"));
    angle->setObjectName(QStringLiteral("angle"));
    auto* mirror = new QCheckBox(QStringLiteral("In Richtung der gezogenen Linie spiegeln"), &dialog);
    mirror->setObjectName(QStringLiteral("mirror"));
    // A mirror wish counts only when mirroring is possible. Otherwise the box is shown empty and
    // locked, and OK stores false even if the wish came in as true.
    mirror->setChecked(values.bMirror && values.bMirrorPossible);
    mirror->setEnabled(values.bMirrorPossible);
    if (!values.bMirrorPossible)
        mirror->setToolTip(QStringLiteral("Zum Spiegeln die Maus waagerecht vom Bezugspunkt wegziehen."));
    auto* copy = new QCheckBox(QStringLiteral("Kopie"), &dialog);
    copy->setObjectName(QStringLiteral("copy"));
    copy->setChecked(values.bCopy);
    form->addRow(QStringLiteral("Drehwinkel um die senkrechte Achse"), angle);
    form->addRow(mirror);
    form->addRow(copy);
    form->addRow(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values.fAngle = float(angle->value());
    values.bMirror = mirror->isChecked() && values.bMirrorPossible;
    values.bCopy = copy->isChecked();
    return true;
}

void NetDialogs::saveFailed() {
    tell(QStringLiteral("Speichern"),
         QStringLiteral("Das Netz ist nicht in sich stimmig und wurde nicht gespeichert. Eine "
                        "Sicherung wurde als \"_dump\" neben die Netzdatei geschrieben."),
         core::Icon::Warning);
}

// Returns the element number of the chosen root. 0 stands for unreadable XML, for a net without
// roots and for a cancelled dialog alike, so callers must take it as "no choice". A single root is
// still offered in the dialog.
std::uint32_t NetDialogs::chooseRoot(const QString& rootsXml) {
    corelib::CZqXml xml;
    if (!xml.initXML(rootsXml, 100))
        return 0;
    QStringList names;
    std::vector<std::uint32_t> ids;
    // Stays 0, the first row, when no root is marked as active.
    int activeRow = 0;
    const QString rootName = bldmodel::ZqLinkContainer_t_::getXmlName(bldmodel::ZqXmlName_elem);
    const QString descName = bldmodel::ZqLinkContainer_t_::getXmlName(bldmodel::ZqXmlName_name);
    xml.reset();
    xml.forEachBranch(rootName, [&] {
        const std::uint32_t id = std::uint32_t(xml.getCurBranchID().toInt());
        // The active root is the one offered: confirming at once calculates what was calculated last.
        if (bldmodel::readXmlSwitch(xml, bldmodel::ZqXmlName_visible))
            activeRow = int(ids.size());
        // ids and names grow by one entry per root, so a row of the box is also the index into
        // ids. The active row was read off before this push: with two ids already stored, the
        // third root gives row 2. If several roots are marked, the last one wins.
        ids.push_back(id);
        const QString desc = xml.getLeave(descName).toString();
        // Roots are often named alike ("Start"): each entry names its element as the messages do.
        names << (desc.isEmpty() ? QStringLiteral("Netzwurzel %1").arg(id)
                                 : QStringLiteral("%1 (Element %2)").arg(desc).arg(id));
    });
    if (ids.empty())
        return 0;
    // Roots may bear the same name: the choice is the row, not its text.
    QDialog dialog(pParent);
    dialog.setObjectName(QStringLiteral("rootDialog"));
    dialog.setWindowTitle(QStringLiteral("Netzwurzel wählen"));
    auto* form = new QFormLayout(&dialog);
    auto* choice = new QComboBox(&dialog);
    choice->setObjectName(QStringLiteral("rootChoice"));
    choice->addItems(names);
    choice->setCurrentIndex(activeRow);
    form->addRow(QStringLiteral("Netzwurzel"), choice);
    form->addRow(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted || choice->currentIndex() < 0)
        return 0;
    return ids[std::size_t(choice->currentIndex())];
}

// Yes is preselected here, so the Enter key alone confirms the change; the other questions of this
// class start on No.
bool NetDialogs::allowRootChange() {
    return askYesNo(QStringLiteral("Netzwurzel"), QStringLiteral("Soll die aktive Netzwurzel gewechselt werden?"),
                    Default::Yes);
}

bool NetDialogs::editFlags(corelib::CZqXml& xml) {
    FlagSettings settings;
    // Settings without any list are refused as well: the clamp of the list index below needs an
    // upper bound of at least 0, and with no lists it would be -1.
    if (!settings.read(xml) || settings.lists.empty()) {
        tell(QStringLiteral("Beschriftung"),
             QStringLiteral("Die Beschriftungseinstellungen des Netzes sind unvollständig."), core::Icon::Warning);
        return false;
    }
    QDialog dialog(pParent);
    dialog.setObjectName(QStringLiteral("flagDialog"));
    dialog.setWindowTitle(QStringLiteral("Beschriftung"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    auto* shown = new QCheckBox(QStringLiteral("Beschriftung anzeigen"), &dialog);
    shown->setObjectName(QStringLiteral("flagsVisible"));
    shown->setChecked(settings.visible);
    auto* list = new QComboBox(&dialog);
    list->setObjectName(QStringLiteral("flagList"));
    auto* quick = new QComboBox(&dialog);
    quick->setObjectName(QStringLiteral("quickInfo"));
    // The item data is the code that gets stored: negative for the three fixed answers, from 0 on
    // the index of a list. Row 3 is thus "Liste 1" with code 0.
    quick->addItem(QStringLiteral("wie die Beschriftung"), -1);
    quick->addItem(QStringLiteral("aus"), -2);
    quick->addItem(QStringLiteral("wie die Einfärbung"), -3);
    for (std::size_t k = 0; k < settings.lists.size(); ++k) {
        list->addItem(QStringLiteral("Liste %1").arg(k + 1));
        quick->addItem(QStringLiteral("Liste %1").arg(k + 1), int(k));
    }
    list->setCurrentIndex(std::clamp(settings.info, 0, int(settings.lists.size()) - 1));
    // findData returns -1 for a code that no entry bears, such as the index of a list the net does
    // not have; max then falls back to the first row.
    quick->setCurrentIndex(std::max(0, quick->findData(settings.quickInfo)));
    form->addRow(shown);
    form->addRow(QStringLiteral("Angezeigte Liste"), list);
    form->addRow(QStringLiteral("Quickinfo"), quick);
    layout->addLayout(form);

    auto* tree = new QTreeWidget(&dialog);
    tree->setObjectName(QStringLiteral("flagTree"));
    tree->setHeaderLabels({QStringLiteral("Element / Angabe"), QStringLiteral("Einheit")});
    tree->setMinimumSize(460, 360);
    layout->addWidget(tree);
    layout->addWidget(okCancel(dialog));

    // The tree shows one list at a time; its state goes back into the settings before another is shown.
    int shownList = -1;
    const auto store = [&] {
        // -1 means that no list is shown yet, so the very first fill has nothing to store.
        if (shownList < 0)
            return;
        std::vector<FlagKind>& kinds = settings.lists[std::size_t(shownList)];
        for (int t = 0; t < tree->topLevelItemCount(); ++t) {
            QTreeWidgetItem* top = tree->topLevelItem(t);
            // A tree row is not an index into kinds, because fill leaves some kinds out. If
            // kinds[0] is a mere group, the first tree row is kinds[1] and carries that 1 in its
            // user data.
            FlagKind& kind = kinds[std::size_t(top->data(0, Qt::UserRole).toInt())];
            kind.visible = top->checkState(0) == Qt::Checked;
            for (int c = 0; c < top->childCount(); ++c) {
                // Lines are added without gaps, so here the child's row is the index of the line.
                // Column 0 holds the line's own switch, column 1 that of its unit.
                kind.lines[std::size_t(c)].visible = top->child(c)->checkState(0) == Qt::Checked;
                kind.lines[std::size_t(c)].unitOn = top->child(c)->checkState(1) == Qt::Checked;
            }
        }
    };
    const auto fill = [&](int index) {
        // Has to come before clear(), which deletes the check marks, and before shownList changes,
        // or the marks of the old list would be written into the new one.
        store();
        tree->clear();
        shownList = index;
        if (index < 0)
            return;
        const std::vector<FlagKind>& kinds = settings.lists[std::size_t(index)];
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const FlagKind& kind = kinds[k];
            // Groups of kinds only order the list. The global flag and the universal pipe have no lines to
            // choose, but their own switch decides whether their text is shown, and nothing else sets it.
            const bool ownText =
                kind.name == pipecalc::zqFlagNameGlobalFlag || kind.name == pipecalc::zqFlagNameUniversalPipe;
            if (!kind.element && !ownText)
                continue;
            auto* top = new QTreeWidgetItem(tree, {lineName(kind.name, {})});
            top->setData(0, Qt::UserRole, int(k));
            top->setCheckState(0, checkState(kind.visible));
            for (const FlagLine& line : kind.lines) {
                auto* child = new QTreeWidgetItem(top, {lineName(line.name, line.userName)});
                child->setCheckState(0, checkState(line.visible));
                child->setCheckState(1, checkState(line.unitOn));
            }
        }
        tree->resizeColumnToContents(0);
    };
    // Called by hand once, because the signal is connected only afterwards and the current index
    // was set earlier.
    fill(list->currentIndex());
    QObject::connect(list, qOverload<int>(&QComboBox::currentIndexChanged), &dialog, fill);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Changing lists stores only the list being left; the one still in view when OK is pressed is
    // taken over here.
    store();
    settings.visible = shown->isChecked();
    settings.info = list->currentIndex();
    settings.quickInfo = quick->currentData().toInt();
    settings.write(xml);
    return true;
}

bool NetDialogs::editColors(corelib::CZqXml& xml) {
    ColorSettings settings;
    // As with the labels, empty choices are refused because the clamp of the current index needs
    // at least one entry.
    if (!settings.read(xml) || settings.choices.empty()) {
        tell(QStringLiteral("Einfärbung"),
             QStringLiteral("Die Einfärbungseinstellungen des Netzes sind unvollständig."), core::Icon::Warning);
        return false;
    }
    QDialog dialog(pParent);
    dialog.setObjectName(QStringLiteral("colorDialog"));
    dialog.setWindowTitle(QStringLiteral("Einfärbung"));
    auto* form = new QFormLayout(&dialog);
    auto* shown = new QCheckBox(QStringLiteral("Netz einfärben"), &dialog);
    shown->setObjectName(QStringLiteral("colorsVisible"));
    shown->setChecked(settings.visible);
    auto* choice = new QComboBox(&dialog);
    choice->setObjectName(QStringLiteral("colorChoice"));
    for (const ColorChoice& c : settings.choices) {
        const QString own = pipecalc::colorDescName(c.name);
        // A description that pipecalc has no name for appears under the name stored in the net.
        choice->addItem(own.isEmpty() ? c.userName : own);
    }
    choice->setCurrentIndex(std::clamp(settings.current, 0, int(settings.choices.size()) - 1));
    const QStringList areaNames{QStringLiteral("wie gezeichnet"), QStringLiteral("nach Wert"),
                                QStringLiteral("in fester Farbe")};
    // The row of such a box is the stored type itself, 0 to 2 in the order of areaNames. Other
    // numbers are clamped: a type of 5 is shown as "in fester Farbe" and becomes 2 on OK.
    const auto areaBox = [&](const QString& objectName, std::int32_t type) {
        auto* box = new QComboBox(&dialog);
        box->setObjectName(objectName);
        box->addItems(areaNames);
        box->setCurrentIndex(std::clamp(type, 0, int(areaNames.size()) - 1));
        return box;
    };
    QComboBox* inNet = areaBox(QStringLiteral("inNet"), settings.inNetType);
    QComboBox* outNet = areaBox(QStringLiteral("outNet"), settings.outNetType);
    const auto levelBox = [&](const QString& objectName) {
        auto* box = new uikit::NumberBox(&dialog);
        box->setObjectName(objectName);
        box->setAllowedRange(-1e6, 1e6);
        box->setDecimals(3);
        return box;
    };
    uikit::NumberBox* below = levelBox(QStringLiteral("levelBelow"));
    uikit::NumberBox* above = levelBox(QStringLiteral("levelAbove"));
    below->setField(QStringLiteral("Untere Grenze (blau)"));
    above->setField(QStringLiteral("Obere Grenze (rot)"));
    auto* graded = new QCheckBox(QStringLiteral("Farbverlauf zwischen den Grenzen"), &dialog);
    graded->setObjectName(QStringLiteral("graded"));
    const auto showLevels = [&] {
        // Runs once at the start and again after each change of the choice, so the three fields
        // show the levels now held in settings. A choice without levels leaves them visible but
        // locked.
        below->setValue(settings.below);
        above->setValue(settings.above);
        graded->setChecked(settings.same != 0);
        for (QWidget* w : {static_cast<QWidget*>(below), static_cast<QWidget*>(above), static_cast<QWidget*>(graded)})
            w->setEnabled(settings.hasLevels);
    };
    showLevels();
    // The row is also the index into settings.choices. It has to be in place before the levels are
    // read again, and they in turn before the fields are refreshed. Connecting after
    // setCurrentIndex keeps this from running while the dialog is being built.
    QObject::connect(choice, qOverload<int>(&QComboBox::currentIndexChanged), &dialog, [&](int index) {
        settings.current = index;
        settings.readLevels(xml);
        showLevels();
    });
    form->addRow(shown);
    form->addRow(QStringLiteral("Einfärben nach"), choice);
    form->addRow(QStringLiteral("Untere Grenze (blau)"), below);
    form->addRow(QStringLiteral("Obere Grenze (rot)"), above);
    form->addRow(graded);
    form->addRow(QStringLiteral("Elemente im Netz"), inNet);
    form->addRow(QStringLiteral("Elemente außerhalb"), outNet);
    form->addRow(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.visible = shown->isChecked();
    settings.current = choice->currentIndex();
    settings.inNetType = inNet->currentIndex();
    settings.outNetType = outNet->currentIndex();
    settings.below = float(below->value());
    settings.above = float(above->value());
    // The check box knows only on and off: a stored value other than 0 was shown as checked, and
    // checked is written back as -1.
    settings.same = graded->isChecked() ? -1.0F : 0.0F;
    settings.write(xml);
    return true;
}

bool NetDialogs::showOptions(bldmodel::ZqOptions_t_& options) {
    QDialog dialog(pParent);
    dialog.setWindowTitle(QStringLiteral("Optionen"));
    auto* form = new QFormLayout(&dialog);
    auto* timer = new QCheckBox(QStringLiteral("Zeitgesteuert speichern"), &dialog);
    timer->setChecked(options.saveTimerOn);
    auto* minutes = new uikit::NumberBox(&dialog);
    minutes->setObjectName(QStringLiteral("saveTimerTime"));
    minutes->setField(QStringLiteral("Zeitgesteuert speichern"));
    // 0 is no valid interval; the timed save is switched off with the check box, which leaves the
    // minutes as they are.
    minutes->setAllowedRange(1, 240);
    minutes->setDecimals(0);
    minutes->setValue(options.saveTimerTime);
    minutes->setSuffix(QStringLiteral(" min"));
    auto* raster = new QCheckBox(QStringLiteral("Raster"), &dialog);
    raster->setObjectName(QStringLiteral("rasterOn"));
    raster->setChecked(options.rasterOn);
    auto* size = new uikit::NumberBox(&dialog);
    size->setObjectName(QStringLiteral("rasterSize"));
    // The lower bound keeps the grid spacing above zero.
    size->setAllowedRange(0.01, 10);
    size->setField(QStringLiteral("Raster"));
    size->setDecimals(3);
    size->setSingleStep(0.05);
    size->setValue(options.rasterSize);
    size->setSuffix(QStringLiteral(" m"));
    auto* toolTips = new QCheckBox(QStringLiteral("Tooltips"), &dialog);
    toolTips->setChecked(options.toolTipOn);
    auto* drawInfo = new QCheckBox(QStringLiteral("Zeicheninformation"), &dialog);
    drawInfo->setChecked(options.drawInfoOn);
    auto* comfort = new QCheckBox(QStringLiteral("Komfortsymbole"), &dialog);
    comfort->setChecked(options.comfortSymbolOn);
    // While the symbols are not loaded the box is locked but still shows the stored choice, so OK
    // writes that choice back unchanged.
    comfort->setEnabled(options.symbolsLoaded);
    form->addRow(timer, minutes);
    form->addRow(raster, size);
    form->addRow(toolTips);
    form->addRow(drawInfo);
    form->addRow(comfort);
    form->addRow(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options.saveTimerOn = timer->isChecked();
    // The field works with floating-point numbers: rounding makes 14.9999 into 15, where a plain
    // cast would cut it to 14. The upper limit of 240 fits the 16 bits.
    options.saveTimerTime = std::int16_t(std::lround(minutes->value()));
    options.rasterOn = raster->isChecked();
    options.rasterSize = float(size->value());
    options.toolTipOn = toolTips->isChecked();
    options.drawInfoOn = drawInfo->isChecked();
    options.comfortSymbolOn = comfort->isChecked();
    return true;
}

bool NetDialogs::showView(bldmodel::ZqViewValues_t_& values, corelib::IZqRecordset* viewSettings) {
    ViewDialog dialog(values, viewSettings, pParent);
    dialog.showPage(bViewOnBackground ? ViewDialog::BackgroundPage : ViewDialog::ViewPage);
    dialog.setPlanFolder(sPlanFolder);
    // Cleared before the dialog runs, so the wish for the background page holds for this one
    // opening, even if the user cancels.
    bViewOnBackground = false;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.take(values);
    return true;
}

bool NetDialogs::showFlagMove(std::int32_t& scope, std::int32_t& kind) {
    FlagMoveDialog dialog(scope, kind, pParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Both values change together and only after OK; on false the caller still has the ones it
    // passed in.
    scope = dialog.scope();
    kind = dialog.kind();
    return true;
}

void NetDialogs::noRoot() {
    tell(QStringLiteral("Netzwurzel"),
         QStringLiteral("Das Netz hat keine Netzwurzel. Zeichnen Sie zuerst eine Netzwurzel."),
         core::Icon::Information);
}

// With an empty selection the user only gets a notice and the result is true at once, so true does
// not always mean that a question was answered with yes.
bool NetDialogs::querySelection(bool empty) {
    if (empty) {
        tell(QStringLiteral("Auswahl"), QStringLiteral("Es sind keine Elemente ausgewählt."), core::Icon::Information);
        return true;
    }
    return askYesNo(QStringLiteral("Auswahl"),
                    QStringLiteral("Das Netz wurde seit der Auswahl geändert. Soll die Auswahl verworfen werden?"));
}

bool NetDialogs::queryDelSelection(std::int32_t count) {
    return askYesNo(QStringLiteral("Löschen"),
                    count == 1 ? QStringLiteral("Soll das ausgewählte Element gelöscht werden?")
                               : QStringLiteral("Sollen die %1 ausgewählten Elemente gelöscht werden?").arg(count));
}

bool NetDialogs::querySaveNow(const QString& netKind, const QString& path) {
    // Has to exist before the question opens and until pressed() has been read; its destructor
    // takes the filter off the application again.
    const SaveKeyAnswers saveKey;
    // The question must stand to the left of `||`: it runs first, and the save key is looked at
    // only if the box did not return Yes, as when the key merely closed it.
    const bool yes = askYesNo(QStringLiteral("Speichern"),
                              QStringLiteral("Soll das %1 \"%2\" jetzt gespeichert werden?").arg(netKind, path)) ||
                     saveKey.pressed();
    // The save follows at once, before the window gets its next event: until then it is the one agreed to here.
    bSaveAgreed = yes;
    // A timer of 0 fires only once control is back in the event loop, so a save made right after
    // this method returns still finds the flag set. With pParent as context the call is dropped if
    // the window is deleted first.
    if (yes && pParent)
        QTimer::singleShot(0, pParent, [this] { bSaveAgreed = false; });
    return yes;
}

void NetDialogs::setBusy(bool busy) {
    // Qt keeps override cursors on a stack, so each call with true needs one with false; a missing
    // one would leave the wait cursor standing.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool NetDialogs::queryAllVisible() {
    return askYesNo(QStringLiteral("Ansicht"), QStringLiteral("Sollen alle Elemente sichtbar gemacht werden?"));
}

}  // namespace netview
