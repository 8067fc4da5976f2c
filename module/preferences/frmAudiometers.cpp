/*
 * A dialog listing audiometers and their calibration dates, loaded from and saved to section
 * kCategory of m_store. The list has an audiometer column and a date column. New adds a row with
 * today's date, Rename opens the audiometer cell for editing in place, Date edits through
 * frmCalibrationDate, and Delete removes a row after confirmation. OK sets OKPressed and rewrites
 * the whole section from the rows, while Cancel and any other reject clear OKPressed. Both
 * LoadAudiometers and SaveAudiometers do nothing while m_store is null.
 */
#include "module/preferences/frmAudiometers.h"

#include "module/core/ListView.h"
#include "module/core/ModuleGlobals.h"
#include "module/core/ModuleHelp.h"
#include "module/core/StoreSelection.h"
#include "module/core/TextResources.h"
#include "module/panels/TwipsGeometry.h"
#include "module/panels/frmCalibrationDate.h"

#include "platform/runtime/Dates.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

#include <string>

namespace brisance {

namespace ui = platform::ui;

namespace {

// The layout, in twips: the list on the left, the buttons in a column on its right.
constexpr int kMargin = 120;
constexpr int kListWidth = 6000;
constexpr int kListHeight = 3600;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kButtonPitch = 450;

constexpr int kAudiometerColumn = 0;
constexpr int kDateColumn = 1;
// The audiometer text a row had before the user edited it in place.
constexpr int kSavedTextRole = Qt::UserRole + 16;

QString Text(TextResources id)
{
    // Strings come from the module's resource text loader, keyed by the given id.
    return QString::fromStdString(ModuleGlobals::UiTextLoader()->LoadResString(id));
}

}  // namespace

frmAudiometers::frmAudiometers(QWidget* parent) : QDialog(parent)
{
    lvwAudiometers = new ListView(this);
    lvwAudiometers->setObjectName("lvwAudiometers");
    lvwAudiometers->setColumnCount(2);
    lvwAudiometers->setHeaderLabels({Text(TR_AUDIOMAKEMODELSERIAL), Text(TR_CALIBRATION_DATE)});
    // A cell opens for editing on the platform's edit key or on a click on an already selected
    // row. Each row must also carry ItemIsEditable, which AddRow sets.
    lvwAudiometers->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    lvwAudiometers->setGeometry(twipsRect(kMargin, kMargin, kListWidth, kListHeight));
    // Three quarters of the list for the audiometer, a fifth for the date;
    // the date does not stretch to the list's right edge.
    QHeaderView& header = *lvwAudiometers->header();
    const int listWidth = lvwAudiometers->width();
    header.setStretchLastSection(false);
    // The division is integer division. For a list 400 pixels wide, the columns get 300 and 80,
    // leaving 20 pixels empty at the right.
    header.resizeSection(kAudiometerColumn, listWidth * 3 / 4);
    header.resizeSection(kDateColumn, listWidth / 5);

    const auto button = [this](const char* name, TextResources caption) {
        auto* b = new QPushButton(Text(caption), this);
        b->setObjectName(name);
        return b;
    };
    cmdNew = button("cmdNew", TR_NEW);
    cmdRename = button("cmdRename", TR_RENAME);
    cmdChangeDate = button("cmdChangeDate", TR_DATE);
    cmdDelete = button("cmdDelete", TR_DELETE);
    cmdOK = button("cmdOK", TR_OK);
    cmdCancel = button("cmdCancel", TR_CANCEL);
    setWindowTitle(QString::fromStdString(ModuleGlobals::UiTextLoader()->LoadResString2(TR_AUDIOMETERS)));

    // 2 × 120 + 6000 = 6240 twips, one margin to the right of the list.
    const int buttonLeft = 2 * kMargin + kListWidth;
    int top = kMargin;
    // The four action buttons start at 120 twips and step down by 450, to 570, 1020 and 1470.
    for (QPushButton* b : {cmdNew, cmdRename, cmdChangeDate, cmdDelete}) {
        b->setGeometry(twipsRect(buttonLeft, top, kButtonWidth, kButtonHeight));
        top += kButtonPitch;
    }
    const int listBottom = kMargin + kListHeight;
    // Cancel's bottom lines up with the list's bottom at 3720 twips, so its top is 3345. OK sits
    // one pitch higher, at 2895.
    cmdCancel->setGeometry(twipsRect(buttonLeft, listBottom - kButtonHeight, kButtonWidth, kButtonHeight));
    cmdOK->setGeometry(twipsRect(buttonLeft, listBottom - kButtonHeight - kButtonPitch, kButtonWidth, kButtonHeight));
    // The dialog is fixed at 6240 + 1215 + 120 = 7575 by 3840 twips, so it cannot be resized.
    setFixedSize(twipsRect(0, 0, buttonLeft + kButtonWidth + kMargin, listBottom + kMargin).size());

    // Every cell change, including the commit of an in-place rename, goes through RowEdited.
    connect(lvwAudiometers, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* row, int column) { RowEdited(*row, column); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdRename, &QPushButton::clicked, this, [this] { cmdRename_Click(); });
    connect(cmdChangeDate, &QPushButton::clicked, this, [this] { cmdChangeDate_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Cancel goes through the reject override, as does Escape through QDialog's key handling, so
    // either way OKPressed is cleared.
    connect(cmdCancel, &QPushButton::clicked, this, &frmAudiometers::reject);
}

void frmAudiometers::LoadAudiometers()
{
    if (!m_store)
        return;
    StoreSelectionKeeper keeper(*m_store, kCategory, 0);
    // Each key in the section becomes a row, with the key's value as the date text.
    for (const std::string& audiometer : SelectedSectionKeys(*m_store))
        AddRow(QString::fromStdString(audiometer), QString::fromStdString(m_store->get_Value(audiometer).toString()));
}

void frmAudiometers::reject()
{
    OKPressed = false;
    QDialog::reject();
}

void frmAudiometers::keyPressEvent(QKeyEvent* event)
{
    // F1 opens context help and is consumed. Every other key goes on to QDialog, which keeps Enter
    // and Escape working.
    if (event->key() == Qt::Key_F1) {
        ShowContextHelp(this, kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

QTreeWidgetItem& frmAudiometers::AddRow(const QString& audiometer, const QString& date)
{
    // The blocker keeps itemChanged quiet while the row is filled in, so RowEdited never sees a
    // half-built row.
    const QSignalBlocker quiet(lvwAudiometers);
    QTreeWidgetItem& row =
        lvwAudiometers->AddItem(std::to_string(m_nextRowKey++) + "K", audiometer.toStdString(), 0);
    row.setText(kDateColumn, date);
    // Seeding the saved text lets a later emptying edit restore the name the row was created with.
    row.setData(kAudiometerColumn, kSavedTextRole, audiometer);
    row.setFlags(row.flags() | Qt::ItemIsEditable);
    return row;
}

QTreeWidgetItem* frmAudiometers::SelectedRow() const
{
    const auto selected = lvwAudiometers->selectedItems();
    // Only the first selected item is used. The button handlers return early when nothing is
    // selected.
    return selected.isEmpty() ? nullptr : selected.front();
}

// The audiometer text is the row's key in the store: an edit that leaves it
// empty would store the date under no name, so it keeps the old one.
void frmAudiometers::RowEdited(QTreeWidgetItem& row, int column)
{
    // Changes to the date column pass through unchecked.
    if (column != kAudiometerColumn)
        return;
    // Without the blocker, the restoring setText would fire itemChanged and re-enter this method.
    const QSignalBlocker quiet(lvwAudiometers);
    // Text made only of spaces counts as empty, so an edit to "   " brings back the previous name.
    if (row.text(column).trimmed().isEmpty())
        row.setText(column, row.data(column, kSavedTextRole).toString());
    else
        row.setData(column, kSavedTextRole, row.text(column));
}

void frmAudiometers::cmdNew_Click()
{
    namespace runtime = platform::runtime;
    // The new row is neither selected nor opened for editing, so renaming it needs a separate
    // Rename.
    AddRow(Text(TR_NEW_AUDIOMETER), QString::fromStdString(runtime::shortDateText(runtime::today())));
}

void frmAudiometers::cmdRename_Click()
{
    QTreeWidgetItem* row = SelectedRow();
    if (!row)
        return;
    // Focus moves to the list first so the editor opens in it. The edit is committed through
    // itemChanged and RowEdited.
    lvwAudiometers->setFocus();
    lvwAudiometers->editItem(row, kAudiometerColumn);
}

void frmAudiometers::cmdChangeDate_Click()
{
    QTreeWidgetItem* row = SelectedRow();
    if (!row)
        return;
    frmCalibrationDate dialog(row->text(kDateColumn).toStdString(), this);
    dialog.exec();
    // An empty NewDate, as when the date dialog gives no date, leaves the row's date unchanged.
    if (!dialog.NewDate().empty())
        row->setText(kDateColumn, QString::fromStdString(dialog.NewDate()));
}

void frmAudiometers::cmdDelete_Click()
{
    QTreeWidgetItem* row = SelectedRow();
    if (!row)
        return;
    const auto& texts = *ModuleGlobals::UiTextLoader();
    // Only a Yes answer deletes the row. Deleting a QTreeWidgetItem also removes it from its tree.
    if (ui::messageBox(this, texts.LoadResString(TR_ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_AUDIOMETER),
                       texts.LoadResString(TR_CONFIRM_DELETE), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        delete row;
}

void frmAudiometers::cmdOK_Click()
{
    // The flag is set before the save and the accept, so it is already true by the time the dialog
    // closes.
    OKPressed = true;
    SaveAudiometers();
    accept();
}

// Rows of one text make one entry: the later row's date wins.
void frmAudiometers::SaveAudiometers()
{
    if (!m_store)
        return;
    StoreSelectionKeeper keeper(*m_store, kCategory, 0);
    // Clearing the section first means rows that were deleted, and old names of renamed rows, do
    // not survive the save.
    m_store->ClearSection();
    for (int i = 0; i < lvwAudiometers->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *lvwAudiometers->topLevelItem(i);
        m_store->put_Value(row.text(kAudiometerColumn).toStdString(), row.text(kDateColumn).toStdString());
    }
}

}  // namespace brisance
