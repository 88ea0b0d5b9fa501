/*
 * Fills the placeholders of a message template with values. expandTemplate splits the text at
 * "@@", so that elements with odd positions are placeholders, takes off an optional format part at
 * the end, replaces each placeholder and joins the pieces. Errors are thrown as core::Error, which
 * ConvertMsg turns into a report to the user.
 */
#include "corelib/messages/template.h"

#include "platform/core/error.h"
#include "platform/core/ui.h"

#include <QRegularExpression>

namespace corelib {
namespace {

using core::Error;
using core::Variant;

QString withLineBreaks(QString text) {
    return text.replace("@@n@@", "\r\n", Qt::CaseInsensitive);
}

/// Takes the format part, and the text after it, off `parts`: numbers and settings strings by turns.
QStringList takeFormatItems(QStringList& parts) {
    static const QRegularExpression shape(R"(^\d,\d{3}/)");
    // The format part can only be the last placeholder, which is the second element from the end.
    // Without placeholders there is one element, and value() answers the position -1 with an empty
    // string, which does not match.
    const QString formatPart = parts.value(parts.size() - 2);
    if (!shape.match(formatPart).hasMatch())
        return {};
    parts.resize(parts.size() - 2);
    const QStringList items = formatPart.split(',');
    // One placeholder leaves three elements, enough for one pair of number and settings; two pairs
    // make four items and throw.
    if (parts.size() < items.size())
        throw Error("Die Anzahl der Formatierungs-Teilstrings im Ausgabestring\r\n" + formatPart +
                    "\r\nist kleiner als die Anzahl der \r\nZqProperties im ZqProperties-Teilstring.");
    return items;
}

// Numbers count from 1, and the caller must rule out smaller ones. If the first value is an array,
// it is searched first, and the outer list serves when it has nothing at that position.
Variant valueNumber(int number, const Variant::Array& values) {
    const auto pick = [number](const Variant::Array& from) {
        return number <= std::ssize(from) ? from.begin()[number - 1] : Variant();
    };
    Variant value = !values.empty() && values.front().isArray() ? pick(values.front().array()) : Variant();
    if (value.isEmpty())
        value = pick(values);
    if (value.isEmpty() || value.isArray())
        throw Error(QString("Für den Index %1 konnte kein Platzhalter-Wert \r\n"
                            "im Übergabeparameter ValuePlatzHalter gefunden werden")
                        .arg(number));
    return value;
}

QString settingsFor(int number, const QString& numberText, const QStringList& formatItems) {
    for (qsizetype i = 0; i < formatItems.size(); i += 2) {
        const std::optional<double> itemNumber = core::parseNumber(formatItems[i]);
        if (!itemNumber)
            throw Error("Im ZqProperties wurde die Zeichenfolge '" + formatItems[i] +
                        "' gefunden, die keiner Zahl entspricht");
        // A number at the very end without settings after it does not count as found, so the
        // search ends in the error below.
        if (core::roundToInt(*itemNumber) == number && i + 1 < formatItems.size())
            return formatItems[i + 1];
    }
    throw Error("Konnte zu den Index '" + numberText + "' keinen Index in den \r\nin den ZqProperties finden.");
}

QString expandPlaceholder(const QString& content, const Variant::Array& values, const QStringList& formatItems,
                          const ValueFormatter& format) {
    if (!content.contains(','))
        throw Error("Der ValuePlatzHalter " + content + " enthält kein ','. Syntaxerror!");
    // Only the part before the first comma matters: "2,name" stands for value 2.
    const QString numberText = content.section(',', 0, 0);
    if (!core::parseNumber(numberText))
        throw Error("Im ValuePlatzHalter " + content + " ist kein ValuePlatzHalterNummer angeben");
    const int number = Variant(numberText).toInt16();
    // Such a placeholder vanishes from the text. Returning here also keeps valueNumber from
    // reading before the start of the list.
    if (number < 1)
        return {};

    const Variant value = valueNumber(number, values);
    if (!formatItems.isEmpty()) {
        // The settings are looked up even when there is no formatter, so a number missing from the
        // format part throws either way.
        const QString settings = settingsFor(number, numberText, formatItems);
        if (format)
            return format(value, settings);
    }
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

QString expandTemplate(const QString& sMsg, const Variant::Array& values, const ValueFormatter& format) {
    // Line breaks must be replaced before the split, or "@@n@@" would be taken for a placeholder
    // named n.
    QStringList parts = withLineBreaks(sMsg).split("@@");
    // Markers in pairs give an odd number of elements: "a@@1,x@@b" gives three. An even number
    // means that a marker has no partner.
    if (parts.size() % 2 == 0)
        throw Error("Anzahl der Platzhalter @@ ist nicht durch 2 teilbar!");
    const QStringList formatItems = takeFormatItems(parts);
    for (qsizetype i = 1; i < parts.size(); i += 2)
        parts[i] = expandPlaceholder(parts[i], values, formatItems, format);
    return parts.join(QString());
}

QString ConvertMsg(const QString& sMsg, const Variant::Array& values, const ValueFormatter& format) {
    try {
        return expandTemplate(sMsg, values, format);
    } catch (const Error& error) {
        // After the report the caller gets an empty string, the same as for an empty template, so
        // the result alone does not reveal a failure. Exceptions of other types pass through.
        core::ui().fail("mZQMessages->ConvertMsg: " + error.description() + "\r\nNachricht: ''" + withLineBreaks(sMsg) +
                        "''");
        return {};
    }
}

}  // namespace corelib
