/*
 * Cuts SQL into tokens and commands without parsing it, and writes names and values back as SQL.
 * TakeAtom is at the bottom: it skips blanks and comments, then takes a quoted stretch, a word or
 * a single character. TakeToken joins atoms into one token per outer parenthesis, and Tokenize
 * repeats that to the end. Tokens are views into the text they were cut from, so that text must
 * outlive them.
 */
#include "kernel/sqlite/SqlText.h"

#include "XEB/publ/Util_classes/Ascii.h"
#include "XEB/publ/Util_classes/HexText.h"
#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/Utf8.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kernel::sqlite {
namespace {

constexpr std::string_view kBlanks = " \t\n\f\r";
constexpr std::string_view kOpeningQuotes = "'\"`[";
constexpr size_t kNotFound = std::string_view::npos;

bool IsWordCharacter(char c)
{
    char const lower = ascii::ToLower(c);
    bool const isLetter = lower >= 'a' && lower <= 'z';
    // Bytes beyond ASCII count as letters, which keeps names in UTF-8 in one piece.
    return isLetter || ascii::IsDigit(c) || c == '_' || c == '$' || !ascii::IsAscii(static_cast<unsigned char>(c));
}

/// Removes everything up to and including `end`, searched for from `from`; everything when it does not come.
void SkipPast(std::string_view& sql, std::string_view end, size_t from)
{
    size_t const found = sql.find(end, from);
    sql.remove_prefix(found == kNotFound ? sql.size() : found + end.size());
}

void SkipBlanksAndComments(std::string_view& sql)
{
    for (;;) {
        // With nothing but blanks left the search gives npos, and the minimum turns that into the
        // whole length.
        sql.remove_prefix(std::min(sql.find_first_not_of(kBlanks), sql.size()));
        if (sql.starts_with("--"))
            SkipPast(sql, "\n", 2);
        else if (sql.starts_with("/*"))
            SkipPast(sql, "*/", 2);
        else
            return;
    }
}

size_t QuotedLength(std::string_view sql)
{
    char const close = sql.front() == '[' ? ']' : sql.front();
    // A doubled quote stands for one character and does not close. In 'it''s' the quote at 3 is
    // followed by another, so the search goes on from 5, finds the one at 6 and returns 7.
    // Brackets have no such doubling.
    for (size_t end = sql.find(close, 1); end != kNotFound; end = sql.find(close, end + 2)) {
        bool const isDoubled = close != ']' && end + 1 < sql.size() && sql[end + 1] == close;
        if (!isDoubled)
            return end + 1;
    }
    Fail<wsql::xSQLParserError>("A quote is not closed.");
}

/// Takes one token, a parenthesis counting as a character like any other.
std::string_view TakeAtom(std::string_view& sql)
{
    SkipBlanksAndComments(sql);
    // Anything but a quote or a word is one character long, so ">=" gives two atoms and "1.5"
    // three. Length 0 occurs only at the end of the text, which callers use as their stop sign.
    size_t length = sql.empty() ? 0 : 1;
    if (length != 0 && kOpeningQuotes.find(sql.front()) != kNotFound)
        length = QuotedLength(sql);
    else if (length != 0 && IsWordCharacter(sql.front()))
        length = static_cast<size_t>(std::ranges::find_if_not(sql, IsWordCharacter) - sql.begin());

    std::string_view const atom = sql.substr(0, length);
    sql.remove_prefix(length);
    return atom;
}

std::string Enclosed(std::string_view text, char quote)
{
    std::string result(1, quote);
    for (char const c : text)
        result.append(c == quote ? 2 : 1, c);
    return result + quote;
}

} // namespace

bool Token::Is(std::string_view word) const
{
    // Compares the text as written, quotes included, so a column quoted as "select" is not taken
    // for the keyword.
    return SameName(text, word);
}

bool Token::IsOneOf(std::initializer_list<std::string_view> words) const
{
    return std::ranges::any_of(words, [&](std::string_view word) { return Is(word); });
}

std::string Token::Name() const
{
    if (text.empty() || kOpeningQuotes.find(text.front()) == kNotFound)
        return std::string(text);

    std::string name;
    for (size_t at = 1; at + 1 < text.size(); ++at) {
        name += text[at];
        // Skips the second of two doubled quotes: "a""b" becomes a"b.
        if (text[at] == text.back())
            ++at;
    }
    return name;
}

Token TakeToken(std::string_view& sql)
{
    std::string_view const first = TakeAtom(sql);
    // Only an opening parenthesis starts the loop; a stray closing one is returned as a token of
    // its own, which Parenthesized relies on.
    for (int depth = first == "("; depth > 0;) {
        std::string_view const atom = TakeAtom(sql);
        if (atom.empty())
            Fail<wsql::xSQLParserError>("A parenthesis is not closed.");
        depth += (atom == "(") - (atom == ")");
    }
    return {std::string_view(first.data(), sql.data())};
}

std::vector<Token> Tokenize(std::string_view sql)
{
    std::vector<Token> tokens;
    for (Token token = TakeToken(sql); !token.text.empty(); token = TakeToken(sql))
        tokens.push_back(token);
    return tokens;
}

std::string_view TextOf(Tokens tokens)
{
    if (tokens.empty())
        return {};
    // Spans from the first token to the last in the source, so blanks and comments between them
    // stay, while those before and after fall away.
    return {tokens.front().text.data(), tokens.back().text.data() + tokens.back().text.size()};
}

