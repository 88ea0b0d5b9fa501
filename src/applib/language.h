/// The language a program of the suite starts in, shared by the suite and the programs beside it.
#pragma once

namespace applib {

/// Takes the language from the ini file, or else from the desktop.
void FindZqLanguage();

/// Qt's own texts in the program's language: standard buttons, file and print dialogs, key names. The German texts
/// of the standard buttons, the file dialog and the key names stand ahead of them, also where Qt has no translation.
void translateQt();

}  // namespace applib
