// Archives: lists and unpacks an archive of any content, plain or with the password of the product
// archives.
#include "platform/archive/zip.h"
#include "energymod/catalog/product_archive.h"
#include "fuzz_support.h"

#include <QDir>
#include <QFile>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    if (size == 0)
        return 0;
    const QString path = fuzz::scratchFolder() + "/fuzz.zip";
    const QString folder = fuzz::scratchFolder() + "/unpacked";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzz::bytes(data + 1, size - 1));
    }
    archive::UnpackOptions options;
    // Two bits of the first byte choose the options: 1 sets the password alone, 2 plain names
    // alone, 3 both, and 0 neither.
    options.password = data[0] & 1 ? QString(energymod::defaultArchivePassword) : QString();
    options.plainNames = data[0] & 2;
    // Caps of 1048576 bytes and 64 entries keep a small archive that unpacks to a huge size from
    // filling the disk or stalling the run.
    options.maxBytes = 1 << 20;
    options.maxEntries = 64;
    try {
        archive::list(path, options);
        archive::unpack(path, folder, options);
    } catch (const std::exception&) {
    }
    // Stands after the try, so what was unpacked before an exception is removed too and the next
    // input does not meet it.
    QDir(folder).removeRecursively();
    return 0;
}
