#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel::sqlite {

/// A constraint of a column or table, kept as it was written.
struct Constraint {
    enum class Kind { kPrimaryKey, kUnique, kNotNull, kDefault, kMethod, kOther };

    Kind kind = Kind::kOther;
    std::string text;
    /// The expression of a default or method, without its parentheses.
    std::string expression = {};
    /// The columns of a table's key.
    std::vector<std::string> columns = {};
};

struct ColumnDefinition {
    Constraint const* Find(Constraint::Kind kind) const;
    /// Tells whether there was one.
    bool Remove(Constraint::Kind kind);
    /// Replaces the default or method by `expression`; an empty one only removes it.
    void SetExpression(Constraint::Kind kind, std::string_view expression);
    void SetNullable(bool nullable);
    std::string ToSql() const;

    std::string name;
    std::string type = {};
    std::vector<Constraint> constraints = {};
};

struct ForeignKey {
    static constexpr char kNoAction[] = "NO ACTION";

    bool IsOn(std::string_view column) const;
    std::string ToSql() const;

    std::string name = {};
    std::vector<std::string> columns;
    std::string parent;
    /// Empty for the parent's primary key.
    std::vector<std::string> parentColumns = {};
    std::string onDelete = kNoAction;
    std::string onUpdate = kNoAction;
    /// What follows the actions, such as "DEFERRABLE INITIALLY DEFERRED".
    std::string timing = {};
};

/// A CREATE TABLE command taken apart, so that it can be changed and written again with all that it said.
struct TableDefinition {
    /// `sql` is a command that SQLite has accepted, as its schema table holds it.
    static TableDefinition Parse(std::string_view sql);

    ColumnDefinition const* Find(std::string_view column) const;
    /// Throws `xFieldError` when there is no such column.
    ColumnDefinition& At(std::string_view column);
    /// The columns of the primary key; none when there is none.
    std::vector<std::string> PrimaryKey() const;
    /// Removes the keys that `column` is part of or, with `alone`, that it makes up alone. Tells whether there were
    /// any.
    bool RemoveKeys(std::string_view column, bool alone);
    /// A name by which SQL reaches the rowid; none when the table has no rowid, or its columns hide every such name.
    std::optional<std::string> RowIdName() const;

    /// The command that makes such a table under `quotedName`.
    std::string ToSql(std::string_view quotedName) const;

    std::vector<ColumnDefinition> columns;
    /// The table's own, other than its foreign keys.
    std::vector<Constraint> constraints;
    /// Those of the columns too.
    std::vector<ForeignKey> foreignKeys;
    /// What follows the columns: "STRICT", "WITHOUT ROWID".
    std::string options;
};

} // namespace kernel::sqlite
