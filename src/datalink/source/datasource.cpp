#include "datalink/source/datasource.h"

namespace datalink {

struct SourceState {
    CZQCMProperties properties;
};

CZQCMDatasource::CZQCMDatasource() : state_(std::make_unique<SourceState>()) {}
CZQCMDatasource::~CZQCMDatasource() = default;

}  // namespace datalink
