// The Audiometer menu against the instrument link, with the fake driver
// library registered as the installed drivers.

#include "module/document/tests/DocumentEditing.h"
#include "module/document/tests/DocumentTestSupport.h"

#include "module/core/ListView.h"
#include "module/core/TextResources.h"
#include "module/document/frmReadOnlyMsg.h"
#include "module/document/frmSonvaleSelection.h"
#include "module/views/CPureTone.h"

#include "Implementation/Components/PelmSonvale/testing/DriverRegistry.h"
#include "Implementation/Components/PelmSonvale/testing/FakeDriverControl.h"

#include "PelmSonvale/RegistryKeys.h"
#include "platform/registry/Key.h"
#include "platform/testing/ModalDialogs.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>

namespace brisance {

// Reads the document's m_sonvale controller so the tests can ask the link itself whether it is
// active and which drivers it has registered.
struct InstrumentTestAccess {
    static const platform::com::ComPtr<pelmsonvale::ISonvaleController>& Controller(const docAudiogramModule& document)
    {
        return document.m_sonvale;
    }
};

namespace {

using pelmsonvale::testing::FakeDriverControl;
using pelmsonvale::testing::registerDriver;
using platform::testing::ModalDialogs;
using testing::kTodayDay;
using testing::kYesterday;

class DocumentInstrumentsTest : public testing::EnglishDocumentTest {
protected:
    void SetUp() override
    {
        testing::EnglishDocumentTest::SetUp();
        // Every connect on the fake driver returns 1, which the tests below treat as a successful
        // start, unless a test scripts another value.
        fake.script("ConnectResult", 1);
    }

    void TearDown() override
    {
        // A measurement still running ends with its document.
        if (document)
            document->Terminate();
    }

    docAudiogramModule& Open()
    {
        OpenDocument();
        // The frame is shown and its exposure awaited before any test triggers menu items or reads
        // the charts.
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        return *document;
    }

    // An audiogram made yesterday, which opens read-only.
    docAudiogramModule& OpenYesterdays()
    {
        // The action is created and time-stamped yesterday in a session of yesterday, and it is
        // the action the host shows, so the document opens it instead of a new audiogram.
        const host::Session past = host.addSession(*client, kYesterday);
        host.showAction(host.addAction(past, {.code = 1, .publicData = testing::FullAudiogramData(),
                                              .dateCreated = kYesterday, .timeStamp = kYesterday}));
        return Open();
    }

    MenuControlArray& Items() const { return *document->Menus().mnuSonvaleDevice; }
    QAction& SetupItem() const { return *document->Menus().mnuToolsSonvale; }
    // Triggers the item's action directly, as a menu click would, without opening the menu.
    void Click(std::int32_t index) const { Items().Action(index).trigger(); }

    std::string Start() const { return english.LoadResString(TR_START); }

    bool ChartsInteractive() const
    {
        // Both ear charts, 0 and 1, must report interactive mode; a single false makes the result
        // false.
        bool all = true;
        for (int chart = 0; chart < 2; ++chart) {
            // Starts as false so that a chart whose get_InteractiveMode fails counts as not
            // interactive.
            lumenplot::VARIANT_BOOL value = lumenplot::VARIANT_FALSE;
            document->oPureTone().chtEar(chart).chart().get_InteractiveMode(&value);
            all = all && value != lumenplot::VARIANT_FALSE;
        }
        return all;
    }

    // Whether each item is enabled, in the order of the array.
    std::vector<bool> EnabledItems() const
    {
        std::vector<bool> enabled;
        // UBound is the last index, hence <=, and hidden items are included too.
        for (std::int32_t index = 0; index <= Items().UBound(); ++index)
            enabled.push_back(Items().Enabled(index));
        return enabled;
    }

