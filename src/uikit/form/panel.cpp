/*
 * Creates bound controls, places them in the panel's layout and declares them with their name and
 * settings. Single-line fields go through line() and multi-line ones through area(); in the end
 * they all reach declareHere(), which fills in the panel's source. Value help comes afterwards,
 * because addValueHelp() works on the declaration that this step has made.
 */
#include "uikit/form/panel.h"

#include "uikit/manager/sources.h"

#include <QToolButton>

namespace uikit {
namespace {

using namespace datalink;

constexpr int longestShortText = 20;  ///< characters

/// Keeps a value-help button from being used while its field is locked.
class LockWatcher final : public QObject {
public:
    // The button owns the watcher, so button_ stays valid as long as the watcher lives.
    LockWatcher(QWidget* field, QWidget* button) : QObject(button), button_(button) { field->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::EnabledChange) {
            const auto* field = static_cast<QWidget*>(watched);
            // Qt sets WA_ForceDisabled when the field itself is disabled, not when it merely
            // inherits that state from its parent.
            button_->setEnabled(!forms::isLocked(field) && !field->testAttribute(Qt::WA_ForceDisabled));
        }
        // False passes the event on, so the field still handles its own change.
        return false;
    }

private:
    QWidget* button_;
};

}  // namespace

// The field must be declared already, since its declaration is dereferenced at once.
QToolButton* addValueHelp(const forms::Panel& panel, QWidget* field, forms::Action help, const QIcon& icon,
                          const QString& toolTip) {
    Declaration& declaration = *declarationOf(field);
    declaration.properties.setDoubleClick(0, 1);
    // The help may destroy the field, for instance by closing its form. The QPointer is then null
    // and the focus is left alone.
    declaration.valueHelp = [field = QPointer(field), help = std::move(help)] {
        help();
        if (field && field->isEnabled())
            field->setFocus();
    };
    // The button and the declaration share one handler, so the focus returns to the field
    // whichever way the help was opened.
    QToolButton* button = panel.appended().toolButton(icon, toolTip, declaration.valueHelp);
    // The watcher reacts to changes only, so the state at the start has to be set here.
    button->setEnabled(!forms::isLocked(field));
    // Event filters run from last to first, so the lock has the last word.
    new LockWatcher(field, button);
    forms::attach(field, button);
    return button;
}

Placed<forms::LineEdit> Panel::number(const QString& name, const QString& caption, Settings settings) const {
    return line(TypF, forms::numberDigits, name, caption, std::move(settings));
}

Placed<forms::LineEdit> Panel::integer(const QString& name, const QString& caption, Settings settings) const {
    return line(TypI, forms::numberDigits, name, caption, std::move(settings));
}

Placed<forms::LineEdit> Panel::real(const QString& name, const QString& caption, Settings settings) const {
    return line(TypDouble, forms::numberDigits, name, caption, std::move(settings));
}

// With maxChars 10 the field is 15 digits wide, or numberDigits if that is more. With 0 or 21 the
// width passed on is 0, which line() takes as no fixed width.
Placed<forms::LineEdit> Panel::text(const QString& name, const QString& caption, Settings settings) const {
    // Letters are wider than digits.
    const int digits = settings.maxChars <= longestShortText ? settings.maxChars * 3 / 2 : 0;
    return line(TypA, digits > 0 ? std::max(digits, forms::numberDigits) : 0, name, caption, std::move(settings));
}

Placed<forms::LineEdit> Panel::date(const QString& name, const QString& caption, Settings settings) const {
    return line(TypD, forms::numberDigits, name, caption, std::move(settings));
}

Placed<forms::LineEdit> Panel::time(const QString& name, const QString& caption, Settings settings) const {
    return line(TypT, forms::numberDigits, name, caption, std::move(settings));
}

Placed<QPlainTextEdit> Panel::memo(const QString& name, const QString& caption, Settings settings, int lines) const {
    return area<QPlainTextEdit>(name, caption, std::move(settings), lines);
}

