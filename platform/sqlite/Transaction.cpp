#include "platform/sqlite/Transaction.h"

#include "platform/sqlite/Connection.h"

#include <string>
#include <string_view>

namespace platform::sqlite {

namespace {

constexpr std::string_view kSavepoint = "nested";

// "SAVEPOINT nested", "RELEASE nested": the savepoint's name after the verb.
// Built in a named string: GCC 12 at -O2 misreads the move of the temporary
// that `std::string(verb) + kSavepoint` returns as a copy out of bounds.
std::string onSavepoint(std::string_view verb)
{
    std::string statement(verb);
    statement += kSavepoint;
    return statement;
}

}  // namespace

Transaction::Transaction(Connection& connection)
    : m_connection(connection), m_nested(connection.inTransaction())
{
    m_connection.execute(m_nested ? onSavepoint("SAVEPOINT ") : std::string("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (!m_open) return;
    if (m_nested)
        m_connection.rollbackTo(kSavepoint);
    else
        m_connection.rollback();
}

void Transaction::commit()
{
    m_connection.execute(m_nested ? onSavepoint("RELEASE ") : std::string("COMMIT"));
    m_open = false;
}

}  // namespace platform::sqlite
