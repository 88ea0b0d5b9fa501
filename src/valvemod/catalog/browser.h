/// The browser of the valve catalogue: makers, valve kinds and valve types on the left, and tabs with the technical
/// data, the product criteria and the accessories of the chosen product. The choice is kept as the parts of the
/// product's article code: those of the current variant, those that filter, and those that are handed back.
#pragma once

#include "corelib/records/recordset.h"
#include "uikit/form/form.h"
#include "uikit/grid/grid.h"
#include "valvemod/catalog/valve_form.h"

#include <QLabel>
#include <QTabWidget>

#include <functional>

class QPushButton;

namespace pipecalc {
class CZqValveCalc;
}

namespace valvemod {

class VdiTab;

/// A product's article numbers stand twice: in the table of the numbers and in that of their texts, which the
/// technical data list. Gives every number of the product that `renumber` maps to another text that text in both
/// tables, and deletes from both every number that it maps to an empty text, so that no text is left to a number
/// that is gone or stands under another one.
void renumberArticles(pipecalc::CZqValveCalc& calc, const corelib::Values& productKeys,
                      const std::function<QString(const QString&)>& renumber);

class CRUCVdiVent_t_ final : public uikit::Form {
    Q_OBJECT

public:
    CRUCVdiVent_t_(RvData_t_& data, QWidget* parent = nullptr);
    ~CRUCVdiVent_t_() override;

    /// Binds the grids and stands them on the valve of `keys`; without keys nothing can be taken over.
    void CreateCM(std::optional<ValveKeys> keys, bool bEdit);
    /// The valve taken over, or nothing.
    std::optional<ValveKeys> FreeCM();

    // The parts of the article code, by `valvePart_t_`. A negative value never reaches `realTga`.

    int filterTga(int part) const { return filter_.at(part); }
    void setFilterTga(int part, int value);
    int curTga(int part) const { return current_.at(part); }
    void setCurTga(int part, int value);
    int realTga(int part) const { return real_.at(part); }
    void setRealTga(int part, int value);

    /// A valve type row is current.
    bool isValid() const { return valid_; }
    /// The current maker was entered by hand.
    bool isActualEditable() const;
    bool isEditing() const;

    QString getEinst() const;
    void setEinst(const QString& sVal);
    /// Takes the chosen valve over; with `bClose` also when there is none, which then closes the window.
    void setData(bool bClose);
    void ZqRedrawAll();

    /// The record set that offers the values of a part for the current product, and its key column.
    corelib::RecordsetPtr getSubRs(int eKind, QString& sKey);
    /// Parts 0 to 6 that fail their filter; `eFlags` gets the bits of those that pass.
    int testFilter(const QString& sTGA, int& eFlags) const;
    /// Parts 0 to 6, and with `bWithDN` the size, agree with the current ones.
    bool testCurTga(const QString& sTGA, bool bWithDN) const;
    /// Parts 0 to 7 that the article code does not give are filtered by the first value the catalogue offers.
    void setFilter(bool bInitOptional);

    /// The current article: its text, size and, with `withAccessory`, the accessory record of `rsZub`.
    struct ArticleInfo {
        float DN = 0;
        QString text;
        QString accessory;
    };
    std::optional<ArticleInfo> getActualData(const corelib::RecordsetPtr& rsZub, bool withAccessory);
    /// The accessories of the vector on which `rsZub` stands: (index, fixed, chosen, text) each.
    struct Accessory {
        int index = 0;
        bool fixed = false;
        bool chosen = false;
        QString text;
    };
    std::vector<Accessory> addZubVec(corelib::IZqRecordset& rsZub, const QString& sBez, int& lZubFlags, int lSize,
                                     QString* description);
    int saveZubFlags(corelib::IZqRecordset& rsZub, const std::vector<Accessory>& shown, int lSize) const;

    pipecalc::CZqValveCalc& calc() const { return calc_; }
    RvData_t_& data() const { return data_; }
    /// The open tab.
    VdiTab* tab() const { return tab_; }
    void openTab(int index);
    uikit::Grid& makers() const { return *zqHersteller_; }
    uikit::Grid& kinds() const { return *zqHaupt1_; }
    uikit::Grid& types() const { return *zqHaupt2_; }

    int eArmaTyp = 1;
    int lAntriebZub = 0;
    int lGehaeuseZub = 0;
    int lDnZub = 0;
    int lMatZubIndex = 0;
    int lMatZub = 0;

Q_SIGNALS:
    void closeMe();

private:
    void productChanged();
    void closeTab();
    void applyEditState();
    void renewTgaNr();
    void import();
    int valveTypeOf(int row);

    RvData_t_& data_;
    pipecalc::CZqValveCalc& calc_;
    uikit::Grid* zqHersteller_ = nullptr;
    uikit::Grid* zqHaupt1_ = nullptr;
    uikit::Grid* zqHaupt2_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPushButton* cmdSet_ = nullptr;
    QPushButton* cbEdit_ = nullptr;
    VdiTab* tab_ = nullptr;

    std::array<int, valvePartCount> filter_{};
    std::array<int, valvePartCount> current_{};
    std::array<int, valvePartCount> real_{};
    std::optional<ValveKeys> keys_;
    std::optional<ValveKeys> result_;
    QString startTga_;
    int valveKind_ = valveKind_free;
    bool valid_ = false;
};

/// A tab of the browser. The browser makes one when its tab is chosen and drops it when another is.
class VdiTab : public uikit::Form {
    Q_OBJECT
public:
    /// Set into the tab strip, it fills its page and leaves the scrolling to its grids.
    explicit VdiTab(const QString& name) : Form(name, nullptr, forms::Frame::Bare) {}
    virtual void CreateCM(CRUCVdiVent_t_& browser) = 0;
    virtual void FreeCM() = 0;
    virtual void changeProduct() = 0;
    virtual void setEdit(bool bEdit) = 0;

protected:
    /// A notice that stands alone on the tab, centred over all of it, while the tab's other controls are hidden.
    /// It lies over the tab's layout rather than in it, so hidden grids take none of its room.
    QLabel* notice(const QString& text);
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QLabel*> notices_;
};

/// The tabs by their names, in the order of the tab strip.
struct VdiTabKind {
    const char* name;
    const char* title;
    std::function<VdiTab*()> make;
};
const std::vector<VdiTabKind>& vdiTabs();

}  // namespace valvemod
