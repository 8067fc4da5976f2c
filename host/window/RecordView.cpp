/*
 * Shows a client's record as a tree: one row per session and under it one row per action, each
 * action row keeping its row id in a private data role on column 0. showClient rebuilds the whole
 * tree from the database and then makes the earlier current action current again through
 * showAction. currentAction reads that role back, and so does the double-click handler. Session
 * rows carry no id, so they never count as actions.
 */
#include "host/window/RecordView.h"

#include "host/HostDatabase.h"
#include "host/ModuleCatalog.h"
#include "host/window/DateConversion.h"

#include <QHeaderView>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <array>
#include <map>

namespace host {

namespace {

// The role that holds an action's row id. Only action rows set it, which is how they are told
// apart from session rows.
constexpr int kActionRole = Qt::UserRole + 1;

struct DataTypeName {
    int code;
    const char* name;
};

constexpr std::array<DataTypeName, 3> kDataTypeNames{{
    {1, "Audiogram"},
    {15, "Impedance, left ear"},
    {16, "Impedance, right ear"},
}};

QString identityText(std::int32_t identity)
{
    // The cast to unsigned shows a negative identity in two's complement, so -1 gives
    // "0xffffffff". Field width 0 means no padding.
    return QStringLiteral("0x%1").arg(static_cast<std::uint32_t>(identity), 0, 16);
}

}  // namespace

QString dataTypeName(int code)
{
    // A code outside the table falls through to the generic text, so code 7 shows as "Data type
    // 7".
    for (const DataTypeName& known : kDataTypeNames)
        if (known.code == code) return QObject::tr(known.name);
    return QObject::tr("Data type %1").arg(code);
}

RecordView::RecordView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(4);
    setHeaderLabels({tr("Date"), tr("Data type"), tr("Description"), tr("Creator")});
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setAlternatingRowColors(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (const QVariant id = item->data(0, kActionRole); id.isValid()) emit actionActivated(id.toLongLong());
    });
}

void RecordView::showClient(HostDatabase& database, const std::optional<RowId>& client)
{
    // Read before clear(), which drops the current item. It is selected again at the end if the
    // new tree still shows that action.
    const std::optional<RowId> current = currentAction();
    clear();
    if (!client) return;
    // If two modules share an identity, the later one's name wins. An unknown creator falls back
    // to identityText.
    std::map<std::int32_t, QString> creators;
    for (const ModuleRecord& module : ModuleCatalog(database).modules())
        creators[module.identity()] = QString::fromStdString(module.name);
    for (const SessionRecord& session : database.sessions(*client)) {
        auto* sessionItem = new QTreeWidgetItem(this, {tr("Session %1, %2").arg(session.index).arg(dateText(session.date))});
        // A session row fills only its first column, so spanning keeps its text from being cut at
        // the Date column.
        sessionItem->setFirstColumnSpanned(true);
        for (const ActionRecord& action : database.actions(session.id)) {
            const auto creator = creators.find(action.creatorModuleId);
            auto* item = new QTreeWidgetItem(
                sessionItem, {dateText(action.dateCreated), dataTypeName(action.dataTypeCode),
                              QString::fromStdString(action.description),
                              creator != creators.end() ? creator->second : identityText(action.creatorModuleId)});
            item->setData(0, kActionRole, QVariant::fromValue<qlonglong>(action.id));
        }
    }
    expandAll();
    if (current) showAction(*current);
}

bool RecordView::showAction(RowId action)
{
    // Walks every row, session rows included, and stops at the first match.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if ((*it)->data(0, kActionRole) == QVariant::fromValue<qlonglong>(action)) {
            setCurrentItem(*it);
            scrollToItem(*it);
            return true;
        }
    }
    return false;
}

int RecordView::heightForRows(int rows) const
{
    // sizeHintForRow gives -1 on an empty tree, so the font height is the floor. With rows 3, a
    // row of 18, a header of 24 and a frame of 1, the result is 54 + 24 + 2 = 80.
    const int row = std::max(fontMetrics().height(), sizeHintForRow(0));
    return rows * row + header()->sizeHint().height() + 2 * frameWidth();
}

void RecordView::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // Scrolls after the base resize, so the current row stays visible once the viewport has its
    // new size.
    if (currentItem()) scrollToItem(currentItem());
}

std::optional<RowId> RecordView::currentAction() const
{
    const QTreeWidgetItem* item = currentItem();
    if (!item) return std::nullopt;
    const QVariant id = item->data(0, kActionRole);
    // Session rows have no id in the role and give nullopt.
    if (!id.isValid()) return std::nullopt;
    return id.toLongLong();
}

}  // namespace host
