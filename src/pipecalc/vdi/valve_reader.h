/// Reads a manufacturer's valve data into the valve catalogue, strictly: every line is checked for its place in
/// the hierarchy, the range of its values and its key, and the catalogue takes the values in SI units. The
/// completion pass then fills in the presettings between those that a thermostatic valve's file gives.
#pragma once

#include "corelib/vdi/lexer.h"
#include "pipecalc/vdi/valve_catalogue.h"

#include <map>
#include <set>

namespace pipecalc {

/// Progress: with `lLine` ≥ 0 the maker, the main groups and the line being read; with `lLine` −1 a valve whose
/// presettings were completed (maker; 700 index; "IndexHI/IndexHII"; generated count; given count as text).
using WillReadVdi = std::function<void(const QString& sHerst, int nIndexHauptI, const QString& sHauptI,
                                       int nIndexHauptII, const QString& sHauptII, int lLine)>;

/// The faults of the valve reader beyond those of the line format.
enum VdiValveErrorType : std::int32_t {
    ErrWrongRecordOrder = 8,
    ErrWrongValue = 9,
    ErrDuplicateKey = 10,
    ErrWrongTgaNumber = 11,
    ErrMissingTypeData = 12,
    ErrCutVector = 13,  ///< a vector of fewer fields than it has values, or than values and flags
};

/// A product-data file that is not taken, told in the user's words: which file, where in it and what is wrong.
/// Its description stays the reader's own message, for the log.
class VdiFileRefusal : public core::Refusal {
public:
    VdiFileRefusal(const QString& path, const QString& cause, const QString& message);
};

class Rc_VDIo_3805_Read_t_ {
public:
    using Error_t_ = corelib::VdiError;

    /// `sHerst` is padded to three characters.
    Rc_VDIo_3805_Read_t_(QByteArray content, const QString& sHerst, ValveCatalogue& catalogue, WillReadVdi events);

    /// Reads the whole file into the catalogue; the caller holds the transaction. Throws "VdiOReadError: …".
    void read();

    const QString& maker() const { return herst_; }
    bool hasRead() const { return read_; }
    /// The event of a valve whose presettings were completed.
    void reportCompleted(const VdiValveKey& valve, std::size_t given, std::size_t generated) const;
    /// The events of the valves completed while the file was read, which follow those of its lines.
    void reportCompletions() const;
    ValveCatalogue& catalogue() const { return *catalogue_; }
    /// What is wrong with the file, in the user's words: the place, then the cause.
    QString causeOf(const corelib::VdiError& error) const;
    void report(int indexHI, const QString& textHI, int indexHII, const QString& textHII, int line) const;

private:
    /// A key within its scope: the record kind and up to two numbers.
    using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
    struct ValveState {
        std::int32_t indexPr = 0;
        std::int32_t type = 0;
        std::uint32_t line = 0;
        int a = 0, b = 0, c = 0, d = 0;
        std::set<Key> keys;              ///< of its 710 and 760 lines
        std::vector<VdiTypeDataA> rows;  ///< its presettings, written when it ends
    };
    struct TgaLine {
        QString key;
        std::uint32_t line;
    };

    void readLine();
    void read010();
    void read100();
    void read110();
    void read160();
    void readVariant(std::int32_t kind);
    void readVariantKind(std::int32_t kind);
    void readVariantVector(std::int32_t kind);
    void read700();
    void read710(std::int32_t subNumber);
    void read760();
    void read800();
    void read900();
    void endValve();
    void endProduct();

    /// A number must be written: an empty or missing one is a wrong value at its place.
    void require();
    double number();
    std::int32_t whole(std::int32_t least, std::int32_t most);
    double atLeast(double least, bool strictly);
    /// A text must be there but may be empty.
    QString text(int maxLen);
    /// Vector values and fixed flags may be left out: 0.
    std::int32_t optionalWhole(std::int32_t most);
    template <int Size>
    void vector(VdiVector<Size>& target);
    [[noreturn]] void fail(std::int32_t type, const QString& text, std::uint32_t line, std::uint32_t position) const;
    [[noreturn]] void failHere(std::int32_t type, std::uint32_t position) const;
    void requireMaker() const;
    void requireProduct() const;
    void requireValve() const;
    [[noreturn]] void failOrder(std::int32_t parent) const;
    /// Throws when the key was met before in its scope. Each scope lies within one key of the scope above, so
    /// that the sets stay small.
    void unique(std::set<Key>& keys, const Key& key) const;
    std::set<Key>& valveKeys();

    VdiProductKey product() const { return {herst_, indexHI_, indexHII_}; }

    corelib::VdiLexer lexer_;
    QString herst_;
    ValveCatalogue* catalogue_;
    WillReadVdi events_;

    bool read_ = false;
    bool makerRead_ = false;
    std::int32_t indexHI_ = 0;
    QString textHI_;
    std::int32_t indexHII_ = 0;
    QString textHII_;
    std::optional<ValveState> valve_;
    /// The kind of line that a line out of order lacks above it.
    mutable std::int32_t missingParent_ = 0;
    std::set<std::int32_t> productValves_;
    std::vector<TgaLine> productTgas_;
    std::set<Key> makerKeys_;    ///< of the 100 and 900 lines
    std::set<Key> groupKeys_;    ///< of the 110 lines of the current 100
    std::set<Key> productKeys_;  ///< of the lines of the current 110
    std::set<QString> productArticles_;
    struct Completion {
        VdiValveKey valve;
        std::size_t given = 0;
        std::size_t generated = 0;
    };
    std::vector<Completion> completions_;
};

/// The completion pass over the A rows of the reader's maker: between neighbouring presettings of one curve whose
/// lower one has a step, the presettings at that step (at least 0.1) with kv and bypass kv linear in the setting;
/// then the valve's rows are numbered by curve and setting. Adds nothing the second time.
class RcVdiODA_710_t_ {
public:
    /// Over the rows of the maker that are in the catalogue. A reader that has read a file completed each valve
    /// as it ended, and leaves only the valves' events to send.
    static void groupRowsByKey(const Rc_VDIo_3805_Read_t_& reader);
    /// The presettings of one valve, completed and numbered; answers how many were added (and leaves the rows as
    /// they were when none).
    static std::size_t completeValve(std::vector<VdiTypeDataA>& rows);
};

/// Imports one product-data file under the maker `sHerst` in one transaction of `connection`: the old rows of the
/// maker go, the file's rows come, the presettings are completed. A fault changes nothing, and a file that cannot be
/// opened or read is refused (`VdiFileRefusal`).
void readVDI(corehub::CZqConnection& connection, const QString& sPath, const QString& sHerst,
             const WillReadVdi& willReadVDI);

}  // namespace pipecalc