Placed<QTextEdit> Panel::richText(const QString& name, const QString& caption, Settings settings, int lines) const {
    return area<QTextEdit>(name, caption, std::move(settings), lines);
}

Placed<forms::ComboBox> Panel::choice(const QString& name, const QString& caption, Settings settings,
                                      Entries entries) const {
    // Any type other than TypF stays as given, which is how a TypB list keeps its type.
    if (settings.type == TypF)
        settings.type = TypEnum;
    forms::Choices choices;
    for (const auto& entry : entries.fixed().GetDicEnums())
        choices.push_back({entry.value, entry.description});
    forms::ComboBox* list = combo(caption, choices);
    // The settings are copied here, not moved, because the unit is read afterwards. The entries
    // can be moved, as the loop above is done with them.
    declareHere(list, name, settings).entries = std::move(entries);
    if (settings.unit.shown)
        addUnitLabel(list);
    return {*this, list};
}

Placed<forms::ComboBox> Panel::editableChoice(const QString& name, const QString& caption, Settings settings,
                                              const QStringList& usual) const {
    forms::ComboBox* list = combo(caption);
    list->setEditable(true);
    // An editable combo box gets a completer from Qt that would extend typed text to one of the
    // usual values. It is created by setEditable(), so it can be removed only after that call.
    list->setCompleter(nullptr);
    list->addItems(usual);
    declareHere(list, name, std::move(settings));
    addUnitLabel(list);
    return {*this, list};
}

Placed<QListWidget> Panel::choiceList(const QString& name, Settings settings, Entries entries) const {
    settings.type = TypEnum;
    QListWidget* box = list();
    declareHere(box, name, std::move(settings)).entries = std::move(entries);
    return {*this, box};
}

Placed<QCheckBox> Panel::check(const QString& name, const QString& text, Settings settings) const {
    settings.type = TypB;
    return bind(name, checkBox(text), std::move(settings));
}

Placed<QCheckBox> Panel::flag(const QString& name, const QString& text, Settings settings, int mask) const {
    settings.type = TypBF;
    QCheckBox* box = checkBox(text);
    // The mask belongs to the declaration and not to the settings, so it is added once
    // declareHere() has returned the declaration.
    declareHere(box, name, std::move(settings)).bitMask = mask;
    return {*this, box};
}

Placed<QTreeWidget> Panel::treeView(const QString& name, const QStringList& headings) const {
    return bind(name, tree(headings));
}

// In a panel with source 2, a control with a field and no source gets 2, while one that names
// source 3 keeps 3. The returned reference lets callers add entries or a bit mask.
Declaration& Panel::declareHere(QWidget* widget, const QString& name, Settings settings) const {
    if (settings.source == 0 && !settings.unbound && !settings.field.isEmpty())
        settings.source = source_;
    return declare(widget, name, {std::move(settings)});
}

Placed<forms::LineEdit> Panel::line(eTyp type, int digits, const QString& name, const QString& caption,
                                    Settings settings) const {
    settings.type = type;
    // A fixed width grows with maxChars, so that a number field with a high limit can show all its
    // characters; 0 is passed on unchanged.
    auto* edit = field(caption, new forms::LineEdit(digits > 0 ? std::max(digits, settings.maxChars) : 0));
    // The type is set above, before the settings are asked for their alignment.
    if (GetColAlignment(settings) == ColAlignment::Right)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::setLocked(edit, settings.locked);
    declareHere(edit, name, settings);
    // A field of fixed width gets the label even if no unit is shown; one that takes the free room
    // gets it only for a unit.
    if (digits > 0 || settings.unit.shown) {
        addUnitLabel(edit);
        forms::setUnit(edit, settings.unit.text());
    }
    return {*this, edit};
}

template <class Edit>
Placed<Edit> Panel::area(const QString& name, const QString& caption, Settings settings, int lines) const {
    settings.type = TypA;
    auto* edit = new Edit;
    // Tab moves on to the next control instead of putting a tab character into the text.
    edit->setTabChangesFocus(true);
    placeTextArea(edit, caption, lines);
    return bind(name, edit, std::move(settings));
}

}  // namespace uikit
