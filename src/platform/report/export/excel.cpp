// Writes the binary workbook format BIFF8.
#include "platform/report/export/export.h"

#include "platform/core/encoding.h"
#include "platform/core/locale.h"
#include "platform/report/document.h"
#include "platform/report/export/bytes.h"
#include "platform/report/export/compound_file.h"

#include <QIODevice>

namespace report {
namespace {

enum class Record {
    End = 0x000A,
    Font = 0x0031,
    Continue = 0x003C,
    WorkbookWindow = 0x003D,
    CodePage = 0x0042,
    ColumnInfo = 0x007D,
    Sheet = 0x0085,
    CellFormat = 0x00E0,
    Strings = 0x00FC,
    StringCell = 0x00FD,
    Dimensions = 0x0200,
    NumberCell = 0x0203,
    SheetWindow = 0x023E,
    Style = 0x0293,
    NumberFormat = 0x041E,
    Begin = 0x0809,
};
enum Substream { Globals = 0x05, Worksheet = 0x10 };

constexpr int longestRecord = 8224;
// 4000 characters take 8000 bytes, plus 3 for length and flag and 8 for the counts at the head of
// the first record, which stays below 8224.
constexpr int longestText = 4000;  ///< so that a text always fits into one record
constexpr int rowsPerSheet = 65536;
constexpr int mostColumns = 256;
constexpr int mostDecimals = 9;
constexpr int styleFormats = 15;     ///< cell formats that must precede those of cells
constexpr int firstOwnFormat = 164;  ///< number formats below are built in
// One format for texts and one for each number of decimals from 0 to 9, so 11.
constexpr int formatsPerWeight = mostDecimals + 2;

// Type and length take two bytes each. The length is not checked here, so callers must keep the
// body within longestRecord.
QByteArray record(Record type, const Bytes& body = {}) {
    return Bytes().u16(static_cast<int>(type)).u16(body.data.size()).raw(body.data).data;
}

QByteArray begin(Substream kind) {
    return record(Record::Begin, Bytes().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(6));
}

/// What follows the length of a string: the flag for 16-bit characters, and those.
QByteArray characters(const QString& text) {
    return '\1' + core::toUtf16LE(text);
}

// The first field is the number of a font, so bold as 0 or 1 picks the font by its place in
// fontsAndFormats.
QByteArray cellFormat(bool bold, int numberFormat, bool isStyle) {
    constexpr int bottomAligned = 0x20;
    constexpr int automaticColors = 0x20C0;
    return record(Record::CellFormat, Bytes()
                                          .u16(bold)
                                          .u16(numberFormat)
                                          .u16(isStyle ? 0xFFF5 : 0x0001)
                                          .u8(bottomAligned)
                                          .zeros(2)
                                          .u8(isStyle ? 0xF4 : 0xF8)
                                          .zeros(8)
                                          .u16(automaticColors));
}

/// Regular and bold, each for texts and for every number of decimals.
QByteArray fontsAndFormats() {
    QByteArray bytes;
    // The order matters: font 0 is regular and font 1 bold, as cellFormat expects.
    for (const int weight : {400, 700, 400, 400})
        bytes += record(Record::Font,
                        Bytes().u16(200).u16(0).u16(0x7FFF).u16(weight).zeros(6).u8(5).raw(characters("Arial")));
    for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
        const QString pattern = decimals == 0 ? "0" : "0." + QString(decimals, '0');
        // Two decimals give the pattern "0.00" under the number 166.
        bytes += record(Record::NumberFormat,
                        Bytes().u16(firstOwnFormat + decimals).u16(pattern.size()).raw(characters(pattern)));
    }
    bytes += cellFormat(false, 0, true).repeated(styleFormats);
    // cellRecord computes positions in this order, so both must change together. Regular texts
    // have format 15 and regular numbers with two decimals 18; the bold ones have 26 and 29.
    for (const bool bold : {false, true})
        for (int i = 0; i < formatsPerWeight; ++i)
            bytes += cellFormat(bold, i == 0 ? 0 : firstOwnFormat + i - 1, false);
    return bytes + record(Record::Style, Bytes().u16(0x8000).u8(0).u8(0xFF));
}

// Collects rows as finished cell records, sheet by sheet, while equal texts are kept once for the
// whole workbook. Add all rows in their order, then call stream() to put the parts together.
class Workbook {
public:
    void addRow(const std::vector<RowCell>& row) {
        // Row numbers are stored in 16 bits and run from 0 to 65535, so the next row opens a new
        // sheet.
        if (sheets_.back().rows == rowsPerSheet)
            sheets_.emplace_back();
        Sheet& sheet = sheets_.back();
        for (const RowCell& cell : row) {
            // Cells beyond column 255 are left out, and so are empty ones, but neither shifts the
            // others, since each cell carries its own column.
            if (cell.text.isEmpty() || cell.column >= mostColumns)
                continue;
            sheet.cells += cellRecord(sheet.rows, cell);
            sheet.widths.resize(std::max<std::size_t>(sheet.widths.size(), cell.column + 1));
            // Titles and paragraphs run on over the empty cells beside them.
            if (row.size() > 2 && (!cell.item || cell.item->columnSpan == 1))
                sheet.widths[cell.column] = std::max<int>(sheet.widths[cell.column], cell.text.size());
        }
        // Counted even if no cell was written, which is how an empty row becomes a blank line.
        ++sheet.rows;
    }

