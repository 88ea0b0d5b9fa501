// DXF floor plans from outside as the net editor lays them under a net: read, drawn into the journal in each
// unit, laid into a document and cached; the cache must load back to the same picture.
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_container.h"
#include "bldmodel/document/recording_canvas.h"
#include "fuzz_support.h"

#include <QFile>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    const QString path = fuzz::scratchFolder() + "/plan.dxf";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
            std::abort();
    }
    for (const double metresPerUnit : {0.001, 1.0}) {
        bldmodel::ZqDxfContainer_t_ background;
        if (!background.loadDxf(path, {metresPerUnit}))
            continue;
        bldmodel::Zq3dData_t_ document;
        bldmodel::RecordingCanvas canvas(document);
        document.init(&canvas);
        document.setFlag(bldmodel::Zq3dData_t_::DxfVisible | bldmodel::Zq3dData_t_::DxfColored);
        background.draw3d(document);

        const QString cache = fuzz::scratchFolder() + "/plan.dxb";
        if (!background.saveBinary(cache, 1, 2))
            std::abort();
        // The cache keeps at most 65535 characters of a message.
        QStringList kept;
        for (const QString& message : background.messages())
            kept << message.left(0xFFFF);
        bldmodel::ZqDxfContainer_t_ again;
        if (!again.loadBinary(cache, 1, 2) || again.segmentCount() != background.segmentCount() ||
            again.messages() != kept)
            std::abort();
    }
    return 0;
}
