/// The header and the footer that every page carries.
#pragma once

#include "printout/print_service.h"

namespace printout {

inline constexpr int headerHeight = 1845;
inline constexpr int footerHeight = 460;

class zqrptHeader_t_ : public report::Report {
public:
    /// `text` is the user's, of up to five lines; `moduleLine` stands below it. `layout` is a `Header_t_` as stored,
    /// which may be another number.
    zqrptHeader_t_(int layout, const QString& text, const QString& moduleLine, const HeaderLogo& logo);
};

class zqrptFooter_t_ : public report::Report {
public:
    zqrptFooter_t_(const QString& left, const QString& page);
};

/// The picture at `path`; if there is no such file, `fallbackName` from the program's folder; else none.
HeaderLogo loadLogo(const QString& path, const QString& fallbackName);

}  // namespace printout
