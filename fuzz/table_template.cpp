// The stored description of a table, as a file may bring it in its template table.
#include "corehub/recordset/table_description.h"
#include "fuzz_support.h"
#include "platform/store/database.h"

#include <exception>

namespace {

store::Database& database() {
    // Opened at the first call and kept for the whole process. The static flag below makes the
    // template table exactly once, after the database exists.
    static store::Database shared(fuzz::scratchFolder() + "/template.db", store::Database::Mode::Create);
    static const bool created = [] {
        corehub::createTemplateTable(shared);
        return true;
    }();
    (void)created;
    return shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    store::Database& file = database();
    // Takes away the row of the previous input, so that the description can only come from this
    // one. Both statements stand outside the try: an error of the store itself is not passed over
    // like a refused description.
    store::Query(file, "DELETE FROM ZqTemplate", {}).run();
    store::Query(file, "INSERT INTO ZqTemplate VALUES ('Wand_t', ?)", {fuzz::bytes(data, size)}).run();
    try {
        const corehub::TableDescription description = corehub::describeTable(file, "Wand");
        for (const corelib::Field& field : description.fields)
            corehub::columnOf(field);
    } catch (const std::exception&) {
    }
    return 0;
}
