#include "applib/language.h"

#include "applib/globals.h"
#include "applib/ini/ini_file.h"
#include "applib/windows/standard_texts.h"
#include "platform/core/locale.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace applib {

void FindZqLanguage() {
    const int stored = CzqIniManager(CZqGlobals::GetZQIniFile()).GetLong("Start", "ZqLanguage");
    if (CZqGlobals::IsZqLanguageOk(stored))
        CZqGlobals::setZqLanguage(static_cast<ZqLanguage_t_>(stored));
    else
        CZqGlobals::setZqLanguage(core::systemLanguage() == core::Language::German ? zqlGerman : zqlEnglish);
}

void translateQt() {
    auto* translator = new QTranslator(qApp);
    if (translator->load(core::locale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    installStandardTexts();
}

}  // namespace applib
