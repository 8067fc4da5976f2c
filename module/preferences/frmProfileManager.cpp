/*
 * Shows the profiles kept in a keyed store's profiles category and lets the user create,
 * duplicate, rename, delete, mark as default, export, import and reset them. Each profile is a
 * numbered section whose "Profile" value is its name; a section whose name is empty counts as free
 * and is not listed. Preferences hands over the store and fills the list, where each item is keyed
 * by its number plus "K" and tagged with the number. Commands run through Run, which shows a
 * raised runtime error instead of letting it leave the Qt slot, and they reach the store through a
 * StoreSelectionKeeper scoped to the step. OK and Cancel record the outcome in OKPressed.
 */
#include "module/preferences/frmProfileManager.h"

#include "module/core/ListView.h"
#include "module/core/ModuleGlobals.h"
#include "module/core/ModuleHelp.h"
#include "module/core/ModulePaths.h"
#include "module/core/PreferenceValues.h"
#include "module/core/ProgramTitle.h"
#include "module/core/ShowRaisedError.h"
#include "module/core/StoreSelection.h"
#include "module/core/StoreSnapshot.h"
#include "module/core/TextResources.h"
#include "module/core/UserPreferences.h"
#include "module/panels/PopupMenu.h"
#include "module/panels/TwipsGeometry.h"
#include "module/preferences/ProfileExportFile.h"
#include "module/preferences/frmPreferences.h"

#include "platform/com/Creation.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/system/WholeFile.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

