// Whole pipe nets in the RC-ASC text form: read into new elements of their kinds, written again and read
// once more. What the reader accepted, the writer must write so that it reads back, and a second round
// must give the same text as the first.
#include "pipecalc/automation/objects/asc_net.h"
#include "bldmodel/net/element_base.h"
#include "fuzz_environment.h"
#include "fuzz_support.h"
#include "pipecalc/automation/exchange/asc_text.h"

#include <cstdlib>
#include <exception>
#include <string>

namespace {

/// The text of a net read from `bytes`, or nothing when the reader refuses it.
std::optional<std::string> roundTrip(const QByteArray& bytes) {
    pipecalc::ZQ_readAsc_t_ reader(bytes);
    pipecalc::RcAscNet net;
    if (!reader.readHeader(pipecalc::ascHeaderText, pipecalc::ascVersion) || !pipecalc::readAscNet(reader, net))
        return std::nullopt;
    std::vector<bldmodel::ZqElementsABC_t_*> elements;
    for (const auto& element : net.elements)
        elements.push_back(element.get());
    pipecalc::ZQ_writeAsc_t_ writer(pipecalc::ascHeaderText, pipecalc::ascVersion);
    pipecalc::writeAscNet(writer, net.info, elements);
    return writer.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    fuzz::firstStartEnvironment();
    try {
        const std::optional<std::string> first = roundTrip(fuzz::bytes(data, size));
        if (!first)
            return 0;
        const std::optional<std::string> second = roundTrip(QByteArray::fromStdString(*first));
        if (!second)
            std::abort();
        const std::optional<std::string> third = roundTrip(QByteArray::fromStdString(*second));
        if (third != second)
            std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
