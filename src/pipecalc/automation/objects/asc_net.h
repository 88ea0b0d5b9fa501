/// The RC-ASC form of a whole pipe net: one block per element, written from the elements of a list and read back
/// into new elements of their kinds. Reading refuses a broken file at its first fault, with the line.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace bldmodel {
class ZqElementsABC_t_;
}

namespace pipecalc {

class ZQ_readAsc_t_;
class ZQ_writeAsc_t_;

/// What a file held: its info lines and its elements, in file order. Owns the elements.
struct RcAscNet {
    QStringList info;
    std::vector<std::unique_ptr<bldmodel::ZqElementsABC_t_>> elements;
};

/// Writes the blocks of the info lines and of every element that has one, in the order given.
void writeAscNet(ZQ_writeAsc_t_& writer, const QStringList& info,
                 const std::vector<bldmodel::ZqElementsABC_t_*>& elements);

/// Reads every block after the header. False at the first refusal, which the reader keeps with its line.
bool readAscNet(ZQ_readAsc_t_& reader, RcAscNet& net);

}  // namespace pipecalc
