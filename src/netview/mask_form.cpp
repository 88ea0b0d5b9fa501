#include "netview/mask_form.h"

#include "bldmodel/net/virtual_elements.h"
#include "datalink/source/datasource.h"
#include "datalink/units/units.h"
#include "netview/net_window.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/net/display_names.h"
#include "platform/core/encoding.h"
#include "platform/core/error.h"
#include "platform/core/locale.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "uikit/input/length_limit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace netview {

using pipecalc::RcCell;
using pipecalc::RcFlagName_LeistTyp;
using pipecalc::RcMaskColumn;

namespace {

constexpr int maskRows = 2;
/// A pipe's switch that takes its length from the drawing, and the length it then does not read.
const QString drawnLengthLabel = QStringLiteral("Länge aus Zeichnung");
const QString lengthLabel = QStringLiteral("Länge [m]");
const QString bendsLabel = QStringLiteral("Anzahl Bögen");

/// A choice that the wheel turns only once it has the focus: scrolling through the form leaves values alone.
/// A caption that wraps when the dock is narrow. The form's layout asks a wrapping caption for its height at another
/// width than the one it then gives it, and cuts its lines; so the caption's hint carries the height its lines take
/// at the width it was given, and a new width asks for a new layout.
class Caption : public QLabel {
public:
    Caption(const QString& text, QWidget* parent) : QLabel(text, parent) { setWordWrap(true); }

    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override { return withLines(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return withLines(QLabel::minimumSizeHint()); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (const int lines = heightForWidth(width()); lines != nLines) {
            nLines = lines;
            updateGeometry();
        }
    }

private:
    QSize withLines(QSize hint) const {
        if (width() > 0)
            hint.setHeight(std::max(hint.height(), heightForWidth(width())));
        return hint;
    }

    int nLines = -1;
};

/// What a field of the form holds now, and how it is filled.
QString typedIn(const QLineEdit& field) {
    return field.text();
}
void putIn(QLineEdit& field, const QString& text) {
    // A value filled in is no input: one longer than the field takes, as a room table may hold, is shown whole and
    // sounds no bell.
    const QSignalBlocker quiet(field);
    field.setText(text);
    // A value wider than its field shows from its start, not cut at the front.
    field.setCursorPosition(0);
}
QString typedIn(const QPlainTextEdit& field) {
    return field.toPlainText();
}
void putIn(QPlainTextEdit& field, const QString& text) {
    field.setPlainText(text);
}

/// Whether a field has typing of its own to take back or to bring again; filling it forgets its typing.
bool ownUndo(const QLineEdit& field) {
    return field.isUndoAvailable();
}
bool ownRedo(const QLineEdit& field) {
    return field.isRedoAvailable();
}
bool ownUndo(const QPlainTextEdit& field) {
    return field.document()->isUndoAvailable();
}
bool ownRedo(const QPlainTextEdit& field) {
    return field.document()->isRedoAvailable();
}

bool isRedoKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Redo) || redoKeys().contains(QKeySequence(key.keyCombination()));
}

/// Whether a key would change the text of a field that takes typing: a sign, a deletion, a paste or a cut.
bool changesText(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) || key.key() == Qt::Key_Backspace ||
        key.key() == Qt::Key_Delete)
        return true;
    // Ctrl together with Alt is how some systems report AltGr, which types signs.
    const auto held = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool command = held == Qt::ControlModifier || held == Qt::AltModifier;
    return !command && !key.text().isEmpty() && key.text().front().isPrint();
}

/// A field of the form that remembers what it was filled with: Escape takes typing back to it, as in the suite's
/// other forms. With nothing to take back the key goes on. The keys of undo and redo work on the field's own typing
/// while it has some to take back or bring again; otherwise they go on to the net's undo and redo, so that a value
/// just taken (with Enter, the focus still in its field) is undone by the key the menu shows.
template <class Editor>
class Refillable : public Editor {
public:
    using Editor::Editor;

    void fill(const QString& text) {
        shown = text;
        putIn(*this, text);
    }
    const QString& filled() const { return shown; }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->matches(QKeySequence::Undo) && !ownUndo(*this)) || (isRedoKey(*key) && !ownRedo(*this))) {
                // Not the field's: the window's shortcut takes it.
                event->ignore();
                return true;
            }
            if (isRedoKey(*key)) {
                // The field's own, also where the editor does not know the key as its redo.
                event->accept();
                return true;
            }
        }
        return Editor::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (isRedoKey(*event) && !event->matches(QKeySequence::Redo)) {
            Editor::redo();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && typedIn(*this) != shown) {
            fill(shown);
            event->accept();
            return;
        }
        // A locked field takes no typing; a key that would have typed there sounds, rather than seem to go through
        // to a value that then never changes.
        if (Editor::isReadOnly() && changesText(*event)) {
            core::ui().beep();
            event->accept();
            return;
        }
        Editor::keyPressEvent(event);
    }

private:
    QString shown;
};

using Field = Refillable<QLineEdit>;

/// The free text of a marker, a line of the text per line of its inscription; Tab leaves it.
class TextField : public Refillable<QPlainTextEdit> {
public:
    explicit TextField(QWidget* parent) : Refillable(parent) {
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::NoWrap);
    }
};

/// The text of a marker as the field shows it: every line ends in a line feed.
QString asLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

