/// The open tables into which a product-data file is read: one recordset per record class, with its record
/// object. A client derives from it, says what progress looks like, and opens the groups of tables it wants;
/// the reader skips the lines of the tables left closed.
#pragma once

#include "corelib/records/recordset.h"
#include "corelib/vdi/records.h"

#include <functional>

namespace corelib {

class ZqVdiDb_t_ {
public:
    /// Hands a record object to its table's recordset, which keeps it or the one it has, and answers the
    /// recordset; a connection's `getCTable` with the parents opened.
    using Connection = std::function<RecordsetPtr(std::unique_ptr<ZqBaseObj_t_>)>;

    ZqVdiDb_t_() = default;
    ZqVdiDb_t_(const ZqVdiDb_t_&) = delete;
    ZqVdiDb_t_& operator=(const ZqVdiDb_t_&) = delete;
    virtual ~ZqVdiDb_t_();

    /// Opens the tables that the client wants; the reader never calls it.
    virtual void openRSs(const Connection& connection) = 0;

#define ZQ_VDI_HOLDER(rec) std::unique_ptr<RecordsetPtr> m_pRs##rec;
    ZQ_VDI_TABLES(ZQ_VDI_HOLDER)
#undef ZQ_VDI_HOLDER
#define ZQ_VDI_POINTER(rec) ZqBaseVdiDA_##rec##_t_* m_pDA##rec = nullptr;
    ZQ_VDI_TABLES(ZQ_VDI_POINTER)
#undef ZQ_VDI_POINTER

protected:
    /// Makes the empty holders, unless they exist; then false.
    virtual bool createRSs();
    /// Before each table is opened, with the step of that table.
    virtual void showProgress(std::int16_t nStep, std::int16_t nSteps) = 0;

    /// 010, 100, 110, the three variant tables and 800 always; the others by the switches.
    void openRSsKernel(const char* prefix, const Connection& connection, std::int16_t& nStep, std::int16_t nSteps,
                       bool bWithZub, bool bWith600, bool bWith970, bool bWith960);
    /// 720, then 760 and 760Zub. The holders must exist.
    void openRSsProdData(const char* prefix, const Connection& connection, std::int16_t& nStep, std::int16_t nSteps,
                         bool bWith760, bool bWith720);

private:
    template <class Record>
    void open(const char* prefix, const Connection& connection, std::int16_t& nStep, std::int16_t nSteps,
              std::unique_ptr<RecordsetPtr>& holder, Record*& pointer);
};

}  // namespace corelib
