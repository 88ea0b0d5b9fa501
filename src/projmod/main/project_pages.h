/// The tabs with the data of the selected project or module file. A change of the selection only marks the pages
/// that it concerns; a page reads its data when it is in front. Only the addresses are built at once: the other
/// pages are made when their tab first comes to the front, and until then only their marks are kept.
#pragma once

#include "projmod/main/help_box.h"
#include "projmod/storage/databases.h"
#include "projmod/tree/selection_tree.h"

#include <QHash>
#include <QTabWidget>

class QLabel;

namespace projmod {

class Adressen;
class Bearbeitungsstand;
class Beschreibung;
class Projektuebersicht;
class UCKataloge2_t_;
class UCPicture_t_;

class ProjectPages final : public QTabWidget {
    Q_OBJECT
public:
    enum Tab { tkAdressen, tkBeschreibung, tkBearbeitStProjUeber, tkKataloge, tkBild };

    explicit ProjectPages(Services& services);
    ~ProjectPages() override;

    /// A template project has only addresses, and its module files descriptions.
    void follow(const NodeDatabases& selection, SelectionChanges changes, bool isTemplate);
    /// Stores what is being typed, and closes the databases.
    void release();

    HelpPage helpPage() const;

    /// Where the Tab key goes from the tab strip: the role strip for the addresses, else the page in front.
    QWidget* GetSelPage() const;
    QTabBar* roleStrip() const { return tsAdressKartei; }
    QWidget* addressPage() const;

private:
    void SetAllRSUpdates(SelectionChanges changes);
    void ShowAllRSUpdates();
    bool showsProject() const { return !isTemplate_ && !selection_.projectFolder.isEmpty(); }
    bool showsModule() const { return !selection_.module.isEmpty(); }

    void MakeUpdateSelPage();
    /// Makes the page of `tab` if it is not there yet, and gives it the marks and visibility it would have had.
    void buildPage(int tab);
    void markDescription(bool stale);
    void markStatus(bool stale);
    void bindFrontPage();
    /// Names the file that kept the page in front from being bound, and why: on the page each time, in a box once
    /// for each file and fault, so that stepping past a damaged file does not bring the box again.
    void tellFault(const std::exception& failure);
    /// The files that the page in front reads, in the order in which it opens them.
    QStringList frontFiles() const;
    corelib::RecordsetPtr SelectAdressRole();
    corelib::RecordsetPtr descriptionRecord();
    QString GetAdressDesc() const;

    Services& services_;
    mDatabases databases_;
    NodeDatabases selection_;
    bool isTemplate_ = false;
    bool following_ = false;

    QTabBar* tsAdressKartei;
    Adressen* addresses_;
    /// Stands above the page in front while that could not be bound.
    QLabel* faultNote_;
    /// What the user was told of a file, until it is read again without fault.
    QHash<QString, QString> toldFaults_;
    // Null until their tab has been in front.
    Beschreibung* description_ = nullptr;
    Bearbeitungsstand* status_ = nullptr;
    Projektuebersicht* overview_ = nullptr;
    UCKataloge2_t_* catalogues_ = nullptr;
    UCPicture_t_* picture_ = nullptr;
    /// The marks of the pages that are not made yet.
    struct Marks {
        bool description = false;
        bool status = false;
        bool overview = false;
        bool picture = false;
    } pending_;
};

}  // namespace projmod
