/*
 * Tests drive the setup dialog through its child widgets, found by object name. A fixture opens a
 * SetupDialog over a DriverLibrary, and the tests choose combo entries and click buttons by name.
 * They then check the combos' lists, the dialog's visibility, the message boxes recorded by the
 * TestResponder, the library's settings and the stored profile. Other tests build the Halvec and
 * bone vibrator dialogs directly and read back what store writes. setupAudi2 is run with
 * ModalDialogs answering its dialog, and the placement functions are checked against worked
 * rectangles.
 */
#include "driver/BoneVibratorDialog.h"
#include "driver/DialogPlacement.h"
#include "driver/DriverLibrary.h"
#include "driver/HalvecSetupDialog.h"
#include "driver/PortSetupDialog.h"
#include "driver/SetupDialog.h"
#include "platform/registry/Profile.h"
#include "platform/testing/ModalDialogs.h"
#include "platform/ui/TestResponder.h"
#include "platform/ui/WindowHandle.h"
#include "tools/instrument-sim/Instrument.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace marlet {
namespace {

using platform::testing::child;
using platform::testing::choose;
using platform::testing::click;

// Gathers the item texts in display order, so that a whole list is compared in one EXPECT_EQ; an
// empty combo gives an empty list.
QStringList items(const QComboBox& combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

// Reads the profile section and key that the dialog's OK writes; it gives "" when nothing is
// stored there.
std::string storedModel()
{
    return platform::registry::Profile("Pelmworks", "marlet").getString("Default", "Model", "");
}

class SetupDialogTest : public ::testing::Test {
protected:
    // Keeps every message box shown, so that tests compare shown().size() before and after an
    // action.
    platform::ui::TestResponder responder;
    DriverLibrary library{"marlet", {}};
    // Stays null until open() runs, and each open() replaces and destroys the previous dialog.
    std::unique_ptr<SetupDialog> dialog;

    // Must run before combo() or any child lookup, since those dereference dialog.
    void open()
    {
        dialog = std::make_unique<SetupDialog>(library, nullptr);
        dialog->show();
    }

    // The names are built from a side plus a suffix, for example "Audiometer" + "Baud" gives
    // "AudiometerBaud".
    QComboBox* combo(const char* name) const { return child<QComboBox>(*dialog, name); }
};

TEST_F(SetupDialogTest, EachModelOffersItsOwnLineSettings)
{
    // Each row gives the side whose combos list the model, the expected baud and bits/parity
    // lists, and whether the XON/XOFF and two-bit buttons are enabled.
    struct Case {
        const char* side;
        const char* model;
        QStringList bauds;
        QStringList bitsParity;
        bool lineButtons;
    };
    const Case cases[] = {
        {"Audiometer", "Tessil", {"300", "600", "1200", "1800", "2400", "4800", "9600", "19200"}, {"7 / Even"}, false},
        {"Audiometer", "Dunmor", {"300", "600", "1200", "2400", "4800", "9600"}, {"7 / Even"}, false},
        {"Audiometer", "Halvec", {"600", "1200", "2400", "4800", "9600", "19200"},
         {"7 / Space", "7 / Even", "7 / Odd", "8 / None"}, true},
        {"Audiometer", "Pyrel", {"4800", "9600", "19200", "38400", "57600", "115200"},
         {"7 / Space", "7 / Even", "7 / Odd", "8 / None"}, true},
        {"Tympanometer", "Quorrel v2", {"300", "600", "1200", "2400", "4800", "9600", "19200"},
         {"7 / None", "7 / Even", "7 / Odd", "8 / None"}, false},
        {"Tympanometer", "Quorrel v1", {"300", "600", "1200", "2400", "4800", "9600"},
         {"7 / None", "7 / Even", "7 / Odd", "8 / None"}, false},
    };
    open();
    EXPECT_EQ(dialog->windowTitle(), "Pelm Corvane Setup");
    EXPECT_EQ(items(*combo("AudiometerModel")), QStringList({"Tessil", "Dunmor", "Halvec", "Pyrel", "None"}));
    EXPECT_EQ(items(*combo("TympanometerModel")), QStringList({"Quorrel v2", "Quorrel v1", "None"}));
    // Each case chooses its model, checks its lists, then chooses None, so the side starts empty
    // for the next case. For example, Halvec expects six bauds from 600 to 19200 and four
    // bits/parity entries with the line buttons enabled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const std::string side = c.side;
        choose(combo((side + "Model").c_str()), c.model);
        EXPECT_EQ(items(*combo((side + "Baud").c_str())), c.bauds);
        EXPECT_EQ(items(*combo((side + "BitsParity").c_str())), c.bitsParity);
        // The port list holds 16 entries for every model listed.
        EXPECT_EQ(combo((side + "Port").c_str())->count(), 16);
        EXPECT_TRUE(combo((side + "Port").c_str())->isEnabled());
        // Only the audiometer side has the XON/XOFF and two-bit buttons checked.
        if (side == "Audiometer") {
            EXPECT_EQ(child(*dialog, "AudiometerXonXoff")->isEnabled(), c.lineButtons);
            EXPECT_EQ(child(*dialog, "Audiometer2Bits")->isEnabled(), c.lineButtons);
        }
        // None empties the baud list and disables the side's port combo and its PortSetup button.
        choose(combo((side + "Model").c_str()), "None");
        EXPECT_EQ(combo((side + "Baud").c_str())->count(), 0);
        EXPECT_FALSE(combo((side + "Port").c_str())->isEnabled()) << "None disables its side";
        EXPECT_FALSE(child(*dialog, (side + "PortSetup").c_str())->isEnabled());
    }
}

// Each model keeps its own record. Tessil's COM5 and 1200 edits survive the switch to Halvec,
// which shows its own COM1 and 9600, and they return when Tessil is chosen again.
TEST_F(SetupDialogTest, ChangingTheModelKeepsThePreviousModelsEdits)
{
    open();
    choose(combo("AudiometerModel"), "Tessil");
    choose(combo("AudiometerPort"), "COM5");
    choose(combo("AudiometerBaud"), "1200");
    choose(combo("AudiometerModel"), "Halvec");
    EXPECT_EQ(combo("AudiometerPort")->currentText(), "COM1") << "Halvec's own record";
    EXPECT_EQ(combo("AudiometerBaud")->currentText(), "9600");
    choose(combo("AudiometerModel"), "Tessil");
    EXPECT_EQ(combo("AudiometerPort")->currentText(), "COM5");
    EXPECT_EQ(combo("AudiometerBaud")->currentText(), "1200");
}

// A set-up is kept even when its ports do not answer now, as when the
// instrument's adaptor is not plugged in yet; the check's message is shown and
// the dialog stays open on the port set-up.
TEST_F(SetupDialogTest, OkWithAFailingCheckSavesTheSetUpThenTellsWhyAndStaysOpen)
{
    // Two set-ups whose port check fails: COM3 with no instrument on it, and the case labelled as
    // both instruments on one port.
    const struct {
        const char* what;
        const char* audiometerPort;
        const char* tympanometer;
    } cases[] = {{"nothing on the audiometer's port", "COM3", "None"},
                 {"both on one port", "COM1", "Quorrel v2"}};
    // Read after each OK to show the set-up was written even though the check failed.
    const platform::registry::Profile stored("Pelmworks", "marlet");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted before each case, so each case expects exactly one new box, whatever earlier
        // cases showed.
        const std::size_t boxesBefore = responder.shown().size();
        open();
        choose(combo("AudiometerModel"), "Tessil");
        choose(combo("AudiometerPort"), c.audiometerPort);
        choose(combo("TympanometerModel"), c.tympanometer);
        click(child(*dialog, "OK"));

        EXPECT_EQ(stored.getString("Default", "Model", ""), "Tessil");
        EXPECT_EQ(stored.getString("Default", "Model2", ""), c.tympanometer);
        EXPECT_EQ(stored.getString("Tessil", "Port", ""), c.audiometerPort);
        EXPECT_EQ(library.settings().values().models[ModelTessil].port, c.audiometerPort);
        EXPECT_EQ(library.instrumentModel(), ModelTessil);

        ASSERT_EQ(responder.shown().size(), boxesBefore + 1);
        EXPECT_EQ(responder.shown().back().title, "Port Setup Error");
        EXPECT_EQ(responder.shown().back().text, "Invalid port.");
        EXPECT_TRUE(dialog->isVisible());
        // The port set-up dialog is open on the audiometer's port, as its label shows.
        ASSERT_NE(dialog->portSetupDialog(), nullptr);
        EXPECT_EQ(child<QLabel>(*dialog->portSetupDialog(), "PortLabel")->text(),
                  QString("Port :  ") + c.audiometerPort);
    }
}

