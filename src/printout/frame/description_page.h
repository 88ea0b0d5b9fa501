/// The optional first page: what the project and the module are, and who is involved.
#pragma once

#include "printout/print_service.h"

namespace printout {

class zqrptDesc_t_ : public report::Report {
public:
    /// Reads the module file and the project's own file.
    explicit zqrptDesc_t_(const ModuleNames& names);

private:
    struct Entry {
        QString caption;
        QString text;
    };

    void addAddresses(corelib::IZqRecordset& addresses);
    void addEntries(std::initializer_list<Entry> entries);
};

}  // namespace printout
