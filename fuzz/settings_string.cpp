// The settings string of a control, once with its tooltip text apart and once within the tag.
#include "datalink/settings/control_properties.h"
#include "fuzz_support.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    if (size == 0)
        return 0;
    // The first byte is used up by the column count, so the text starts at the second. An input of
    // one byte gives an empty text.
    const QString text = fuzz::text(data + 1, size - 1);
    // Gives 1 to 4 columns: a first byte of 6 makes 1 + 6 % 4 = 3.
    const int columns = 1 + data[0] % 4;
    try {
        for (const bool apart : {true, false}) {
            // An empty string and nullopt differ here: the first is a tooltip text that is present
            // but empty, the second is none at all. The texts are built anew for each pass.
            datalink::ControlTexts ctl{"Grid", text, apart ? std::optional<QString>(QString()) : std::nullopt, columns};
            datalink::CZQCMProperties properties;
            if (properties.ReadCtlProperties(ctl, true)) {
                properties.GetTagString();
                properties.GetTooltiptextString();
                properties.WriteCtlProperties(ctl);
            }
            // Runs even if the properties were not read.
            for (int column = 0; column < columns; ++column)
                datalink::CZQCMProperties::GetDirect(ctl, column);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
