#include "pipecalc/automation/convert/rdb_reader.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "support/pipe_net.h"
#include "support/ratio.h"
#include "support/rdb_file.h"

#include <memory>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

/// A comb of about `elements` elements (seven per radiator) in the old binary form.
QByteArray oldComb(int elements) {
    PipeNet net;
    buildComb(net, elements / 7, [](int) { return 500.0F; });
    return writeRdbNet(net.list);
}

bench::Body convertComb(int elements) {
    return [elements](benchmark::State& state) {
        const QByteArray file = oldComb(elements);
        for (auto _ : state) {
            auto list = std::make_unique<RcNetElemList_t_>();
            readRdbNet(file, *list);
            benchmark::DoNotOptimize(list->getCount());
            // Only the conversion is measured, not giving the elements back.
            state.PauseTiming();
            list.reset();
            state.ResumeTiming();
        }
    };
}

const bench::Ratio converting("old net file: convert 30,000 : 3,000 elements", 15, convertComb(30000),
                              convertComb(3000));

}  // namespace
