#pragma once
// A client's record in the host window: each session with its date, and
// under it the session's actions (date, data type, description, creator).

#include "host/Records.h"

#include <QTreeWidget>

#include <optional>

namespace host {

class Client;
class HostDatabase;

// The name the record gives a data type.
QString dataTypeName(int code);

class RecordView : public QTreeWidget {
    Q_OBJECT
public:
    explicit RecordView(QWidget* parent = nullptr);

    // Shows the client's sessions and actions; nothing for nullopt. The
    // current action stays current when it is shown again.
    void showClient(HostDatabase& database, const std::optional<RowId>& client);
    // The action of the current row, if it is an action row.
    std::optional<RowId> currentAction() const;
    // Makes the action's row current and scrolls it into view; false when
    // the record shows no such action.
    bool showAction(RowId action);
    // The height that shows this many rows, with the header and the frame.
    int heightForRows(int rows) const;

signals:
    void actionActivated(host::RowId action);

protected:
    // The current row stays in view as the record shrinks.
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace host
