/*
 * Tests the profile manager dialog against a real keyed store. SetUp writes profiles into sections
 * 0, 3, 20 and 21 of category 0, adds some global options, moves the store's selection elsewhere,
 * and Open gives a new dialog the store and the in-use section before showing it. The helpers
 * drive the dialog as a user would: they click list rows, buttons and More-menu items and type
 * into the in-place name editor. Meanwhile the fixture's responder records each message, help or
 * file dialog and answers it from replies queued beforehand. Stored, SectionData and GlobalOptions
 * read values back under a StoreSelectionKeeper, so the checks themselves leave the store's
 * selection where the dialog put it.
 */
#include "module/preferences/frmProfileManager.h"

#include "module/core/ListView.h"
#include "module/core/ModulePaths.h"
#include "module/core/StoreSelection.h"
#include "module/core/StoreSnapshot.h"
#include "module/core/TextResources.h"
#include "module/preferences/ProfileExportFile.h"
#include "module/preferences/frmPreferences.h"
#include "module/preferences/tests/DialogTestSupport.h"

#include "platform/runtime/VariantRecord.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/TemporaryFolder.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brisance {
namespace {

using namespace testing;
namespace fs = std::filesystem;
namespace runtime = platform::runtime;
namespace ui = platform::ui;
using runtime::Variant;
using Bytes = std::vector<std::uint8_t>;

// One row of the profile list as the tests compare it: its key, its caption and whether it is
// bold. The defaulted == lets whole lists be compared with EXPECT_EQ.
struct Listed {
    std::string key;
    std::string text;
    bool bold;
    bool operator==(const Listed&) const = default;
};

// Prints a row in GoogleTest failure messages, for example 0K "Standard (Default)" bold.
std::ostream& operator<<(std::ostream& out, const Listed& item)
{
    return out << item.key << " \"" << item.text << "\"" << (item.bold ? " bold" : "");
}

// Section of the profile that Open marks as in use. The list shows it under the key "3K", the
// section number followed by K.
constexpr std::int16_t kCurrent = 3;

class frmProfileManagerTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        store = NewStore();
        // Only section 0 is the default. Section 21 holds a profile so the tests can show that
        // rows stop at section 20.
        AddProfile(0, "Standard", true);
        AddProfile(kCurrent, "Clinic", false);
        AddProfile(20, "Last", false);
        AddProfile(21, "Beyond the list", false);
        {
            // The keeper selects category 0, section 0 while it lives. PTPanels goes into the
            // Standard profile; then the category switches to the global options, where PTAvg1 and
            // GENRightOnLeft are written for the export and import tests.
            StoreSelectionKeeper keeper(*store, 0, 0);
            store->put_Value("PTPanels", std::int32_t{5});
            store->put_Category(frmProfileManager::kGlobalOptionsCategory);
            store->put_Value("PTAvg1", std::int32_t{84});
            store->put_Value("GENRightOnLeft", true);
        }
        // Somewhere else than the profiles, to see that the dialog puts the selection back.
        store->put_Category(7);
        store->put_Section(5);
        Open();
    }
    void TearDown() override
    {
        form.reset();
        // A reset's mark stays until the next document's initialisation clears it.
        ModuleGlobals::SetPreferencesReset(false);
        DialogTest::TearDown();
    }

    void Open()
    {
        // Each call replaces the dialog, so a test can reopen it after changing the program
        // folder, as the developer-button test does.
        form = std::make_unique<frmProfileManager>();
        form->Preferences(store);
        form->CurrentProfile(kCurrent);
        form->show();
    }

    void AddProfile(std::int16_t section, const std::string& name, bool isDefault)
    {
        // Writes the name and the default flag into category 0 of the section. The keeper restores
        // the store's earlier selection, so adding a profile never moves the selection that
        // ExpectSelectionPutBack checks.
        StoreSelectionKeeper keeper(*store, 0, section);
        store->put_Value("Profile", name);
        store->put_Value("DftProfile", isDefault);
    }

    // Reads one value. An absent key gives a null Variant, which the tests use to detect a deleted
    // or empty section.
    Variant Stored(std::int16_t section, const std::string& key, std::int16_t category = 0)
    {
        StoreSelectionKeeper keeper(*store, category, section);
        return store->get_Value(key);
    }

    // All of category 0 of a section as one Variant. This is the form compared after an import and
    // passed to ProfileExportBytes.
    Variant SectionData(std::int16_t section)
    {
        StoreSelectionKeeper keeper(*store, 0, section);
        return store->get_SectionData();
    }

    Variant GlobalOptions()
    {
        StoreSelectionKeeper keeper(*store, frmProfileManager::kGlobalOptionsCategory, 0);
        return store->get_CategoryData();
    }

    ListView& List() { return *child<ListView>(*form, "lvwProfiles"); }

    // Reads the rows from top to bottom, so a comparison also checks the list's order.
    std::vector<Listed> Shown()
    {
        std::vector<Listed> items;
        for (int i = 0; i < List().topLevelItemCount(); ++i) {
            const QTreeWidgetItem& item = *List().topLevelItem(i);
            items.push_back({ListView::Key(item), item.text(0).toStdString(), item.font(0).bold()});
        }
        return items;
    }

    std::string SelectedKey()
    {
        const auto selected = List().selectedItems();
        // An empty key means no row is selected.
        return selected.isEmpty() ? "" : ListView::Key(*selected.front());
    }

    void Select(const std::string& key)
    {
        QTreeWidgetItem* item = List().FindItem(key);
        ASSERT_NE(item, nullptr) << key << " is not listed";
        List().clearSelection();  // a click on a selected item would start editing its name
        // A real click through the viewport, so the dialog's own click handling runs; that
        // handling is what enables More.
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().visualItemRect(item).center());
        // Fails here if the click landed elsewhere or the dialog refused the selection.
        ASSERT_EQ(SelectedKey(), key);
    }

    void Click(const char* button) { click(child<QPushButton>(*form, button)); }

    // Opens the More menu and chooses the item.
    void Choose(const char* item)
    {
        Click("cmdMore");
        // The menu is looked up by object name among the dialog's children once More has been
        // clicked.
        QMenu* menu = form->findChild<QMenu*>("popupMenu");
        ASSERT_NE(menu, nullptr) << "More opened no menu";
        QAction* action = menu->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        // trigger runs the action's handler directly. Hiding the menu afterwards leaves no popup
        // open for the next Choose.
        action->trigger();
        menu->hide();
    }

    // The open in-place editor of the list, or null.
    QLineEdit* Editor() { return openEditor(List()); }

    // Types over the text of the open label editor and ends the edit with Return.
    void TypeName(const QString& text)
    {
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << "no label editor is open";
        // The edit is committed with Return, and events are processed until the editor closes, so
        // the name is stored before the caller reads it back.
        clearText(editor);
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(platform::testing::processUntil([this] { return !Editor(); }));
    }

    void ExpectSelectionPutBack()
    {
        EXPECT_EQ(store->get_Category(), 7);
        EXPECT_EQ(store->get_Section(), 5);
    }

    // Uses the same loader as the dialog, so expected texts match whatever language is loaded.
    static std::string Text(TextResources id) { return ModuleGlobals::UiTextLoader()->LoadResString(id); }

    // The last message box shown.
    const ui::ShownDialog& LastShown()
    {
        // When nothing has been shown, a default-constructed ShownDialog is returned, so .text or
        // .style checks fail instead of reading an empty list.
        static const ui::ShownDialog none;
        return responder.shown().empty() ? none : responder.shown().back();
    }

    // Declared before programFolderInUse because members are built in declaration order and that
    // member reads this path. files holds the profile files written and read by the export and
    // import tests.
    const platform::testing::TemporaryFolder programFolder;
    // Nothing a test writes lands in the build output.
    const ProgramFolderForTests programFolderInUse{programFolder.path()};
    const platform::testing::TemporaryFolder files;
    // The store the dialog edits; tests keep it and read it back after each action.
    vellum::ComPtr<vellum::IVellumKeyedStore> store;
    std::unique_ptr<frmProfileManager> form;
};

