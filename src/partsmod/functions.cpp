/*
 * Words the messages of the calculation, gives each known group its colour or grey, and explains a
 * refused choice of catalogue. The two lookups go by position in constant tables, so the order of
 * their rows has to match the enumerations.
 */
#include "partsmod/functions.h"

#include "corelib/messages/message.h"
#include "datalink/format/message_format.h"
#include "platform/core/locale.h"
#include "platform/core/ui.h"

namespace partsmod::mBT {

using namespace partscalc;

QString messageText(const corelib::CZqErrMsg& errMsg) {
    /// By `ZqCalcError_t_`.
    static const QStringList templates{
        "In Aufbau von Didiraz '@@2,@@' wird in Zeile @@3,@@ der unbekannte Baustoff '@@5,@@' verwendet.",
        "In Aufbau von Didiraz '@@2,@@' wird in Zeile @@3,@@ der Baustoff '@@5,@@' verwendet, dessen Lambda-Wert 0 "
        "ist.",
        "In Aufbau von Didiraz '@@2,@@' wird in Zeile @@3,@@ das unbekannte Didiraz '@@5,@@' verwendet.",
        "In Didiraz '@@2,@@' errechnet sich in Zeile @@3,@@ eine negative Netto-Fläche.",
        "In Aufbau von Didiraz '@@2,@@' kann in Zeile @@3,@@ der U-Wert für Didiraz '@@5,@@' nicht berechnet werden.",
        "Für Didiraz '@@2,@@' sind keine weiteren Daten vorhanden oder es wurde kein U-Wert vorgegeben.",
        "In Aufbau von Didiraz '@@2,@@' ist für die Zeile @@3,@@ eine Schichtdicke von 0 eingetragen.",
        "Für Didiraz '@@2,@@' kein U-Wert vorgegeben.",
        "In Aufbau von Mehrflächenelement '@@2,@@' ergibt sich eine Anteilssumme von: @@3,@@, muß aber 100% betragen.",
    };
    // The nine templates answer to the numbers 0 to 8, so -1 or 9 ends here instead of indexing
    // outside the list.
    if (errMsg.m_lNum < 0 || errMsg.m_lNum >= templates.size())
        return "Programmer error";
    core::Variant::Array fields = errMsg.m_colDbFieldList;
    // Fields count from 0 and placeholders from 1, so fields[2] fills @@3,@@. The sum is rounded
    // to one decimal place, and the size test guards against a message with fewer fields. The
    // change is made in a copy, so the message keeps its number.
    if (errMsg.m_lNum == ZqCalc_RW_MEHRELEM_SUM_NOT_100 && fields.size() > 2)
        fields[2] = core::fixedText(fields[2].toFloat(), 1) + " %";
    return datalink::ConvertMsg(templates[errMsg.m_lNum], fields);
}

QColor GetBsGroupColor(BtBsGroup_t_ group, bool bColor) {
    struct Shade {
        QColor color;
        int grey;
    };
    // Group 1 takes the first row. The eighth and ninth rows share a colour and differ only in
    // their grey, 220 and 230.
    static constexpr std::array<Shade, ZQ_BS_GR_Sonstiges> shades{{
        {{64, 128, 128}, 120},
        {{192, 192, 192}, 130},
        {{128, 128, 128}, 140},
        {{255, 128, 128}, 150},
        {{255, 255, 0}, 180},
        {{128, 64, 0}, 200},
        {{128, 128, 64}, 210},
        {{0, 128, 255}, 220},
        {{0, 128, 255}, 230},
        {{128, 0, 128}, 240},
    }};
    if (group < ZQ_BS_GR_Putze || group > ZQ_BS_GR_Sonstiges)
        return {};
    const Shade& shade = shades[group - 1];
    // Group 5, for example, is yellow in colour and a grey of 180 in reports.
    return bColor ? shade.color : QColor(shade.grey, shade.grey, shade.grey);
}

void ShowMsgOnlyGlobalCatalog() {
    core::ui().inform("Sie können aus dem lokalen Katalog nichts übernehmen, \r\n"
                      "weil bei den Elementen der globale Katalog ausgewählt ist.");
}

}  // namespace partsmod::mBT
