#pragma once

#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Sql/I_SqlDatabase.h"
#include "XEB/publ/Values/I_Value.h"

#include <vector>

namespace xeb::wsql {

/// Where a data source's rows come from. The report library knows further values.
enum class EDataSourceType : uint32_t {
    kUnknown = 0,
    kBrindor = 1, ///< A database of this product.
};

/// Tells a report or a client where to get its rows: a type, a database and named parameters. One thread builds it
/// before it is shared.
class WSHARED_API DataSourceDesc : public RefCounted<I_Serializable> {
public:
    explicit DataSourceDesc(EDataSourceType type = EDataSourceType::kUnknown) : m_type(type) {}

    EDataSourceType get_Type() const { return m_type; }
    void put_Type(EDataSourceType type) { m_type = type; }

    void put_BrindorDb(smart_ptr<I_SqlDatabase> database) { m_database = std::move(database); }

    /// Appends a parameter, even when one has that name already.
    void put_Param(String name, smart_ptr<I_Value> value);

    /// Indexes count from 1. One out of range gives the empty name, and null.
    uint32_t get_ParamCount() const { return static_cast<uint32_t>(m_parameters.size()); }
    String const& get_ParamName(uint32_t index) const;
    smart_ptr<I_Value> get_ParamValue(uint32_t index) const;

    /// The value of the first parameter of exactly that name, or null.
    smart_ptr<I_Value> get_ParamValue(String const& name) const;

    /// Throws `xFeatureError`, and writes nothing, for `kBrindor` without a database that a packet can refer to.
    void To(I_PacketSnd* packet, bool flag) const override;

    /// Reads nothing: descriptions travel one way.
    void From(I_PacketRcv*, bool) override {}

private:
    struct Parameter {
        String name;
        smart_ptr<I_Value> value;
    };

    bool HasParam(uint32_t index) const { return index >= 1 && index <= get_ParamCount(); }

    EDataSourceType m_type;
    std::vector<Parameter> m_parameters;
    smart_ptr<I_SqlDatabase> m_database;
};

/// The description of `database`, with the settings of its cursors as the parameters "ECursorLocation", "ELockType"
/// and "ECursorDirection".
WSHARED_API smart_ptr<DataSourceDesc> CreateDataSource_Brindor(smart_ptr<I_SqlDatabase> database,
                                                               ECursorLocation location, ELockType lock,
                                                               ECursorDirection direction);

} // namespace xeb::wsql