TEST_F(frmProfileManagerTest, ListsTheProfilesOfSections0To20WithTheDefaultBoldAndSuffixed)
{
    // Section 21 is absent because only sections 0 to 20 are listed. The default row is bold and
    // has a suffix added to its caption.
    EXPECT_EQ(Shown(), (std::vector<Listed>{{"0K", "Standard (Default)", true},
                                            {"3K", "Clinic", false},
                                            {"20K", "Last", false}}));
    // The tag holds the bare section number, without the K.
    EXPECT_EQ(ListView::Tag(*List().FindItem("20K")), "20");
    EXPECT_EQ(SelectedKey(), "3K") << "the profile in use is selected";
    EXPECT_EQ(List().headerItem()->text(0), "Profile Name");
    EXPECT_EQ(form->windowTitle().toStdString(), ModuleGlobals::UiTextLoader()->LoadResString2(TR_PROFILE_MANAGER));
    ExpectSelectionPutBack();

    // More starts disabled even though the in-use row is selected; only a click enables it.
    EXPECT_FALSE(child<QPushButton>(*form, "cmdMore")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Select("20K"));
    EXPECT_TRUE(child<QPushButton>(*form, "cmdMore")->isEnabled()) << "clicking an item enables More";
    EXPECT_FALSE(child<QPushButton>(*form, "cmdTemp")->isVisible()) << "developer buttons without debug.debug";
    EXPECT_FALSE(child<QPushButton>(*form, "cmdTempExport")->isVisible());
}

