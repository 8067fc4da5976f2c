/*
 * Tests how the document finds, chooses and switches its language libraries. Each test uses a
 * temporary program folder whose language folder holds only the copies the test asks for.
 * UseLanguages must run before OpenDocument: it fills that folder and then makes it the program
 * folder through ProgramFolderForTests. Expected texts come from the built libraries. The language
 * menu is driven by real mouse clicks on its popup, and the tests check the checked item and the
 * view, notes and table captions after a switch.
 */
#include "module/document/tests/DocumentTestSupport.h"

#include "module/core/ModulePaths.h"
#include "module/core/TextResources.h"
#include "module/document/KeyedStatusBar.h"
#include "module/document/KeyedTabStrip.h"
#include "module/panels/INotes.h"
#include "module/views/CImpedance.h"
#include "module/views/CPureTone.h"
#include "module/views/ctlARTView.h"

#include "platform/testing/TemporaryFolder.h"

#include <QMenu>
#include <QTest>

#include <filesystem>
#include <optional>

namespace brisance {
namespace {

namespace fs = std::filesystem;

// The built libraries the copies come from; TextOf also reads expected texts here, so expectations
// survive changes to the test's own folder.
const fs::path kBuiltLanguages = fs::path(BRISANCE_PROGRAM_DIR) / "Language Resources";

// A program folder of its own, whose language folder holds copies of the
// named built libraries.
class DocumentLanguageTest : public testing::DocumentTest {
protected:
    void UseLanguages(std::initializer_list<std::pair<const char*, const char*>> copies)
    {
        fs::create_directories(LanguageFolder());
        for (const auto& [from, to] : copies)
            fs::copy_file(kBuiltLanguages / from, LanguageFolder() / to);
        // Emplaced only after the copies exist; being a fixture member, it lives as long as the
        // fixture does.
        programFolderInUse.emplace(programFolder.path());
    }

    fs::path LanguageFolder() const { return programFolder.path() / "Language Resources"; }

    static std::string TextOf(const char* library, std::int32_t id)
    {
        CLangLoader loader;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a failed open still fails the test.
        EXPECT_TRUE(loader.OpenResourceLibrary((kBuiltLanguages / library).string()));
        return loader.LoadResString(id);
    }

    // Clicks the language item of this file in the language menu, as a user does.
    void ClickLanguage(docAudiogramModule& document, const std::string& filename)
    {
        MenuControlArray& items = *document.Menus().mnuLanguage;
        QMenu& menu = *document.Menus().mnuToolsSwitchLanguage;
        for (std::int32_t index = 0; index <= items.UBound(); ++index) {
            // Items carry their library file name in the Tag, so the item is found by file name
            // and not by caption.
            if (items.Tag(index) != filename)
                continue;
            // The menu is popped up first so that actionGeometry gives the item's place on a shown
            // widget, where the click then lands.
            menu.popup(QPoint(0, 0));
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&items.Action(index)).center());
            return;
        }
        // Reached only when no item carries that file name.
        ADD_FAILURE() << "no language item for " << filename;
    }

    static std::string CheckedLanguage(docAudiogramModule& document)
    {
        MenuControlArray& items = *document.Menus().mnuLanguage;
        // Indexes can be missing from the control array, hence Exists before Checked; an empty
        // string means no item is checked.
        for (std::int32_t index = 0; index <= items.UBound(); ++index)
            if (items.Exists(index) && items.Checked(index))
                return items.Tag(index);
        return {};
    }

    platform::testing::TemporaryFolder programFolder;
    std::optional<ProgramFolderForTests> programFolderInUse;
};

TEST_F(DocumentLanguageTest, AnEmptyLanguageFolderGivesTheTwoMessagesAndEmptyTexts)
{
    UseLanguages({});
    SelectClientWithSession();
    docAudiogramModule& document = OpenDocument();

    // The expected message is the language folder followed directly by .so, with no library name
    // between them, and it must appear twice.
    const std::string message = GetModulePaths().languageFolder + ".so is not found!";
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{message, message}));
    for (const auto& shown : responder.shown()) {
        EXPECT_EQ(shown.style, platform::ui::MB_OK | platform::ui::MB_ICONSTOP);
        EXPECT_EQ(shown.title, "Tessmark");
    }
    // With no library loaded the tab caption stays empty, while the client's name, which comes
    // from the host, still shows.
    EXPECT_EQ(document.tabMain().Caption(0), "");
    EXPECT_EQ(document.sbrMain().PanelText("CLIENT"), "Ann Smith");
    EXPECT_FALSE(document.Menus().mnuLanguage->Visible(0)) << "no language is offered";
}