/// The marker kinds with a free text, and what the form calls them.
QString markerKindName(const bldmodel::ZqElementsABC_t_& element) {
    if (dynamic_cast<const bldmodel::ZqGlobalFlag_t_*>(&element))
        return QStringLiteral("Globale Fahne");
    if (dynamic_cast<const bldmodel::ZqUniversalPipe_t_*>(&element))
        return QStringLiteral("Universalrohr");
    return QString();
}

const QString markerTextLabel = QStringLiteral("Text");

/// Why the view shows no text of a marker, whatever the text, in the words of the form; empty where it shows it.
/// The window's switch comes first: while it is off, nothing else the user sets shows a flag.
QString hiddenTextReason(NetView& view, const bldmodel::ZqElementsABC_t_& element) {
    if (!view.isOpen())
        return {};
    bldmodel::ZqDataContainer_t_& container = view.container();
    if (!container.installationInfo().bVisible)
        return QStringLiteral("Die Ansicht zeigt den Text nicht, solange „Ansicht → Beschriftung anzeigen“ aus ist.");
    const bool flag = dynamic_cast<const bldmodel::ZqGlobalFlag_t_*>(&element) != nullptr;
    const bldmodel::ZqElementInfo_t_* kind = container.link().labels().aFlagInfo.find(
        flag ? bldmodel::ZqFlagName_GlobalFlag : bldmodel::ZqFlagName_UniversalPipe);
    if (!kind || !kind->bVisible)
        return QStringLiteral("Die Ansicht zeigt den Text nicht, solange „%1“ in „Ansicht → Beschriftung…“ nicht "
                              "angekreuzt ist.")
            .arg(flag ? QStringLiteral("Globale Fahne") : QStringLiteral("Universalrohr"));
    if (element.getDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NoInscription))
        return QStringLiteral("Die Ansicht zeigt den Text nicht: die Beschriftung dieses Elements ist mit "
                              "„Beschriftung ein/aus“ ausgeschaltet.");
    return {};
}
const QString idleTitle =
    QStringLiteral("Keine Daten geöffnet: ein Klick mit „Zeigen“ auf ein Element zeigt hier seine "
                   "Daten.");

class ValueChoice : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }
};

/// The names of an enumerated column's values, numbered from 0.
QStringList valueNames(const RcMaskColumn& column) {
    QStringList names;
    const int count = pipecalc::enumName(column.enumeration, -1).toInt();
    for (int i = 0; i < count; ++i)
        names << pipecalc::enumName(column.enumeration, i);
    return names;
}

/// A number as its name, or as the number itself when no name is given for it.
QString valueText(const RcMaskColumn& column, const core::Variant& value) {
    if (value.isEmpty())
        return {};
    const QString name = pipecalc::enumName(column.enumeration, value.toInt());
    return name.isEmpty() ? value.toString(core::Notation::File) : name;
}

int columnCount(const std::vector<RcMaskColumn>& columns) {
    int n = 1;
    for (const RcMaskColumn& c : columns)
        n = std::max(n, c.column + 1);
    return n;
}

}  // namespace

std::unique_ptr<datalink::CZQCMDatasource> makeMaskSource(int columns) {
    std::vector<datalink::ColumnSettings> settings(std::size_t(std::max(1, columns)), {.type = datalink::TypA});
    auto source = std::make_unique<datalink::CZQCMDatasource>(std::move(settings), datalink::dstVariantArray);
    source->InitVariantArray(maskRows, false);
    return source;
}

namespace {

/// The place of the last digit a typed number gives, as a power of ten: "12,5" gives -1, "1500" 0, "1,5e3" 2.
int lastTypedPlace(const QString& text) {
    qsizetype end = text.indexOf(u'e', 0, Qt::CaseInsensitive);
    int place = 0;
    if (end >= 0)
        place = text.mid(end + 1).toInt();
    else
        end = text.size();
    const QStringView mantissa = QStringView(text).left(end);
    // Where comma and point both occur, the later one is the decimal separator.
    const qsizetype separator = std::max(mantissa.lastIndexOf(u','), mantissa.lastIndexOf(u'.'));
    if (separator >= 0)
        place -= int(mantissa.size() - separator - 1);
    return place;
}

/// The number with the fewest digits that reads back as the float: 0.35 for 0.35f, 1e20 for 1e20f, not the
/// binary noise beyond them.
double shortestOf(float value) {
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    double read = double(value);
    std::from_chars(std::begin(text), written.ptr, read);
    return read;
}

/// The significant digits of a typed number, without the zeros before and after them.
int significantDigits(const QString& text) {
    qsizetype end = text.indexOf(u'e', 0, Qt::CaseInsensitive);
    QString digits = (end < 0 ? text : text.left(end));
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return int(digits.size());
}

/// Whether a float holds the typed number as it was typed: the float must give it back to the last digit typed.
/// A float keeps seven to nine digits; "99999999999999999999" would be stored as 100000002004087734272.
bool floatHolds(double typed, const QString& text) {
    if (!std::isfinite(typed) || !std::isfinite(float(typed)) || significantDigits(text) > 9)
        return false;
    return std::abs(shortestOf(float(typed)) - typed) <= 0.5 * std::pow(10.0, lastTypedPlace(text));
}

}  // namespace

