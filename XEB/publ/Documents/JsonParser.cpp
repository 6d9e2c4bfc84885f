#include "XEB/publ/Documents/JsonParser.h"

#include "XEB/publ/Util_classes/Ascii.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <string_view>

namespace xeb {
namespace {

using enum JsonParseStatus;

constexpr size_t kMaxDepth = 32;

/// Far past the exponent at which every double overflows or vanishes.
constexpr uint32_t kMaxExponent = 100'000;

enum CharClass : uint8_t {
    kSpace = 1 << 0,
    kDelimiter = 1 << 1,
    kDigit = 1 << 2,
    kEndsPlainText = 1 << 3,
};

constexpr std::array<uint8_t, 256> kCharClasses = [] {
    using namespace std::string_view_literals;
    std::array<uint8_t, 256> table{};
    auto const mark = [&](std::string_view characters, CharClass charClass) {
        for (char const character : characters)
            table[static_cast<uint8_t>(character)] |= charClass;
    };
    mark("\t\n\v\f\r ", kSpace);
    mark("\0,:]}"sv, kDelimiter);
    mark("0123456789", kDigit);
    mark("\0\"\\"sv, kEndsPlainText);
    return table;
}();

bool Is(char character, unsigned classes)
{
    return (kCharClasses[static_cast<uint8_t>(character)] & classes) != 0;
}

bool MayFollowValue(char character)
{
    return Is(character, kSpace | kDelimiter);
}

double Power(double base, uint32_t exponent)
{
    double power = 1;
    for (; exponent != 0; exponent /= 2, base *= base) {
        if (exponent % 2 != 0)
            power *= base;
    }
    return power;
}

/// Reads the sign and digits of an exponent and returns the factor that it stands for.
double ReadScale(char const*& at)
{
    double const base = *at == '-' ? 0.1 : 10;
    if (*at == '+' || *at == '-')
        ++at;
    uint32_t exponent = 0;
    for (; Is(*at, kDigit); ++at)
        exponent = std::min(exponent * 10 + static_cast<uint32_t>(*at - '0'), kMaxExponent);
    return Power(base, exponent);
}

/// The character that a backslash and `letter` stand for, or 0.
char Unescaped(char letter)
{
    constexpr std::string_view kLetters = "\"/\\bfnrt";
    constexpr std::string_view kMeanings = "\"/\\\b\f\n\r\t";
    size_t const index = kLetters.find(letter);
    return index == kLetters.npos ? '\0' : kMeanings[index];
}

/// Reads four hex digits. On failure `at` stays at the character that is none.
std::optional<char32_t> ReadCodeUnit(char*& at)
{
    char32_t unit = 0;
    for (int i = 0; i < 4; ++i, ++at) {
        std::optional<uint8_t> const digit = ascii::HexValue(*at);
        if (!digit)
            return std::nullopt;
        unit = unit * 16 + *digit;
    }
    return unit;
}

/// Joins a high surrogate with the escaped low one at `at`, if there is one; else returns `unit`.
char32_t JoinSurrogates(char32_t unit, char*& at)
{
    constexpr char32_t kHigh = 0xD800;
    constexpr char32_t kLow = 0xDC00;
    constexpr char32_t kPerHalf = 0x400;
    constexpr char32_t kFirstPair = 0x10000;

    if (unit - kHigh >= kPerHalf || at[0] != '\\' || at[1] != 'u')
        return unit;
    char* after = at + 2;
    std::optional<char32_t> const low = ReadCodeUnit(after);
    if (!low || *low - kLow >= kPerHalf)
        return unit;
    at = after;
    return kFirstPair + (unit - kHigh) * kPerHalf + (*low - kLow);
}

char* WriteUtf8(char32_t code, char* out)
{
    constexpr std::array<char32_t, 4> kLeadMarks = {0x00, 0xC0, 0xE0, 0xF0};
    size_t trailing = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    *out++ = static_cast<char>(kLeadMarks[trailing] | code >> 6 * trailing);
    while (trailing-- > 0)
        *out++ = static_cast<char>(0x80 | (code >> 6 * trailing & 0x3F));
    return out;
}

class Parser {
public:
    Parser(char* text, JsonAllocator& allocator) : m_at(text), m_stop(text), m_allocator(allocator) {}

    JsonParseStatus Parse(JsonValue& result)
    {
        for (;;) {
            while (Is(*m_at, kSpace))
                ++m_at;
            m_stop = m_at;

            std::optional<JsonValue> value;
            if (JsonParseStatus const status = ReadToken(value); status != Ok)
                return status;
            if (!value)
                continue;
            if (m_depth == 0) {
                result = *value;
                return StopHere(Ok);
            }
            if (JsonParseStatus const status = AddToContainer(*value); status != Ok)
                return status;
            if (*m_at == '\0')
                return UnexpectedEnd;
        }
    }

    /// Where the parse ended: the start of the last token, unless the status names another place.
    char* get_Stop() const { return m_stop; }

private:
    /// An array or object whose closing bracket is still to come.
    struct Container {
        JsonTag tag;
        char* start;
        JsonNode* first;
        JsonNode** link;
        char* pendingName;
    };

    JsonParseStatus StopHere(JsonParseStatus status)
    {
        m_stop = m_at;
        return status;
    }

    Container& Innermost() { return m_containers[m_depth - 1]; }

