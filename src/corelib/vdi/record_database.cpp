/*
 * Makes the recordset holders and opens the tables a client chooses, each through the connection
 * it passes in. Holders come first; open then fills one holder and its record pointer per table.
 * The step counter is passed by reference through all calls, so progress runs on from one group of
 * tables to the next.
 */
#include "corelib/vdi/record_database.h"

namespace corelib {

ZqVdiDb_t_::~ZqVdiDb_t_() = default;

bool ZqVdiDb_t_::createRSs() {
    // The 010 holder stands for all of them, since they are made together.
    if (m_pRs010)
        return false;
#define ZQ_VDI_CREATE(rec) m_pRs##rec = std::make_unique<RecordsetPtr>();
    ZQ_VDI_TABLES(ZQ_VDI_CREATE)
#undef ZQ_VDI_CREATE
    return true;
}

template <class Record>
void ZqVdiDb_t_::open(const char* prefix, const Connection& connection, std::int16_t& nStep, std::int16_t nSteps,
                      std::unique_ptr<RecordsetPtr>& holder, Record*& pointer) {
    ZQ_CHECK(holder != nullptr);
    // Counted before it is shown: a client starting at 0 sees 1 for the first table.
    ++nStep;
    showProgress(nStep, nSteps);
    ZQ_CHECK(static_cast<bool>(connection));
    RecordsetPtr recordset = connection(std::make_unique<Record>(prefix));
    ZQ_CHECK(recordset != nullptr);
    *holder = recordset;
    // A recordset that had an object keeps it, so the pointer is the recordset's.
    pointer = dynamic_cast<Record*>(recordset->attached());
}

void ZqVdiDb_t_::openRSsKernel(const char* prefix, const Connection& connection, std::int16_t& nStep,
                               std::int16_t nSteps, bool bWithZub, bool bWith600, bool bWith970, bool bWith960) {
    // The result is ignored on purpose of reuse: holders that already exist are kept.
    createRSs();
#define ZQ_VDI_OPEN(rec) open(prefix, connection, nStep, nSteps, m_pRs##rec, m_pDA##rec)
    ZQ_VDI_OPEN(010);
    ZQ_VDI_OPEN(100);
    ZQ_VDI_OPEN(110);
    ZQ_VDI_OPEN(2_3_4_500);
    ZQ_VDI_OPEN(2_3_4_550);
    ZQ_VDI_OPEN(2_3_4_560);
    if (bWithZub) {
        ZQ_VDI_OPEN(2_3_4_500Zub);
        ZQ_VDI_OPEN(2_3_4_550Zub);
        ZQ_VDI_OPEN(2_3_4_560Zub);
    }
    if (bWith600)
        ZQ_VDI_OPEN(600);
    ZQ_VDI_OPEN(800);
    if (bWithZub) {
        ZQ_VDI_OPEN(850);
        ZQ_VDI_OPEN(860);
        ZQ_VDI_OPEN(900);
    }
    // 920 rows refer to 900 rows, and that table is opened only with bWithZub.
    if (bWithZub && bWith970)
        ZQ_VDI_OPEN(920);
    if (bWith960)
        ZQ_VDI_OPEN(960);
    if (bWith970) {
        ZQ_VDI_OPEN(970);
        ZQ_VDI_OPEN(97001);
        ZQ_VDI_OPEN(97002_03);
        ZQ_VDI_OPEN(97002_03Beg);
        ZQ_VDI_OPEN(97004);
    }
}

void ZqVdiDb_t_::openRSsProdData(const char* prefix, const Connection& connection, std::int16_t& nStep,
                                 std::int16_t nSteps, bool bWith760, bool bWith720) {
    // With every switch of openRSsKernel off, seven tables were opened, so a count begun at 0
    // shows 8 here.
    if (bWith720)
        ZQ_VDI_OPEN(720);
    if (bWith760) {
        ZQ_VDI_OPEN(760);
        ZQ_VDI_OPEN(760Zub);
    }
#undef ZQ_VDI_OPEN
}

}  // namespace corelib