    // Each item's caption and Tag; and whether the Tag names the driver the
    // caption names, in the link's own list.
    void ExpectItemsName(const std::vector<std::string>& names) const
    {
        // ASSERT stops the helper on a count mismatch, so the loop below never indexes past the
        // end of names.
        ASSERT_EQ(Items().Count(), static_cast<std::int32_t>(names.size()));
        for (std::int32_t index = 0; index < Items().Count(); ++index) {
            EXPECT_EQ(Items().Caption(index), Start() + " " + names[static_cast<std::size_t>(index)]) << index;
            EXPECT_TRUE(Items().Visible(index)) << index;
            EXPECT_TRUE(Items().Enabled(index)) << index;
            // The Tag is the driver's index in the controller's registered list; the driver found
            // there must carry the name the caption shows.
            const auto driver = DriverOfTag(Items().Tag(index));
            std::string name;
            ASSERT_TRUE(driver) << "tag " << Items().Tag(index);
            driver->get_Name(&name);
            EXPECT_EQ(name, names[static_cast<std::size_t>(index)]) << "the item's Tag names its own driver";
        }
    }

    // std::stoi turns the Tag string into the index passed to get_Item, and throws if the Tag is
    // not a number.
    platform::com::ComPtr<pelmsonvale::ISonvaleDriver> DriverOfTag(const std::string& tag) const
    {
        platform::com::ComPtr<pelmsonvale::ISonvaleDrivers> drivers;
        Controller()->get_RegisteredDrivers(drivers.put());
        platform::com::ComPtr<pelmsonvale::ISonvaleDriver> driver;
        drivers->get_Item(std::stoi(tag), driver.put());
        return driver;
    }

    const platform::com::ComPtr<pelmsonvale::ISonvaleController>& Controller() const
    {
        return InstrumentTestAccess::Controller(*document);
    }

    bool LinkActive() const
    {
        bool active = false;
        Controller()->get_IsSonvaleActive(&active);
        return active;
    }

    // Scripts the next read-only prompt: it picks the radio button at index option and then clicks
    // OK. The tests use 0 to turn the document into a new audiogram and 2 to keep viewing.
    static void Choose(ModalDialogs& dialogs, int option)
    {
        dialogs.answer<frmReadOnlyMsg>([option](frmReadOnlyMsg& dialog) {
            platform::testing::click(dialog.optChoice[static_cast<std::size_t>(option)]);
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        });
    }

