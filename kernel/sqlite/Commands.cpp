/*
 * Runs a user's SQL, one command or a script, and gathers what it changed and the rows it gave. A
 * script is first cut into commands, and each goes through `RunCommand`, which picks the
 * protection that its kind needs and leaves binding, stepping and counting to `RunRows`. A script
 * of several commands keeps one savepoint open over them, and gives it up for good at the first
 * command that does not fit inside one.
 */
#include "kernel/sqlite/Commands.h"

#include "kernel/sqlite/Errors.h"

namespace kernel::sqlite {
namespace {

bool FitsInSavepoint(CommandKind kind)
{
    return kind == CommandKind::kRecords || kind == CommandKind::kSchema;
}

/// The columns are looked at after the first step, at which SQLite prepares a command anew if the schema has changed.
void Collect(Query& query, std::string_view command, std::optional<ResultSet>& result)
{
    bool hasRow = query.Step();
    // Only the first run lays out the columns; later rows of values append to the same records. A
    // query that finds nothing still gets a result, with columns and no records.
    if (!result) {
        result = {std::string(command), {}, Matrix(query.get_ColumnCount())};
        for (size_t column = 0; column < query.get_ColumnCount(); ++column)
            result->columns.push_back(query.OriginOf(column));
    }
    for (Matrix& records = result->records; hasRow; hasRow = query.Step()) {
        size_t const row = records.AddRow();
        for (size_t column = 0; column < records.get_Width(); ++column)
            records.Put(row, column, query[column]);
    }
}

Outcome RunRows(Connection& connection, std::string_view command, BoundRows const& bindings, Rows rows)
{
    Outcome outcome;
    Query query = connection.Prepare(command);
    bool const hasColumns = query.get_ColumnCount() != 0;
    // Checked before the loop, so a refused command has not run even once.
    if (rows == Rows::kRequired && !hasColumns)
        Fail<wsql::xCursorError>("The command gives no records.");

    for (size_t row = 0; row < bindings.rowCount; ++row) {
        bindings.bind(query, row);
        if (hasColumns && rows != Rows::kIgnored)
            Collect(query, command, outcome.result);
        else
            query.Run();
        outcome.changedRecords += query.get_ChangedRecords();
    }
    return outcome;
}

} // namespace

Outcome RunCommand(Schema& schema, std::string_view command, CommandKind kind, BoundRows const& bindings, Rows rows)
{
    Connection& connection = schema.connection();
    // A single run needs no savepoint: under its default conflict handling, SQLite itself undoes a
    // statement that fails.
    if (kind == CommandKind::kRecords && bindings.rowCount == 1)
        return RunRows(connection, command, bindings, rows);

    Outcome outcome;
    if (kind == CommandKind::kRecords) {
        Savepoint savepoint(connection);
        outcome = RunRows(connection, command, bindings, rows);
        savepoint.Commit();
    } else if (kind == CommandKind::kSchema) {
        schema.Change([&] {
            auto const version = [&] {
                return connection.Integer("PRAGMA main.schema_version") +
                       connection.Integer("PRAGMA temp.schema_version");
            };
            // The sum moves when either counter does: with main at 7 and temp at 2, a step of main
            // to 8 makes 10 out of 9.
            int64_t const before = version();
            RunRows(connection, command, bindings, rows);
            outcome.changedSchema = version() != before;
        });
    } else {
        // No hook tells of a rollback to a savepoint of the user's.
        if (Tokenize(command).front().Is("ROLLBACK"))
            schema.Invalidate();
        outcome.result = RunRows(connection, command, bindings, rows).result;
    }
    return outcome;
}

Outcome RunScript(Schema& schema, std::string_view script, std::span<Datum const> values, Rows rows)
{
    std::vector<std::string_view> commands;
    for (std::string_view command = TakeCommand(script); !command.empty(); command = TakeCommand(script))
        commands.push_back(command);
    if (commands.empty())
        Fail<wsql::xSQLParserError>("The text holds no command.");

    std::optional<Savepoint> savepoint;
    if (commands.size() > 1)
        savepoint.emplace(schema.connection());
    auto const commit = [&] {
        if (savepoint)
            savepoint->Commit();
        // Once reset, it is not opened again, so the commands after this point no longer share a
        // savepoint, and a second call does nothing.
        savepoint.reset();
    };

    Outcome total;
    size_t used = 0;
    for (std::string_view const& command : commands) {
        // Compares addresses, so the loop must go by reference; two commands with the same text
        // stay distinct.
        bool const isLast = &command == &commands.back();
        auto const bind = [&](Query& query, size_t) {
            size_t const needed = used + query.get_ParameterCount();
            // Earlier commands may leave values over, the last may not. With 3 values and two
            // commands of one parameter each, the first takes 1, and the last needs 1 + 1 = 2,
            // which is not 3, and throws.
            if (isLast || needed > values.size())
                RequireValueCount(needed, values.size());
            for (size_t index = 0; used < needed; ++index)
                query.Bind(index, values[used++].get());
        };

        CommandKind const kind = KindOf(command);
        if (!FitsInSavepoint(kind))
            commit();
        Outcome outcome = RunCommand(schema, command, kind, {1, bind}, isLast ? rows : Rows::kIgnored);
        total = {total.changedRecords + outcome.changedRecords, total.changedSchema || outcome.changedSchema,
                 std::move(outcome.result)};
    }
    commit();
    return total;
}

void RequireValueCount(size_t parameters, size_t values)
{
    if (parameters != values) {
        Fail<wsql::xDynamicSQLError>("There are " + std::to_string(parameters) + " parameters and " +
                                     std::to_string(values) + " values.");
    }
}

} // namespace kernel::sqlite
