/*
 * Sends the components window requests from another module and checks what it selects, answers or
 * reports. A request arrives as an XML message with the sender's path, the user confirms with a
 * button, and the answer goes out through the host. The recording host stands in that place and
 * keeps the answer for the test. Windows are loaded without being activated, so a case can put its
 * request before the first activation.
 */
#include "corelib/xml/document.h"
#include "gridctl/engine/bound_grid.h"
#include "window_fixture.h"

#include <QPushButton>

namespace partsmod {
namespace {

using namespace testing;
using namespace testing_support;
using namespace partscalc;

/// Delivers nothing, but keeps what it was asked to deliver.
class RecordingHost final : public applib::Host {
public:
    // The host registers itself for its own lifetime; the destructor withdraws the reference,
    // which would otherwise outlive the object.
    RecordingHost() { globals.setFrmMDIParentRef(this); }
    ~RecordingHost() override { globals.setFrmMDIParentRef(nullptr); }

    bool ModulSelected(const applib::ModuleFile&, const QString&) override { return false; }
    // Returning true tells the sender that the message was delivered, so the window goes on as
    // after a real delivery.
    bool SendZqModulMsg(const applib::ModuleFile& target, const QString& sender, corelib::CZqXml& message) override {
        sent.push_back({target.path(), sender, message});
        return true;
    }
    void ReceiveABToolClick(const QString&) override {}
    void SetEnabledForms(bool) override {}
    applib::CZqModulProp* activeModule() const override { return nullptr; }
    int moduleWindowCount() const override { return 0; }

    struct Sent {
        QString target;
        QString sender;
        corelib::CZqXml message;
    };
    std::vector<Sent> sent;
    applib::CZqGlobals globals;
};

class Requests : public PartsWindow {
protected:
    void SetUp() override {}  // the request may come before the first activation

    // Does what open() does except for FormActivate, which the case calls itself when it needs it.
    void openWithoutActivation() {
        main = std::make_unique<CBTUCMain>();
        properties.emplace(file, main->GetActiveBar());
        ASSERT_TRUE(main->FormLoad(*properties));
        show(*main, {1272, 700});
    }

    // The id goes with the BT_SMMM branch and selects the kind of request: 1 asks for an element,
    // 2 is unknown to the window. The sender's path passed along is where the answer is expected
    // later.
    void request(int id, BtElemGroup_t_ group, const QString& shortName) {
        corelib::CZqXml message(100);
        message.addBranch("MMMTyp", [&] { message.addLeave("Modul", "EV"); });
        message.addLeave("MMMTyp", "BT");
        message.addBranch("BT_SMMM", id, [&] {
            message.addLeave("BtElemGroup", group);
            message.addLeave("Kurzbez", shortName);
        });
        main->ReceiveZqModulMsg(senderPath, message);
        settle();
    }

    // Captions may carry an & for the keyboard shortcut, which is removed before comparing. A
    // missing button throws, so a wrong caption can't pass unnoticed.
    QPushButton& button(const QString& text) const {
        for (QPushButton* button : main->findChildren<QPushButton*>())
            if (button->text().remove('&') == text)
                return *button;
        throw core::Error("no button " + text);
    }

    const QString senderPath = tempPath("Haus.zq3/Haus_EV.zq3");
    RecordingHost host;
};

TEST_F(Requests, TheRequestedElementIsSelectedAndTakenOverOnceWithItsAnswer) {
    openWithoutActivation();
    request(1, ZQ_GR_FensterTueren, "AF2");
    main->FormActivate();
    settle();
    // A request before the first activation keeps the editor hidden and editing off.
    EXPECT_FALSE(button("Aufbau").isChecked());
    EXPECT_FALSE(button("Editieren").isChecked());
    EXPECT_EQ(rowText(elements(), elements().engine().current().row, {0}), "AF2");
    ASSERT_TRUE(button("Übernehmen").isEnabled());

    clickButton("Übernehmen");
    ASSERT_THAT(host.sent, SizeIs(1));
    // Compared in lower case, so a path that differs just in case still counts as the sender's.
    EXPECT_EQ(host.sent[0].target.toLower(), senderPath.toLower());
    corelib::CZqXml& answer = host.sent[0].message;
    answer.reset();
    // The answer comes in a BT_RMMM branch with the id of the request, 1, and repeats group and
    // short name.
    ASSERT_TRUE(answer.getFirstBranch("BT_RMMM", 1));
    EXPECT_EQ(answer.getLeave("BtElemGroup").toInt(), ZQ_GR_FensterTueren);
    EXPECT_EQ(answer.getLeave("Kurzbez").toString(), "AF2");
    // One request allows one answer, so the button goes off once it is sent.
    EXPECT_FALSE(button("Übernehmen").isEnabled());
}

TEST_F(Requests, AnUnknownRequestIsReportedButLeavesTheSenderWaiting) {
    openWithoutActivation();
    request(2, ZQ_GR_FensterTueren, "AF2");
    EXPECT_THAT(ui().errors, SizeIs(1));
    EXPECT_THAT(ui().shown(), HasText("Unbekannte BtZqModulMsg_t_ 2"));
    // The expected error is taken out, because TearDown fails on any error still listed.
    ui().errors.clear();
    EXPECT_TRUE(button("Übernehmen").isEnabled());
}

TEST_F(Requests, TheModulesHandlersNameTheirFailuresAsTheUserAlwaysReadThem) {
    openWithoutActivation();
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { request(2, ZQ_GR_FensterTueren, "AF2"); }, "CBTUCMain->ReceiveZqModulMsg: Unbekannte BtZqModulMsg_t_ 2"},
        {[&] { main->ABToolClick("tFremd"); },
         "CBTUCMain->ABToolClick: Toolname 'tFremd' kann nicht zugeordnet werden"},
    };
    // Clearing after each action lets the next one again expect exactly one error. StartsWith
    // leaves room for text after the fixed beginning.
    for (const auto& [act, message] : cases) {
        act();
        ASSERT_THAT(ui().errors, SizeIs(1)) << message;
        EXPECT_THAT(ui().errors.front().description.toStdString(), StartsWith(message));
        ui().errors.clear();
    }
}

}  // namespace
}  // namespace partsmod