TEST_F(SetupDialogTest, OkWithAPassingCheckStoresSavesAndCloses)
{
    // The simulated instrument answers on COM3, so the check passes.
    const instrument_sim::Instrument tessil(ModelTessil, "COM3");
    open();
    choose(combo("AudiometerModel"), "Tessil");
    choose(combo("AudiometerPort"), "COM3");
    click(child(*dialog, "OK"));
    // No box at all, since this fixture's responder starts empty.
    EXPECT_TRUE(responder.shown().empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(storedModel(), "Tessil");
    EXPECT_EQ(library.settings().values().models[ModelTessil].port, "COM3");
    EXPECT_EQ(library.instrumentModel(), ModelTessil);
    // Once OK has checked the port, the audiometer port is not left open.
    EXPECT_FALSE(library.ports().audiometer.port.isOpen()) << "the check's ports are not kept";
}

TEST_F(SetupDialogTest, ThePortSetUpReadsTheAddressItWasGiven)
{
    // The stored address is set before open(), so the port set-up starts from "bad".
    library.settings().update([](SettingsValues& v) {
        v.model = "Tessil";
        v.ports[0].address = "bad";  // a stored value that could never be corrected otherwise
    });
    open();
    click(child(*dialog, "AudiometerPortSetup"));
    QDialog* ports = dialog->portSetupDialog();
    ASSERT_NE(ports, nullptr);
    QLineEdit* address = child<QComboBox>(*ports, "Address")->lineEdit();
    address->selectAll();
    // "3F8" without its 0x is refused, the message quotes the text, and the port dialog stays
    // open.
    QTest::keyClicks(address, "3F8");
    click(child(*ports, "OK"));
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, "Invalid Address  \"3F8\"");
    EXPECT_TRUE(ports->isVisible());

    address->selectAll();
    // "0x3f8" is accepted and written as "0x03F8" to both the settings and the profile's COM1
    // section. The count staying at 1 shows no new box; on failure, the last box's text is
    // printed.
    QTest::keyClicks(address, "0x3f8");
    click(child(*ports, "OK"));
    EXPECT_EQ(responder.shown().size(), 1u) << responder.shown().back().text;
    EXPECT_EQ(library.settings().values().ports[0].address, "0x03F8");
    EXPECT_EQ(platform::registry::Profile("Pelmworks", "marlet").getString("COM1", "Address", ""), "0x03F8");
}

