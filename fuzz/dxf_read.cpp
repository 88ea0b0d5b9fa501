// DXF drawings from outside: the whole reading sequence into a new drawing, then the drawing written
// back, which must not fail on anything the reader accepted, and read once more: what the writer
// writes, the reader reads.
#include "bldmodel/cadkit/drawing_writer.h"
#include "bldmodel/cadkit/reader.h"
#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    const QByteArray bytes = fuzz::bytes(data, size);
    cadkit::Drawing drawing;
    const cadkit::ReadResult result = cadkit::wq_dxf_read(bytes, drawing, fuzz::scratchFolder());
    if (result.ok()) {
        cadkit::GroupWriter out;
        cadkit::writeDrawing(out, drawing);
        cadkit::Drawing again;
        const auto& written = out.bytes();
        if (!cadkit::wq_dxf_read(QByteArrayView(written.data(), static_cast<qsizetype>(written.size())), again).ok())
            std::abort();
    }
    return 0;
}
