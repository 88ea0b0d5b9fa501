/// The texts that Qt writes on its own buttons, boxes and dialogs. Where the suite's screens are German, these read
/// German too, whatever the machine's locale and whether or not Qt's own translations are installed.
#pragma once

namespace applib {

/// While the program's language is German, puts the German texts of Qt's standard buttons ("OK", "Abbrechen", "Ja",
/// "Nein", …), of its file dialog, its field menus and its key names ahead of every translation installed so far.
/// Called again after another translation is installed, it moves them back to the front; they are made only once.
/// In English it takes them out, so that Qt's own texts stand.
void installStandardTexts();

}  // namespace applib
