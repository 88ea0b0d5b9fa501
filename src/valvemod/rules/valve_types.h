/// The valve types of the product data with the names the module shows for them.
#pragma once

#include "datalink/settings/enums_collection.h"

#include <QString>

namespace pipecalc {
class CZqValveCalc;
}

namespace valvemod {

/// "TV = Thermostatventil" and so on; empty for a code outside 1 to 11.
QString valveTypeName(int code);
/// The caption of the sheet for the type of the chosen valve; empty for an unknown type.
QString valveTypeCaption(int code);
/// The order in which lists offer the types: 1, 3, 2, 4, 5, ... 11.
const std::vector<int>& valveTypeOrder();
/// With `parentheses` each text reads "TV (Thermostatventil)".
void FillArmaTypEnums(datalink::CEnumsCollection& enums, bool parentheses);
QString withParentheses(const QString& name);

/// A presetting as the user reads it: the numbers in it, "4.00" or "1.75/2", with the program's decimal
/// separator. The sizing and the basket keep the text as it was made; names of presettings stay as they are.
QString shownPresetting(const QString& stored);

/// Whether the valve on which the product recordsets stand may be taken for `eKind`; warns when not.
bool IsValveKindAllowed(pipecalc::CZqValveCalc& calc, int eKind, QWidget* parent);

}  // namespace valvemod
