#pragma once

#include "XEB/publ/Core/I_Unknown.h"

// The interfaces of servers, data sources and embedded engines. The foundation holds and passes them and calls
// nothing of them; the library that implements one extends it with its operations.

namespace xeb::wsql {

class WSHARED_API I_ClientInfo : public I_Unknown {
public:
    ~I_ClientInfo() override;
};

class WSHARED_API I_DataSource : public I_Unknown {
public:
    ~I_DataSource() override;
};

class WSHARED_API I_DataSourceCursor : public I_Unknown {
public:
    ~I_DataSourceCursor() override;
};

class WSHARED_API I_DatabaseInfo : public I_Unknown {
public:
    ~I_DatabaseInfo() override;
};

class WSHARED_API I_DuckDBDatabase : public I_Unknown {
public:
    ~I_DuckDBDatabase() override;
};

class WSHARED_API I_DuckDBExtension : public I_Unknown {
public:
    ~I_DuckDBExtension() override;
};

class WSHARED_API I_DuckDBQueryResult : public I_Unknown {
public:
    ~I_DuckDBQueryResult() override;
};

class WSHARED_API I_DuckDBStatement : public I_Unknown {
public:
    ~I_DuckDBStatement() override;
};

class WSHARED_API I_Server : public I_Unknown {
public:
    ~I_Server() override;
};

class WSHARED_API I_SqlConnection : public I_Unknown {
public:
    ~I_SqlConnection() override;
};

class WSHARED_API I_SqliteBLOB : public I_Unknown {
public:
    ~I_SqliteBLOB() override;
};

class WSHARED_API I_SqliteDatabase : public I_Unknown {
public:
    ~I_SqliteDatabase() override;
};

class WSHARED_API I_SqliteExtension : public I_Unknown {
public:
    ~I_SqliteExtension() override;
};

class WSHARED_API I_SqliteStatement : public I_Unknown {
public:
    ~I_SqliteStatement() override;
};

} // namespace xeb::wsql
