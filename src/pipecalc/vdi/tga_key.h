/// The article key of the valve catalogue: 36 characters, one decimal field per record level of the product data
/// (levels 100 to 560 two digits each from position 0, level 700 four digits at 30, level 760 two digits at 34).
/// A field of question marks leaves its level open, so that one key can stand for a family of valves.
#pragma once

#include <QString>

namespace pipecalc {

inline constexpr int tgaAnyValue = -1000;      ///< the level holds only "?"
inline constexpr int tgaUnknownLevel = -1001;  ///< no such level
inline constexpr int tgaNoNumber = -1002;      ///< the level holds something other than digits and signs

/// The number at a level, or one of the three marks above.
int vdiGetKeyLevel(int level, const QString& key);
/// Writes a number, or with `tgaAnyValue` question marks, into a level; the key is padded to 36 characters
/// first. Throws on an unknown level or a number that does not fit.
void vdiSetKeyLevel(int level, QString& key, int index);
/// 1 when both keys hold the same number at the level or either leaves it open, 0 when they differ, -1 when a
/// level cannot be read.
int vdiCompareKeyLevel(int level, const QString& a, const QString& b);
/// The levels of the product, 100 to 560, in order; stops at the first that is not 1.
int vdiCompareProductKeys(const QString& a, const QString& b);
/// As `vdiCompareProductKeys`, then levels 700 and 760.
int vdiCompareValveKeys(const QString& a, const QString& b);

/// A key of zeros.
QString vdiZeroKey();
/// A key that leaves every level open but 100 and 110.
QString vdiProductPattern(int index100, int index110);

}  // namespace pipecalc