    /// Reads one token; `value` is set when the token completes one.
    JsonParseStatus ReadToken(std::optional<JsonValue>& value)
    {
        switch (*m_at) {
        case '\0': return UnexpectedEnd;
        case ',':
        case ':': return ReadSeparator();
        case '[': return Open(JsonTag::Array);
        case '{': return Open(JsonTag::Object);
        case ']': return Close(JsonTag::Array, value);
        case '}': return Close(JsonTag::Object, value);
        case '"': return ReadString(value);
        case 't': value = JsonValue::fromBool(true); return ReadWord("true");
        case 'f': value = JsonValue::fromBool(false); return ReadWord("false");
        case 'n': value = JsonValue(); return ReadWord("null");
        default: return *m_at == '-' || Is(*m_at, kDigit) ? ReadNumber(value) : UnexpectedCharacter;
        }
    }

    /// A colon belongs after a member's name, and a comma after any other value.
    JsonParseStatus ReadSeparator()
    {
        if (m_separated || (*m_at == ':') != (Innermost().pendingName != nullptr))
            return UnexpectedCharacter;
        m_separated = true;
        ++m_at;
        return Ok;
    }

    JsonParseStatus Open(JsonTag tag)
    {
        if (m_depth == kMaxDepth)
            return StackOverflow;
        Container& container = m_containers[m_depth++];
        container = {tag, m_at++, nullptr, &container.first, nullptr};
        return Ok;
    }

    JsonParseStatus Close(JsonTag tag, std::optional<JsonValue>& value)
    {
        if (m_depth == 0)
            return StackUnderflow;
        if (Innermost().tag != tag)
            return MismatchBracket;
        value = JsonValue(tag, Innermost().first);
        --m_depth;
        ++m_at;
        return Ok;
    }

    JsonParseStatus ReadWord(std::string_view word)
    {
        for (char const letter : word) {
            if (*m_at++ != letter)
                return BadIdentifier;
        }
        return MayFollowValue(*m_at) ? Ok : BadIdentifier;
    }

    JsonParseStatus ReadNumber(std::optional<JsonValue>& value)
    {
        if (*m_at == '-' && !Is(m_at[1], kDigit) && m_at[1] != '.') {
            ++m_at;
            return StopHere(BadNumber);
        }
        value = JsonValue(json_parse_number(m_at, &m_at));
        return MayFollowValue(*m_at) ? Ok : StopHere(BadNumber);
    }

    JsonParseStatus ReadString(std::optional<JsonValue>& value)
    {
        char* const text = ++m_at;
        // Nothing has to move until the first escape.
        char* out = text;
        while (!Is(*out, kEndsPlainText))
            ++out;

        for (m_at = out; *m_at != '"';) {
            if (*m_at == '\0')
                return m_depth == 0 ? StopHere(BadString) : UnexpectedEnd;
            if (*m_at != '\\')
                *out++ = *m_at++;
            else if (!ReadEscape(out))
                return StopHere(BadString);
        }
        *out = '\0';
        value = JsonValue(JsonTag::String, text);
        return MayFollowValue(*++m_at) ? Ok : StopHere(BadString);
    }

    /// Writes what the escape stands for, which is never longer than the escape.
    bool ReadEscape(char*& out)
    {
        if (*++m_at == 'u') {
            std::optional<char32_t> const unit = ReadCodeUnit(++m_at);
            if (unit)
                out = WriteUtf8(JoinSurrogates(*unit, m_at), out);
            return unit.has_value();
        }
        char const character = Unescaped(*m_at);
        if (character == '\0')
            return false;
        *out++ = character;
        ++m_at;
        return true;
    }

    JsonParseStatus AddToContainer(JsonValue value)
    {
        m_separated = false;
        Container& container = Innermost();
        if (container.tag == JsonTag::Array) {
            AppendNode(container, value, offsetof(JsonNode, key));
        } else if (container.pendingName) {
            AppendNode(container, value, sizeof(JsonNode))->key = container.pendingName;
            container.pendingName = nullptr;
        } else if (value.getTag() == JsonTag::String) {
            container.pendingName = value.toString();
        } else {
            // A container in the place of a name has just been closed, and is reported at its start.
            if (value.getTag() == JsonTag::Array || value.getTag() == JsonTag::Object)
                m_stop = m_containers[m_depth].start;
            return UnquotedKey;
        }
        return Ok;
    }

    JsonNode* AppendNode(Container& container, JsonValue value, size_t size)
    {
        auto* const node = static_cast<JsonNode*>(m_allocator.allocate(size, alignof(JsonNode)));
        if (!node)
            throw std::bad_alloc();
        node->value = value;
        node->next = nullptr;
        *container.link = node;
        container.link = &node->next;
        return node;
    }

    char* m_at;
    char* m_stop;
    JsonAllocator& m_allocator;
    std::array<Container, kMaxDepth> m_containers;
    size_t m_depth = 0;
    /// No value has been completed since the last separator; always so outside containers.
    bool m_separated = true;
};

} // namespace

JsonParseStatus json_parse(char* text, char** end, JsonValue* value, JsonAllocator& allocator)
{
    Parser parser(text, allocator);
    JsonParseStatus const status = parser.Parse(*value);
    *end = parser.get_Stop();
    return status;
}

double json_parse_number(char const* start, char** end)
{
    char const* at = start;
    if (*at == '+' || *at == '-')
        ++at;

    double number = 0;
    for (; Is(*at, kDigit); ++at)
        number = number * 10 + (*at - '0');
    if (*at == '.') {
        double factor = 1;
        for (++at; Is(*at, kDigit); ++at) {
            factor *= 0.1;
            number += (*at - '0') * factor;
        }
    }
    if (*at == 'e' || *at == 'E') {
        double const scale = ReadScale(++at);
        // Zero times an overflowed scale would be a NaN.
        if (number != 0)
            number *= scale;
    }

    *end = const_cast<char*>(at);
    return *start == '-' ? -number : number;
}

} // namespace xeb