TEST_F(frmProfileManagerTest, NewCopyAndRenameStoreTheTypedNames)
{
    // Sections 1 and 2 are free, so New takes 1 and the Copy below takes 2.
    Click("cmdNew");
    ASSERT_NE(Editor(), nullptr) << "New starts editing the new profile's name";
    EXPECT_EQ(Editor()->text().toStdString(), Text(TR_MY_NEW_PROFILE));
    EXPECT_EQ(SelectedKey(), "1K") << "the first free section";
    ASSERT_NO_FATAL_FAILURE(TypeName("Paediatric"));
    EXPECT_EQ(Stored(1, "Profile"), Variant("Paediatric"));
    EXPECT_EQ(Stored(1, "DftProfile"), Variant(false));

    // The copy carries section 0's settings such as PTPanels, but not its default flag.
    ASSERT_NO_FATAL_FAILURE(Select("0K"));
    ASSERT_NO_FATAL_FAILURE(Choose("mnuCopy"));
    ASSERT_NE(Editor(), nullptr) << "Copy starts editing the copy's name";
    EXPECT_EQ(Editor()->text().toStdString(), Text(TR_COPY_OF) + " Standard");
    // Return accepts the proposed name unchanged.
    QTest::keyClick(Editor(), Qt::Key_Return);
    ASSERT_TRUE(platform::testing::processUntil([this] { return !Editor(); }));
    EXPECT_EQ(SelectedKey(), "2K");
    EXPECT_EQ(Stored(2, "PTPanels"), Variant(std::int32_t{5})) << "the source's settings are copied";
    EXPECT_EQ(Stored(2, "Profile"), Variant(Text(TR_COPY_OF) + " Standard"));
    EXPECT_EQ(Stored(2, "DftProfile"), Variant(false));

    ASSERT_NO_FATAL_FAILURE(Select("3K"));
    ASSERT_NO_FATAL_FAILURE(Choose("mnuRename"));
    ASSERT_NO_FATAL_FAILURE(TypeName("Adults"));
    EXPECT_EQ(Stored(kCurrent, "Profile"), Variant("Adults"));
    EXPECT_EQ(Shown(), (std::vector<Listed>{{"0K", "Standard (Default)", true},
                                            {"1K", "Paediatric", false},
                                            {"2K", Text(TR_COPY_OF) + " Standard", false},
                                            {"3K", "Adults", false},
                                            {"20K", "Last", false}}));
    ExpectSelectionPutBack();
}

TEST_F(frmProfileManagerTest, RenamingKeepsTheNameWhenTheTypedOneIsBlankAndNeverStoresTheDefaultsSuffix)
{
    // Each case renames one row. Empty or spaces-only text keeps the old name, and renaming the
    // default stores the bare name while the list still adds the suffix.
    const struct {
        std::int16_t section;
        const char* editorStart;
        QString typed;
        const char* stored;
        Listed shown;
    } cases[] = {
        {kCurrent, "Clinic", "", "Clinic", {"3K", "Clinic", false}},
        {20, "Last", "   ", "Last", {"20K", "Last", false}},
        {0, "Standard", "Basic", "Basic", {"0K", "Basic (Default)", true}},
    };
    // All cases run in one dialog; they touch different sections, so earlier renames do not affect
    // later ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.key);
        ASSERT_NO_FATAL_FAILURE(Select(c.shown.key));
        ASSERT_NO_FATAL_FAILURE(Choose("mnuRename"));
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->text().toStdString(), c.editorStart) << "the editor starts from the profile's own name";
        ASSERT_NO_FATAL_FAILURE(TypeName(c.typed));
        EXPECT_EQ(Stored(c.section, "Profile"), Variant(c.stored));
        const QTreeWidgetItem& item = *List().FindItem(c.shown.key);
        EXPECT_EQ((Listed{c.shown.key, item.text(0).toStdString(), item.font(0).bold()}), c.shown);
    }
}

