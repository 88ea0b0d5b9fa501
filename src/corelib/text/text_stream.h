/// Tab-separated text files in Windows-1252, written and read field by field.
#pragma once

#include <QString>

#include <cstdint>
#include <fstream>
#include <memory>

namespace core {
class Staging;
}

namespace corelib {

/// A file that cannot be opened, the end of the file and a malformed number are no errors: ask `Ok` and `eof`.
class ZqStream {
public:
    ZqStream();
    ~ZqStream();

    void open(const QString& sPath, bool bRead);
    /// A file that was written replaces the old one now. If writing failed, this throws and the old one stays.
    void close();
    bool Ok() const { return !aStream.fail(); }
    bool eof() const { return aStream.eof(); }

    void writeL(std::int32_t lVal, bool bWithTab = true);
    /// With a point and exactly `lPrecision` decimals.
    void writeF(float fVal, int lPrecision, bool bWithTab = true);
    /// In double quotes, which the text itself cannot hold.
    void writeS(const QString& sVal, bool bWithTab = true);
    void writeTab();
    void writeCrLf();

    // A field must begin right at the current position; the white space after it is skipped.

    /// A leading "0x" means hexadecimal, a leading "0" octal.
    std::int32_t readL();
    float readF();
    QString readS();
    void skipLine();
    /// Also forgets a failure.
    void readFromStart();

private:
    void endField(bool withTab);
    void skipSeparators();

    std::unique_ptr<core::Staging> staging_;  ///< while writing
    std::fstream aStream;
};

}  // namespace corelib