    // Drives the fake driver library at FAKE_DRIVER_PATH: tests script its results and read back
    // the calls the link made to it.
    FakeDriverControl fake{FAKE_DRIVER_PATH};
};

TEST_F(DocumentInstrumentsTest, EachRegisteredDriverGetsAnEnabledStartItemInTheUsersLanguage)
{
    for (const char* name : {"AAA", "BBB", "CCC"})
        registerDriver(name, FAKE_DRIVER_PATH);
    Open();
    // Each caption is the English TR_START text, a space and the driver's name; a driver
    // registered as AAA reports the name AAA driver.
    ExpectItemsName({"AAA driver", "BBB driver", "CCC driver"});
    for (std::int32_t index = 0; index < 3; ++index)
        EXPECT_EQ(Items().Tag(index), std::to_string(index));
    EXPECT_TRUE(SetupItem().isEnabled());
}

TEST_F(DocumentInstrumentsTest, WithoutDriversTheOneItemKeepsItsPlaceholderDisabled)
{
    Open();
    EXPECT_EQ(Items().Count(), 1);
    EXPECT_TRUE(Items().Visible(0));
    // With no driver registered the array keeps its single placeholder item, disabled, while the
    // Audiometer menu itself stays enabled.
    EXPECT_EQ(Items().Caption(0), "Audiometer Device Goes Here");
    EXPECT_FALSE(Items().Enabled(0));
    EXPECT_TRUE(document->Menus().mnuAudiometerMain->menuAction()->isEnabled());
}

TEST_F(DocumentInstrumentsTest, AStartTakesTheChartsAndTheOtherCommandsAwayAndASecondClickGivesThemBack)
{
    for (const char* name : {"AAA", "BBB", "CCC"})
        registerDriver(name, FAKE_DRIVER_PATH);
    Open();
    ASSERT_TRUE(ChartsInteractive());
    // Drops the calls recorded while opening, so the next takeCalls holds only what the click
    // caused.
    fake.takeCalls();

    Click(1);

    EXPECT_TRUE(LinkActive());
    EXPECT_NE(fake.takeCalls().find("ReqAudiCon2("), std::string::npos);
    // While a driver runs, only its own item, index 1, stays enabled so the user can stop it; the
    // other start items and the setup item are off.
    EXPECT_EQ(EnabledItems(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(SetupItem().isEnabled());
    EXPECT_FALSE(ChartsInteractive());

    // A second click on the running driver's item stops the link instead of starting it again.
    Click(1);

    EXPECT_FALSE(LinkActive());
    EXPECT_NE(fake.takeCalls().find("ReleaseAudiCon"), std::string::npos);
    EXPECT_EQ(EnabledItems(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(SetupItem().isEnabled());
    EXPECT_TRUE(ChartsInteractive());
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

TEST_F(DocumentInstrumentsTest, StoppedEnablesTheInstrumentItemsAgain)
{
    for (const char* name : {"AAA", "BBB", "CCC"})
        registerDriver(name, FAKE_DRIVER_PATH);
    Open();
    Click(0);
    ASSERT_EQ(EnabledItems(), (std::vector<bool>{true, false, false}));
    ASSERT_FALSE(SetupItem().isEnabled());

    // The pure-tone view's Stopped signal alone re-enables every start item and the setup item,
    // with no second click on item 0.
    emit document->oPureTone().Stopped();

    EXPECT_EQ(EnabledItems(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(SetupItem().isEnabled());
}

TEST_F(DocumentInstrumentsTest, AFailedStartLeavesTheMenuIdleAndSaysSoUnlessTheDriverHasToldTheUser)
{
    struct Case {
        std::int32_t connectResult;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {-3, {"The instrument could not be started. Error -3"}},
        {5, {"The instrument could not be started. Error 5"}},
        // The driver shows its own message when it finds no instrument.
        {-8, {}},
    };
    registerDriver("AAA", FAKE_DRIVER_PATH);
    registerDriver("BBB", FAKE_DRIVER_PATH);
    Open();
    for (const Case& c : cases) {
        fake.script("ConnectResult", c.connectResult);
        // Only the messages added by this click are compared, so messages from earlier cases do
        // not count against later ones.
        const std::size_t before = ShownTexts().size();

        Click(0);

        const std::vector<std::string> all = ShownTexts();
        // The slice from before to the end holds exactly the messages this click produced; for -8
        // it must be empty.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.shown)
            << c.connectResult;
        EXPECT_FALSE(LinkActive()) << c.connectResult;
        // Two drivers are registered, so after any failed start both items must be enabled again.
        EXPECT_EQ(EnabledItems(), (std::vector<bool>{true, true})) << c.connectResult;
        EXPECT_TRUE(SetupItem().isEnabled()) << c.connectResult;
        EXPECT_TRUE(ChartsInteractive()) << c.connectResult;
    }
}

TEST_F(DocumentInstrumentsTest, AReadOnlyDocumentAsksFirstAndStartsOnlyForANewDocument)
{
    registerDriver("AAA", FAKE_DRIVER_PATH);
    docAudiogramModule& document = OpenYesterdays();
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeReadOnly);
    {
        ModalDialogs dialogs;
        // Each block installs its own ModalDialogs with one scripted answer, so each click meets
        // exactly the prompt it was scripted for.
        Choose(dialogs, 2);
        Click(0);
    }
    EXPECT_FALSE(LinkActive()) << "going on viewing starts nothing";
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeReadOnly);
    EXPECT_TRUE(ChartsInteractive());
    {
        ModalDialogs dialogs;
        // Option 0 makes the document a new audiogram and the driver then starts, which takes the
        // setup item away.
        Choose(dialogs, 0);
        Click(0);
    }
    EXPECT_EQ(document.DocumentMode(), docAudiogramModule::kModeNew);
    EXPECT_TRUE(LinkActive());
    EXPECT_FALSE(SetupItem().isEnabled());
}

TEST_F(DocumentInstrumentsTest, TheRunningDriversItemStopsItWithoutAskingInADocumentThatBecameReadOnly)
{
    registerDriver("AAA", FAKE_DRIVER_PATH);
    docAudiogramModule& document = OpenYesterdays();
    {
        ModalDialogs dialogs;
        Choose(dialogs, 0);
        Click(0);
    }
    // The link must be running before the document goes back to read-only, or the click below
    // would be a start and would prompt.
    ASSERT_TRUE(LinkActive());
    // Yesterday's audiogram opened again from the File menu while measuring.
    document.Menus().mnuFilePastAction->Action(0).trigger();
    ASSERT_EQ(document.DocumentMode(), docAudiogramModule::kModeReadOnly);

    // No prompt may open: the modal guard fails the test if one does.
    ModalDialogs dialogs;
    Click(0);

    // The click stopped the running link without a prompt, and the setup item comes back.
    EXPECT_FALSE(LinkActive());
    EXPECT_TRUE(SetupItem().isEnabled());
}

TEST_F(DocumentInstrumentsTest, ADriverInstalledWhileTheDocumentIsOpenRebuildsTheMenuWithTheNewIndexes)
{
    for (const char* name : {"AAA", "BBB", "CCC"})
        registerDriver(name, FAKE_DRIVER_PATH);
    Open();
    ExpectItemsName({"AAA driver", "BBB driver", "CCC driver"});

    // One driver gone and another come: the list read again numbers the
    // drivers anew, and each item must still start the driver it names.
    platform::registry::deleteKey(platform::registry::Root::LocalMachine,
                                  std::string(pelmsonvale::kDriversKey) + "AAA");
    registerDriver("DDD", FAKE_DRIVER_PATH);
    // Announcing the change makes the document read the driver list again; processUntil waits
    // until the first caption no longer names AAA.
    pelmsonvale::testing::announceDriverChange();
    ASSERT_TRUE(platform::testing::processUntil([&] { return Items().Caption(0) != Start() + " AAA driver"; }));

    // With AAA gone the remaining drivers are renumbered and DDD comes last; ExpectItemsName
    // checks each Tag against these new indexes.
    ExpectItemsName({"BBB driver", "CCC driver", "DDD driver"});
}

TEST_F(DocumentInstrumentsTest, TheSetupDialogWorksOnTheDocumentsLinkAndTheMenuFollowsItsList)
{
    for (const char* name : {"AAA", "BBB", "CCC"})
        registerDriver(name, FAKE_DRIVER_PATH);
    Open();
    ModalDialogs dialogs;
    dialogs.answer<frmSonvaleSelection>([](frmSonvaleSelection& dialog) {
        // The dialog lists the three drivers the link knew when the setup item was clicked.
        EXPECT_EQ(dialog.lvwDrivers->topLevelItemCount(), 3);
        // Two drivers taken away while the dialog is open, as an uninstaller does.
        for (const char* name : {"AAA", "CCC"})
            platform::registry::deleteKey(platform::registry::Root::LocalMachine,
                                          std::string(pelmsonvale::kDriversKey) + name);
        pelmsonvale::testing::announceDriverChange();
        // The condition never holds, so this simply processes events for 200 ms and lets the
        // announcement reach the dialog and the document before OK.
        platform::testing::processUntil([] { return false; }, std::chrono::milliseconds(200));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    });

    SetupItem().trigger();

    // AAA and CCC were deleted while the dialog was open, so the menu rebuilt after it closes has
    // only BBB's item.
    ExpectItemsName({"BBB driver"});
}

}  // namespace
}  // namespace brisance