std::optional<core::Variant> convertMaskText(const RcMaskColumn& column, const QString& typed) {
    const QString text = typed.trimmed();
    // Read as every input of the suite reads a number: comma and point are both the decimal separator. An empty
    // field is no number: it is not taken as 0.
    const auto number = [&](double& value) {
        const std::optional<double> read = core::parseNumber(text);
        value = read.value_or(0);
        return read.has_value() && std::isfinite(value);
    };
    double value = 0;
    switch (column.type) {
    case RcCell::Text:
        // A fixed text travels at its full length, so that an unchanged text takes as unchanged.
        return core::Variant(column.length > 0 ? typed.left(column.length).leftJustified(column.length, u' ') : typed);
    case RcCell::Boolean: return core::Variant(!text.isEmpty() && text != QStringLiteral("0"));
    case RcCell::Long:
        if (!number(value) || value != std::floor(value) || std::abs(value) > 2147483647.0)
            return std::nullopt;
        return core::Variant(std::int32_t(value));
    case RcCell::Short:
        if (!number(value) || value != std::floor(value) || std::abs(value) > 32767.0)
            return std::nullopt;
        return core::Variant(std::int16_t(value));
    case RcCell::Float:
        if (!number(value) || !floatHolds(value, text))
            return std::nullopt;
        return core::Variant(float(value));
    case RcCell::Double:
        if (!number(value))
            return std::nullopt;
        return core::Variant(value);
    }
    return std::nullopt;
}

core::Variant shownValue(const RcMaskColumn& column, const core::Variant& stored) {
    const float* value = stored.held<float>();
    if (!column.unit.shown || !value)
        return stored;
    return datalink::CZqCMUnits::GetValue(*value, column.unit.kind, column.unit.id);
}

namespace {

/// Numbers from this size on show with a power of ten: twenty digits cannot be read in a field.
constexpr double largestPlain = 1e10;
/// Below this size too, where their digits would start far behind the comma.
constexpr double smallestPlain = 1e-6;

/// A number from its digits in scientific notation ("7.5e-01"), with the decimal comma and without thousands
/// points: plainly while it is of a size one reads that way, else as "1,5e20", which the form reads back.
QString numberText(std::string_view scientific) {
    const std::size_t e = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, e);
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);
    const bool negative = !mantissa.empty() && mantissa.front() == '-';
    if (negative)
        mantissa.remove_prefix(1);
    std::string digits;
    for (const char c : mantissa)
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string text;
    const double size = std::pow(10.0, exponent);
    if (digits == "0") {
        text = "0";
    } else if (size >= largestPlain || size < smallestPlain) {
        text = digits.substr(0, 1);
        if (digits.size() > 1)
            text += ',' + digits.substr(1);
        text += 'e' + std::to_string(exponent);
    } else if (exponent < 0) {
        text = "0," + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        text = digits + std::string(std::size_t(exponent) + 1 - digits.size(), '0');
    } else {
        text = digits.substr(0, std::size_t(exponent) + 1) + ',' + digits.substr(std::size_t(exponent) + 1);
    }
    return QString::fromStdString((negative && text != "0" ? "-" : "") + text);
}

/// A float with the digits it holds and none of the binary noise beyond them.
QString floatText(float value) {
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific);
    return numberText(std::string_view(text, std::size_t(written.ptr - text)));
}

/// A double to ten significant digits.
QString doubleText(double value) {
    char text[40];
    const auto written = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific, 9);
    return numberText(std::string_view(text, std::size_t(written.ptr - text)));
}

}  // namespace

QString showMaskCell(const core::Variant& value) {
    // Without thousands points: "1.300" would read as one point three to many.
    if (const float* f = value.held<float>())
        return std::isfinite(*f) ? floatText(*f) : QString::number(double(*f));
    if (const double* d = value.held<double>())
        return std::isfinite(*d) ? doubleText(*d) : QString::number(*d);
    if (const bool* b = value.held<bool>())
        return *b ? QStringLiteral("Ja") : QStringLiteral("Nein");
    return value.toString(core::Notation::File);
}

QList<QKeySequence> redoKeys() {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!keys.contains(ctrlY))
        keys.append(ctrlY);
    return keys;
}