namespace brisance {

namespace runtime = platform::runtime;
namespace ui = platform::ui;

namespace {

// The layout, in twips: the list under its label on the left, the commands in
// a column on its right, the reset and the developer buttons under the list.
constexpr int kMargin = 120;
constexpr int kLabelHeight = 255;
// The list starts 60 twips under the label's bottom: 120 + 255 + 60 = 435.
constexpr int kListTop = kMargin + kLabelHeight + 60;
constexpr int kListWidth = 4200;
constexpr int kListHeight = 3300;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;
// A pitch of 450 against a height of 375 leaves 75 twips between stacked buttons.
constexpr int kButtonPitch = 450;
constexpr int kResetWidth = 2535;
constexpr int kDeveloperButtonWidth = 1455;

// Both keys are read and written inside each profile's own section.
constexpr const char* kProfileKey = "Profile";
constexpr const char* kDefaultKey = "DftProfile";
constexpr const char* kProfileFilter = "Tavo Audiogram Profiles (*.profile)|*.profile";
constexpr const char* kProfileSuffix = ".profile";

// The profile's own name, without the default's suffix that the item shows.
constexpr int kNameRole = Qt::UserRole + 16;

const CLangLoader& Texts()
{
    // Dereferenced without a check, so the UI text loader must be set before any caption or
    // message is built.
    return *ModuleGlobals::UiTextLoader();
}

QString Text(TextResources id)
{
    return QString::fromStdString(Texts().LoadResString(id));
}

// The label editor starts from the profile's own name and hands the typed
// text to the dialog, which decides what becomes of it.
class ProfileNameDelegate : public QStyledItemDelegate {
public:
    ProfileNameDelegate(QObject* parent, std::function<void(int, const QString&)> renamed)
        : QStyledItemDelegate(parent), m_renamed(std::move(renamed))
    {
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Only a line edit is filled; any other editor starts empty.
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            box->setText(index.data(kNameRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // Nothing is written into the model here: the callback decides, and a blank name leaves
        // the item's text as it was.
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            m_renamed(index.row(), box->text());
    }

private:
    std::function<void(int, const QString&)> m_renamed;
};

// The item shows the name, and for the default profile the name with
// " (Default)" in bold.
void ShowProfile(QTreeWidgetItem& item, const QString& name, bool isDefault)
{
    // The plain name is stored before the shown text, which may carry the default suffix.
    item.setData(0, kNameRole, name);
    item.setText(0, isDefault ? name + " (" + Text(TR_DEFAULT) + ")" : name);
    // The font is read back and bold set either way, so a profile that stops being the default
    // loses its bold.
    QFont font = item.font(0);
    font.setBold(isDefault);
    item.setFont(0, font);
}

// The file dialogs offer ".profile" files and add no extension of their own.
ui::FileDialogRequest ProfileFileRequest()
{
    ui::FileDialogRequest request;
    // Only the filter is set; every other field of the request keeps its default.
    request.filter = kProfileFilter;
    return request;
}

bool HasProfileSuffix(const std::string& path)
{
    // The suffix length, 8, is counted at compile time.
    constexpr std::size_t length = std::char_traits<char>::length(kProfileSuffix);
    // The comparison ignores case, so "A.PROFILE" matches; a path shorter than 8 characters never
    // does.
    return path.size() >= length && QString::fromStdString(path.substr(path.size() - length)).toLower() == kProfileSuffix;
}

bool FileExists(const std::string& path)
{
    // The error code is swallowed, so an unreadable path counts as absent and the check never
    // throws.
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace

frmProfileManager::frmProfileManager(QWidget* parent) : QDialog(parent)
{
    lblAvailableProfiles = new QLabel(this);
    lblAvailableProfiles->setObjectName("lblAvailableProfiles");
    lvwProfiles = new ListView(this);
    lvwProfiles->setObjectName("lvwProfiles");
    lvwProfiles->setColumnCount(1);
    // Editing starts on the platform's edit key or on a click on an item already selected, not on
    // a double-click.
    lvwProfiles->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    lvwProfiles->setItemDelegate(new ProfileNameDelegate(
        lvwProfiles, [this](int row, const QString& typed) { Run([&] { ProfileRenamed(row, typed); }); }));

    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        return b;
    };
    cmdNew = button("cmdNew");
    cmdEdit = button("cmdEdit");
    cmdMore = button("cmdMore");
    cmdReset_to_ORVEL = button("cmdReset_to_ORVEL");
    cmdTemp = button("cmdTemp");
    cmdTempExport = button("cmdTempExport");
    cmdOK = button("cmdOK");
    cmdCancel = button("cmdCancel");
    // More stays disabled until an item is selected.
    cmdMore->setEnabled(false);
    // The reload and export buttons show only in debug mode.
    const bool developer = IsDebugMode();
    cmdTemp->setVisible(developer);
    cmdTempExport->setVisible(developer);

    LoadCaptions();
    PlaceControls();

    // Both a click and a change of current item re-evaluate whether More is usable.
    const auto enableMore = [this] { cmdMore->setEnabled(SelectedItem() != nullptr); };
    connect(lvwProfiles, &QTreeWidget::itemClicked, this, enableMore);
    connect(lvwProfiles, &QTreeWidget::currentItemChanged, this, enableMore);
    const auto on = [this](QPushButton* b, void (frmProfileManager::*handler)()) {
        // The member pointer is captured by value, so each button calls its own handler inside
        // Run.
        connect(b, &QPushButton::clicked, this, [this, handler] { Run([&] { (this->*handler)(); }); });
    };
    on(cmdNew, &frmProfileManager::cmdNew_Click);
    on(cmdEdit, &frmProfileManager::cmdEdit_Click);
    on(cmdMore, &frmProfileManager::cmdMore_Click);
    on(cmdReset_to_ORVEL, &frmProfileManager::cmdReset_to_ORVEL_Click);
    // The developer reload button rebuilds the list straight from the store.
    on(cmdTemp, &frmProfileManager::FillList);
    on(cmdTempExport, &frmProfileManager::cmdTempExport_Click);
    on(cmdOK, &frmProfileManager::cmdOK_Click);
    // Cancel goes through the reject override, which clears OKPressed.
    connect(cmdCancel, &QPushButton::clicked, this, &frmProfileManager::reject);
}

void frmProfileManager::LoadCaptions()
{
    // The title is loaded with LoadResString2, unlike the other captions.
    setWindowTitle(QString::fromStdString(Texts().LoadResString2(TR_PROFILE_MANAGER)));
    lvwProfiles->setHeaderLabels({"Profile Name"});
    lblAvailableProfiles->setText(Text(TR_AVAILABLE_PROFILES));
    cmdNew->setText(Text(TR_NEW));
    cmdEdit->setText(Text(TR_EDIT));
    cmdMore->setText(Text(TR_MORE));
    cmdReset_to_ORVEL->setText(Text(TR_RESET_TO_ORVEL));
    cmdTemp->setText("Reload list");
    cmdTempExport->setText("Export standard");
    cmdOK->setText(Text(TR_OK));
    cmdCancel->setText(Text(TR_CANCEL));
}

void frmProfileManager::PlaceControls()
{
    lblAvailableProfiles->setGeometry(twipsRect(kMargin, kMargin, kListWidth, kLabelHeight));
    lvwProfiles->setGeometry(twipsRect(kMargin, kListTop, kListWidth, kListHeight));
    // The command column starts at 2 * 120 + 4200 = 4440 twips.
    const int buttonLeft = 2 * kMargin + kListWidth;
    int top = kListTop;
    // New, Edit and More get tops 435, 885 and 1335.
    for (QPushButton* b : {cmdNew, cmdEdit, cmdMore}) {
        b->setGeometry(twipsRect(buttonLeft, top, kButtonWidth, kButtonHeight));
        top += kButtonPitch;
    }
    // The list ends at 3735, so Cancel's top is 3360 and OK's is 2910: their bottoms line up with
    // the list's.
    const int listBottom = kListTop + kListHeight;
    cmdCancel->setGeometry(twipsRect(buttonLeft, listBottom - kButtonHeight, kButtonWidth, kButtonHeight));
    cmdOK->setGeometry(twipsRect(buttonLeft, listBottom - kButtonHeight - kButtonPitch, kButtonWidth, kButtonHeight));

    // The bottom row starts at 3855, 120 under the list.
    const int bottomRow = listBottom + kMargin;
    cmdReset_to_ORVEL->setGeometry(twipsRect(kMargin, bottomRow, kResetWidth, kButtonHeight));
    // 4440 + 1335 - 1455 = 4320, so the export button's right edge meets the command column's at
    // 5775; reload sits at 2745, right of the reset button's end at 2655.
    const int developerLeft = buttonLeft + kButtonWidth - kDeveloperButtonWidth;
    cmdTempExport->setGeometry(twipsRect(developerLeft, bottomRow, kDeveloperButtonWidth, kButtonHeight));
    cmdTemp->setGeometry(
        twipsRect(developerLeft - kMargin - kDeveloperButtonWidth, bottomRow, kDeveloperButtonWidth, kButtonHeight));
    // The fixed size is 4440 + 1335 + 120 = 5895 by 3855 + 375 + 120 = 4350 twips.
    setFixedSize(twipsRect(0, 0, buttonLeft + kButtonWidth + kMargin, bottomRow + kButtonHeight + kMargin).size());
}

void frmProfileManager::Preferences(vellum::ComPtr<vellum::IVellumKeyedStore> store)
{
    m_store = std::move(store);
    // The list is filled at once; a null store leaves it empty.
    FillList();
}

void frmProfileManager::CurrentProfile(std::int32_t profile)
{
    // Kept for FillList, which reselects this profile on every rebuild, so the order against
    // Preferences does not matter for the selection.
    m_currentProfile = profile;
    // Signals are blocked so the selection change reaches no handler.
    const QSignalBlocker quiet(lvwProfiles);
    lvwProfiles->setCurrentItem(lvwProfiles->FindItem(std::to_string(profile) + "K"));
}

void frmProfileManager::FillList()
{
    // Blocking signals keeps the clearing and reselecting from reaching the list's handlers.
    const QSignalBlocker quiet(lvwProfiles);
    lvwProfiles->clear();
    if (!m_store)
        return;
    // The keeper is made before the loop moves the section from 0 upward.
    StoreSelectionKeeper keeper(*m_store, kProfilesCategory, 0);
    for (std::int16_t profile = 0; profile <= kLastListedProfile; ++profile) {
        m_store->put_Section(profile);
        const std::string name = PreferenceText(*m_store, kProfileKey);
        // An empty name marks a free section, which is not listed.
        if (name.empty())
            continue;
        // Profile 3 gets the key "3K" and the tag "3", which ProfileNumber parses back.
        QTreeWidgetItem& item = lvwProfiles->AddItem(std::to_string(profile) + "K", name, 0);
        ListView::Tag(item, std::to_string(profile));
        // Made editable so the name delegate can open on it.
        item.setFlags(item.flags() | Qt::ItemIsEditable);
        // The default flag is read from the same section as the name.
        ShowProfile(item, QString::fromStdString(name), PreferenceFlag(*m_store, kDefaultKey));
        if (profile == m_currentProfile)
            lvwProfiles->setCurrentItem(&item);
    }
}

QTreeWidgetItem* frmProfileManager::SelectedItem() const
{
    const auto selected = lvwProfiles->selectedItems();
    // The first selected item, or null when nothing is selected.
    return selected.isEmpty() ? nullptr : selected.front();
}

std::int16_t frmProfileManager::ProfileNumber(const QTreeWidgetItem& item)
{
    // Parses the tag FillList set and narrows it to the store's section type.
    return static_cast<std::int16_t>(std::stoi(ListView::Tag(item)));
}

// The store would take a profile beyond section 20, but no list shows it
// there: the user is told instead of losing it.
std::optional<std::int16_t> frmProfileManager::FreeProfileOrRefuse()
{
    StoreSelectionKeeper keeper(*m_store, kProfilesCategory, 0);
    // The lowest free section wins: with profiles 0, 1 and 3 named, this returns 2.
    for (std::int16_t profile = 0; profile <= kLastListedProfile; ++profile) {
        m_store->put_Section(profile);
        if (PreferenceText(*m_store, kProfileKey).empty())
            return profile;
    }
    // Reached only when every listed section has a name.
    ShowMessage(Texts().LoadResString(TR_NO_FREE_PROFILE_PLACE), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return std::nullopt;
}

void frmProfileManager::EditNewProfileName(std::int16_t profile)
{
    // The list is rebuilt first so the new profile's item exists to be found.
    FillList();
    QTreeWidgetItem* item = lvwProfiles->FindItem(std::to_string(profile) + "K");
    if (!item)
        return;
    lvwProfiles->setCurrentItem(item);
    lvwProfiles->setFocus();
    // Opens the name editor on the new item; what the user types arrives in ProfileRenamed.
    lvwProfiles->editItem(item, 0);
}

// A profile exists while its name is not empty: an edit that leaves the name
// empty or blank would delete it, so it keeps the old name.
void frmProfileManager::ProfileRenamed(int row, const QString& typed)
{
    QTreeWidgetItem* item = lvwProfiles->topLevelItem(row);
    // "   " trims to empty and is ignored, as is a row with no item or a missing store.
    if (!item || !m_store || typed.trimmed().isEmpty())
        return;
    StoreSelectionKeeper keeper(*m_store, kProfilesCategory, ProfileNumber(*item));
    // The typed text is stored as it stands, surrounding spaces included.
    m_store->put_Value(kProfileKey, typed.toStdString());
    const QSignalBlocker quiet(lvwProfiles);
    // The item is redrawn with the new name and the section's default flag.
    ShowProfile(*item, typed, PreferenceFlag(*m_store, kDefaultKey));
}

void frmProfileManager::ShowMessage(const std::string& text, std::uint32_t style)
{
    ui::messageBox(this, text, ProgramTitle(Texts()), style);
}

void frmProfileManager::Run(const std::function<void()>& command)
{
    // Only runtime errors are caught and shown; any other exception passes through.
    try {
        command();
    } catch (const runtime::RuntimeError& error) {
        ShowRaisedError(this, error);
    }
}

void frmProfileManager::cmdNew_Click()
{
    if (!m_store)
        return;
    const std::optional<std::int16_t> profile = FreeProfileOrRefuse();
    if (!profile)
        return;
    {
        // The keeper moves the store to the free section for the block's writes.
        StoreSelectionKeeper keeper(*m_store, kProfilesCategory, *profile);
        // A free section can still hold keys (of a profile without a name):
        // a new profile starts from none.
        m_store->ClearSection();
        // A new profile starts with the resource name and is never the default.
        m_store->put_Value(kProfileKey, Texts().LoadResString(TR_MY_NEW_PROFILE));
        m_store->put_Value(kDefaultKey, false);
    }
    // The user is put straight into renaming it.
    EditNewProfileName(*profile);
}

// The preferences dialog edits the store where it finds it, so the store
// moves to the profile while the dialog shows; it opens on its first tab.
void frmProfileManager::cmdEdit_Click()
{
    const QTreeWidgetItem* item = SelectedItem();
    if (!item || !m_store)
        return;
    // The store stays on the profile until the dialog closes, since the keeper outlives exec.
    StoreSelectionKeeper keeper(*m_store, kProfilesCategory, ProfileNumber(*item));
    frmPreferences dialog(this);
    dialog.Preferences(m_store);
    dialog.LoadPreferences();
    dialog.ProfileName(item->text(0).toStdString());
    // Emitted before exec, so listeners can adjust the dialog before it shows.
    emit PreferencesOpening(dialog);
    dialog.exec();
}

void frmProfileManager::cmdMore_Click()
{
    const auto item = [this](const char* name, TextResources caption, void (frmProfileManager::*handler)()) {
        // Each menu entry runs its handler inside Run, as the buttons do.
        return PopupMenuItem{name, Text(caption), [this, handler] { Run([&] { (this->*handler)(); }); }};
    };
    popupMenu(*this, {item("mnuCopy", TR_DUPLICATE, &frmProfileManager::mnuCopy_Click),
                      item("mnuRename", TR_RENAME, &frmProfileManager::mnuRename_Click),
                      item("mnuDelete", TR_DELETE, &frmProfileManager::mnuDelete_Click),
                      item("mnuDefault", TR_SET_AS_DEFAULT, &frmProfileManager::mnuDefault_Click),
                      item("mnuExportToFile", TR_EXPORT_TO_FILE, &frmProfileManager::mnuExportToFile_Click),
                      item("mnuImportFromFile", TR_IMPORT_FROM_FILE, &frmProfileManager::mnuImportFromFile_Click)});
}

void frmProfileManager::mnuCopy_Click()
{
    const QTreeWidgetItem* source = SelectedItem();
    if (!source || !m_store)
        return;
    const std::optional<std::int16_t> profile = FreeProfileOrRefuse();
    if (!profile)
        return;
    {
        StoreSelectionKeeper keeper(*m_store, kProfilesCategory, ProfileNumber(*source));
        // The whole section is read, then written unchanged into the free section.
        const runtime::Variant data = m_store->get_SectionData();
        const std::string name = PreferenceText(*m_store, kProfileKey);
        m_store->put_Section(*profile);
        m_store->put_SectionData(data);
        // The copy is named with the duplicate prefix, a space, then the source's name.
        m_store->put_Value(kProfileKey, Texts().LoadResString(TR_COPY_OF) + " " + name);
        // Clearing the flag keeps a copy of the default from making a second default.
        m_store->put_Value(kDefaultKey, false);
    }
    EditNewProfileName(*profile);
}

void frmProfileManager::mnuRename_Click()
{
    QTreeWidgetItem* item = SelectedItem();
    if (!item)
        return;
    lvwProfiles->setFocus();
    // The same in-place editor as the edit key, ending in ProfileRenamed.
    lvwProfiles->editItem(item, 0);
}

// The profile in use stays: choosing Delete on it does nothing.
void frmProfileManager::mnuDelete_Click()
{
    const QTreeWidgetItem* item = SelectedItem();
    if (!item || !m_store || ProfileNumber(*item) == m_currentProfile)
        return;
    {
        StoreSelectionKeeper keeper(*m_store, kProfilesCategory, ProfileNumber(*item));
        // Clearing the section empties its name, so it becomes free and drops out of the list.
        m_store->ClearSection();
    }
    FillList();
}

void frmProfileManager::mnuDefault_Click()
{
    const QTreeWidgetItem* item = SelectedItem();
    if (!item || !m_store)
        return;
    const std::int16_t chosen = ProfileNumber(*item);
    {
        StoreSelectionKeeper keeper(*m_store, kProfilesCategory, 0);
        // Each named section gets the flag, true only for the chosen one: choosing 2 sets 0, 1 and
        // 3 to false; free sections are left alone.
        for (std::int16_t profile = 0; profile <= kLastListedProfile; ++profile) {
            m_store->put_Section(profile);
            if (!PreferenceText(*m_store, kProfileKey).empty())
                m_store->put_Value(kDefaultKey, profile == chosen);
        }
    }
    FillList();
}

// The suffix comes first, so that the overwrite question is about the file
// that will be written; the file is replaced only once the new one is whole.
void frmProfileManager::mnuExportToFile_Click()
{
    const QTreeWidgetItem* item = SelectedItem();
    if (!item || !m_store)
        return;
    // No value means the user cancelled the dialog.
    const std::optional<std::string> chosen = ui::getSaveFileName(ProfileFileRequest(), this);
    if (!chosen)
        return;
    std::string path = *chosen;
    // "C:/x/a" becomes "C:/x/a.profile"; "a.Profile" is kept as it is.
    if (!HasProfileSuffix(path))
        path += kProfileSuffix;
    // Any answer but Yes stops the export before anything is read.
    if (FileExists(path) &&
        ui::messageBox(this, Texts().LoadResString(TR_THIS_FILE_ALREADY_EXISTS_DO_YOU_WANT_TO_OVERWRITE_),
                       Texts().LoadResString(TR_CONFIRM_OVERWRITE), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;

    try {
        runtime::Variant profile;
        runtime::Variant globalOptions;
        {
            StoreSelectionKeeper keeper(*m_store, kProfilesCategory, ProfileNumber(*item));
            profile = m_store->get_SectionData();
            // After the profile's section, the whole global options category is read.
            m_store->put_Category(kGlobalOptionsCategory);
            globalOptions = m_store->get_CategoryData();
        }
        platform::system::writeWholeFile(path, ProfileExportBytes(profile, globalOptions));
    } catch (const runtime::RuntimeError& error) {
        // Below the failure, after a blank line, its cause: the file and why it could not be written.
        ShowMessage(Texts().LoadResString(TR_EXPORT_FAILED) + "\n\n" + error.description(),
                    ui::MB_OK | ui::MB_ICONINFORMATION);
        // Returning here keeps the completion message from following the failure.
        return;
    }
    ShowMessage(Texts().LoadResString(TR_EXPORT_COMPLETE), ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Nothing in the store changes until the whole file has been read and a
// scratch store has taken both of its values.
void frmProfileManager::mnuImportFromFile_Click()
{
    if (!m_store)
        return;
    // Free room is checked before a file is chosen, so the user is not sent to pick one in vain.
    const std::optional<std::int16_t> profile = FreeProfileOrRefuse();
    if (!profile)
        return;
    const std::optional<std::string> path = ui::getOpenFileName(ProfileFileRequest(), this);
    if (!path)
        return;
    // The read is capped at the largest export size; a bad format comes back in content.error.
    ProfileExportContent content = ReadProfileExport(platform::system::readWholeFile(*path, kLargestProfileExport));
    if (content.error == ProfileExportError::None) {
        const auto scratch = platform::com::create<vellum::IVellumKeyedStore>(vellum::kVellumKeyedStoreClsid);
        try {
            scratch->put_SectionData(content.profile);
            scratch->put_CategoryData(content.globalOptions);
        } catch (const runtime::RuntimeError&) {
            // Either value refused by the scratch store is reported as not an export file.
            content.error = ProfileExportError::NotExportFile;
        }
    }
    if (content.error != ProfileExportError::None) {
        ShowMessage(ProfileExportErrorText(content.error), ui::MB_OK | ui::MB_ICONHAND);
        return;
    }

    // Yes imports the global options as well, No only the profile, Cancel nothing; No is the
    // default button, and Help opens the import help context.
    const int answer = ui::messageBox(this, Texts().LoadResString(TR_THIS_IMPORT_FILE_CONTAINTS_GLOBAL_OPTION_SETTINGS),
                                      ProgramTitle(Texts()), ui::MB_YESNOCANCEL | ui::MB_HELP | ui::MB_DEFBUTTON2,
                                      {HelpPath(), kImportQuestionHelpContext});
    if (answer == ui::IDCANCEL)
        return;
    {
        // The keeper starts at the global options so Yes can write them before the store moves to
        // the free profile section.
        StoreSelectionKeeper keeper(*m_store, kGlobalOptionsCategory, 0);
        if (answer == ui::IDYES)
            m_store->put_CategoryData(content.globalOptions);
        m_store->put_Category(kProfilesCategory);
        m_store->put_Section(*profile);
        m_store->put_SectionData(content.profile);
        // An imported profile is never the default.
        m_store->put_Value(kDefaultKey, false);
        // A profile is listed by its name: one exported without a name is
        // named after its file.
        if (PreferenceText(*m_store, kProfileKey).empty()) {
            // "/a/Clinic.profile" gives "Clinic"; an empty stem falls back to the new-profile
            // name.
            const std::string stem = std::filesystem::path(*path).stem().string();
            m_store->put_Value(kProfileKey, stem.empty() ? Texts().LoadResString(TR_MY_NEW_PROFILE) : stem);
        }
    }
    FillList();
}

void frmProfileManager::cmdReset_to_ORVEL_Click()
{
    const std::string question =
        Texts().LoadResString(TR_RESET_TO_ORVEL_SURE1) + "\r\n\r\n" + Texts().LoadResString(TR_RESET_TO_ORVEL_SURE2);
    // Only OK resets; Cancel or closing the box leaves the store as it was.
    if (ui::messageBox(this, question, Texts().LoadResString(TR_RESET_TO_ORVEL), ui::MB_OKCANCEL) == ui::IDOK)
        LoadPreferences();
}

void frmProfileManager::LoadPreferences()
{
    if (!m_store)
        return;
    // True only when the default file was read and the store took its content.
    bool replaced = false;
    try {
        runtime::Variant profile;
        if (ReadDefaultProfileFile(profile)) {
            // The file's content goes to the store whole through put_Data.
            m_store->put_Data(profile);
            replaced = true;
        }
    } catch (const runtime::RuntimeError&) {
        replaced = false;  // a damaged file, or content the store refuses: nothing changed
    }
    if (!replaced) {
        ShowMessage(Texts().LoadResString(TR_LOCALE_PROFILE_MISSING), ui::MB_OK | ui::MB_ICONHAND);
        return;
    }
    // The reset flag is set only after the store took the content.
    ModuleGlobals::SetPreferencesReset(true);
    FillList();
}

void frmProfileManager::cmdTempExport_Click()
{
    // Writes a snapshot of the store into the program folder under the standard profile file name.
    if (m_store)
        WriteStoreSnapshot(*m_store, GetModulePaths().programFolder + "/" + kStandardProfileFile);
}

void frmProfileManager::cmdOK_Click()
{
    // The flag is set before accept closes the dialog.
    OKPressed = true;
    accept();
}

void frmProfileManager::reject()
{
    OKPressed = false;
    QDialog::reject();
}

void frmProfileManager::keyPressEvent(QKeyEvent* event)
{
    // F1 opens this dialog's help and is consumed; other keys, Escape included, go to QDialog.
    if (event->key() == Qt::Key_F1) {
        ShowContextHelp(this, kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace brisance
