// Reads the text form of a mask:
//
//     expression = primary { "|" primary | "&" primary | "?" }
//     primary    = name [ "<" expression { "," expression } ">" ] | literal | "@" name | "^" native name
//
// Square brackets serve as angle brackets do. An expression passes over tokens that it does not know, and what follows
// it is not looked at: signatures rely on both.

#include "zelk/classes/Class.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/modules/lookup.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/boxed_classes.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

namespace {

using Token = std::u16string_view;

constexpr Token DELIMITERS = u"&,<>?[]|";
constexpr Token BLANKS = u" \t";
constexpr Token ESCAPED_QUOTE = u"\\'";
constexpr char16_t QUOTE = u'\'';
constexpr int MAX_NESTING = 256;

constexpr char const* UNEXPECTED_END = "[Type::__init__] Unexpected end of string.";

bool is_one_of(char16_t unit, Token units)
{
    return units.find(unit) != Token::npos;
}

bool opens_list(Token token)
{
    return token == u"<" || token == u"[";
}

bool closes_list(Token token)
{
    return token == u">" || token == u"]";
}

Type literal_type(Any value)
{
    return Type(TypeValue(std::move(value)));
}

Type number_literal(String const& text, bool hasFraction)
{
    return hasFraction ? literal_type(text.toFloat().unwrap()) : literal_type(text.toInteger().unwrap());
}

Type text_literal(Token quoted)
{
    std::u16string text(quoted.substr(1, quoted.size() - 2));
    for (size_t at = 0; (at = text.find(ESCAPED_QUOTE, at)) != Token::npos; ++at)
        text.erase(at, 1);
    return literal_type(result_text(text));
}

/// Counts the expressions that this thread is inside, also those that the lookup of a name begins.
class nesting_guard {
public:
    nesting_guard()
    {
        if (t_depth > MAX_NESTING)
            throw Error("[Type::__init__] Type text is nested too deeply.");
        ++t_depth;
    }
    nesting_guard(nesting_guard const&) = delete;
    ~nesting_guard() { --t_depth; }

private:
    static inline constinit thread_local int t_depth = 0;
};

/// Every failure is thrown as an Error.
class type_parser {
public:
    explicit type_parser(Token text) noexcept : m_rest(text) {}

    Type expression()
    {
        nesting_guard const nesting;
        any_vector alternatives{primary()};
        for (Token token = peek(); !token.empty() && token != u"," && !closes_list(token); token = peek()) {
            next();
            if (token == u"|")
                alternatives.push_back(primary());
            else if (token == u"&")
                alternatives.back() = Type::intersection({alternatives.back(), primary()});
            else if (token == u"?")
                alternatives.push_back(None::getType());
        }
        return type_union_of_unsafe(alternatives);
    }

private:
    /// The next token; empty at the end of the text.
    Token next()
    {
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(BLANKS), m_rest.size()));
        size_t length = 0;
        for (bool quoted = false; length < m_rest.size(); ++length) {
            char16_t const unit = m_rest[length];
            if (quoted && m_rest.substr(length).starts_with(ESCAPED_QUOTE))
                ++length;
            else if (unit == QUOTE)
                quoted = !quoted;
            else if (!quoted && (is_one_of(unit, BLANKS) || is_one_of(unit, DELIMITERS)))
                break;
        }
        // A delimiter is a token by itself.
        Token const token = m_rest.substr(0, std::max<size_t>(length, 1));
        m_rest.remove_prefix(token.size());
        return token;
    }

    Token peek() const { return type_parser(*this).next(); }

    Type primary()
    {
        Token const token = next();
        if (token.empty())
            throw Error("[Type::__init__] Expected a class' name.");
        if (token == u"Any")
            return Any::getType();
        if (token == u"Untyped")
            return Untyped::getType();
        if (token == u"UNDEFINED")
            return Undefined::getType();
        if (token == u"TRUE" || token == u"FALSE")
            return literal_type(token == u"TRUE");
        if (token.front() >= u'0' && token.front() <= u'9')
            return number_literal(result_text(token), is_one_of(u'.', token));
        if (token.size() >= 2 && token.front() == QUOTE && token.back() == QUOTE)
            return text_literal(token);
        if (token.front() == u'@')
            return Type(TypeVariable(result_text(token.substr(1))));
        if (token.front() == u'^')
            return native_type(token.substr(1));
        return named_type(result_text(token));
    }

    Type named_type(String const& name)
    {
        if (auto const found = find_class(name)) {
            auto& type = object_as<object_value_class>(found);
            return type.is_generic() && opens_list(peek()) ? Type(type.instantiate(arguments()).unwrap())
                                                           : type_class(type);
        }
        if (auto const found = find_type(name))
            return found.unwrap();
        throw Error(String("[Type::__init__] Unable to find a class: {}.").arg(name));
    }

    /// Reads a list from its opening bracket to its closing one.
    any_vector arguments()
    {
        any_vector types;
        next();
        for (Token token = peek(); !closes_list(token); token = peek()) {
            if (token.empty())
                throw Error(UNEXPECTED_END);
            if (token == u",")
                next();
            else
                types.push_back(expression());
        }
        next();
        return types;
    }

    /// The class of the boxes of the native type of that name, which takes in the template arguments that follow it,
    /// without their blanks.
    Type native_type(Token start)
    {
        std::u16string name(start);
        int64_t depth = 0;
        for (bool more = peek() == u"<"; more; more = depth > 0) {
            Token const token = next();
            if (token.empty())
                throw Error(UNEXPECTED_END);
            name += token;
            depth += token == u"<" ? 1 : token == u">" ? -1 : 0;
        }
        return Type(boxed_class_of_key(result_text(name).toStdString()));
    }

    Token m_rest;
};

} // namespace

Result<Type> Type::parse(String const& text)
{
    try {
        return text.isEmpty() ? void_type() : type_parser(text).expression();
    } catch (Error const& error) {
        return error;
    } catch (std::exception const& exception) {
        return Error(exception.what());
    } catch (...) {
        return Error("Unknown exception.");
    }
}

} // namespace zelk