namespace {

/// The decimal places a number needs in the unit its caption names: what the trade reads and types in that unit;
/// -1 for a caption without one.
int decimalsOf(const QString& caption) {
    static const std::pair<const char*, int> units[] = {
        {"[Pa]", 0},   {"[W]", 0},  {"[Pa/m]", 1}, {"[°C]", 2}, {"[K]", 2},   {"[m]", 3}, {"[mm]", 1},
        {"[kg/s]", 4}, {"[m³]", 4}, {"[m³/h]", 3}, {"[kg]", 1}, {"[m/s]", 2}, {"[%]", 1},
    };
    for (const auto& [unit, decimals] : units)
        if (caption.endsWith(QString::fromUtf8(unit)))
            return decimals;
    return -1;
}

/// A calculated number without a unit (a sum of loss coefficients, an authority) shows with this many places.
constexpr int plainResultDecimals = 3;

QString showWithDecimals(int decimals, const core::Variant& value) {
    const float* f = value.held<float>();
    const double* d = value.held<double>();
    if (decimals < 0 || (!f && !d))
        return showMaskCell(value);
    // A float shows the digits it holds, not the binary noise beyond them: 1e20 rather than 100000002004087734272.
    const double number = f ? shortestOf(*f) : *d;
    if (!std::isfinite(number) || std::abs(number) >= largestPlain)
        return showMaskCell(value);
    QLocale german(QLocale::German);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    // A value too small for the unit's places keeps three digits rather than showing as nothing.
    int places = decimals;
    if (number != 0 && std::abs(number) < std::pow(10.0, -decimals) / 2)
        places = std::min(12, int(-std::floor(std::log10(std::abs(number)))) + 2);
    QString text = german.toString(number, 'f', places);
    if (places > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(german.decimalPoint()))
            text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

}  // namespace

QString showMaskCell(const pipecalc::RcMaskColumn& column, const core::Variant& value) {
    const int decimals = decimalsOf(column.label);
    // A typed value shows as it was typed; a calculated one without a unit is rounded like the others.
    if (decimals < 0 && !column.input && column.enumeration == 0)
        return showWithDecimals(plainResultDecimals, value);
    return showWithDecimals(decimals, value);
}

QString showInUnit(const QString& caption, const core::Variant& value) {
    return showWithDecimals(decimalsOf(caption), value);
}

MaskForm::MaskForm(NetWindow& window, QWidget* parent) : QWidget(parent), rWindow(window) {
    auto* column = new QVBoxLayout(this);
    pTitle = new QLabel(this);
    pTitle->setObjectName(QStringLiteral("maskTitle"));
    pTitle->setWordWrap(true);
    pNotice = new QLabel(this);
    pNotice->setObjectName(QStringLiteral("maskNotice"));
    pNotice->setWordWrap(true);
    pNotice->hide();
    pScroll = new QScrollArea(this);
    pScroll->setWidgetResizable(true);
    // The rows follow the dock's width: long captions go above their field rather than out of sight.
    pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pTake = new QPushButton(QStringLiteral("Übernehmen"), this);
    pTake->setObjectName(QStringLiteral("maskTake"));
    column->addWidget(pTitle);
    column->addWidget(pNotice);
    column->addWidget(pScroll, 1);
    column->addWidget(pTake, 0, Qt::AlignRight);
    connect(pTake, &QPushButton::clicked, this, [this] { take(); });
    // The flags switched on or off, or their kinds ticked anew, draw the picture anew.
    connect(&rWindow.Zq3d(), &NetView::pictureRedrawn, this, &MaskForm::tellTextHidden);
    reset();
}

MaskForm::~MaskForm() = default;

void MaskForm::clear() {
    const QString untaken = untakenTyping();
    reset();
    setNotice(untaken);
}

QString MaskForm::untakenTyping() const {
    if (!nId || !pCommon || !pSpecific)
        return {};
    QStringList fields;
    if (const auto* text = dynamic_cast<const TextField*>(pText); text && text->toPlainText() != text->filled())
        fields << markerTextLabel;
    for (const Row& r : aRows) {
        if (!r.column.input || r.column.scratch)
            continue;
        const core::Variant held = (r.common ? *pCommon : *pSpecific).VA(r.column.column, r.column.row);
        bool changed = false;
        if (const auto* line = dynamic_cast<const Field*>(r.editor))
            changed = line->text() != line->filled();
        else if (const auto* check = qobject_cast<const QCheckBox*>(r.editor))
            changed = check->isChecked() != (held.held<bool>() && *held.held<bool>());
        else if (const auto* choice = qobject_cast<const QComboBox*>(r.editor))
            changed = choice->currentData().toInt() != held.toInt();
        if (changed)
            fields << QStringLiteral("\"%1\"").arg(r.column.label);
    }
    if (fields.isEmpty())
        return {};
    return QStringLiteral("Die Eingaben für %1 wurden nicht übernommen: %2.")
        .arg(pTitle->text(), fields.join(QStringLiteral(", ")));
}

void MaskForm::setNotice(const QString& text) {
    pNotice->setText(text);
    pNotice->setVisible(!text.isEmpty());
}

void MaskForm::reset() {
    nId = 0;
    aRows.clear();
    pText = nullptr;
    pTextHidden = nullptr;
    pCommon.reset();
    pSpecific.reset();
    if (pRows)
        pRows->deleteLater();
    pRows = new QWidget;
    pScroll->setWidget(pRows);
    // The form shows the element picked with "Zeigen", not the selection: its idle line says how to fill it, and does
    // not deny the elements the selection modes have chosen.
    pTitle->setText(idleTitle);
    pTake->setEnabled(false);
}

void MaskForm::showElement(std::uint32_t id) {
    // A take in progress fills the form itself when it is done; its sources must live until then.
    if (bTaking)
        return;
    // Typing not taken goes with the filling: that is told, not dropped without a word.
    const QString untaken = untakenTyping();
    showNow(id);
    setNotice(untaken);
}

void MaskForm::showNow(std::uint32_t id) {
    core::guarded([&] {
        NetView& view = rWindow.Zq3d();
        bldmodel::ZqElementsABC_t_* any = view.isOpen() ? view.container().elements().getElem(id) : nullptr;
        if (const QString marker = any ? markerKindName(*any) : QString(); !marker.isEmpty()) {
            showText(id, marker);
            return;
        }
        auto* element = dynamic_cast<pipecalc::RcElementsABC_t_*>(any);
        if (!element) {
            reset();
            return;
        }
        const pipecalc::RcMaskLayout layout = pipecalc::describeMask(*element, view.container());
        // The same columns again keep their editors. The place the user scrolled to is kept for the element shown
        // anew, after a take or an undo; another element's form starts at its top, where its first fields stand:
        // kept, the place would put a locked field where the last element's input stood.
        const bool same = nId != 0 && sameColumns(layout);
        const bool another = id != nId;
        if (!same)
            reset();
        pCommon = makeMaskSource(columnCount(layout.common));
        pSpecific = makeMaskSource(columnCount(layout.specific));
        rWindow.copyMaskData(id, pCommon.get(), pSpecific.get(), true);
        nId = id;
        pTitle->setText(
            QStringLiteral("%1 %2").arg(pipecalc::elementKindName(std::int32_t(element->getKind()))).arg(id));
        if (!same)
            build(layout);
        fillEditors();
        if (another)
            pScroll->verticalScrollBar()->setValue(0);
        pTake->setEnabled(true);
    });
}

void MaskForm::showText(std::uint32_t id, const QString& kind) {
    if (!pText || nId != id)
        reset();
    pCommon = makeMaskSource(1);
    pSpecific = makeMaskSource(1);
    rWindow.copyMaskData(id, pCommon.get(), pSpecific.get(), true);
    nId = id;
    pTitle->setText(QStringLiteral("%1 %2").arg(kind).arg(id));
    if (!pText) {
        auto* column = new QVBoxLayout(pRows);
        auto* box = new QGroupBox(QStringLiteral("Element"), pRows);
        auto* form = new QFormLayout(box);
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
        pText = new TextField(box);
        pText->setObjectName(QStringLiteral("s0"));
        form->addRow(new Caption(markerTextLabel, box), pText);
        pTextHidden = new QLabel(box);
        pTextHidden->setObjectName(QStringLiteral("textHidden"));
        pTextHidden->setWordWrap(true);
        form->addRow(pTextHidden);
        column->addWidget(box);
        column->addStretch(1);
    }
    static_cast<TextField*>(pText)->fill(asLines(pSpecific->Var(0).toString(core::Notation::File)));
    tellTextHidden();
    pTake->setEnabled(true);
}

void MaskForm::tellTextHidden() {
    if (!pTextHidden)
        return;
    NetView& view = rWindow.Zq3d();
    const bldmodel::ZqElementsABC_t_* element = view.isOpen() ? view.container().elements().getElem(nId) : nullptr;
    const QString reason = element ? hiddenTextReason(view, *element) : QString();
    pTextHidden->setText(reason);
    pTextHidden->setVisible(!reason.isEmpty());
}

void MaskForm::typeText(std::uint32_t id) {
    if (pText && nId == id)
        pText->setFocus(Qt::OtherFocusReason);
}

bool MaskForm::commitTyped() {
    const std::uint32_t id = nId;
    bTaking = true;
    const bool ok = core::guarded([&] { rWindow.copyMaskData(id, pCommon.get(), pSpecific.get(), false); });
    bTaking = false;
    // What was typed is taken: filling the form anew drops nothing.
    showNow(id);
    setNotice({});
    return ok;
}

void MaskForm::refuse(const QString& text) const {
    if (pRefusal) {
        *pRefusal = text;
        return;
    }
    const QString title = window()->windowTitle();
    core::ui().message(
        {text, core::Icon::Critical, core::Buttons::Ok, 0, title.isEmpty() ? core::Message{}.title : title});
}

bool MaskForm::takeText() {
    auto* field = static_cast<TextField*>(pText);
    const QString typed = field->toPlainText();
    // A text left as it was shown keeps the line ends it was stored with.
    if (typed != field->filled()) {
        // The net file holds the text in a single-byte code page: what it cannot hold would come back changed.
        if (core::fromWindows1252(core::toWindows1252(typed)) != typed) {
            // Each sign it cannot hold is named once, in the order typed, so that it can be found in a long text.
            QStringList signs;
            for (const char32_t c : typed.toUcs4()) {
                const QString sign = QString::fromUcs4(&c, 1);
                const QString quoted = QStringLiteral("„%1“").arg(sign);
                if (core::fromWindows1252(core::toWindows1252(sign)) != sign && !signs.contains(quoted))
                    signs << quoted;
            }
            refuse(QStringLiteral("Die Eingabe im Feld \"%1\" enthält Zeichen, die das Netz nicht speichern "
                                  "kann: %2. Es wurde nichts übernommen.")
                       .arg(markerTextLabel, signs.join(QStringLiteral(", "))));
            field->setFocus();
            return false;
        }
        pSpecific->setVar(0, core::Variant(typed));
    }
    return commitTyped();
}

bool MaskForm::sameColumns(const pipecalc::RcMaskLayout& layout) const {
    std::size_t i = 0;
    for (const auto* part : {&layout.common, &layout.specific})
        for (const RcMaskColumn& c : *part) {
            if (c.again)
                continue;
            if (i >= aRows.size() || aRows[i].column.column != c.column || aRows[i].column.row != c.row ||
                aRows[i].column.type != c.type || aRows[i].column.label != c.label ||
                aRows[i].column.input != c.input || aRows[i].column.enumeration != c.enumeration)
                return false;
            ++i;
        }
    return i == aRows.size();
}

void MaskForm::build(const pipecalc::RcMaskLayout& layout) {
    auto* column = new QVBoxLayout(pRows);
    const auto group = [&](const QString& title, const std::vector<RcMaskColumn>& columns, bool common) {
        auto* box = new QGroupBox(title, pRows);
        auto* form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
        for (const RcMaskColumn& c : columns) {
            if (c.again)
                continue;
            QWidget* editor = nullptr;
            if (c.type == RcCell::Boolean) {
                auto* check = new QCheckBox(box);
                check->setEnabled(c.input && !c.scratch);
                editor = check;
            } else if (c.enumeration != 0 && c.input) {
                auto* choice = new ValueChoice(box);
                choice->setFocusPolicy(Qt::StrongFocus);
                // Long value names must not widen the form beyond the dock.
                choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                choice->setMinimumContentsLength(8);
                const QStringList names = valueNames(c);
                for (int i = 0; i < names.size(); ++i)
                    choice->addItem(names[i], i);
                editor = choice;
            } else {
                auto* line = new Field(box);
                // Shown only: locked, in the colour the suite's forms give a locked field. So are the identifiers
                // of a pair, which a take reads but never stores.
                const bool typed = c.input && !c.scratch;
                forms::setLocked(line, !typed);
                if (c.type == RcCell::Text && c.length > 0)
                    uikit::limitLength(*line, c.length);
                // A long text wants room for most of it: its caption then moves above it when the dock is narrow.
                const int shown = c.type == RcCell::Text ? std::min(std::max(c.length, 4), 20) : 8;
                line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QString(shown, u'M')) * 3 / 4 + 12);
                // Enter in a field takes the form as "Übernehmen" does, with the same checks.
                if (typed)
                    connect(line, &QLineEdit::returnPressed, this, [this] { take(); });
                editor = line;
            }
            if (c.input && !c.scratch && (c.type == RcCell::Boolean || c.enumeration != 0))
                editor->installEventFilter(this);
            editor->setObjectName(QStringLiteral("%1%2%3")
                                      .arg(common ? u'c' : u's')
                                      .arg(c.column)
                                      .arg(c.row == 1 ? QStringLiteral("r1") : QString()));
            // A long caption wraps rather than push the fields out of a narrow dock.
            auto* caption = new Caption(c.label, box);
            form->addRow(caption, editor);
            aRows.push_back({c, common, editor});
        }
        column->addWidget(box);
    };
    group(QStringLiteral("Allgemein"), layout.common, true);
    if (!layout.specific.empty())
        group(QStringLiteral("Element"), layout.specific, false);
    column->addStretch(1);
    // A consumer's calculation mode decides which of its inputs count; the others are locked while it is chosen.
    // A pipe whose length comes from the drawing has no length or bends of its own to type.
    for (const Row& r : aRows)
        if (auto* choice = qobject_cast<QComboBox*>(r.editor); choice && r.column.enumeration == RcFlagName_LeistTyp)
            connect(choice, &QComboBox::currentIndexChanged, this, &MaskForm::lockUnusedInputs);
        else if (auto* check = qobject_cast<QCheckBox*>(r.editor); check && r.column.label == drawnLengthLabel)
            connect(check, &QCheckBox::toggled, this, &MaskForm::lockUnusedInputs);
}