std::vector<Tokens> SplitAtCommas(Tokens tokens)
{
    std::vector<Tokens> items;
    for (auto start = tokens.begin(); start != tokens.end();) {
        auto const comma = std::find_if(start, tokens.end(), [](Token const& token) { return token.Is(","); });
        // Empty items are left out, so "a,,b" gives two, and NamesIn can take the front of each.
        if (comma != start)
            items.emplace_back(start, comma);
        start = comma == tokens.end() ? comma : comma + 1;
    }
    return items;
}

std::vector<std::string> NamesIn(Token const& group)
{
    std::vector<Token> const tokens = Tokenize(group.Inside());
    std::vector<std::string> names;
    for (Tokens const item : SplitAtCommas(tokens))
        names.push_back(item.front().Name());
    return names;
}

std::string_view TakeCommand(std::string_view& script)
{
    std::string_view first = TakeAtom(script);
    while (first == ";")
        first = TakeAtom(script);

    // Only the body of a trigger has semicolons of its own.
    bool const mayHaveBody = Token{first}.IsOneOf({"CREATE", "EXPLAIN"});
    for (std::string_view atom = first; !atom.empty(); atom = TakeAtom(script)) {
        // Quotes and comments were taken whole, so this semicolon is a real one. Within CREATE
        // TRIGGER, sqlite3_complete accepts only the one after the closing END, not those that end
        // the statements of the body.
        if (atom == ";" && (!mayHaveBody || sqlite3_complete(std::string(first.data(), script.data()).c_str())))
            break;
    }
    return {first.data(), script.data()};
}

CommandKind KindOf(std::string_view command)
{
    // Only the local view is shortened; the caller's command stays whole.
    Token const first{TakeAtom(command)};
    if (first.IsOneOf({"CREATE", "ALTER", "DROP"}))
        return CommandKind::kSchema;
    if (first.IsOneOf({"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "VACUUM", "ATTACH", "DETACH"}))
        return CommandKind::kControl;
    return first.Is("PRAGMA") ? CommandKind::kPragma : CommandKind::kRecords;
}

bool SameName(std::string_view left, std::string_view right)
{
    return ascii::EqualsIgnoringCase(left, right);
}

std::string Quoted(std::string_view name)
{
    // SQLite stops reading a statement at a NUL, which would cut it off inside the name.
    if (name.find('\0') != kNotFound)
        Fail<wsql::xSyntaxOrAccessSQLError>("A name cannot hold a NUL character.");
    return Enclosed(name, '"');
}

std::string QuotedList(std::span<std::string const> names)
{
    std::string list;
    for (std::string const& name : names)
        list += (list.empty() ? "" : ", ") + Quoted(name);
    return list;
}

std::string Placeholders(size_t count)
{
    std::string list;
    for (size_t index = 0; index < count; ++index)
        list += index == 0 ? "?" : ", ?";
    return list;
}

std::string Parenthesized(std::string_view expression)
{
    std::vector<Token> const tokens = Tokenize(expression);
    // A closing parenthesis at the outer level would end the enclosing pair early, as in "1) OR
    // (2", and a semicolon would start another command.
    bool const breaksOut = std::ranges::any_of(tokens, [](Token const& token) { return token.IsOneOf({")", ";"}); });
    if (tokens.empty() || breaksOut)
        Fail<wsql::xSQLParserError>("\"" + std::string(expression) + "\" is not an expression.");
    // TextOf drops a trailing "--" comment, which would otherwise swallow the closing parenthesis.
    return "(" + std::string(TextOf(tokens)) + ")";
}

std::string Literal(Cell const& cell)
{
    auto const isControl = [](char c) { return static_cast<unsigned char>(c) < ' '; };
    switch (cell.kind) {
    case Cell::Kind::kInteger: return std::to_string(cell.integer);
    case Cell::Kind::kReal: return RealText(cell.real);
    case Cell::Kind::kBlob: return "X'" + Hex(cell.bytes) + "'";
    case Cell::Kind::kText:
        // Hexadecimal keeps such bytes exact, and line breaks out of the script: A and a line feed
        // become CAST(X'410A' AS TEXT).
        if (std::ranges::any_of(cell.bytes, isControl) || !IsUtf8(cell.bytes))
            return "CAST(X'" + Hex(cell.bytes) + "' AS TEXT)";
        return Enclosed(cell.bytes, '\'');
    default: return "NULL";
    }
}

std::string RealText(double number)
{
    // SQL has no word for infinity, but SQLite reads a number too large for a double as one.
    if (std::isinf(number))
        return number < 0 ? "-9e999" : "9e999";

    // Not the shortest form, which only a correctly rounding reader gives back; SQLite's is not one.
    constexpr int kDigits = std::numeric_limits<double>::max_digits10;
    char buffer[2 * kDigits];
    std::string const text(buffer,
                           std::to_chars(buffer, std::end(buffer), number, std::chars_format::general, kDigits).ptr);
    // Without a point or an exponent SQLite would read an integer, so 2 is written as 2.0.
    return text.find_first_of(".e") == kNotFound ? text + ".0" : text;
}

std::string Hex(std::string_view bytes)
{
    std::string text;
    text.reserve(2 * bytes.size());
    for (unsigned char const byte : bytes)
        text += sHex[byte];
    return text;
}

} // namespace kernel::sqlite
