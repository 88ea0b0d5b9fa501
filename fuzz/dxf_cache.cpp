// The binary cache beside a DXF floor plan: loaded as the background (its checks made anew and the file's own size
// and time taken from its record, so that the fuzzer reaches past them), laid into a document, saved and loaded
// again to the same picture, and its layer table read and written on its own.
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_container.h"
#include "bldmodel/document/recording_canvas.h"
#include "fuzz_support.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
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

/// Makes both checks of the cache anew and finds the DXF's size and time in its record; false when the bytes do
/// not reach that far.
bool resealed(QByteArray& b, std::int64_t& dxfSize, std::int64_t& dxfTime) {
    constexpr qsizetype head = 10, package = 1000;
    if (b.size() < head)
        return false;
    const std::int32_t packages = qFromLittleEndian<std::int32_t>(b.constData() + 2);
    const std::int32_t used = qFromLittleEndian<std::int32_t>(b.constData() + 6);
    if (packages < 0 || used < 0 || used > package || head + 4 * package * qsizetype(packages) > b.size())
        return false;
    const qsizetype layersAt = head + 4 * package * packages;
    const qsizetype writePos = packages == 0 ? 0 : used + package * (packages - 1);
    const qsizetype readBack = std::min(writePos + 1, package * packages);
    qsizetype at = layersAt + 4;
    if (at > b.size())
        return false;
    const std::int32_t layers = qFromLittleEndian<std::int32_t>(b.constData() + layersAt);
    for (std::int32_t i = 0; i < layers && at + 2 <= b.size(); ++i)
        at += 2 + 2 * qsizetype(qFromLittleEndian<std::uint16_t>(b.constData() + at)) + 4 + 2;
    if (layers < 0 || at + 22 + 16 > b.size())
        return false;
    dxfSize = qFromLittleEndian<std::int64_t>(b.constData() + at + 6);
    dxfTime = qFromLittleEndian<std::int64_t>(b.constData() + at + 14);
    b.detach();
    const QByteArrayView view(b);
    qToLittleEndian<std::uint64_t>(bldmodel::ZqDxfContainer_t_::contentCheck(view.sliced(head, 4 * readBack)),
                                   b.data() + b.size() - 16);
    qToLittleEndian<std::uint64_t>(
        bldmodel::ZqDxfContainer_t_::contentCheck(view.sliced(layersAt, b.size() - 8 - layersAt)),
        b.data() + b.size() - 8);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    QByteArray bytes = fuzz::bytes(data, size);
    std::int64_t dxfSize = 0, dxfTime = 0;
    if (!resealed(bytes, dxfSize, dxfTime))
        return 0;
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