TEST_F(frmProfileManagerTest, WithEveryListedPlaceTakenNewCopyAndImportRefuseAndChangeNothing)
{
    // Fills every free section from 0 to 20, which gives 21 listed profiles. Section 21 already
    // holds one but lies outside the list.
    for (std::int16_t section = 0; section <= 20; ++section)
        if (Stored(section, "Profile").isNull())
            AddProfile(section, "Profile " + std::to_string(section), false);
    // Handing the store over again makes the dialog list the profiles added after it opened.
    form->Preferences(store);
    const Variant before = store->get_Data();
    ASSERT_NO_FATAL_FAILURE(Select("0K"));

    Click("cmdNew");
    ASSERT_NO_FATAL_FAILURE(Choose("mnuCopy"));
    ASSERT_NO_FATAL_FAILURE(Choose("mnuImportFromFile"));
    // New, Copy and Import each show the no-free-place message, and Import shows no file dialog
    // before it.
    ASSERT_EQ(responder.shown().size(), 3u) << "one message each, and no file dialog";
    ASSERT_EQ(Text(TR_NO_FREE_PROFILE_PLACE), "There is no free place for another profile. Delete a profile first.");
    for (const ui::ShownDialog& shown : responder.shown()) {
        EXPECT_EQ(shown.kind, ui::DialogKind::MessageBox);
        EXPECT_EQ(shown.text, Text(TR_NO_FREE_PROFILE_PLACE));
    }
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(store->get_Data(), before);
    EXPECT_EQ(List().topLevelItemCount(), 21);
}

TEST_F(frmProfileManagerTest, DeleteRemovesAnyProfileButTheOneInUse)
{
    // Deleting the profile in use, section 3, is refused silently: the store and the list stay
    // unchanged and no message appears.
    const Variant before = store->get_Data();
    ASSERT_NO_FATAL_FAILURE(Select("3K"));
    ASSERT_NO_FATAL_FAILURE(Choose("mnuDelete"));
    EXPECT_EQ(store->get_Data(), before);
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_TRUE(responder.shown().empty()) << "without a message";

    ASSERT_NO_FATAL_FAILURE(Select("0K"));
    ASSERT_NO_FATAL_FAILURE(Choose("mnuDelete"));
    // Deleting section 0 removes all of its category 0 values, not only the name.
    EXPECT_TRUE(Stored(0, "Profile").isNull());
    EXPECT_TRUE(Stored(0, "PTPanels").isNull()) << "the whole section goes";
    EXPECT_EQ(Shown(), (std::vector<Listed>{{"3K", "Clinic", false}, {"20K", "Last", false}}));
    ExpectSelectionPutBack();
}

TEST_F(frmProfileManagerTest, SetAsDefaultLeavesExactlyOneDefault)
{
    // Section 20 also becomes a default, so the check covers clearing more than one old default.
    AddProfile(20, "Last", true);  // a second default
    ASSERT_NO_FATAL_FAILURE(Select("3K"));
    ASSERT_NO_FATAL_FAILURE(Choose("mnuDefault"));
    EXPECT_EQ(Stored(0, "DftProfile"), Variant(false));
    EXPECT_EQ(Stored(kCurrent, "DftProfile"), Variant(true));
    EXPECT_EQ(Stored(20, "DftProfile"), Variant(false));
    // Sections without a profile get no flag written. Section 21 keeps its false flag because it
    // lies beyond the list.
    EXPECT_TRUE(Stored(1, "DftProfile").isNull()) << "sections without a profile stay empty";
    EXPECT_EQ(Stored(21, "DftProfile"), Variant(false)) << "beyond the list: untouched";
    EXPECT_EQ(Shown(), (std::vector<Listed>{{"0K", "Standard", false},
                                            {"3K", "Clinic (Default)", true},
                                            {"20K", "Last", false}}));
    ExpectSelectionPutBack();
}

TEST_F(frmProfileManagerTest, EditOpensThePreferencesOfTheSelectedProfileOnTheirFirstTab)
{
    ASSERT_NO_FATAL_FAILURE(Select("20K"));
    std::int16_t section = -1;
    int tab = -1;
    QString caption;
    // Runs when a frmPreferences dialog appears. It records the section, tab and caption the
    // dialog opened with, ticks a checkbox and presses OK.
    dialogs.answer<frmPreferences>([&](frmPreferences& preferences) {
        section = preferences.Preferences()->get_Section();
        tab = child<QTabBar>(preferences, "tabMain")->currentIndex();
        caption = preferences.windowTitle();
        click(child<QCheckBox>(preferences, "chkPTShowTestData"));
        click(child<QPushButton>(preferences, "cmdOK"));
    });
    Click("cmdEdit");
    EXPECT_EQ(section, 20);
    EXPECT_EQ(tab, 0);
    EXPECT_TRUE(caption.endsWith(" (Last)")) << caption.toStdString();
    // PTPanels changes in section 20 only, so the edit went to the selected profile and not to the
    // one in use.
    EXPECT_EQ(Stored(20, "PTPanels"), Variant(std::int32_t{1}));
    EXPECT_TRUE(Stored(kCurrent, "PTPanels").isNull());
    ExpectSelectionPutBack();

    List().clearSelection();
    // With no row selected, Edit opens nothing.
    Click("cmdEdit");  // nothing to edit: no dialog opens
}

