#pragma once

#include "kernel/sqlite/Cell.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

// Reading and writing SQLite's dialect, as far as the kernel has to.

namespace kernel::sqlite {

/// A word, a quoted name or text, one other character, or a whole group in parentheses. It borrows its text.
struct Token {
    /// Whether this is the keyword or character `word`, in any letter case.
    bool Is(std::string_view word) const;
    bool IsOneOf(std::initializer_list<std::string_view> words) const;
    bool IsGroup() const { return text.starts_with('('); }
    /// The text between the parentheses of a group.
    std::string_view Inside() const { return text.substr(1, text.size() - 2); }
    /// The name that this token stands for, without its quotes.
    std::string Name() const;

    std::string_view text;
};

using Tokens = std::span<Token const>;

/// Takes the first token off `sql`, passing over blanks and comments; its text is empty at the end.
/// Throws `xSQLParserError` for a quote or parenthesis that is not closed.
Token TakeToken(std::string_view& sql);
std::vector<Token> Tokenize(std::string_view sql);
/// The text from the first token to the last.
std::string_view TextOf(Tokens tokens);
/// The runs of tokens between the commas.
std::vector<Tokens> SplitAtCommas(Tokens tokens);
/// The first name of each item of a group such as `(a, "b" DESC)`.
std::vector<std::string> NamesIn(Token const& group);

/// Takes the first command, with its semicolon, off a script; empty when only blanks and comments are left.
std::string_view TakeCommand(std::string_view& script);

/// What a command does, as far as its first word tells.
enum class CommandKind {
    kRecords, ///< Reads or changes records.
    kSchema,  ///< CREATE, ALTER or DROP.
    kControl, ///< Steers transactions or the connection, and so cannot run inside a savepoint of ours.
    kPragma,  ///< The same, and it may act as soon as it is prepared.
};
CommandKind KindOf(std::string_view command);

/// Whether two names are the same to SQLite.
bool SameName(std::string_view left, std::string_view right);
/// `name` as an identifier, whatever it holds. Throws `xSyntaxOrAccessSQLError` for a NUL.
std::string Quoted(std::string_view name);
/// The quoted names, separated by commas.
std::string QuotedList(std::span<std::string const> names);
/// `count` parameter marks, separated by commas.
std::string Placeholders(size_t count);
/// `expression` in parentheses. Throws `xSQLParserError` when it would break out of them.
std::string Parenthesized(std::string_view expression);
/// An expression that gives exactly `cell`, for the places where nothing can be bound. It is one line of UTF-8.
std::string Literal(Cell const& cell);
/// The digits of a real number, enough of them to give it back.
std::string RealText(double number);
std::string Hex(std::string_view bytes);

} // namespace kernel::sqlite
