/// The data form of one element of the net: one row per column of the element's common and own source, built
/// from the column tables of its kind. "Übernehmen", or Enter in a field, converts the typed texts and takes them as
/// one undo step; a text that does not convert is reported and nothing is taken. A global flag and a universal pipe
/// show their free text in one field of several lines, taken the same way.
#pragma once

#include "pipecalc/net/mask_data.h"

#include <QKeySequence>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace datalink {
class CZQCMDatasource;
}

namespace netview {

class NetWindow;

/// A data source that holds the cells of a form: the given columns, rows 0 and 1.
std::unique_ptr<datalink::CZQCMDatasource> makeMaskSource(int columns);

/// The cell value of a typed text for a column, or none when it does not convert. Numbers take the decimal comma
/// and the point.
std::optional<core::Variant> convertMaskText(const pipecalc::RcMaskColumn& column, const QString& text);
/// Why the form refuses a typed text that `convertMaskText` does not convert, in the words the form shows.
QString maskTextRefusal(const pipecalc::RcMaskColumn& column, const QString& text);
/// Why the form refuses a typed number whose point may as well mark thousands ("1.500" in a field of whole watts),
/// naming the field and the two ways to type it; empty for a text that does not read so.
QString maskThousandsRefusal(const pipecalc::RcMaskColumn& column, const QString& text);
/// Whether a cell, in the unit the element stores it in, lies in the range its column allows.
bool withinRange(const pipecalc::RcMaskColumn& column, const core::Variant& cell);
/// Why the form refuses a typed number outside its column's range, naming the field and what it allows.
QString maskRangeRefusal(const pipecalc::RcMaskColumn& column, const QString& text);
/// The value of a cell in the unit its column is shown in.
core::Variant shownValue(const pipecalc::RcMaskColumn& column, const core::Variant& stored);
/// How a cell is shown in the form.
QString showMaskCell(const core::Variant& value);
/// The keys of the net's redo: the platform's, and Ctrl+Y where the platform has not that one, since users of the
/// suite redo with it on every system.
QList<QKeySequence> redoKeys();
/// How a number is shown in its column: with the decimal places its unit needs.
QString showMaskCell(const pipecalc::RcMaskColumn& column, const core::Variant& value);
/// How a number is shown under a caption that ends with its unit ("Druckverlust [Pa]"), wherever the editor shows
/// it: with the decimal places of that unit, as in the data form.
QString showInUnit(const QString& caption, const core::Variant& value);

class MaskForm : public QWidget {
    Q_OBJECT
public:
    explicit MaskForm(NetWindow& window, QWidget* parent = nullptr);
    ~MaskForm() override;

    /// Fills the form from the element; an id that names no element clears it. Typing that was not taken is
    /// dropped, and the form says so in its notice.
    void showElement(std::uint32_t id);
    /// The text field of the element shown takes the keys, as when the element was just placed.
    void typeText(std::uint32_t id);
    void clear();
    std::uint32_t element() const { return nId; }
    /// Converts and takes the inputs; false, with a message, when a text does not convert.
    bool take();
    /// As `take`, but a refusal is handed back in `refusal` rather than shown, for a caller that asks the user in
    /// its own words what is to become of the typing.
    bool take(QString& refusal);
    /// Drops the typing not taken, as Escape does in a field: the form shows what its element holds.
    void dropTyped();
    /// Whether the user has typed or chosen in the form what it has not taken yet.
    bool hasTyped() const;
    /// The editor of a column, for tests and journeys: "c<column>" in the common, "s<column>" in the own part.
    QWidget* editor(bool common, int column) const;

protected:
    /// Enter on a check box or a choice of the form takes the form, as Enter in a text field does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        pipecalc::RcMaskColumn column;
        bool common;
        QWidget* editor;
    };
    void build(const pipecalc::RcMaskLayout& layout);
    void showNow(std::uint32_t id);
    void reset();
    /// What filling the form anew would drop of the typing not taken, as the notice says it; empty for nothing.
    QString untakenTyping() const;
    void setNotice(const QString& text);
    /// The form of a marker element: its free text.
    void showText(std::uint32_t id, const QString& kind);
    bool takeText();
    /// Says under the text field why the view shows no text for the marker, as long as it shows none.
    void tellTextHidden();
    /// Tells why an input is not taken, in a box titled as the window's others.
    void refuse(const QString& text) const;
    /// Hands the form's values to the element as one step and shows the element as it then is.
    bool commitTyped();
    void fillEditors();
    /// Locks the inputs of a consumer that the calculation mode chosen in the form does not read.
    void lockUnusedInputs();
    bool sameColumns(const pipecalc::RcMaskLayout& layout) const;
    void keepUntouchedRoomName(std::vector<std::pair<const Row*, core::Variant>>& cells) const;

    NetWindow& rWindow;
    std::uint32_t nId = 0;
    bool bTaking = false;
    /// Where a refusal goes instead of a box, while a caller takes that tells it itself.
    QString* pRefusal = nullptr;
    QLabel* pTitle;
    QLabel* pNotice;
    QScrollArea* pScroll;
    QWidget* pRows = nullptr;
    QPushButton* pTake;
    /// The text field of a marker's form; none while the form shows another element.
    QPlainTextEdit* pText = nullptr;
    /// Under it, why the view does not show the text; hidden while it does.
    QLabel* pTextHidden = nullptr;
    std::vector<Row> aRows;
    std::unique_ptr<datalink::CZQCMDatasource> pCommon;
    std::unique_ptr<datalink::CZQCMDatasource> pSpecific;
};

}  // namespace netview