TEST_F(frmProfileManagerTest, OkCancelAndF1)
{
    // F1 goes to the responder as a help request, recorded with its kind and style.
    QTest::keyClick(form.get(), Qt::Key_F1);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].kind, ui::DialogKind::Help);
    EXPECT_EQ(responder.shown()[0].style, 110u);

    Click("cmdOK");
    EXPECT_TRUE(form->OKPressed);
    EXPECT_FALSE(form->isVisible());
    // Showing the dialog again between the clicks checks that Cancel clears the flag that OK set.
    form->show();
    Click("cmdCancel");
    EXPECT_FALSE(form->OKPressed);
    EXPECT_FALSE(form->isVisible());
}

// Export and import.

class ProfileFileTest : public frmProfileManagerTest {
protected:
    fs::path File(const char* name) const { return files.path() / name; }

    // Exports the listed profile, choosing the path in the save dialog and
    // answering the overwrite question when one is given.
    void Export(const std::string& key, const fs::path& chosen, std::optional<int> overwrite = {})
    {
        ASSERT_NO_FATAL_FAILURE(Select(key));
        // Replies are queued in the order the dialogs appear: the save-file dialog first, then the
        // overwrite question if the file already exists.
        responder.queue(ui::reply::File{chosen.string()});
        if (overwrite)
            responder.queue(ui::reply::Button{*overwrite});
        ASSERT_NO_FATAL_FAILURE(Choose("mnuExportToFile"));
    }

    // Imports the file, answering the global-options question when one is given.
    void Import(const fs::path& file, std::optional<int> answer = {})
    {
        // Section 0 is selected only because More needs a selected row. The import goes to the
        // first free section, not to the selected one.
        ASSERT_NO_FATAL_FAILURE(Select("0K"));
        responder.queue(ui::reply::File{file.string()});
        if (answer)
            responder.queue(ui::reply::Button{*answer});
        ASSERT_NO_FATAL_FAILURE(Choose("mnuImportFromFile"));
    }
};

TEST_F(ProfileFileTest, ARoundTripGivesBackTheProfileAndTheGlobalOptions)
{
    const Variant clinic = SectionData(kCurrent);
    const Variant globalOptions = GlobalOptions();
    // Chosen as "clinic", the file is written with the .profile suffix added.
    ASSERT_NO_FATAL_FAILURE(Export("3K", File("clinic")));
    const Bytes exported = ReadFile(File("clinic.profile"));
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(LastShown().text, Text(TR_EXPORT_COMPLETE));
    EXPECT_EQ(LastShown().style, ui::MB_OK | ui::MB_ICONINFORMATION);
    ExpectSelectionPutBack();

    // Another machine's global options, replaced on Yes.
    {
        // ClearCategory also drops GENRightOnLeft, so Yes must bring back every global option, not
        // just PTAvg1.
        StoreSelectionKeeper keeper(*store, frmProfileManager::kGlobalOptionsCategory, 0);
        store->ClearCategory();
        store->put_Value("PTAvg1", std::int32_t{1});
    }
    ASSERT_NO_FATAL_FAILURE(Import(File("clinic.profile"), ui::IDYES));
    // Sections 1 and 2 are free, and the import takes 1.
    EXPECT_EQ(SectionData(1), clinic) << "stored at the first free section";
    EXPECT_EQ(GlobalOptions(), globalOptions);
    EXPECT_EQ(Shown()[1], (Listed{"1K", "Clinic", false}));
    ExpectSelectionPutBack();

    // Re-exporting the imported copy from section 1 gives the same bytes as the export from
    // section 3, so the file does not depend on the section.
    ASSERT_NO_FATAL_FAILURE(Export("1K", File("again.profile")));
    EXPECT_EQ(ReadFile(File("again.profile")), exported);
}

TEST_F(ProfileFileTest, TheFileDialogsOfferProfileFiles)
{
    ASSERT_NO_FATAL_FAILURE(Export("0K", File("x.profile")));
    ASSERT_FALSE(responder.shown().empty());
    EXPECT_EQ(responder.shown()[0].kind, ui::DialogKind::SaveFile);
    // The filter uses the description|pattern form, limited to .profile files.
    EXPECT_EQ(responder.shown()[0].text, "Tavo Audiogram Profiles (*.profile)|*.profile");
}

