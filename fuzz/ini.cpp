// The ini reader: reads, writes and deletes in a file of any content.
#include "applib/ini/ini_file.h"
#include "fuzz_support.h"

#include <QFile>

#include <exception>

// Writes the raw input to a scratch file and runs one fixed series of reads, writes and deletions
// on it through the ini manager. An exception ends the series and counts as a normal outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    const QString path = fuzz::scratchFolder() + "/fuzz.ini";
    {
        // The inner block ends the QFile's life, which flushes and closes it, before the ini
        // manager is given the path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzz::bytes(data, size));
    }
    try {
        const applib::CzqIniManager ini(path);
        ini.GetString("Allgemein", "Pfad", "x");
        ini.GetLong("Allgemein", "Zahl", 3);
        ini.GetBoolean("Fenster", "Maximiert");
        ini.WriteString("Allgemein", "Pfad", "C:\\Projekte");
        ini.WriteLong("Neu", "Zahl", -7);
        ini.DeleteKey("Fenster", "Maximiert");
        ini.DeleteSection("Allgemein");
        // By now "Allgemein" is deleted, so this asks for the number written under "Neu" above,
        // this time as a string.
        ini.GetString("Neu", "Zahl");
    } catch (const std::exception&) {
    }
    return 0;
}