TEST_F(SetupDialogTest, TheAdvancedDialogsStoreTheirChoices)
{
    const TextTable texts;
    // A copy of Halvec's defaults; store writes the clicked choices into it.
    ModelSettings settings = defaultSettings().models[ModelHalvec];
    HalvecSetupDialog halvec(texts, settings, nullptr);
    halvec.show();
    click(child(halvec, "EntireCurve"));
    click(child(halvec, "SoundField"));
    click(child(halvec, "AlwaysAsk"));
    halvec.store(settings);
    EXPECT_EQ(settings.mclUclTransfer, "Entire Curve");
    EXPECT_EQ(settings.acCurve, "Free Field Speakers");
    EXPECT_EQ(settings.acCurveAsk, "YES");

    // The "Unknown" marker shows that store leaves the field as it was while neither radio button
    // is chosen.
    settings.boneVibratorCalibration = "Unknown";
    BoneVibratorDialog bone(texts, settings, nullptr);
    bone.show();
    bone.store(settings);
    EXPECT_EQ(settings.boneVibratorCalibration, "Unknown") << "neither chosen";
    click(child(bone, "Forehead"));
    bone.store(settings);
    EXPECT_EQ(settings.boneVibratorCalibration, "Forehead");
}

TEST_F(SetupDialogTest, SetupAudiEndsWithOkOrCancelAndIsRefusedWhileConnected)
{
    QWidget window;
    window.resize(300, 200);
    const auto handle = platform::ui::windowHandle(&window);
    platform::testing::ModalDialogs dialogs;
    // Each answer handles the next modal SetupDialog. This one checks that the dialog is parented
    // to the window behind the handle and cancels it, and setupAudi2 still returns kResultOk.
    dialogs.answer<SetupDialog>([&](SetupDialog& shown) {
        EXPECT_EQ(shown.parentWidget(), &window);
        click(child(shown, "Cancel"));
    });
    EXPECT_EQ(library.setupAudi2(handle), kResultOk);
    dialogs.answer<SetupDialog>([](SetupDialog& shown) { click(child(shown, "OK")); });
    // A zero handle gives the dialog no parent window; the OK answer still returns kResultOk.
    EXPECT_EQ(library.setupAudi2(0), kResultOk);
    // Nothing was chosen, so OK stores "None" as the model.
    EXPECT_EQ(storedModel(), "None") << "OK saved";

    std::int16_t poll = 0;
    ASSERT_EQ(library.reqAudiCon2(&poll, handle), kResultOk);
    // Once reqAudiCon2 has connected, setupAudi2 is refused instead of opening the dialog.
    EXPECT_EQ(library.setupAudi2(handle), kResultAlreadyConnected);
}

