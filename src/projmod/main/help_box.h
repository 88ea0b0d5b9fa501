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

private:
    QStackedLayout* pages_;
};

}  // namespace projmod
