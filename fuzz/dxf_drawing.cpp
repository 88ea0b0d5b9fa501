// A DXF file from outside: read into a drawing, and what was read written and read once more. The
// second reading must succeed: what the writer writes, the reader reads.
#include "bldmodel/cadkit/drawing_writer.h"
#include "bldmodel/cadkit/reader.h"
#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    cadkit::Drawing drawing;
    const QByteArray input = fuzz::bytes(data, size);
    if (!cadkit::wq_dxf_read(input, drawing, fuzz::scratchFolder()).ok())
        return 0;
    cadkit::GroupWriter out;
    cadkit::writeDrawing(out, drawing);
    cadkit::Drawing again;
    const auto& bytes = out.bytes();
    if (!cadkit::wq_dxf_read(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), again).ok())
        std::abort();
    return 0;
}