TEST(DialogPlacement, CentredBesideAndInsideTheWorkArea)
{
    const QRect workArea(0, 0, 800, 600);
    const QSize size(200, 100);
    // Over a parent at (100,100,400,300), the parent's centre (300,250) less half the size
    // (100,50) gives (200,200). With no parent, the work area's centre (400,300) less (100,50)
    // gives (300,250).
    EXPECT_EQ(centredPosition(QRect(100, 100, 400, 300), size, workArea), QPoint(200, 200));
    EXPECT_EQ(centredPosition(std::nullopt, size, workArea), QPoint(300, 250));
    // The parent's centre (-200,600) less (100,50) gives (-300,550). x is raised to 0, and y is
    // lowered to 600 - 100 = 500, so the dialog fits the work area.
    EXPECT_EQ(centredPosition(QRect(-300, 500, 200, 200), size, workArea), QPoint(0, 500)) << "kept inside";
    // The dialog goes at the parent's right edge, 100 + 300 = 400, and its y is the parent's
    // centre 200 less 50. At x 500, 800 + 200 would pass the work area, so it goes left at 500 -
    // 200 = 300. For a parent at y 540, 590 - 50 = 540 is lowered to 500.
    EXPECT_EQ(besidePosition(QRect(100, 100, 300, 200), size, workArea), QPoint(400, 150)) << "right";
    EXPECT_EQ(besidePosition(QRect(500, 100, 300, 200), size, workArea), QPoint(300, 150)) << "left at the edge";
    EXPECT_EQ(besidePosition(QRect(100, 540, 300, 100), size, workArea), QPoint(400, 500)) << "kept inside";
}

TEST(DialogPlacement, TheStatusDialogStandsInTheCallersWindow)
{
    // The status dialog's x is half the window width less 65, but at least 325. For a width of
    // 400: 200 - 65 = 135, raised to 325. For 1000: 500 - 65 = 435. y is 60 in each case.
    EXPECT_EQ(statusDialogPosition(400), QPoint(325, 60)) << "a narrow window: at least 325";
    EXPECT_EQ(statusDialogPosition(1000), QPoint(435, 60)) << "half the width less 65";
    EXPECT_EQ(statusDialogPosition(0), QPoint(325, 60)) << "no caller's window";
}

}  // namespace
}  // namespace marlet
