/// The protocol of all pages on the right-hand side, and the place in which a container shows one at a time.
#pragma once

#include "energymod/hub/data_hub.h"
#include "uikit/form/form.h"

class QLayout;

namespace energymod {

/// A page lays out its controls in its constructor. A container is a page too, with `Frame::Bare`.
/// `ShowUC` is null but for a jump to a message or a work step.
class Page : public uikit::Form {
    Q_OBJECT

public:
    /// `name` is that of the page's class.
    Page(CData_t_& data, const QString& name, forms::Frame frame = forms::Frame::Page);

    /// The first display, right after the page was made.
    virtual void InitUC(CShowUC_t_* ShowUC) { Refresh(ShowUC); }
    /// Shows the element that is now selected in the tree, which may be the same as before.
    virtual void Refresh(CShowUC_t_* ShowUC) = 0;
    /// Before the page goes: stores what is being typed, releases the bindings and frees the pages inside.
    virtual void FreeUC();

protected:
    CData_t_& data() const { return data_; }
    /// Fills the page with a strip of tabs over the holder of the pages they choose, parted by a hairline.
    void layOutTabbed(QLayout* strip, QWidget* holder);

private:
    CData_t_& data_;
};

using PageFactory = std::function<std::unique_ptr<Page>(CData_t_&)>;

/// `holder->display("CEVUC4108Projekt", makePage<CEVUC4108Projekt>, ShowUC)`
template <class PageClass>
std::unique_ptr<Page> makePage(CData_t_& data) {
    return std::make_unique<PageClass>(data);
}

/// Is filled by one page, or by none.
class PageHolder : public QWidget {
    Q_OBJECT

public:
    explicit PageHolder(CData_t_& data, QWidget* parent = nullptr);

    /// Refreshes the page if it was made under that name, and otherwise replaces it by a new one.
    /// The caller counts its own entry of a request.
    void display(const QString& name, const PageFactory& make, CShowUC_t_* ShowUC = nullptr);
    /// May be called from one of the page's own handlers. The page hears no more of the hub.
    void FreePage();
    Page* page() const { return page_; }

private:
    CData_t_& data_;
    Page* page_ = nullptr;
    QString name_;
};

}  // namespace energymod