TEST_F(DocumentLanguageTest, TwoCopiesDifferingOnlyInLetterCaseGiveOneLanguage)
{
    // The second copy differs from the first only in letter case, and the check is that it adds no
    // second language and no second menu item.
    UseLanguages({{"BrisanceENU.so", "BrisanceENU.so"}, {"BrisanceENU.so", "brisanceenu.so"}});
    SelectClientWithSession();
    docAudiogramModule& document = OpenDocument();

    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
    EXPECT_EQ(document.Languages().Count(), 1);
    EXPECT_FALSE(document.Menus().mnuLanguage->Exists(1));
}

TEST_F(DocumentLanguageTest, TheHostsLanguageChoosesTheLibrary)
{
    UseLanguages({{"BrisanceENU.so", "BrisanceENU.so"}, {"BrisanceDEU.so", "BrisanceDEU.so"}});
    host.setLanguage(1031);
    SelectClientWithSession();
    docAudiogramModule& document = OpenDocument();

    EXPECT_EQ(CheckedLanguage(document), "BrisanceDEU.so");
    EXPECT_EQ(document.tabMain().Caption(0), TextOf("BrisanceDEU.so", TR_PURETONE));
    // Shows the two libraries differ for this text, so the caption check above really tells them
    // apart.
    EXPECT_NE(TextOf("BrisanceDEU.so", TR_PURETONE), TextOf("BrisanceENU.so", TR_PURETONE));
}

TEST_F(DocumentLanguageTest, ChoosingGermanTurnsTheViewsGermanAndLeavesTheMenus)
{
    UseLanguages({{"BrisanceENU.so", "BrisanceENU.so"}, {"BrisanceDEU.so", "BrisanceDEU.so"}});
    host.setLanguage(1033);
    SelectClientWithSession();
    docAudiogramModule& document = OpenDocument();
    // The date label and the German item's caption are read before the switch, to show afterwards
    // that neither changed.
    const std::string dateLabel = document.sbrMain().PanelText("DATE");
    const std::string germanCaption = document.Menus().mnuLanguage->Caption(1);

    ClickLanguage(document, "BrisanceDEU.so");

    EXPECT_EQ(CheckedLanguage(document), "BrisanceDEU.so");
    EXPECT_EQ(document.tabMain().Caption(1), TextOf("BrisanceDEU.so", TR_SPEECH));
    INotes& notes = *document.oPureTone().Notes();
    EXPECT_EQ(notes.Caption(), TextOf("BrisanceDEU.so", TR_NOTES));
    EXPECT_EQ(notes.GetNoteTypeLabel(3), TextOf("BrisanceDEU.so", TR_TEST_RELIABILITY));
    EXPECT_EQ(document.oImpedance().IpsilateralReflexTable()->Caption(),
              TextOf("BrisanceDEU.so", TR_IPSILATERAL_ACOUSTIC_REFLEXES));
    EXPECT_EQ(document.Menus().mnuLanguage->Caption(1), germanCaption) << "menus keep their language";
    EXPECT_EQ(document.sbrMain().PanelText("DATE"), dateLabel);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{});
}

TEST_F(DocumentLanguageTest, ALibraryThatFailsOnASwitchKeepsTheOldTexts)
{
    UseLanguages({{"BrisanceENU.so", "BrisanceENU.so"}, {"BrisanceDEU.so", "BrisanceDEU.so"}});
    host.setLanguage(1033);
    SelectClientWithSession();
    docAudiogramModule& document = OpenDocument();
    // The German library is removed after opening, so its menu item still exists but loading it
    // fails.
    fs::remove(LanguageFolder() / "BrisanceDEU.so");

    ClickLanguage(document, "BrisanceDEU.so");

    EXPECT_EQ(ShownTexts(),
              std::vector<std::string>{GetModulePaths().languageFolder + "BrisanceDEU.so.so is not found!"});
    // After the failed load the English item stays checked and the texts stay English.
    EXPECT_EQ(CheckedLanguage(document), "BrisanceENU.so");
    EXPECT_EQ(document.tabMain().Caption(1), TextOf("BrisanceENU.so", TR_SPEECH));
    EXPECT_EQ(document.oPureTone().Notes()->Caption(), TextOf("BrisanceENU.so", TR_NOTES));
}

}  // namespace
}  // namespace brisance