TEST_F(ProfileFileTest, TheSuffixIsAddedUnlessTheNameEndsInItInAnyCase)
{
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"x", "x.profile"}, {"y.PROFILE", "y.PROFILE"}, {"z.profile.txt", "z.profile.txt.profile"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ASSERT_NO_FATAL_FAILURE(Export("0K", File(c.chosen)));
        EXPECT_TRUE(fs::exists(File(c.written)));
    }
    std::vector<fs::path> written;
    // Listing the folder proves that only the three expected files were written.
    for (const auto& entry : fs::directory_iterator(files.path())) written.push_back(entry.path().filename());
    std::ranges::sort(written);
    EXPECT_EQ(written, (std::vector<fs::path>{"x.profile", "y.PROFILE", "z.profile.txt.profile"}));
}

TEST_F(ProfileFileTest, AnExistingFileIsReplacedOnlyOnYesAndOnlyWhenTheNewOneIsWhole)
{
    const Bytes old = {'o', 'l', 'd'};
    WriteFile(File("x.profile"), old);

    // Chosen as "x": the question is about "x.profile", the file to be written.
    ASSERT_NO_FATAL_FAILURE(Export("0K", File("x"), ui::IDNO));
    EXPECT_EQ(LastShown().text, Text(TR_THIS_FILE_ALREADY_EXISTS_DO_YOU_WANT_TO_OVERWRITE_));
    EXPECT_EQ(LastShown().title, Text(TR_CONFIRM_OVERWRITE));
    EXPECT_EQ(ReadFile(File("x.profile")), old);
    EXPECT_FALSE(fs::exists(File("x")));

    // A write that fails part-way.
    {
        // A 50000-character comment makes the export much larger than the 4096-byte limit below,
        // so the write fails part-way.
        StoreSelectionKeeper keeper(*store, 0, 0);
        store->put_Value("Comments", std::string(50000, 'x'));
    }
    {
        // The size limit applies only inside this block.
        const platform::testing::FileSizeLimit limit(4096);
        ASSERT_NO_FATAL_FAILURE(Export("0K", File("x.profile"), ui::IDYES));
    }
    // The message adds the path and the system's reason after the failure text. The old bytes
    // remain, so a failed write never replaces the existing file.
    EXPECT_EQ(LastShown().text, Text(TR_EXPORT_FAILED) + "\n\n\"" + File("x.profile").string() +
                                    "\" cannot be written: File too large");
    EXPECT_EQ(ReadFile(File("x.profile")), old);

    // Without the limit, the same export replaces the file with a whole export of section 0.
    ASSERT_NO_FATAL_FAILURE(Export("0K", File("x.profile"), ui::IDYES));
    EXPECT_EQ(LastShown().text, Text(TR_EXPORT_COMPLETE));
    EXPECT_EQ(ReadProfileExport(ReadFile(File("x.profile"))).profile, SectionData(0));
}

TEST_F(ProfileFileTest, DamagedFilesGiveTheirMessageAndLeaveTheStoreAsItWas)
{
    // Each case starts from a valid export of section 0 and changes one thing. patched overwrites
    // bytes at an offset; records keeps the first 26 bytes and appends two new variant records.
    const Bytes good = ProfileExportBytes(SectionData(0), GlobalOptions());
    const auto patched = [&](std::size_t at, Bytes patch) {
        Bytes file = good;
        std::ranges::copy(patch, file.begin() + static_cast<std::ptrdiff_t>(at));
        return file;
    };
    const auto records = [&](const Variant& profile, const Variant& globalOptions) {
        Bytes file(good.begin(), good.begin() + 26);
        runtime::writeVariantRecord(file, profile);
        runtime::writeVariantRecord(file, globalOptions);
        return file;
    };
    const std::string notExport = "Import file is not a valid export file";
    const struct {
        const char* name;
        Bytes file;
        std::string message;
    } cases[] = {
        {"wrong header", patched(0, {'X'}), notExport},
        {"version 101", patched(22, {101}), "Import file version is not readable"},
        {"truncated record", Bytes(good.begin(), good.end() - 3), notExport},
        {"element count beyond the file", patched(30, {0xFF, 0xFF, 0xFF, 0x7F}), notExport},
        {"dimension count beyond the file", patched(28, {0xFF, 0x7F}), notExport},
        {"no byte array", records(Variant("Standard"), GlobalOptions()), notExport},
        {"content the store refuses", records(Variant::fromBytes(Bytes{1, 2, 3}), GlobalOptions()), notExport},
        {"global options the store refuses", records(SectionData(0), Variant::fromBytes(Bytes{9, 9})), notExport},
    };
    // Only the version case has its own message. Every damaged file must leave the store and the
    // three-row list unchanged and show a stop-icon message.
    const Variant before = store->get_Data();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(File("damaged.profile"), c.file);
        ASSERT_NO_FATAL_FAILURE(Import(File("damaged.profile")));
        EXPECT_EQ(LastShown().text, c.message);
        EXPECT_EQ(LastShown().style, ui::MB_OK | ui::MB_ICONHAND);
        EXPECT_EQ(store->get_Data(), before);
        EXPECT_EQ(Shown().size(), 3u);
    }
}

