/*
 * Times the element list object in two ways: adding elements in descending id order, and writing a
 * straight run of joined pipes to XML or RC-ASC and reading it back into a new list. The source
 * list of an exchange is filled once before the loop, so its construction is not measured. Sizes
 * ten times apart show how the cost grows, and a last ratio sets the two formats against each
 * other.
 */
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/elements/element_types.h"
#include "support/ratio.h"

#include <QDir>

#include <memory>

namespace {

using namespace pipecalc;

/// Pipe `id` of a straight run, 1 m long, joined to the pipes before and after it.
CRc3dElem_t_ runPipe(long id, long count) {
    CRc3dElem_t_ p(RcElem_RR);
    p.putId(id);
    p.PutXbase(1, 0, 0);
    p.PutYbase(0, 1, 0);
    p.PutOpenPos(0, double(id - 1), 0, 0);
    p.PutOpenXbase(0, -1, 0, 0);
    p.PutOpenPos(1, double(id), 0, 0);
    p.PutOpenXbase(1, 1, 0, 0);
    // Id 0 marks an end without a neighbour: in a run of three, pipe 1 gets 0 and 2, pipe 3 gets 2
    // and 0.
    p.putOpenId(0, id > 1 ? id - 1 : 0);
    p.putOpenId(1, id < count ? id + 1 : 0);
    return p;
}

/// Element objects handed to a list from the highest id down, the order that would shift the whole array each time.
bench::Body addDescending(long count) {
    return [count](benchmark::State& state) {
        for (auto _ : state) {
            auto list = std::make_unique<CRc3dElemList_t_>();
            CRc3dElem_t_ element(RcElem_RR);
            for (long id = count; id > 0; --id) {
                element.putId(id);
                list->add(&element);
            }
            benchmark::DoNotOptimize(list->elemList()->getCount());
            // Destroying the elements is not part of adding them.
            state.PauseTiming();
            // Held by pointer so that the list can be destroyed here, while the clock stands
            // still.
            list.reset();
            state.ResumeTiming();
        }
    };
}

void fill(CRc3dElemList_t_& list, long count) {
    for (long id = 1; id <= count; ++id) {
        CRc3dElem_t_ p = runPipe(id, count);
        list.add(&p);
    }
}

bench::Body exchangeXml(long count) {
    return [count](benchmark::State& state) {
        CRc3dElemList_t_ list;
        fill(list, count);
        for (auto _ : state) {
            CRc3dElemList_t_ back;
            back.putXml(list.Xml());
            benchmark::DoNotOptimize(back.size());
        }
    };
}

bench::Body exchangeAsc(long count) {
    return [count](benchmark::State& state) {
        CRc3dElemList_t_ list;
        fill(list, count);
        // The count in the name keeps the two sizes from sharing a file.
        const QString path = QDir::temp().filePath(QStringLiteral("omnivar-bench-%1.asc").arg(count));
        for (auto _ : state) {
            list.writeAsc(path);
            CRc3dElemList_t_ back;
            back.readAsc(path);
            benchmark::DoNotOptimize(back.size());
        }
        QFile::remove(path);
    };
}

const bench::Ratio adding("Element list object: add 50,000 : 5,000 descending ids", 15, addDescending(50'000),
                          addDescending(5'000));
const bench::Ratio xml("Element list object: XML write and read 30,000 : 3,000 elements", 12, exchangeXml(30'000),
                       exchangeXml(3'000));
const bench::Ratio asc("Element list object: RC-ASC write and read 30,000 : 3,000 elements", 12, exchangeAsc(30'000),
                       exchangeAsc(3'000));
const bench::Ratio xmlToAsc("Element list object: XML : RC-ASC write and read of 30,000 elements", 2,
                            exchangeXml(30'000), exchangeAsc(30'000));

}  // namespace