    QByteArray stream() const {
        constexpr int utf16 = 1200;
        const QByteArray head =
            begin(Globals) + record(Record::CodePage, Bytes().u16(utf16)) +
            record(Record::WorkbookWindow, Bytes().zeros(4).u16(16000).u16(10000).u16(0x38).zeros(4).u16(1).u16(600)) +
            fontsAndFormats();
        const QByteArray tail = stringTable() + record(Record::End);

        // The entry of a sheet holds the position of its body in the stream, so the length of all
        // that precedes the bodies must be known first. Position 0 serves for measuring, because
        // the field has four bytes whatever its value.
        qsizetype start = head.size() + tail.size();
        for (std::size_t i = 0; i < sheets_.size(); ++i)
            start += sheetEntry(i, 0).size();
        QByteArray entries;
        QByteArray bodies;
        for (std::size_t i = 0; i < sheets_.size(); ++i) {
            // The first sheet begins at start, the second at start plus the length of the first
            // body, and so on.
            entries += sheetEntry(i, start + bodies.size());
            bodies += sheetBody(sheets_[i], i == 0);
        }
        return head + entries + tail + bodies;
    }

private:
    struct Sheet {
        QByteArray cells;
        int rows = 0;
        std::vector<int> widths;  ///< characters
    };

    // A cell with a number is stored by its value and its text is dropped; other cells refer to
    // the shared table of strings. Calling this changes that table, so it must run just once per
    // cell.
    QByteArray cellRecord(int row, const RowCell& cell) {
        const int plain = styleFormats + (cell.item && cell.item->font.bold ? formatsPerWeight : 0);
        Bytes body;
        body.u16(row).u16(cell.column);
        if (cell.number) {
            const Number& number = *cell.number;
            // The format limits what is shown to nine decimals; the stored value is not changed.
            return record(Record::NumberCell,
                          body.u16(plain + 1 + std::clamp(number.decimals, 0, mostDecimals)).f64(number.value));
        }
        const QString text = cell.text.left(longestText);
        // The size of the list before adding is the place the new text will get. The texts A, B, A
        // get the numbers 0, 1, 0, with three string cells but two strings.
        const auto [known, isNew] = stringNumbers_.try_emplace(text, strings_.size());
        if (isNew)
            strings_ << text;
        ++stringCells_;
        return record(Record::StringCell, body.u16(plain).u32(known->second));
    }

    QByteArray stringTable() const {
        QByteArray bytes;
        Bytes body;
        body.u32(stringCells_).u32(strings_.size());
        // Only the first record is of type Strings; those after it continue it. The exchange
        // leaves the body empty for the next one.
        const auto flush = [&] {
            bytes += record(bytes.isEmpty() ? Record::Strings : Record::Continue, std::exchange(body, {}));
        };
        for (const QString& text : strings_) {
            const QByteArray entry = Bytes().u16(text.size()).raw(characters(text)).data;
            // Flushing before a text that would not fit keeps each text whole within one record.
            if (body.data.size() + entry.size() > longestRecord)
                flush();
            body.raw(entry);
        }
        // Runs without any texts too, and then writes a table with just its two counts.
        flush();
        return bytes;
    }

    // The first sheet has the bare name and later ones are numbered from 2, so that no two names
    // are equal.
    static QByteArray sheetEntry(std::size_t index, qsizetype start) {
        const QString name =
            core::localized("Bericht", "Report") + (index == 0 ? "" : ' ' + QString::number(index + 1));
        return record(Record::Sheet, Bytes().u32(start).u16(0).u8(name.size()).raw(characters(name)));
    }

    static QByteArray sheetBody(const Sheet& sheet, bool selected) {
        constexpr int unitsPerCharacter = 256;
        QByteArray bytes = begin(Worksheet);
        for (std::size_t column = 0; column < sheet.widths.size(); ++column) {
            // Two characters of margin, within limits: 0 gives 10, 30 gives 32 and 80 gives 50
            // characters.
            const int width = std::clamp(sheet.widths[column] + 2, 10, 50) * unitsPerCharacter;
            bytes += record(Record::ColumnInfo, Bytes().u16(column).u16(column).u16(width).u16(styleFormats).zeros(4));
        }
        return bytes +
               record(Record::Dimensions, Bytes().u32(0).u32(sheet.rows).u16(0).u16(sheet.widths.size()).u16(0)) +
               sheet.cells +
               record(Record::SheetWindow, Bytes().u16(selected ? 0x06B6 : 0x00B6).zeros(4).u16(64).zeros(10)) +
               record(Record::End);
    }

    // Starts with one sheet, so that back() is valid in addRow and a document without pages still
    // gets a sheet.
    std::vector<Sheet> sheets_{1};
    QStringList strings_;
    std::unordered_map<QString, qsizetype> stringNumbers_;
    int stringCells_ = 0;
};

}  // namespace

void writeExcel(const Document& document, QIODevice& device) {
    Workbook workbook;
    for (const Page& page : document.pages) {
        for (const std::vector<RowCell>& row : rowsOf(page))
            workbook.addRow(row);
        // Leaves a blank line after each page.
        workbook.addRow({});
    }
    device.write(compoundFile("Workbook", workbook.stream()));
}

}  // namespace report