bool MaskForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A choice whose list is open takes Enter for the list; the list, not the box, has the key then.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            (qobject_cast<QCheckBox*>(watched) || qobject_cast<QComboBox*>(watched))) {
            take();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MaskForm::lockUnusedInputs() {
    const auto labelled = [&](const QString& label) {
        const auto found =
            std::find_if(aRows.begin(), aRows.end(), [&](const Row& r) { return r.column.label == label; });
        return found == aRows.end() ? nullptr : found->editor;
    };
    if (auto* drawn = qobject_cast<QCheckBox*>(labelled(drawnLengthLabel)))
        for (const QString& label : {lengthLabel, bendsLabel})
            if (auto* taken = qobject_cast<QLineEdit*>(labelled(label)))
                forms::setLocked(taken, drawn->isChecked());
    const auto mode = std::find_if(aRows.begin(), aRows.end(),
                                   [](const Row& r) { return r.column.enumeration == RcFlagName_LeistTyp; });
    const auto* choice = mode == aRows.end() ? nullptr : qobject_cast<QComboBox*>(mode->editor);
    if (!choice)
        return;
    const int chosen = choice->currentData().toInt();
    for (const Row& r : aRows)
        if (auto* line = qobject_cast<QLineEdit*>(r.editor); line && r.column.input && r.column.modes != 0)
            forms::setLocked(line, chosen < 0 || chosen >= 32 || (r.column.modes & (1u << chosen)) == 0);
}

void MaskForm::fillEditors() {
    // The locks follow the mode the element holds, also when filling sets the choice without a change.
    const auto relock = qScopeGuard([this] { lockUnusedInputs(); });
    for (const Row& r : aRows) {
        datalink::CZQCMDatasource& source = r.common ? *pCommon : *pSpecific;
        const core::Variant value = source.VA(r.column.column, r.column.row);
        if (auto* check = qobject_cast<QCheckBox*>(r.editor)) {
            check->setChecked(value.held<bool>() && *value.held<bool>());
        } else if (auto* choice = qobject_cast<QComboBox*>(r.editor)) {
            // A value without a name, as an old net may hold, is offered as it is and kept.
            const int held = value.toInt();
            const int named = int(valueNames(r.column).size());
            while (choice->count() > named)
                choice->removeItem(choice->count() - 1);
            int index = choice->findData(held);
            if (index < 0) {
                choice->addItem(QString::number(held), held);
                index = choice->count() - 1;
            }
            choice->setCurrentIndex(index);
        } else if (auto* line = dynamic_cast<Field*>(r.editor)) {
            if (r.column.type == RcCell::Text) {
                // Only the filling blanks go: a text aligned to the right keeps its leading ones.
                QString text = value.toString(core::Notation::File);
                while (text.endsWith(u' '))
                    text.chop(1);
                line->fill(text);
            } else if (r.column.enumeration != 0)
                line->fill(valueText(r.column, value));
            else
                line->fill(showMaskCell(r.column, shownValue(r.column, value)));
        }
    }
}

QString maskTextRefusal(const RcMaskColumn& column, const QString& text) {
    const QString tail = QStringLiteral(" Es wurde nichts übernommen.");
    if (text.trimmed().isEmpty())
        return QStringLiteral("Das Feld \"%1\" ist leer, es braucht eine Zahl.").arg(column.label) + tail;
    const std::optional<double> read = core::parseNumber(text.trimmed());
    if (read && column.type == RcCell::Float)
        return QStringLiteral("Die Eingabe \"%1\" im Feld \"%2\" hat mehr Stellen, als das Feld genau halten kann.")
                   .arg(text, column.label) +
               tail;
    const bool whole = column.type == RcCell::Long || column.type == RcCell::Short;
    return QStringLiteral("Die Eingabe \"%1\" im Feld \"%2\" ist keine gültige %3.")
               .arg(text, column.label, whole ? QStringLiteral("ganze Zahl") : QStringLiteral("Zahl")) +
           tail;
}

QString maskThousandsRefusal(const RcMaskColumn& column, const QString& typed) {
    // A point is the decimal separator. But where a field shows fewer than three decimals, a point followed by
    // exactly three digits is what a thousands mark looks like: "1.500" W is far more likely 1500 W than 1,5 W, and
    // taking it either way would store a value nobody meant. A leading zero ("0.500") marks no thousands.
    const int decimals = decimalsOf(column.label);
    if ((column.type != RcCell::Float && column.type != RcCell::Double) || decimals < 0 || decimals >= 3)
        return {};
    static const QRegularExpression thousands(QStringLiteral("^([+-]?)([1-9][0-9]*)\\.([0-9]{3})$"));
    const QString text = typed.trimmed();
    // A typographic minus is a minus; the ways offered are written with the plain one.
    const QRegularExpressionMatch match = thousands.match(core::withPlainMinus(text));
    if (!match.hasMatch())
        return {};
    QString fraction = match.captured(3);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString whole = match.captured(1) + match.captured(2) + match.captured(3);
    const QString decimal =
        match.captured(1) + match.captured(2) + (fraction.isEmpty() ? QString() : QStringLiteral(",") + fraction);
    return QStringLiteral("Die Eingabe \"%1\" im Feld \"%2\" ist nicht eindeutig: Der Punkt könnte Tausender trennen. "
                          "Bitte %3 oder %4 eingeben. Es wurde nichts übernommen.")
        .arg(text, column.label, whole, decimal);
}

bool withinRange(const RcMaskColumn& column, const core::Variant& cell) {
    if (column.type == RcCell::Text || column.type == RcCell::Boolean || column.enumeration != 0)
        return true;
    const double value = cell.toDouble();
    return value >= column.lowest && value <= column.highest;
}

QString maskRangeRefusal(const RcMaskColumn& column, const QString& text) {
    // The bounds in the unit the field shows.
    const auto bound = [&](double b) {
        const core::Variant v = column.type == RcCell::Float ? core::Variant(float(b)) : core::Variant(b);
        return showMaskCell(shownValue(column, v));
    };
    const bool low = std::isfinite(column.lowest);
    const bool high = std::isfinite(column.highest);
    QString allowed;
    if (low && high)
        allowed = QStringLiteral("von %1 bis %2").arg(bound(column.lowest), bound(column.highest));
    else if (low)
        allowed = QStringLiteral("ab %1").arg(bound(column.lowest));
    else
        allowed = QStringLiteral("bis %1").arg(bound(column.highest));
    return QStringLiteral("Die Eingabe \"%1\" im Feld \"%2\" liegt außerhalb des erlaubten Bereichs: erlaubt sind "
                          "Werte %3. Es wurde nichts übernommen.")
        .arg(text.trimmed(), column.label, allowed);
}

bool MaskForm::hasTyped() const {
    if (!nId || !pCommon || !pSpecific)
        return false;
    if (pText) {
        const auto* field = static_cast<const TextField*>(pText);
        return field->toPlainText() != field->filled();
    }
    for (const Row& r : aRows) {
        if (!r.column.input || r.column.scratch)
            continue;
        const datalink::CZQCMDatasource& source = r.common ? *pCommon : *pSpecific;
        const core::Variant value = source.VA(r.column.column, r.column.row);
        if (const auto* check = qobject_cast<const QCheckBox*>(r.editor)) {
            if (check->isChecked() != (value.held<bool>() && *value.held<bool>()))
                return true;
        } else if (const auto* choice = qobject_cast<const QComboBox*>(r.editor)) {
            if (choice->currentData().toInt() != value.toInt())
                return true;
        } else if (const auto* line = dynamic_cast<const Field*>(r.editor)) {
            if (typedIn(*line) != line->filled())
                return true;
        }
    }
    return false;
}

bool MaskForm::take() {
    if (!nId || !pCommon || !pSpecific)
        return false;
    if (pText)
        return takeText();
    // Everything converts first: a form takes all its inputs or none.
    std::vector<std::pair<const Row*, core::Variant>> cells;
    for (const Row& r : aRows) {
        // A field shown only keeps the cell as it was filled.
        if (!r.column.input || r.column.scratch)
            continue;
        if (auto* check = qobject_cast<QCheckBox*>(r.editor)) {
            cells.emplace_back(&r, core::Variant(check->isChecked()));
            continue;
        }
        if (auto* choice = qobject_cast<QComboBox*>(r.editor)) {
            const int value = choice->currentData().toInt();
            cells.emplace_back(&r, r.column.type == RcCell::Short ? core::Variant(std::int16_t(value))
                                                                  : core::Variant(std::int32_t(value)));
            continue;
        }
        const QString text = static_cast<QLineEdit*>(r.editor)->text();
        // A number left as it was shown keeps the stored value: the form shows it rounded to its unit's places,
        // and in another unit than the stored one, and neither may change it. A field that shows nothing because
        // it holds nothing keeps that too.
        const core::Variant stored = (r.common ? *pCommon : *pSpecific).VA(r.column.column, r.column.row);
        const bool fraction = r.column.type == RcCell::Float || r.column.type == RcCell::Double;
        if (r.column.type != RcCell::Text && (fraction || text.trimmed().isEmpty()) &&
            text.trimmed() == showMaskCell(r.column, shownValue(r.column, stored))) {
            cells.emplace_back(&r, stored);
            continue;
        }
        if (const QString refusal = maskThousandsRefusal(r.column, text); !refusal.isEmpty()) {
            refuse(refusal);
            r.editor->setFocus();
            return false;
        }
        const std::optional<core::Variant> value = convertMaskText(r.column, text);
        if (!value) {
            refuse(maskTextRefusal(r.column, text));
            r.editor->setFocus();
            return false;
        }
        // A number shown in another unit goes back to the stored one.
        const core::Variant cell = r.column.unit.shown && value->held<float>()
                                       ? core::Variant(datalink::CZqCMUnits::SetValue(
                                             *value->held<float>(), r.column.unit.kind, r.column.unit.id))
                                       : *value;
        // A value outside what the field means is refused; one the element already holds is not a new input.
        if (cell != stored && !withinRange(r.column, cell)) {
            refuse(maskRangeRefusal(r.column, text));
            r.editor->setFocus();
            return false;
        }
        cells.emplace_back(&r, cell);
    }
    // A room name typed anew that the room tables do not keep is told, not dropped without a word.
    QString typedName;
    QString parts[4];
    for (const auto& [r, value] : cells) {
        if (!r->common)
            continue;
        const QString text = value.toString(core::Notation::File).trimmed();
        if (r->column.column < 4)
            parts[r->column.column] = text;
        else if (r->column.column == 5 && text != pCommon->VA(5, 0).toString(core::Notation::File).trimmed())
            typedName = text;
    }
    keepUntouchedRoomName(cells);
    // The room tables name only a room whose number has all four parts.
    if (!typedName.isEmpty())
        for (int part = 0; part < 4; ++part)
            if (parts[part].isEmpty()) {
                refuse(QStringLiteral("Der Raumname \"%1\" braucht eine vollständige Raumnummer: Gebäude, Geschoss, "
                                      "Wohnung und Raum. Es wurde nichts übernommen.")
                           .arg(typedName));
                if (QWidget* empty = editor(true, part))
                    empty->setFocus();
                return false;
            }
    for (const auto& [r, value] : cells)
        (r->common ? *pCommon : *pSpecific).setVA(r->column.column, r->column.row, value);
    if (!commitTyped())
        return false;
    if (const auto* shown = dynamic_cast<const Field*>(editor(true, 5));
        !typedName.isEmpty() && shown && shown->text().trimmed() != typedName)
        setNotice(QStringLiteral("Der Raumname \"%1\" wurde nicht übernommen: die Raumtabellen können ihn nicht "
                                 "speichern.")
                      .arg(typedName));
    return true;
}

bool MaskForm::take(QString& refusal) {
    pRefusal = &refusal;
    const bool taken = take();
    pRefusal = nullptr;
    return taken;
}

void MaskForm::dropTyped() {
    if (!nId)
        return;
    showNow(nId);
    setNotice({});
}

void MaskForm::keepUntouchedRoomName(std::vector<std::pair<const Row*, core::Variant>>& cells) const {
    // The name belongs to the room, not to the element: a name left as it was shown must not go to another room
    // the element is moved to, nor blank that room's name. It takes the name that room has.
    const bldmodel::ZqCalcData_t_* calc = rWindow.Zq3d().isOpen() ? rWindow.Zq3d().container().calcData() : nullptr;
    if (!calc || !calc->roomTables.isOpen())
        return;
    QString parts[4];
    core::Variant* name = nullptr;
    for (auto& [r, value] : cells) {
        if (!r->common)
            continue;
        if (r->column.column < 4)
            parts[r->column.column] = value.toString(core::Notation::File);
        else if (r->column.column == 5 && value.toString(core::Notation::File).trimmed() ==
                                              pCommon->VA(5, 0).toString(core::Notation::File).trimmed())
            name = &value;
    }
    if (name)
        *name = core::Variant(pipecalc::roomNameOf(
            calc->roomTables,
            corelib::ZqRaumNrTeile_t_(corelib::ZqFixedString_t_<3>(parts[0]), corelib::ZqFixedString_t_<5>(parts[1]),
                                      corelib::ZqFixedString_t_<4>(parts[2]), corelib::ZqFixedString_t_<4>(parts[3]))));
}

QWidget* MaskForm::editor(bool common, int column) const {
    for (const Row& r : aRows)
        if (r.common == common && r.column.column == column && r.column.row == 0)
            return r.editor;
    return nullptr;
}

}  // namespace netview
