/// Reads a manufacturer's product-data file into the tables of a record database, one row per line it
/// understands, keeping the context that the file's hierarchy implies (manufacturer, main groups, the current
/// variant and its sub-indices) for the rows below. A client derives from it for the valve lines 700 and 710
/// and the progress report. The whole file is one transaction: a fault leaves the tables as they were.
#pragma once

#include "corelib/vdi/lexer.h"
#include "corelib/vdi/record_database.h"

#include <set>

class QIODevice;

namespace corelib {

class Zq_VDI_3805_Read_t_ {
public:
    using Error_t_ = VdiError;

    enum Flags : std::int32_t {
        ZqFlag_Read810 = 0x1,  ///< 810 lines are read
        ZqFlag_600 = 0x2,      ///< a 600 row waits for its continuation lines
        ZqFlag_800 = 0x4,      ///< an 800 row was written
        ZqFlag_810 = 0x8,      ///< article numbers were collected for it
    };

    Zq_VDI_3805_Read_t_(const Zq_VDI_3805_Read_t_&) = delete;
    Zq_VDI_3805_Read_t_& operator=(const Zq_VDI_3805_Read_t_&) = delete;

    /// Reads the whole file; with `bReadArtikelNo` the 810 lines too. A file that could not be opened reads as
    /// nothing.
    void startRead(bool bReadArtikelNo);
    /// Honoured after the next progress report, which comes with every 110 line.
    void stoppRead() { stopRequested_ = true; }
    bool isOk() const { return opened_ && !stopRequested_; }
    std::uint32_t getActualLine() const { return m_lLine; }
    void endProgress();

protected:
    Zq_VDI_3805_Read_t_(const QString& path, const ZqFixedString_t_<3>& herst, ZqVdiDb_t_* db);
    Zq_VDI_3805_Read_t_(QIODevice& stream, const ZqFixedString_t_<3>& herst, ZqVdiDb_t_* db);
    virtual ~Zq_VDI_3805_Read_t_();

    virtual void readDA_010();
    virtual void readDA_100();
    virtual void readDA_110();
    /// Variants 160, 200, 300, 400, 500, and with sub number 1 their accessory lines.
    virtual void readDA_2_3_4_500(std::int16_t kind);
    virtual void readDA_2_3_4_500_01(std::int16_t kind);
    /// Kinds of variants 250, 260, 350, 450, 550.
    virtual void readDA_2_3_4_550(std::int16_t kind);
    virtual void readDA_2_3_4_550_01(std::int16_t kind);
    /// 360, 460, 560.
    virtual void readDA_2_3_4_560(std::int16_t kind);
    virtual void readDA_2_3_4_560_01(std::int16_t kind);
    virtual void readDA_600();
    virtual void readDA_610();
    virtual void readDA_700() = 0;
    virtual void readDA_710(std::int32_t subNumber) = 0;
    /// 720 and 760 are read only where a client calls these; the reader's own loop knows them not.
    virtual void readDA_720();
    virtual void readDA_760();
    virtual void readDA_760_01();
    virtual void readDA_800();
    virtual void readDA_810();
    virtual void readDA_850();
    virtual void readDA_860();
    virtual void readDA_900();
    virtual void readDA_920();
    virtual void readDA_960();
    virtual void readDA_970();
    virtual void readDA_970_01();
    /// 970.02 and 970.03, with the open list of numbers at their end.
    virtual void readDA_970_02_03(std::int16_t subNumber);
    virtual void readDA_970_04();
    virtual void setProgress(std::uint32_t line) = 0;

    std::uint32_t getLine() const { return m_lLine; }
    std::uint32_t getPos() const;
    double readN(int maxLen = 0);
    /// The whole number of a numeric field, truncated toward zero; beyond a long it is a number fault.
    std::int32_t readLong(int maxLen = 0) { return lexer().readLong(maxLen); }
    QString readA(int maxLen = 0);
    /// Reads a free-length text into every entry of the arrays, one array after the other.
    template <class... Arrays>
    void readTexts(Arrays&... arrays) {
        (
            [&] {
                for (QString& text : arrays)
                    text = readA();
            }(),
            ...);
    }
    bool getFlag(std::int32_t flag) const { return (m_lFlags & flag) != 0; }
    VdiLexer& lexer();

    void readVdiKey(ZqVdiKey_t_& key) const;
    void readVdiZub(ZqVdiZub_t_& zub);
    void readData1X0(ZqVdiData_t_& data);
    /// A kind line of variants 550 and 560: kind, parent index, own index (kept as the current sub index), text.
    void readData2_3_4_5X0(ZqVdiDA_2_3_4_5X0_t_& record, std::int16_t kind);
    /// An accessory line below such a kind.
    void readData2_3_4_5X0Zub(ZqVdiDA_2_3_4_5X0Zub_t_& record, std::int16_t kind);

    ZqFixedString_t_<3> m_sHerst;
    std::int32_t m_lIndexHauptI = 0;
    ZqFixedString_t_<60> m_sTextHauptI;
    std::int32_t m_lIndexHauptII = 0;
    ZqFixedString_t_<60> m_sTextHauptII;
    std::int32_t m_lCurIndex = 0;
    std::int32_t m_lCurSubIndex = 0;
    ZqVdiDb_t_* m_pDb;
    std::uint32_t m_lLine = 0;
    std::int32_t m_lFlags = 0;

private:
    void readLines();
    void dispatch(std::int32_t kind, std::int32_t sub);
    void actualizeNumTables(std::int32_t kind);
    [[noreturn]] void failWithoutParent(std::int32_t parentKind) const;

    QByteArray content_;
    bool opened_ = false;
    bool stopRequested_ = false;
    std::unique_ptr<VdiLexer> lexer_;
    std::unique_ptr<CZqXml> m_pXml;
    bool makerRead_ = false;
    std::set<std::int32_t> groupsRead_;                             ///< of the 100 lines since the 010 line
    std::set<std::pair<std::int32_t, std::int32_t>> productsRead_;  ///< of the 110 lines
};

}  // namespace corelib
