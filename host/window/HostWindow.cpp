/*
 * Keeps a client list beside a vertical splitter that holds the record view above a stack showing
 * either a message label or the frame where a module's document object is embedded. The window and
 * modules share state through the host context: the window writes the current user, client,
 * session and action to show there, and installs two callbacks. One callback redraws the record
 * once, queued, after a module writes actions. The other moves the record's highlight to the
 * document a module holds. An open document must accept Close before the client changes, another
 * module starts or the window closes. A combined report prints only when an open module's visit is
 * saved and highlighted.
 */
#include "host/window/HostWindow.h"

#include "host/Client.h"
#include "host/CombinedReport.h"
#include "host/HostContext.h"
#include "host/ModuleCatalog.h"
#include "host/ModuleClass.h"
#include "host/window/ClientDialog.h"
#include "host/window/DateConversion.h"
#include "host/window/RecordView.h"

#include "platform/com/HResult.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/RuntimeError.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

namespace {

// Role under which each list item keeps its client's row id in column 0; selectClient and
// selectedClient read it back from there.
constexpr int kIdRole = Qt::UserRole + 1;
// Without a module the record takes this share of the height (150 of 600
// pixels at the default size): a few visits.
constexpr int kRecordShare = 4;
// The rows the record keeps however much the module would take.
constexpr int kFewestRecordRows = 5;

QString clientName(const ClientRecord& client)
{
    // Builds "Last, First Middle": trimming drops the space an empty middle name leaves, and with
    // no last name the comma is dropped too, so last "" and first "Ann" give "Ann".
    QString name = QString::fromStdString(client.lastName);
    const QString given = QString::fromStdString((client.firstName + " " + client.middleName));
    if (!given.trimmed().isEmpty()) name += (name.isEmpty() ? QString() : QStringLiteral(", ")) + given.trimmed();
    return name;
}

// Chooses the client's session of today for the module: the last one when
// it is of today, else a new one that the module's first action makes.
void chooseTodaysSession(HostContext& context, HostDatabase& database, RowId client)
{
    // Whole days are compared through floor, so any two moments of one day match, such as 45000.2
    // and 45000.6.
    const Date moment = platform::runtime::now().days;
    const auto sessions = database.sessions(client);
    // Both fields are cleared first, so exactly one of them is set on return.
    context.session.reset();
    context.sessionToOpen.reset();
    if (!sessions.empty() && std::floor(sessions.back().date) == std::floor(moment))
        context.session = sessions.back().id;
    else
        context.sessionToOpen = moment;
}

}  // namespace

HostWindow::HostWindow(QWidget* parent)
    : QMainWindow(parent),
      m_database(*HostContext::current().database()),
      m_clients(new QTreeWidget),
      m_record(new RecordView),
      m_users(new QComboBox),
      m_moduleArea(new QLabel),
      m_documentFrame(new QWidget),
      m_moduleStack(new QStackedWidget),
      m_recordAndModule(new QSplitter(Qt::Vertical))
{
    setWindowTitle(tr("Brisance Host"));
    m_clients->setColumnCount(3);
    m_clients->setHeaderLabels({tr("Client"), tr("Number"), tr("Birth date")});
    m_clients->setRootIsDecorated(false);
    m_clients->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_moduleArea->setAlignment(Qt::AlignCenter);
    m_moduleArea->setWordWrap(true);

    m_documentFrame->setObjectName(QStringLiteral("documentFrame"));
    m_moduleStack->addWidget(m_moduleArea);
    m_moduleStack->addWidget(m_documentFrame);
    // Bundles the document frame with the window's menu bar and status bar; this is what SetFrame
    // hands to the document.
    m_frame = {m_documentFrame, menuBar(), statusBar()};
    m_recordAndModule->addWidget(m_record);
    m_recordAndModule->addWidget(m_moduleStack);
    // Neither the record nor the module area can be dragged to nothing.
    m_recordAndModule->setChildrenCollapsible(false);
    // Both filters feed arrangeRecord: a splitter resize, or a new size hint from the document.
    m_recordAndModule->installEventFilter(this);
    m_documentFrame->installEventFilter(this);
    auto* main = new QSplitter(Qt::Horizontal);
    main->addWidget(m_clients);
    main->addWidget(m_recordAndModule);
    main->setStretchFactor(1, 2);
    setCentralWidget(main);
    buildActions();
    // Fits a 1366 x 768 screen with the window's title bar and a task bar.
    resize(1280, 690);
    // Before the window is shown the splitter may have no height; arrangeRecord then returns at
    // once, and the later Resize event arranges it.
    arrangeRecord();
    // Both callbacks capture this; the destructor clears them.
    HostContext::current().actionsWritten = [this] { showRecordSoon(); };
    HostContext::current().actionHeld = [this](RowId action) { followModule(action); };

    connect(m_clients, &QTreeWidget::currentItemChanged, this, &HostWindow::showSelectedClient);
    connect(m_clients, &QTreeWidget::itemDoubleClicked, this, [this] { editClient(); });
    connect(m_record, &RecordView::actionActivated, this, [this](RowId action) { startModule(action); });
    connect(m_users, &QComboBox::currentIndexChanged, this, [this] {
        const QVariant id = m_users->currentData();
        HostContext::current().user = id.isValid() ? std::optional<RowId>(id.toLongLong()) : std::nullopt;
    });
    // A database error while filling the lists ends in a message box instead of leaving the
    // constructor by an exception.
    guarded([this] {
        refreshUsers();
        refreshClients();
    });
    showSelectedClient();
}

