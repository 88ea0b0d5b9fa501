/// The window that shows how far a module has come with opening its databases.
#pragma once

namespace applib {

class CZqModulProp;

/// Opens the window or advances its two bars. It closes on a call with `nTabCur` 0 and `nDbCur` equal to
/// `nDbMax`, or by itself after half a minute.
void ShowSplash(const CZqModulProp& ZqModulProp, int nDbCur, int nDbMax, int nTabCur, int nTabMax);

}  // namespace applib
