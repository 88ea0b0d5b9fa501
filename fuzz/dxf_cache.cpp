// The binary cache beside a DXF floor plan: loaded as the background (the file's own size and time taken
// from its header, so that the fuzzer reaches past them), laid into a document, saved and loaded again
// to the same picture, and its layer table read and written on its own.
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_container.h"
#include "bldmodel/document/recording_canvas.h"
#include "fuzz_support.h"

#include <QFile>
#include <QtEndian>

#include <cstdlib>

namespace {

/// Lays the background into a document at the origin, grey, and far from it, in its colours.
void paint(bldmodel::ZqDxfContainer_t_& background) {
    for (const bool colored : {false, true}) {
        bldmodel::Zq3dData_t_ document;
        bldmodel::RecordingCanvas canvas(document);
        document.init(&canvas);
        document.setFlag(bldmodel::Zq3dData_t_::DxfVisible);
        if (colored) {
            document.setFlag(bldmodel::Zq3dData_t_::DxfColored);
            document.setDxfPos({1 << 30, -(1 << 30), 1 << 30});
        }
        background.draw3d(document);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    const QByteArray bytes = fuzz::bytes(data, size);
    if (bytes.size() < 22)
        return 0;
    const auto dxfSize = qFromLittleEndian<std::int64_t>(bytes.constData() + 6);
    const auto dxfTime = qFromLittleEndian<std::int64_t>(bytes.constData() + 14);
    const QString path = fuzz::scratchFolder() + "/plan.dxb";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    bldmodel::ZqDxfContainer_t_ background;
    if (!background.loadBinary(path, dxfSize, dxfTime)) {
        if (!background.isEmpty())
            std::abort();
        return 0;
    }
    paint(background);
    background.loadBinaryLayer(path);
    background.saveBinaryLayer(path);

    const QString again = fuzz::scratchFolder() + "/again.dxb";
    if (!background.saveBinary(again, dxfSize, dxfTime))
        std::abort();
    bldmodel::ZqDxfContainer_t_ reread;
    if (!reread.loadBinary(again, dxfSize, dxfTime) || reread.segmentCount() != background.segmentCount() ||
        reread.messages() != background.messages() ||
        reread.layers().layers().size() != background.layers().layers().size())
        std::abort();
    paint(reread);
    return 0;
}