TEST_F(ProfileFileTest, AFileLargerThanAnExportCanBeIsRefusedBeforeItIsReadAndLeavesTheStoreAsItWas)
{
    // A real export followed by a hole: sparse, so the test stays cheap.
    const fs::path file = File("huge.profile");
    WriteFile(file, ProfileExportBytes(SectionData(0), GlobalOptions()));
    // 16 << 30 bytes is 16 GiB. resize_file extends the file with a hole, so little disk space is
    // used.
    fs::resize_file(file, std::uintmax_t{16} << 30);
    const Variant before = store->get_Data();

    ASSERT_NO_FATAL_FAILURE(Import(file));
    // Only parts of the text are checked: that it says the file is too large and names the file.
    EXPECT_NE(LastShown().text.find("too large"), std::string::npos) << LastShown().text;
    EXPECT_NE(LastShown().text.find(file.string()), std::string::npos) << LastShown().text;
    EXPECT_EQ(LastShown().style & ui::MB_ICONHAND, ui::MB_ICONHAND);
    EXPECT_EQ(store->get_Data(), before);
}

TEST_F(ProfileFileTest, TheGlobalOptionsQuestionDecidesWhatIsImportedAndTheProfileIsNeverTheDefault)
{
    ASSERT_NO_FATAL_FAILURE(Export("0K", File("standard.profile")));
    // These are the options at export time. PTAvg1 is then changed, so Yes and No give different
    // global options.
    const Variant exportedOptions = GlobalOptions();
    {
        StoreSelectionKeeper keeper(*store, frmProfileManager::kGlobalOptionsCategory, 0);
        store->put_Value("PTAvg1", std::int32_t{1});
    }
    const Variant localOptions = GlobalOptions();
    const Variant before = store->get_Data();

    const struct {
        int answer;
        bool imported;
        Variant globalOptions;
    } cases[] = {
        {ui::IDCANCEL, false, localOptions},
        {ui::IDNO, true, localOptions},
        {ui::IDYES, true, exportedOptions},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case restores the store and hands it to the dialog again, so every import starts
        // from the same data and list.
        store->put_Data(before);
        form->Preferences(store);
        ASSERT_NO_FATAL_FAILURE(Import(File("standard.profile"), c.answer));
        const ui::ShownDialog& question = LastShown();
        EXPECT_EQ(question.text, Text(TR_THIS_IMPORT_FILE_CONTAINTS_GLOBAL_OPTION_SETTINGS));
        // MB_DEFBUTTON2 makes the second button, No, the default.
        EXPECT_EQ(question.style, ui::MB_YESNOCANCEL | ui::MB_HELP | ui::MB_DEFBUTTON2);
        EXPECT_EQ(GlobalOptions(), c.globalOptions);
        // Cancel imports nothing at all. No imports the profile and keeps the local options; Yes
        // also replaces them.
        if (!c.imported) {
            EXPECT_EQ(store->get_Data(), before);
            continue;
        }
        EXPECT_EQ(Stored(1, "Profile"), Variant("Standard"));
        EXPECT_EQ(Stored(1, "PTPanels"), Variant(std::int32_t{5}));
        EXPECT_EQ(Stored(1, "DftProfile"), Variant(false)) << "an imported profile is never the default";
        EXPECT_EQ(Shown()[1], (Listed{"1K", "Standard", false}));
        ExpectSelectionPutBack();
    }
}

// Reset to the host's shared default profile.

class ResetTest : public frmProfileManagerTest {
protected:
    void Reset(int answer)
    {
        // Queues the answer to the confirmation before clicking the reset button.
        responder.queue(ui::reply::Button{answer});
        Click("cmdReset_to_ORVEL");
    }

