/// The 36-character article code of a valve variant: 17 numbered parts at fixed places, each a decimal number.
#pragma once

#include "platform/core/variant.h"

#include <QString>

namespace valvemod {

enum ZqVdiOTgaPart { tgaPartCount = 17 };

/// Length of a whole code.
inline constexpr int tgaLength = 36;

/// A new code: all parts 0.
QString newTgaNumber();

/// Start (from 1) and width of a part; any other part throws "unknown ZqVdiOTgaPart".
void getVdiOTgaPos(int ePart, int& lStart, int& lLen);
/// The part's number; -1 when its characters are no number or the code is too short.
int getVdiOTgaPart(const QString& sTga, int ePart);
/// The code with the part replaced by the value's text, cut to the part's width from the left and padded with "0".
QString setVdiOTgaPart(const QString& sTga, int ePart, const core::Variant& vValue);

/// The valve's selectable parts, and the part of the code that holds each.
enum valvePart_t_ {
    ValvePart_Antrieb,
    ValvePart_Bauform,
    ValvePart_Garnitur_Variant,
    ValvePart_Garnitur_Gehaeuse,
    ValvePart_Anschlussart,
    ValvePart_Werkstoff,
    ValvePart_Oberflaeche,
    ValvePart_Zubehoer,
    ValvePart_DN,
};
inline constexpr int valvePartCount = 9;

enum valveFlagPart_t_ {
    ValveFlagPart_Antrieb = 1,
    ValveFlagPart_Bauform = 2,
    ValveFlagPart_Garnitur_Variant = 4,
    ValveFlagPart_Garnitur_Gehaeuse = 8,
    ValveFlagPart_Anschlussart = 16,
    ValveFlagPart_Werkstoff = 32,
    ValveFlagPart_Oberflaeche = 64,
};

/// For which use a catalogue valve is chosen.
enum valveKind_t_ { valveKind_ETV, valveKind_Mixer, valveKind_else, valveKind_free };

/// The code part that holds a valve part; any other value throws "unknown ValvePart".
int tgaPartOf(int eValvePart);
/// The value of a valve part in a code; -1 when it is no number.
int getTgaPart(const QString& sTGA, int eValvePart);
/// The filter bit of parts 0 to 6; any other throws "unknown ValvePart".
int getValveFlagPart(int eValvePart);

}  // namespace valvemod
