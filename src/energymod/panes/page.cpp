/*
 * Makes, refreshes and retires the pages of the data pane, of which a holder has one at a time. A
 * page may itself contain holders, so freeing it works through the pages inside before its own
 * bindings.
 */
#include "energymod/panes/page.h"

#include "platform/forms/style.h"

#include <QFrame>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace energymod {

Page::Page(CData_t_& data, const QString& name, forms::Frame frame) : Form(name, nullptr, frame), data_(data) {}

void Page::layOutTabbed(QLayout* strip, QWidget* holder) {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    line->setPalette(QPalette(forms::colors::line));
    auto* all = new QVBoxLayout(body().fill(new QWidget));
    all->setContentsMargins({});
    all->setSpacing(0);
    all->addLayout(strip);
    all->addWidget(line);
    all->addWidget(holder, 1);
}

void Page::FreeUC() {
    // The search finds holders at every depth, and freeing one page may destroy holders further
    // down the list, hence the `QPointer`. A holder whose page has gone already does nothing.
    for (const QPointer<PageHolder> holder : findChildren<PageHolder*>())
        if (holder)
            holder->FreePage();
    cm().Free();
}

PageHolder::PageHolder(CData_t_& data, QWidget* parent) : QWidget(parent), data_(data) {
    (new QVBoxLayout(this))->setContentsMargins({});
}

void PageHolder::display(const QString& name, const PageFactory& make, CShowUC_t_* ShowUC) {
    if (page_ && name_ == name)
        return page_->Refresh(ShowUC);

    FreePage();
    Page* page = page_ = make(data_).release();
    name_ = name;
    layout()->addWidget(page);
    try {
        // The page is already entered in `page_` here, so that it can be freed again if this
        // throws.
        page->InitUC(ShowUC);
    } catch (...) {
        FreePage();
        throw;
    }
    // `InitUC` may itself have led to another page being displayed or to this one being freed; it
    // must not be shown then.
    if (page_ == page)
        page->show();
}

void PageHolder::FreePage() {
    // Emptied first, so that a nested call during `FreeUC` finds nothing left to free.
    Page* page = std::exchange(page_, nullptr);
    if (!page)
        return;
    // Runs even if `FreeUC` throws. Deletion is deferred because one of the page's own handlers
    // may still be on the call stack.
    const auto retire = qScopeGuard([&] {
        data_.disconnect(page);
        for (const QWidget* inner : page->findChildren<QWidget*>())
            data_.disconnect(inner);
        page->setParent(nullptr);
        page->deleteLater();
        // It must not outlive the hub, whatever the event loop gets round to.
        connect(&data_, &CData_t_::closing, page, [page] { delete page; });
    });
    page->FreeUC();
}

}  // namespace energymod
