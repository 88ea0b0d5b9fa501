/*
 * Moves and resizes a form's controls by percentages of the parent's growth, following rules kept
 * as text. The first `Resize` only parses the rules and takes the parent's size as the starting
 * point; each later one passes the growth since the last call through `apply` to `shift`. All
 * lengths are in twips and become pixels only when a geometry is set. The table functions convert
 * the same text to and from rows for editing.
 */
#include "uikit/layout/resizer.h"

#include "platform/core/error_context.h"
#include "platform/core/text.h"
#include "platform/core/twips.h"
#include "platform/core/variant.h"
#include "platform/forms/panel.h"

namespace uikit {
namespace {

using Percentages = std::array<int, 4>;
// These index the four percentages in the order in which a rule's text stores them.
enum Share { WidthShare, HeightShare, LeftShare, TopShare };

// The name, the behaviour and four numbers.
constexpr int ruleFields = 6;
constexpr int whole = 100;

void sortByName(ResizeRules& rules) {
    std::ranges::stable_sort(rules, {}, [](const ResizeRule& rule) { return rule.CtlName.toLower(); });
}

// Rules end with a carriage return and their fields are separated by tabs. Numbers missing at the
// end count as 0, so a line with just a name is valid, while a seventh field throws.
ResizeRules parseRules(const QString& text) {
    ResizeRules rules;
    for (const QString& line : text.split('\r', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split('\t');
        if (fields.size() > ruleFields)
            throw core::Error(core::errc::outOfRange, "Zu viele Felder in der Regel für " + fields.front());
        const auto number = [&](int field) { return field < fields.size() ? core::Variant(fields[field]).toInt() : 0; };
        rules.push_back({fields[0], static_cast<eBehaviour>(number(1)), {number(2), number(3), number(4), number(5)}});
    }
    sortByName(rules);
    return rules;
}

// The first match wins. The pointer leads into `rules` and holds only until the list changes.
const ResizeRule* ruleFor(const ResizeRules& rules, const QString& name) {
    const auto found =
        std::ranges::find_if(rules, [&](const ResizeRule& rule) { return core::sameName(rule.CtlName, name); });
    return found == rules.end() ? nullptr : &*found;
}

QWidget* named(const QWidgetList& ctls, const QString& name) {
    const auto found =
        std::ranges::find_if(ctls, [&](QWidget* ctl) { return core::sameName(ctl->objectName(), name); });
    return found == ctls.end() ? nullptr : *found;
}

// For a control that only moves, the first number is a code and not a percentage. A full left
// share keeps the distance to the parent's right edge. `resNoResize` throws here, so callers must
// sort it out beforehand.
Percentages percentagesOf(const ResizeRule& rule) {
    if (rule.Behaviour == resResizeAndMove)
        return rule.SpecifiedBehaviour;
    if (rule.Behaviour != resNoResizeButMove)
        throw core::Error(QString("Unbekannter Behaviour-Wert %1").arg(static_cast<int>(rule.Behaviour)));
    switch (static_cast<eNoResizeButMove>(rule.SpecifiedBehaviour[0])) {
    case resMoveWithWidth: return {0, 0, whole, 0};
    case resMoveWithHeight: return {0, 0, 0, whole};
    case resMoveWithWidthAndHeight: return {0, 0, whole, whole};
    }
    throw core::Error(QString("Unbekannter SpecifiedBehaviour-Wert %1 für die Behaviour  NoResizeButMove")
                          .arg(rule.SpecifiedBehaviour[0]));
}

QRect inPixels(const QRectF& twips) {
    const auto pixels = [](double length) { return core::roundToInt(length / core::twipsPerPixel); };
    return {pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height())};
}

}  // namespace

ZQResizer::ZQResizer(QWidget* parent, QString ResizeCtlProperties)
    : QObject(parent), text_(std::move(ResizeCtlProperties)) {}

QWidgetList ZQResizer::controls() const {
    QWidgetList all = parent()->findChildren<QWidget*>();
    // Unnamed widgets cannot have a rule, and names with "qt_" belong to Qt's internal parts.
    all.removeIf(
        [](QWidget* widget) { return widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"); });
    return all;
}

QSize ZQResizer::parentSize() const {
    return static_cast<QWidget*>(parent())->size() * core::twipsPerPixel;
}

void ZQResizer::Resize(const QWidgetList& ctls) {
    core::guardedWith("ZQResizer->Resize: \n", [&] {
        // If parsing throws, `rules_` stays empty and the next call tries again.
        if (!rules_) {
            rules_ = parseRules(text_);
            startSize_ = lastSize_ = parentSize();
            return;
        }
        // The parent counts as never smaller than at the start. With a start of 4000, a last size
        // of 5000 and now 3000, the growth is -1000, which takes the controls back to their
        // starting places and no further.
        const QSize size = parentSize().expandedTo(startSize_);
        for (QWidget* control : ctls)
            if (const ResizeRule* rule = ruleFor(*rules_, control->objectName());
                rule && rule->Behaviour != resNoResize)
                apply(*rule, control, size - lastSize_, ctls);
        lastSize_ = size;
    });
}

void ZQResizer::apply(const ResizeRule& rule, QWidget* control, QSize growth, const QWidgetList& ctls) {
    Percentages percentages = percentagesOf(rule);
    // A combo box keeps its height whatever the rule says.
    if (qobject_cast<QComboBox*>(control))
        percentages[HeightShare] = 0;
    shift(control, percentages, growth);

    if (!control->objectName().startsWith("zq", Qt::CaseInsensitive))
        return;
    // A label named after its control, such as "luzqPreis" for "zqPreis", has precedence over the
    // one that `unitLabelOf` finds. It takes only the shares for the position and keeps its size.
    QWidget* unit = named(ctls, "lu" + control->objectName());
    if (unit || (unit = forms::unitLabelOf(control)))
        shift(unit, {0, 0, percentages[LeftShare], percentages[TopShare]}, growth);
}

void ZQResizer::shift(QWidget* control, const Percentages& percentages, QSize growth) {
    // The exact place is kept between calls, so that fractions add up instead of being rounded
    // away each time. If the control's geometry no longer matches, because it is new here or was
    // moved elsewhere, the place is taken afresh from the widget.
    QRectF& place = places_[control];
    if (inPixels(place) != control->geometry())
        place = QRect(control->pos() * core::twipsPerPixel, control->size() * core::twipsPerPixel);

    const auto grown = [&](double length, Share share, int change) {
        // A length of 3000 with a share of 50 and a growth of 400 becomes 3200.
        return length + static_cast<double>(percentages[share]) * change / whole;
    };
    const double width = grown(place.width(), WidthShare, growth.width());
    const double height = grown(place.height(), HeightShare, growth.height());
    // A size that would turn negative stays as it was, while the position still moves.
    place = {grown(place.x(), LeftShare, growth.width()), grown(place.y(), TopShare, growth.height()),
             width < 0 ? place.width() : width, height < 0 ? place.height() : height};
    control->setGeometry(inPixels(place));
}

void ZQResizer::fitToControls(ResizeRules& table) const {
    const QWidgetList all = controls();
    // Rows without a control go first, then each control without a row gets one. Controls sharing
    // a name end up with one row, since the second finds the row just added.
    std::erase_if(table, [&](const ResizeRule& rule) { return !named(all, rule.CtlName); });
    for (const QWidget* control : all)
        if (!ruleFor(table, control->objectName()))
            table.push_back({control->objectName()});
    sortByName(table);
}

ResizeRules ZQResizer::GetResizeCtlProperties() const {
    ResizeRules table;
    core::guarded("ZQResizer->GetResizeCtlProperties", [&] {
        table = parseRules(text_);
        fitToControls(table);
    });
    return table;
}

void ZQResizer::SetResizeCtlProperties(ResizeRules& table) {
    // A missing rule has the same effect in `Resize` as `resNoResize`, so these rows are not
    // stored. `fitToControls` afterwards gives the caller's table a row for each control again.
    std::erase_if(table, [](const ResizeRule& rule) { return rule.Behaviour == resNoResize; });
    text_.clear();
    for (const ResizeRule& rule : table) {
        text_ += rule.CtlName + '\t' + QString::number(static_cast<int>(rule.Behaviour));
        for (const int number : rule.SpecifiedBehaviour)
            text_ += '\t' + QString::number(number);
        text_ += '\r';
    }
    fitToControls(table);
}

}  // namespace uikit
