/// The tinted box above the pages, which explains the page that is in front.
#pragma once

#include <QFrame>

class QStackedLayout;

namespace projmod {

enum class HelpPage { UCHelpAdressen, UCHelpBeschr, UCHelpBearb, UCHelpProjUeber, UCHelpKataloge };

/// It has the height of its longest text, so that the tabs below it stay in place.
class HelpBox : public QFrame {
public:
    HelpBox();

    void ShowHelpPage(HelpPage page);
    HelpPage page() const;

    /// Its height follows from the width it is given, once it is given one: layouts that ask a box for the height
    /// it would have at other widths lay out every paragraph of every page for widths it never has.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStackedLayout* pages_;
};

}  // namespace projmod