HostWindow::~HostWindow()
{
    // Clears the callbacks so the context cannot call into a destroyed window.
    HostContext::current().actionsWritten = nullptr;
    HostContext::current().actionHeld = nullptr;
}

void HostWindow::buildActions()
{
    QToolBar* tools = addToolBar(tr("Clients"));
    tools->setObjectName(QStringLiteral("tbrClients"));
    tools->addAction(tr("&New client..."), this, [this] { addClient(); });
    tools->addAction(tr("&Edit client..."), this, [this] { editClient(); });
    tools->addAction(tr("&Start module"), this, [this] { startModule(m_record->currentAction()); });
    tools->addAction(tr("&Print combined report"), this, [this] { printReport(); });
    tools->addSeparator();
    tools->addWidget(new QLabel(tr("User: ")));
    tools->addWidget(m_users);
}

template <class Step>
void HostWindow::guarded(Step step)
{
    // Only RuntimeError is caught; other exceptions still propagate. The box is opened with open()
    // and deletes itself on close, so guarded returns without waiting for it.
    try {
        step();
    } catch (const platform::runtime::RuntimeError& error) {
        const QString text = QString::fromStdString(error.description());
        statusBar()->showMessage(text);
        auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}

void HostWindow::refreshUsers()
{
    // Blocked so the clear and refill fire no index change; the user is written to the context
    // explicitly at the end.
    const QSignalBlocker blocker(m_users);
    m_users->clear();
    for (const UserRecord& user : m_database.users())
        m_users->addItem(QString::fromStdString(user.initials + (user.name.empty() ? "" : " (" + user.name + ")")),
                         QVariant::fromValue<qlonglong>(user.id));
    const auto& current = HostContext::current().user;
    const int index = current ? m_users->findData(QVariant::fromValue<qlonglong>(*current)) : -1;
    // An unknown or absent user falls back to the first entry. With no users, index 0 cannot be
    // set, currentData is invalid and the user becomes nullopt.
    m_users->setCurrentIndex(index >= 0 ? index : 0);
    const QVariant id = m_users->currentData();
    HostContext::current().user = id.isValid() ? std::optional<RowId>(id.toLongLong()) : std::nullopt;
}

void HostWindow::refreshClients()
{
    // Filling the list is no change of client: the callers show the one
    // selected afterwards.
    const QSignalBlocker blocker(m_clients);
    // Read before clear, which destroys the items holding the ids.
    const auto selected = selectedClient();
    m_clients->clear();
    for (const ClientRecord& client : m_database.clients()) {
        auto* item = new QTreeWidgetItem(m_clients, {clientName(client), QString::fromStdString(client.clientNo),
                                                     client.birthDate ? toQDate(*client.birthDate).toString(Qt::ISODate)
                                                                      : QString()});
        item->setData(0, kIdRole, QVariant::fromValue<qlonglong>(client.id));
    }
    // Reselection still happens under the blocker, so it is not reported as a change of client.
    if (selected) selectClient(*selected);
}

bool HostWindow::selectClient(RowId client)
{
    for (int row = 0; row < m_clients->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_clients->topLevelItem(row);
        if (item->data(0, kIdRole).toLongLong() == client) {
            // Emits currentItemChanged unless signals are blocked; storeClient and refreshClients
            // block them.
            m_clients->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return true;
        }
    }
    return false;
}

std::optional<RowId> HostWindow::selectedClient() const
{
    const QTreeWidgetItem* item = m_clients->currentItem();
    if (!item) return std::nullopt;
    return item->data(0, kIdRole).toLongLong();
}

bool HostWindow::selectUser(RowId user)
{
    const int index = m_users->findData(QVariant::fromValue<qlonglong>(user));
    if (index < 0) return false;
    m_users->setCurrentIndex(index);
    return true;
}

void HostWindow::showSelectedClient()
{
    HostContext& context = HostContext::current();
    // A document that refuses to close keeps its client: the list goes back to that client and the
    // new selection is not taken.
    if (!closeModule()) {
        keepModuleClient();
        return;
    }
    // The session and the action to show belong to the previous client, so they are dropped with
    // it.
    context.client = selectedClient();
    context.session.reset();
    context.sessionToOpen.reset();
    context.showAction.reset();
    showRecord();
    m_moduleArea->setText(context.client ? tr("Start the module to work with this client.")
                                         : tr("Select a client, or add one."));
}

// The module still works for the client it was started for: the list and
// the record show that client again. A click or a key selects its row only
// after the list told of the change, so the list is put back once more when
// the view is done with it.
void HostWindow::keepModuleClient()
{
    const auto putBack = [this] {
        const QSignalBlocker blocker(m_clients);
        const auto& client = HostContext::current().client;
        // If the module's client is no longer in the list, nothing is left selected.
        if (!client || !selectClient(*client)) m_clients->setCurrentItem(nullptr);
    };
    putBack();
    // Queued so it runs after the view has finished handling the click or key that moved the
    // selection.
    QMetaObject::invokeMethod(this, putBack, Qt::QueuedConnection);
    // A question that the module asked may have let the record show the other client.
    showRecord();
}

void HostWindow::showRecord()
{
    guarded([this] {
        m_record->showClient(m_database, HostContext::current().client);
        if (m_heldAction) m_record->showAction(*m_heldAction);
    });
}

// A module saves field by field: the record is shown again once, after it.
void HostWindow::showRecordSoon()
{
    // exchange returns the old flag: while a refresh is already queued, later calls do nothing, so
    // many field writes cause one redraw.
    if (std::exchange(m_recordRefreshPending, true)) return;
    QMetaObject::invokeMethod(this, [this] {
        m_recordRefreshPending = false;
        showRecord();
    }, Qt::QueuedConnection);
}

// A module holds the actions of one document; the first one it names stands
// for them all (the audiogram, where there is one).
void HostWindow::followModule(RowId action)
{
    // Ignored when no document is open, or when the action belongs to the same document as the
    // held one.
    if (!m_document || (m_heldAction && ofOneDocument(*m_heldAction, action))) return;
    m_heldAction = action;
    showRecordSoon();
}

bool HostWindow::ofOneDocument(RowId first, RowId second)
{
    const auto one = m_database.action(first);
    const auto other = m_database.action(second);
    // One document means the same session id and the same time stamp; if either action is missing,
    // the answer is false.
    return one && other && one->sessionId == other->sessionId && one->timeStamp == other->timeStamp;
}

void HostWindow::arrangeRecord()
{
    // The height the two panes share once the handle is taken off.
    const int height = m_recordAndModule->height() - m_recordAndModule->handleWidth();
    if (height <= 0) return;
    const QWidget* document =
        m_document ? m_documentFrame->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // With a document, the record gets what the document's size hint leaves; without one, a
    // quarter. Example: height 600 gives 150 without a document, and 80 with a hint of 520.
    const int record = document ? height - document->sizeHint().height() : height / kRecordShare;
    // Capped at height so std::clamp's lower bound never exceeds its upper one.
    const int fewest = std::min(m_record->heightForRows(kFewestRecordRows), height);
    // If five rows need 110 pixels, the 80 from the example becomes 110 and the module gets 490.
    const int recordHeight = std::clamp(record, fewest, height);
    m_recordAndModule->setSizes({recordHeight, height - recordHeight});
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The document tells a new size hint by a layout request to its frame.
    if ((watched == m_recordAndModule && event->type() == QEvent::Resize) ||
        (watched == m_documentFrame && event->type() == QEvent::LayoutRequest))
        arrangeRecord();
    return QMainWindow::eventFilter(watched, event);
}

ClientDialog* HostWindow::addClient()
{
    // An empty record has id 0, which storeClient treats as a new client.
    return openClientDialog(ClientRecord{});
}

ClientDialog* HostWindow::editClient()
{
    const auto client = selectedClient();
    if (!client) return nullptr;
    std::optional<ClientRecord> record;
    // On a database error record stays empty and no dialog opens.
    guarded([&] { record = m_database.client(*client); });
    return record ? openClientDialog(*record) : nullptr;
}

ClientDialog* HostWindow::openClientDialog(const ClientRecord& client)
{
    auto* dialog = new ClientDialog(client, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { storeClient(dialog->client()); });
    dialog->open();
    return dialog;
}

void HostWindow::storeClient(const ClientRecord& client)
{
    guarded([&] {
        RowId id = client.id;
        // Id 0 marks a client not yet stored.
        if (id == 0)
            id = m_database.addClient(client);
        else
            m_database.updateClient(client);
        refreshClients();
        {
            // The new or edited client is selected silently, and then shown explicitly; showing it
            // also closes any open module.
            const QSignalBlocker blocker(m_clients);
            selectClient(id);
        }
        showSelectedClient();
    });
}

void HostWindow::startModule(const std::optional<RowId>& showAction)
{
    const auto client = selectedClient();
    // Nothing starts without a selected client, or while the current document refuses to close.
    if (!client || !closeModule()) return;
    guarded([&] {
        const auto modules = ModuleCatalog(m_database).modules();
        if (modules.empty()) {
            m_moduleArea->setText(tr("No module is registered with the host."));
            return;
        }
        // Only the first registered module is started.
        const ModuleRecord& module = modules.front();
        HostContext& context = HostContext::current();
        // Set before Show, since the document may read the action to show and the module identity
        // while showing.
        context.showAction = showAction;
        context.runningModule = module.identity();

        platform::com::ComPtr<platform::com::IDocumentObject> document;
        if (const platform::com::HRESULT hr = createModuleObject(module.clsid, document); platform::com::failed(hr)) {
            m_moduleArea->setText(tr("%1 cannot be started: it %2.")
                                      .arg(QString::fromStdString(module.name), QString::fromStdString(whyNotCreated(hr))));
            return;
        }
        // Chosen only after creation succeeds, so a failed start leaves the session fields
        // untouched.
        chooseTodaysSession(context, m_database, *client);
        m_moduleStack->setCurrentWidget(m_documentFrame);
        // Stored before Show so that followModule, which ignores calls while no document is open,
        // follows actions the document holds while it shows.
        m_document = document;
        m_document->SetFrame(&m_frame);
        m_document->Show();
        // Run after Show, when the document's widget and its size hint exist.
        arrangeRecord();
    });
}

bool HostWindow::closeModule()
{
    // The document's question waits in an event loop of its own: a close
    // that arrives there leaves the decision to the close that asks.
    if (m_closingModule) return false;
    if (m_document) {
        // The flag is restored on every return, including a refused close.
        const QScopedValueRollback closing(m_closingModule, true);
        // A local reference keeps the document alive for the whole of Close, even if m_document
        // changes meanwhile.
        const platform::com::ComPtr<platform::com::IDocumentObject> document = m_document;
        // A failing HRESULT means the document refused; it stays open and the caller must not go
        // on.
        if (platform::com::failed(document->Close())) return false;
        m_document = nullptr;
        // With the document closed, the record is redrawn without the held action's highlight.
        m_heldAction.reset();
        showRecord();
    }
    m_moduleStack->setCurrentWidget(m_moduleArea);
    arrangeRecord();
    return true;
}

void HostWindow::printReport(const std::string& printerName)
{
    const auto action = m_record->currentAction();
    if (!action) {
        statusBar()->showMessage(tr("Choose the action whose report is to be printed."));
        return;
    }
    // The report is of what the host holds: while the module is open, only
    // the saved visit it shows is printed.
    if (m_document && (m_document->IsDirty() == platform::com::S_OK || !m_heldAction)) {
        statusBar()->showMessage(
            tr("The visit on screen is not saved: save it first, then print its combined report."));
        return;
    }
    // m_heldAction is set here: the check above returned otherwise.
    if (m_document && !ofOneDocument(*action, *m_heldAction)) {
        statusBar()->showMessage(tr("The record highlights a visit other than the one on screen: highlight the "
                                    "visit on screen, then print its combined report."));
        return;
    }
    guarded([&] {
        // An empty name means the report went to a printer; otherwise it names the file written.
        const std::string file = printCombinedReport(*action, printerName);
        const QString visit = visitText(*action);
        statusBar()->showMessage(file.empty() ? tr("The combined report of %1 was printed.").arg(visit)
                                              : tr("The combined report of %1 was printed to %2.")
                                                    .arg(visit, QString::fromStdString(file)));
    });
}

// The client, the date and the data type of an action.
QString HostWindow::visitText(RowId action)
{
    const auto record = m_database.action(action);
    // Each lookup depends on the previous one; any missing link ends in the plain "action <id>"
    // text.
    const auto session = record ? m_database.session(record->sessionId) : std::nullopt;
    const auto client = session ? m_database.client(session->clientId) : std::nullopt;
    if (!client) return tr("action %1").arg(action);
    QString text = clientName(*client);
    if (!client->clientNo.empty()) text += QStringLiteral(" (%1)").arg(QString::fromStdString(client->clientNo));
    // record is set here, because a client was found only through it.
    return text + QStringLiteral(", ") +
           QString::fromStdString(platform::runtime::shortDateText(platform::runtime::Date{record->dateCreated})) +
           QStringLiteral(", ") + dataTypeName(record->dataTypeCode);
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    if (!closeModule()) {
        // Ignoring the event keeps the window open while the document refuses to close.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

}  // namespace host
