// DXF floor plans from outside as the net editor lays them under a net: read, drawn into the journal in each
// unit, laid into a document and cached; the cache must load back to the same picture.
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_container.h"
#include "bldmodel/document/recording_canvas.h"
#include "fuzz_support.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace {

/// The cache keeps at most 65535 characters of a message, counted with the DXF's name replaced by its mark: a
/// longer message comes back cut, somewhere within its first 65535 characters and the name.
bool sameMessages(const QStringList& read, const QStringList& cached) {
    if (read.size() != cached.size())
        return false;
    for (qsizetype i = 0; i < read.size(); ++i) {
        const QString& m = read[i];
        const QString& c = cached[i];
        if (m.size() <= 0xFFFF ? c != m
                               : c.size() > m.size() || !m.startsWith(c.chopped(std::min<qsizetype>(2, c.size()))))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    const QString path = fuzz::scratchFolder() + "/plan.dxf";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
            std::abort();
    }
    const QFileInfo info(path);
    const std::int64_t dxfSize = info.size();
    const std::int64_t dxfTime = info.lastModified().toMSecsSinceEpoch();
    for (const double metresPerUnit : {0.001, 1.0}) {
        bldmodel::ZqDxfContainer_t_ background;
        if (!background.loadDxf(path, {metresPerUnit}))
            continue;
        bldmodel::Zq3dData_t_ document;
        bldmodel::RecordingCanvas canvas(document);
        document.init(&canvas);
        document.setFlag(bldmodel::Zq3dData_t_::DxfVisible | bldmodel::Zq3dData_t_::DxfColored);
        background.draw3d(document);

        const QString cache = bldmodel::ZqDxfContainer_t_::cachePath(path);
        if (!background.saveBinary(cache, dxfSize, dxfTime))
            std::abort();
        bldmodel::ZqDxfContainer_t_ again;
        if (!again.loadBinary(cache, dxfSize, dxfTime) || again.segmentCount() != background.segmentCount())
            std::abort();
        // The cache keeps the DXF's name in its messages as a mark, which opening the drawing replaces with the
        // name it is opened under; so the messages are compared as the editor shows them, after a load that the
        // cache just taken serves.
        bldmodel::ZqDxfContainer_t_ opened;
        if (!opened.load(path, {metresPerUnit}) || opened.segmentCount() != background.segmentCount() ||
            !sameMessages(background.messages(), opened.messages()))
            std::abort();
    }
    return 0;
}
