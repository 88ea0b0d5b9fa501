/// The pipe net's 3D window: the view with its status bar below, the switch between the view's own modes and
/// the pipe net's, and the exchange of element data with the data forms. Hosts talk to it through these
/// members and hear its events as signals.
#pragma once

#include "bldmodel/document/link_container.h"
#include "bldmodel/net/element_base.h"
#include "netview/net_view.h"
#include "pipecalc/net/link_container.h"

#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace datalink {
class CZQCMDatasource;
}

namespace netview {

/// Which elements a group operation takes.
using bldmodel::ZqGroupData_t_;
using enum bldmodel::ZqGroupData_t_;

/// How the valve group copy chooses its valves.
enum RcValveGroupMode_t_ : std::int32_t {
    RcValveGroupMode_type = 0,
    RcValveGroupMode_name = 1,
    RcValveGroupMode_all = 2,
};

/// The question of the valve group copy; the host answers in place.
struct RcValveGroupQuestion {
    bool bDoIt = false;
    std::int32_t eGroupData = ZqGroupData_all_visible;
    QStringList names;  ///< the captions of the chosen columns
    std::int32_t eMode = RcValveGroupMode_type;
    std::int32_t eType = 0;  ///< valve kind
    QString sHerst;          ///< maker
    std::int32_t lIndexI = 0;
    std::int32_t lIndexII = 0;
};

/// The placing data of a consumer or radiator; lengths in mm, 0 or less for the default.
struct RcHkPlacing {
    QString sGeb, sStock, sWohn, sRaum, sHk;
    std::int32_t eHkArt = 0;
    std::int32_t lAnzGlieder = 0;
    QString sHerst, sProd, sTyp;
    std::int32_t lLength = 0, lHeight = 0, lThick = 0;
    bool bWithAdd = false, bWithSize = false;
};

/// The size of a placed consumer from its given lengths: (length, thickness, height) in m.
corelib::ZqVectorFloat_t_ hkPlacingSize(std::int32_t length, std::int32_t height, std::int32_t thick);

class NetWindow : public QObject, private pipecalc::RcWindowEvents {
    Q_OBJECT
public:
    explicit NetWindow(QWidget* parent = nullptr);
    ~NetWindow() override;

    /// The composite of view and status bar, to be placed by the host.
    QWidget* widget() const { return pWidget; }
    /// The view; throws "no 3d win" when it is gone.
    NetView& Zq3d() const;

    /// Binds the net with this base path. `count` is handed to the link container as it is.
    void init(const QString& basePath, bldmodel::Dialogs* dialogs, std::int32_t count = 0);
    /// Binds the net that the calculation data describe; without them the window stays unbound.
    void init(std::shared_ptr<const bldmodel::ZqCalcData_t_> calcData, bldmodel::Dialogs* dialogs,
              std::int32_t count = 0);
    /// The project's room tables for the bound net: the form shows and takes room names there, and the
    /// inscriptions show them. They must stay open while the net is bound.
    void setRoomTables(const bldmodel::ZqRoomTables_t_& tables);
    /// Starts a pipe-net mode (1000 … 1015) or hands any other mode to the view.
    void setMode(std::int32_t mode, bool start);
    /// Fills (`put`) the form's two sources from the element, or takes them back as one undo step.
    void copyMaskData(std::uint32_t id, datalink::CZQCMDatasource* common, datalink::CZQCMDatasource* specific,
                      bool put);
    static QString XmlName(std::int32_t name);
    /// Copies the listed columns into the elements that may take the element's data, among the group the user
    /// confirms (`names` are the columns' captions), as one undo step. `allElements` lets every element with the
    /// element's virtual mark take them.
    void groupData(std::uint32_t id, datalink::CZQCMDatasource* common, datalink::CZQCMDatasource* specific,
                   const std::vector<std::int16_t>& columns, const QStringList& names, bool allElements = false);
    /// The valve variant: the host chooses the group through `showGlobCopyValve`.
    void groupDataValve(std::uint32_t id, datalink::CZQCMDatasource* common, datalink::CZQCMDatasource* specific,
                        const std::vector<std::int16_t>& columns, const QStringList& names);
    /// Starts placing a consumer (1002), radiator (1010) or special radiator (1012) with these data.
    void setHk(std::int32_t mode, const RcHkPlacing& data);
    /// Shows the form of the consumer with this room and radiator number; false when there is none.
    bool showHk(const QString& building, const QString& storey, const QString& flat, const QString& room,
                const QString& radiator);
    /// The pipes' preset size becomes the calculated one (`copyResults`) or 0. Marks the net changed so that
    /// closing asks to save, and makes no undo step.
    void selectedInitDN(bool copyResults, std::int32_t groupData);
    /// The pipe series the pipes show their dimension from.
    void RohrReihe(std::function<std::optional<pipecalc::RcRohrReihe_t_>(const corelib::ZqSub1Key_t_&, float)> series);

    /// Lays out view and status bar in the composite's area.
    void layout(int width, int height);

Q_SIGNALS:
    /// The view could not carry out a call; `kind` is the error's number.
    void zqError(std::int32_t kind, const QString& message);
    void showNoUnlinkedHkSelected();
    void changeHkCount(const QString& building, const QString& storey, const QString& flat, const QString& room,
                       const QString& radiator, bool added);
    void showGlobCopyValve(netview::RcValveGroupQuestion& question);
    void connectedErrors(const corelib::CZqErrList& errors);

private:
    // The net raises the window's events through these.
    void raiseChangeHkCount(const QString& building, const QString& storey, const QString& flat, const QString& room,
                            const QString& radiator, bool added) override;
    void raiseShowNoUnlinkedHkSelected() override;
    void raiseConnectedErrors(const corelib::CZqErrList& errors) override;

    bldmodel::ZqDataContainer_t_& container() const;
    /// Hands the count to the link container and lets it raise the window's events.
    void bind(std::int32_t count);
    /// The elements of a group scope, in list order.
    std::vector<bldmodel::ZqElementsABC_t_*> scope(std::int32_t groupData) const;
    void install(std::unique_ptr<bldmodel::ZqModeABC_t_> mode);

    QPointer<QWidget> pWidget;
    QPointer<NetView> pView;
    QWidget* pStatus;
    QLabel* pCoordinates;
    QComboBox* pStoreys;
};

}  // namespace netview
