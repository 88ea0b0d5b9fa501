/// The pages of the manufacturer catalogue for its current product: the description with the product's picture,
/// and the product's values for the plant assessment, one page for each product group.
#pragma once

#include "uikit/form/form.h"

#include <array>
#include <map>

class QLabel;
class QPlainTextEdit;

namespace energymod {

class CData_t_;

/// Set by the catalogue's edit switch; for the life of the program.
bool& editFlag();

/// The document of a new product of the group: the component's first type and all values 0. Empty for a group
/// without values.
QString defaultProductXML(const QString& group);

/// The document of a product of the group, its values given by the column names of the group's page in the units
/// the document keeps (efficiencies as fractions), and the texts of maker, main group and product. A column not
/// given is 0. Empty for a group without values.
QString productXML(const QString& group, const std::map<QString, float>& values, const std::array<QString, 3>& texts);

/// What the catalogue asks of each of its pages.
class ProductPage : public uikit::Form {
    Q_OBJECT
public:
    virtual void RefreshUC() = 0;
    virtual void LockUC(bool locked) = 0;

protected:
    ProductPage(CData_t_& data, const QString& name);

    CData_t_& data_;
};

/// Picture and text of the product. A double click on the picture loads another, while editing.
class CEVUC4701ProdTBesch final : public ProductPage {
    Q_OBJECT
public:
    explicit CEVUC4701ProdTBesch(CData_t_& data);
    void RefreshUC() override;
    void LockUC(bool locked) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadPicture();
    void placePicture();
    void storeDescription();

    QPlainTextEdit* description_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* noPicture_ = nullptr;
    QPixmap shown_;
    /// The file of a picture that is a drawing, drawn anew whenever the size it is shown at changes.
    QByteArray drawing_;
};

struct ProductField;
struct ProductGroupPage;

/// The values of a boiler, a storage or a solar plant, as the product document of that component holds them.
class ProductDataPage final : public ProductPage {
    Q_OBJECT
public:
    /// Null for a group without values.
    static ProductDataPage* create(CData_t_& data, const QString& group);

    void RefreshUC() override;
    void LockUC(bool locked) override;
    /// Applies the rules that show fields by the type.
    void EnableUC(bool enabled);

private:
    ProductDataPage(CData_t_& data, const ProductGroupPage& layout);
    void write();
    QStringList inputs() const;

    const ProductGroupPage& layout_;
    datalink::DatasourcePtr values_;
};

}  // namespace energymod
