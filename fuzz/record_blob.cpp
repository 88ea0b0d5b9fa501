// The blob of a stored row: read record by record into a plain value record, for a table that has a
// field of every kind and one key that lies in the chunk.
#include "corehub/recordset/value_record.h"
#include "fuzz_support.h"

#include <exception>

namespace {

using corelib::Field;
using corelib::FieldType;

std::shared_ptr<const corelib::RecordLayout> layout() {
    // Built at the first call and then shared by every input. The pointer is to a const layout, so
    // no run can change it for the next one.
    static const auto shared =
        std::make_shared<const corelib::RecordLayout>(std::vector<Field>{{"Haus", FieldType::Text, 8},
                                                                         {"Nr", FieldType::Int16},
                                                                         {"Anzahl", FieldType::Int32},
                                                                         {"Breite", FieldType::Single},
                                                                         {"Fläche", FieldType::Double},
                                                                         {"Datum", FieldType::Date},
                                                                         {"Fertig", FieldType::Boolean},
                                                                         {"Name", FieldType::Text, 12},
                                                                         {"Notiz", FieldType::LongText},
                                                                         {"Bild", FieldType::Binary}},
                                                      2, 1);
    return shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    const QByteArray blob = fuzz::bytes(data, size);
    // The row's key values are handed over beside the blob; here it is one text that stays the
    // same for every input, so only the blob varies.
    const std::vector<core::Variant> keys{core::Variant(QString("Haus 1"))};
    corelib::ZqDbTemp_t_ buffer;
    buffer.init(layout());
    try {
        // One record serves all chunks of the blob, so each pass loads into an object that the
        // pass before has already filled.
        corehub::ValueRecord record(2);
        // startRow runs once, then loadChunk is asked before each pass and its false ends the
        // loop. That call also moves the loop on, which is why the third clause is empty; a blob
        // whose first chunk is refused skips the body altogether.
        for (buffer.startRow(keys, blob); buffer.loadChunk();) {
            buffer.load(record);
            // Both ways of loading run on the same chunk, and only then are the buffer's values
            // read.
            buffer.loadVariant(record);
            for (const core::Variant& value : buffer.get_Value())
                value.toString();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