    // Checks shared by every failed reset: a missing-profile error with a stop icon, the store and
    // list untouched, and no reset mark set.
    void ExpectNothingChanged(const Variant& before)
    {
        EXPECT_EQ(LastShown().text, Text(TR_LOCALE_PROFILE_MISSING));
        EXPECT_EQ(LastShown().style, ui::MB_OK | ui::MB_ICONHAND);
        EXPECT_EQ(store->get_Data(), before);
        EXPECT_EQ(Shown().size(), 3u);
        EXPECT_FALSE(ModuleGlobals::PreferencesReset());
    }
};

TEST_F(ResetTest, OkReplacesTheStoreByTheSharedDefaultProfileAndCancelKeepsIt)
{
    // Builds the shared default in its own store, with section 0 as the default plus section 4,
    // and writes it to the file named by SharedProfileFile.
    const auto shared = NewStore();
    shared->put_Value("Profile", "ORVEL");
    shared->put_Value("DftProfile", true);
    shared->put_Section(4);
    shared->put_Value("Profile", "Second");
    WriteFile(SharedProfileFile(), ProfileRecord(shared->get_Data()));
    const Variant before = store->get_Data();

    Reset(ui::IDCANCEL);
    ASSERT_EQ(responder.shown().size(), 1u);
    // The two confirmation texts are joined by a blank line made of CR LF pairs.
    EXPECT_EQ(LastShown().text, Text(TR_RESET_TO_ORVEL_SURE1) + "\r\n\r\n" + Text(TR_RESET_TO_ORVEL_SURE2));
    EXPECT_EQ(LastShown().title, Text(TR_RESET_TO_ORVEL));
    EXPECT_EQ(LastShown().style, ui::MB_OKCANCEL);
    EXPECT_EQ(store->get_Data(), before);
    EXPECT_FALSE(ModuleGlobals::PreferencesReset());

    // OK replaces the whole store and sets the reset mark that TearDown clears.
    Reset(ui::IDOK);
    // Only the two confirmations were shown.
    EXPECT_EQ(responder.shown().size(), 2u) << "no message after a reset";
    EXPECT_EQ(store->get_Data(), shared->get_Data());
    EXPECT_EQ(Shown(), (std::vector<Listed>{{"0K", "ORVEL (Default)", true}, {"4K", "Second", false}}));
    EXPECT_TRUE(ModuleGlobals::PreferencesReset());
}

TEST_F(ResetTest, AMissingSharedProfileChangesNothing)
{
    const Variant before = store->get_Data();
    Reset(ui::IDOK);
    ExpectNothingChanged(before);
}

TEST_F(ResetTest, ADamagedSharedProfileChangesNothing)
{
    // A cut-off byte record and a well-formed record whose content the store rejects both end as a
    // missing profile.
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"a truncated record", {0x11, 0x20, 0x01, 0x00, 0x10, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
        {"content the store refuses", ProfileRecord(Variant::fromBytes(Bytes{1, 2, 3}))},
    };
    const Variant before = store->get_Data();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(SharedProfileFile(), c.file);
        Reset(ui::IDOK);
        ExpectNothingChanged(before);
    }
}

// The developer buttons.

TEST_F(frmProfileManagerTest, TheDeveloperExportWritesTheWholeStoreIntoTheProgramFolder)
{
    // An empty debug.debug in the program folder makes a newly opened dialog show the two
    // developer buttons. The Data folder is created beforehand.
    WriteFile(programFolder.path() / "debug.debug", {});
    fs::create_directories(programFolder.path() / "Data");
    Open();
    ASSERT_TRUE(child<QPushButton>(*form, "cmdTemp")->isVisible());
    ASSERT_TRUE(child<QPushButton>(*form, "cmdTempExport")->isVisible());

    Click("cmdTempExport");
    EXPECT_TRUE(responder.shown().empty());
    // The export writes the whole store, not one profile, as a snapshot.
    EXPECT_EQ(ReadStoreSnapshot((programFolder.path() / "Data" / "New Standard Profile.dat").string()),
              store->get_Data());
    EXPECT_FALSE(fs::exists(fs::path(BRISANCE_PROGRAM_DIR) / "Data" / "New Standard Profile.dat"));

    // A profile written straight to the store appears only after cmdTemp refills the list. It
    // lands third, between 3K and 20K.
    AddProfile(9, "Added behind the list's back", false);
    Click("cmdTemp");
    EXPECT_EQ(Shown()[2], (Listed{"9K", "Added behind the list's back", false}));
}

TEST_F(frmProfileManagerTest, ShowsItsCaptions)
{
    expectCaptions(*form, {{"cmdEdit", Text(TR_EDIT)}});
}

}  // namespace
}  // namespace brisance
