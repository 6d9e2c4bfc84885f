/*
 * Defines the destructors that the SQL interfaces declare, out of line and with default behaviour.
 * The destructor of an implementing class calls that of its interface, so a destructor declared in
 * a header needs its definition for implementations to link. Under the Itanium C++ ABI a vtable is
 * emitted with the first virtual function that is neither pure nor inline, which for an interface
 * of pure virtuals is this destructor.
 */
#include "XEB/publ/Sql/I_Cursor.h"
#include "XEB/publ/Sql/I_DuckDBCursor.h"
#include "XEB/publ/Sql/I_SqlDatabase.h"
#include "XEB/publ/Sql/I_SqlStatement.h"
#include "XEB/publ/Sql/I_SqliteCursor.h"
#include "XEB/publ/Sql/I_SteppingCursor.h"
#include "XEB/publ/Sql/I_WProject.h"
#include "XEB/publ/Sql/OpaqueInterfaces.h"

// Each destructor anchors the type information of its interface in this library.

namespace xeb::wsql {

I_Cursor::~I_Cursor() = default;
I_DuckDBCursor::~I_DuckDBCursor() = default;
I_SqlDatabase::~I_SqlDatabase() = default;
I_SqlStatement::~I_SqlStatement() = default;
I_SqliteCursor::~I_SqliteCursor() = default;
I_SteppingCursor::~I_SteppingCursor() = default;
I_WProject::~I_WProject() = default;
I_ClientInfo::~I_ClientInfo() = default;
I_DataSource::~I_DataSource() = default;
I_DataSourceCursor::~I_DataSourceCursor() = default;
I_DatabaseInfo::~I_DatabaseInfo() = default;
I_DuckDBDatabase::~I_DuckDBDatabase() = default;
I_DuckDBExtension::~I_DuckDBExtension() = default;
I_DuckDBQueryResult::~I_DuckDBQueryResult() = default;
I_DuckDBStatement::~I_DuckDBStatement() = default;
I_Server::~I_Server() = default;
I_SqlConnection::~I_SqlConnection() = default;
I_SqliteBLOB::~I_SqliteBLOB() = default;
I_SqliteDatabase::~I_SqliteDatabase() = default;
I_SqliteExtension::~I_SqliteExtension() = default;
I_SqliteStatement::~I_SqliteStatement() = default;

} // namespace xeb::wsql
