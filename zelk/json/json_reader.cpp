#include "zelk/json/json_reader.h"

#include "platform/NumberReading.h"
#include "zelk/base/hash_table.h"
#include "zelk/core/Error.h"
#include "zelk/json/json_storage.h"
#include "zelk/json/json_string_bytes.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/types/None.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/unicode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelk::internal {
namespace {

/// A member of an object still open: its name, the hash that the object's table files it under, and its value.
struct pending_member {
    Any key; ///< a String
    uint64_t hash;
    Any value;
};

/// An open array or object, whose container is made when it closes.
struct open_container {
    bool isObject = false;
    any_vector items{};
    /// The members of an object, which its table takes once they are all read, so that it is made at its size at
    /// once. The room stays for the next object of the same depth.
    std::vector<pending_member> members{};
    bool hasKey = false; ///< whether a member name waits for its value
    Any key{};           ///< the pending member name, a String
    uint64_t keyHash = 0;
    /// The place in the reader's names, plus one, of the name read last in this object, or 0 where there is none or it
    /// is not kept.
    uint32_t lastName = 0;
    /// The same for the first name of the object read last at this depth, which the next one here likely repeats. It
    /// stays with the place for the next container to open at this depth.
    uint32_t firstName = 0;
};

/// A member name met before: its text as decoded, the String made for it then, and the hash that an object's table
/// files it under. `spelledAsIs`: the text holds no quotation mark, no backslash and no control character, so that a
/// literal of the same bytes up to a quotation mark is this name, with nothing to decode.
struct known_name {
    std::string_view text;
    Any name; ///< a String
    uint64_t hash;
    bool spelledAsIs;
    /// The place, plus one, of the name that came after this one in the object read last that held it, or 0: the next
    /// object of a run of alike records repeats it, though it leaves out a member that another had.
    uint32_t next = 0;
};

/// Another handle on a member name that this read made: no other thread reaches it before the read has returned, so
/// its count is written without an atomic write.
Any share_made_name(Any const& name) noexcept
{
    object_value* const object = object_of(name);
    object->retain_unshared();
    return adopt(object);
}

/// Whether the text decoded holds neither a quotation mark, a backslash nor a control character, which a literal spells
/// only by escapes: the same bytes, raw, are then the literal of this name, and no fault.
bool spelled_as_is(std::string_view text) noexcept
{
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

/// Whether the `size` bytes at `a` and at `b` are the same: eight compared at once while more than eight remain, and
/// the last of them as one word of the largest size that they fill, which may overlap the bytes compared before it.
bool same_bytes(char const* a, char const* b, size_t size) noexcept
{
    auto const same = [a, b]<class Word>(Word, size_t at) {
        Word left = 0;
        Word right = 0;
        std::memcpy(&left, a + at, sizeof left);
        std::memcpy(&right, b + at, sizeof right);
        return left == right;
    };
    if (size >= sizeof(uint64_t)) {
        for (size_t at = 0; at + sizeof(uint64_t) < size; at += sizeof(uint64_t))
            if (!same(uint64_t(), at))
                return false;
        return same(uint64_t(), size - sizeof(uint64_t));
    }
    if (size >= sizeof(uint32_t))
        return same(uint32_t(), 0) && same(uint32_t(), size - sizeof(uint32_t));
    if (size >= sizeof(uint16_t))
        return same(uint16_t(), 0) && same(uint16_t(), size - sizeof(uint16_t));
    return size == 0 || *a == *b;
}

class json_reader {
public:
    /// Reads the text from `start` up to `end`, where its first zero byte lies, which it does not write to: a string
    /// literal with an escape is decoded into a buffer of the reader's own.
    json_reader(char* start, char* end) : _start(start), _at(start), _end(end) {}

    Result<JsonValue> read();

private:
    Error fault(char const* message, char const* at) const
    {
        return Error(String("{} at {}").arg(message, static_cast<int64_t>(at - _start)));
    }
    static Error end_of_data() { return Error("Unexpected end of data."); }

    [[gnu::always_inline]] void skip_white_space() noexcept;
    /// Passes the white space at the cursor and `separator` after it, if it comes next, where the reader's turn would
    /// let it pass and change nothing else.
    void pass_separator(char separator) noexcept
    {
        skip_white_space();
        if (_at != _end && *_at == separator)
            ++_at;
    }
    bool read_number(Any& value);
    // The readers of parts answer false when the text is at fault, which `_error` then names.

    /// Decodes a string literal, the cursor past its opening quotation mark: `text` is its own bytes where it has no
    /// escape, else the decoded text in `_decoded`, good until the next literal.
    bool read_string(std::string_view& text);
    /// Makes the member name read: one read before is given as the String made then, which spares one text and one
    /// hash per member.
    [[gnu::always_inline]] bool read_name(open_container& object);
    /// Reads a name that is not the one predicted at `predicted`, if any, and keeps it as the one that follows the
    /// name before it, or as the first when `first`.
    [[gnu::noinline]] bool read_unpredicted_name(open_container& object, bool first, uint32_t predicted);
    /// Whether the literal at the cursor, past its opening quotation mark, is the known name at `predicted`, the one
    /// that came after the name before it, or first, when an object last held it, as in a run of alike records; the
    /// cursor then lies past it. Such a name is neither decoded nor looked up.
    [[gnu::always_inline]] bool read_predicted_name(open_container& object, uint32_t predicted) noexcept;
    /// Keeps the name at `place`, plus one, or 0 for a name not kept, as the one that follows the name before it in
    /// the object, or as its first.
    void follow(open_container& object, bool first, uint32_t place) noexcept;
    static int hex_digit(char c) noexcept;
    bool read_escape_unit(uint32_t& unit);
    /// Gives the value its place: a member name, a member's value or an item. False when it ends the text.
    [[gnu::always_inline]] bool place(Any value);

    bool fail(Error error)
    {
        _error = std::move(error);
        return false;
    }

    char* _start;
    char* _at;
    char* const _end;
    /// The open containers, the innermost at `_depth - 1`. The places beyond stay made for the next containers to open
    /// there, empty, so that a document that opens one for each few values does not make and end one each time.
    std::vector<open_container> _open;
    size_t _depth = 0;
    /// The place at `_depth - 1`, or none, kept as the containers open and close rather than found at each token.
    open_container* _innermost = nullptr;
    bool any_open() const noexcept { return _innermost != nullptr; }
    open_container& innermost() noexcept { return *_innermost; }
    /// Ends the innermost container, whose place stays for the next one to open there.
    void close() noexcept
    {
        --_depth;
        _innermost = _depth == 0 ? nullptr : &_open[_depth - 1];
    }
    /// A new innermost container, empty, for an object or an array.
    open_container& open(bool isObject);
    /// The member names read so far, up to `MAX_NAMES` of them, and where each is in `_names` by its decoded text. They
    /// live for this one read: the objects that were given a name hold it after that.
    std::vector<known_name> _names;
    hash_table<std::string_view, uint32_t, std::hash<std::string_view>> _nameIndexes;
    /// The decoded text of each literal with an escape while it is read, as far as `out` in it.
    std::string _decoded;
    /// Where `out` lies in `_decoded` once it has room for `more` bytes beyond it.
    [[gnu::always_inline]] char* room(char* out, size_t more)
    {
        if (static_cast<size_t>(_decoded.data() + _decoded.size() - out) >= more)
            return out;
        return grow_decoded(out, more);
    }
    [[gnu::noinline]] char* grow_decoded(char* out, size_t more)
    {
        size_t const used = static_cast<size_t>(out - _decoded.data());
        _decoded.resize(std::max(2 * _decoded.size(), used + more));
        return _decoded.data() + used;
    }
    /// Adds the bytes from `from` to `to` to the decoded text at `out`, and gives its end.
    [[gnu::always_inline]] char* decoded(char* out, char const* from, char const* to)
    {
        auto const size = static_cast<size_t>(to - from);
        out = room(out, size);
        std::memcpy(out, from, size);
        return out + size;
    }
    /// The decoded texts of the names kept that had an escape, which the next literal would write over in `_decoded`.
    std::deque<std::string> _decodedNames;
    static constexpr size_t MAX_NAMES = 1024;
    /// The table of the object's members, made at their count, in their order: a later value of an equal name wins.
    static json_pairs take_members(open_container& object);
    char* _faultAt = nullptr;
    std::optional<Error> _error;
};

/// Whether a byte is white space between tokens: a blank, or a control from the tab to the carriage return.
constexpr bool is_white_space(char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// How many bytes of white space start the sixteen bytes at `at`.
inline size_t leading_white_space(char const* at) noexcept
{
#if defined(__SSE2__)
    __m128i const sixteen = _mm_loadu_si128(reinterpret_cast<__m128i const*>(at));
    // A control from the tab on lies at most four past it, which the least of the two tells without a sign.
    __m128i const pastTab = _mm_sub_epi8(sixteen, _mm_set1_epi8('\t'));
    __m128i const controls = _mm_cmpeq_epi8(_mm_min_epu8(pastTab, _mm_set1_epi8('\r' - '\t')), pastTab);
    __m128i const white = _mm_or_si128(_mm_cmpeq_epi8(sixteen, _mm_set1_epi8(' ')), controls);
    return static_cast<size_t>(std::countr_one(static_cast<uint32_t>(_mm_movemask_epi8(white))));
#else
    constexpr size_t SIXTEEN = 16;
    size_t white = 0;
    while (white != SIXTEEN && is_white_space(at[white]))
        ++white;
    return white;
#endif
}

inline void json_reader::skip_white_space() noexcept
{
    // Most tokens of a compact text have none. The line break and the indent that come before a token of an indented
    // text pass sixteen bytes at a time, the last few bytes of the text byte by byte.
    constexpr ptrdiff_t SIXTEEN = 16;
    if (_at == _end || !is_white_space(*_at))
        return;
    // So has the blank after the colon of an indented text, which passes alone.
    if (*_at == ' ' && _end - _at > 1 && !is_white_space(_at[1])) {
        ++_at;
        return;
    }
    // The text is read forward, a line of it for each such run: its line some way on is asked for from memory here.
    constexpr ptrdiff_t TEXT_AHEAD = 512;
    if (_end - _at > TEXT_AHEAD)
        fetch_line(_at + TEXT_AHEAD);
    while (_end - _at >= SIXTEEN) {
        size_t const white = leading_white_space(_at);
        _at += white;
        if (white != static_cast<size_t>(SIXTEEN))
            return;
    }
    while (_at != _end && is_white_space(*_at))
        ++_at;
}

bool json_reader::read_number(Any& value)
{
    auto const read = platform::readDouble(_at);
    if (read.length == 0)
        return false;
    _at += read.length;
    value = Float(read.value);
    return true;
}

int json_reader::hex_digit(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// Reads the four digits after "\u"; on failure `_faultAt` is the first byte that is none.
bool json_reader::read_escape_unit(uint32_t& unit)
{
    unit = 0;
    for (int i = 0; i < 4; ++i, ++_at) {
        int const digit = _at == _end ? -1 : hex_digit(*_at);
        if (digit < 0) {
            _faultAt = _at;
            return false;
        }
        unit = unit * 16 + static_cast<uint32_t>(digit);
    }
    return true;
}

char* write_utf8(char* out, uint32_t code) noexcept
{
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

/// Whether a byte of a string literal stands for itself: printable ASCII other than a quotation mark or a backslash.
bool is_plain_in_string(char c) noexcept
{
    auto const byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

/// The first byte from `at` on that does not stand for itself, sixteen bytes tested at once while sixteen remain
/// (eight where the processor has no sixteen-byte comparisons).
char* end_of_plain(char* at, char const* end) noexcept
{
#if defined(__SSE2__)
    constexpr ptrdiff_t SIXTEEN = 16;
    __m128i const blank = _mm_set1_epi8(' ');
    __m128i const quotationMark = _mm_set1_epi8('"');
    __m128i const backslash = _mm_set1_epi8('\\');
    while (end - at >= SIXTEEN) {
        __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(at));
        // Taken as signed, the bytes from 0x80 on, those of characters beyond ASCII, which are checked apart, lie below
        // the blank with the controls.
        __m128i const refused =
            _mm_or_si128(_mm_cmplt_epi8(bytes, blank),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, quotationMark), _mm_cmpeq_epi8(bytes, backslash)));
        if (auto const found = static_cast<uint32_t>(_mm_movemask_epi8(refused)); found != 0)
            return at + std::countr_zero(found);
        at += SIXTEEN;
    }
#else
    while (end - at >= static_cast<ptrdiff_t>(sizeof(uint64_t))) {
        uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        // The bytes from 0x80 on are those of characters beyond ASCII, which are checked apart.
        uint64_t const refused = bytes_to_escape(word) | (word & EACH_BYTE_HIGH_BIT);
        if (refused != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return at + std::countr_zero(refused) / 8;
            break;
        }
        at += sizeof word;
    }
#endif
    while (at != end && is_plain_in_string(*at))
        ++at;
    return at;
}

/// Whether a byte continues a character beyond ASCII.
constexpr bool is_continuation(char c) noexcept
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Whether `c` lies from `low` to `high`.
constexpr bool is_within(char c, unsigned char low, unsigned char high) noexcept
{
    auto const byte = static_cast<unsigned char>(c);
    return byte >= low && byte <= high;
}

/// The first byte from `at` on that does not belong to a character beyond ASCII spelled in full: a lead byte and as
/// many continuation bytes as it announces, of a code point that has no shorter form, is no surrogate and lies within
/// Unicode's range. An ASCII byte ends the run.
char* end_of_characters(char* at, char const* end) noexcept
{
    constexpr unsigned char LOWEST_OF_TWO = 0xC2;  // 0xC0 and 0xC1 would spell ASCII
    constexpr unsigned char FIRST_OF_THREE = 0xE0; // whose second byte is from 0xA0 on
    constexpr unsigned char SURROGATES = 0xED;     // whose second byte is at most 0x9F
    constexpr unsigned char FIRST_OF_FOUR = 0xF0;  // whose second byte is from 0x90 on
    constexpr unsigned char HIGHEST_LEAD = 0xF4;   // whose second byte is at most 0x8F
    while (at != end) {
        auto const lead = static_cast<unsigned char>(*at);
        ptrdiff_t const left = end - at;
        if (lead < LOWEST_OF_TWO || lead > HIGHEST_LEAD)
            return at;
        if (lead < FIRST_OF_THREE) {
            if (left < 2 || !is_continuation(at[1]))
                return at;
            at += 2;
        } else if (lead < FIRST_OF_FOUR) {
            if (left < 3 || !is_within(at[1], lead == FIRST_OF_THREE ? 0xA0 : 0x80, lead == SURROGATES ? 0x9F : 0xBF) ||
                !is_continuation(at[2]))
                return at;
            at += 3;
        } else {
            if (left < 4 ||
                !is_within(at[1], lead == FIRST_OF_FOUR ? 0x90 : 0x80, lead == HIGHEST_LEAD ? 0x8F : 0xBF) ||
                !is_continuation(at[2]) || !is_continuation(at[3]))
                return at;
            at += 4;
        }
    }
    return at;
}

/// The cursor is past the opening quotation mark; the decoded bytes are written over the literal's own. The bytes
/// before its first escape stay where they are, unwritten.
bool json_reader::read_string(std::string_view& text)
{
    char* const begin = _at;
    // Past the text decoded so far in `_decoded`, once an escape came before; null till then.
    char* out = nullptr;
    while (_at != _end) {
        char* const plain = end_of_plain(_at, _end);
        if (out != nullptr)
            out = decoded(out, _at, plain);
        _at = plain;
        if (_at == _end)
            break;
        char const c = *_at;
        if (c == '"') {
            text = out != nullptr ? std::string_view(_decoded.data(), out - _decoded.data())
                                  : std::string_view(begin, _at - begin);
            ++_at;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20)
            return fail(fault("Invalid string literal", _at));
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Bytes that spell no character would read back as an empty text. A run of characters beyond ASCII is
            // checked whole; where it stops at a byte beyond ASCII, the fault lies at that byte, or, where the byte
            // continues the character before it, which then has more continuation bytes than it announces, at that
            // character's lead byte.
            char* const past = end_of_characters(_at, _end);
            if (past != _end && static_cast<unsigned char>(*past) >= 0x80) {
                char* lead = past;
                if (past != _at && is_continuation(*past))
                    do
                        --lead;
                    while (is_continuation(*lead));
                return fail(fault("Invalid string literal", lead));
            }
            if (out != nullptr)
                out = decoded(out, _at, past);
            _at = past;
            continue;
        }
        out = decoded(out == nullptr ? _decoded.data() : out, out == nullptr ? begin : _at, _at);
        if (++_at == _end)
            break;
        // An escape spells at most four bytes.
        constexpr size_t LONGEST_CHARACTER = 4;
        out = room(out, LONGEST_CHARACTER);
        switch (char const escaped = *_at++) {
        case '"':
        case '/':
        case '\\': *out++ = escaped; break;
        case 'b': *out++ = '\b'; break;
        case 'f': *out++ = '\f'; break;
        case 'n': *out++ = '\n'; break;
        case 'r': *out++ = '\r'; break;
        case 't': *out++ = '\t'; break;
        case 'u': {
            uint32_t code = 0;
            if (!read_escape_unit(code))
                return fail(fault("Bad unicode escape", _faultAt));
            if (is_high_surrogate(code) && _end - _at >= 6 && _at[0] == '\\' && _at[1] == 'u') {
                char* const second = _at;
                _at += 2;
                uint32_t low = 0;
                if (read_escape_unit(low) && is_low_surrogate(low))
                    code = 0x10000 + (code - 0xD800) * 0x400 + (low - 0xDC00);
                else
                    _at = second;
            }
            // A surrogate without its partner stands for no character.
            if (is_high_surrogate(code) || is_low_surrogate(code))
                code = 0xFFFD;
            out = write_utf8(out, code);
            break;
        }
        default: return fail(fault("Bad escaped character", _at - 1));
        }
    }
    return fail(end_of_data());
}

inline bool json_reader::read_predicted_name(open_container& object, uint32_t predicted) noexcept
{
    known_name const& known = _names[predicted - 1];
    size_t const size = known.text.size();
    if (!known.spelledAsIs || static_cast<size_t>(_end - _at) <= size || _at[size] != '"' ||
        !same_bytes(_at, known.text.data(), size))
        return false;
    _at += size + 1;
    object.hasKey = true;
    object.key = share_made_name(known.name);
    object.keyHash = known.hash;
    return true;
}

void json_reader::follow(open_container& object, bool first, uint32_t place) noexcept
{
    if (first)
        object.firstName = place;
    else if (object.lastName != 0)
        _names[object.lastName - 1].next = place;
    object.lastName = place;
}

inline bool json_reader::read_name(open_container& object)
{
    // A name that the one before it predicts, as most names of alike records are, is known in the reader's own turn;
    // any other is read out of it.
    bool const first = object.members.empty();
    uint32_t const predicted = first ? object.firstName : object.lastName != 0 ? _names[object.lastName - 1].next : 0;
    if (predicted != 0 && read_predicted_name(object, predicted)) {
        object.lastName = predicted;
        return true;
    }
    return read_unpredicted_name(object, first, predicted);
}

bool json_reader::read_unpredicted_name(open_container& object, bool first, uint32_t predicted)
{
    std::string_view text;
    if (!read_string(text))
        return false;
    if (text.empty())
        return fail(fault("Expected non-empty key", _at));
    object.hasKey = true;
    uint32_t place = predicted;
    if (predicted == 0 || _names[predicted - 1].text != text) {
        uint64_t const textHash = std::hash<std::string_view>()(text);
        auto const* const found =
            _nameIndexes.find_hashed(textHash, [text](std::string_view stored) { return stored == text; });
        if (!found) {
            object.key = String(text.data(), text.size());
            object.keyHash = hash_of_value(object.key);
            place = 0;
            if (_names.size() < MAX_NAMES) {
                if (text.data() == _decoded.data())
                    text = _decodedNames.emplace_back(text);
                _nameIndexes.add_hashed(textHash, text, static_cast<uint32_t>(_names.size()));
                _names.push_back(known_name{text, object.key, object.keyHash, spelled_as_is(text)});
                place = static_cast<uint32_t>(_names.size());
            }
            follow(object, first, place);
            return true;
        }
        place = found->value + 1;
    }
    known_name const& known = _names[place - 1];
    object.key = share_made_name(known.name);
    object.keyHash = known.hash;
    follow(object, first, place);
    return true;
}

json_pairs json_reader::take_members(open_container& object)
{
    json_pairs pairs;
    pairs.reserve(object.members.size());
    for (pending_member& member : object.members)
        put_pair(pairs, std::move(member.key), member.hash, std::move(member.value));
    object.members.clear();
    return pairs;
}

inline bool json_reader::place(Any value)
{
    open_container& innermost = this->innermost();
    if (!innermost.isObject) {
        innermost.items.push_back(std::move(value));
        return true;
    }
    if (!innermost.hasKey)
        return fail(fault("Expected key", _at));
    innermost.members.push_back({std::move(innermost.key), innermost.keyHash, std::move(value)});
    innermost.hasKey = false;
    return true;
}

open_container& json_reader::open(bool isObject)
{
    if (_depth == _open.size())
        _open.emplace_back();
    open_container& opened = _open[_depth++];
    _innermost = &opened;
    opened.isObject = isObject;
    opened.hasKey = false;
    opened.lastName = 0;
    return opened;
}

/// Whether the text from `at` up to `end` starts with `word`, whose bytes are compared at once.
template <size_t SIZE>
bool starts_with_word(char const* at, char const* end, char const (&word)[SIZE]) noexcept
{
    constexpr ptrdiff_t LENGTH = SIZE - 1;
    return end - at >= LENGTH && std::memcmp(at, word, LENGTH) == 0;
}

Result<JsonValue> json_reader::read()
{
    if (_at == _end)
        return end_of_data();
    for (;;) {
        skip_white_space();
        if (_at == _end)
            return end_of_data();

        Any value;
        bool complete = true;
        char const c = *_at;
        // One switch tells every kind of token apart; a byte that starts none is a fault one past it.
        switch (c) {
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            if (!read_number(value))
                return Error("Expected number");
            break;
        case 'f':
            if (!starts_with_word(_at, _end, "false"))
                return fault("Expected property name or '}'", _at + 1);
            value = Boolean(false);
            _at += 5;
            break;
        case 'n':
            if (!starts_with_word(_at, _end, "null"))
                return fault("Expected property name or '}'", _at + 1);
            _at += 4;
            break;
        case 't':
            if (!starts_with_word(_at, _end, "true"))
                return fault("Expected property name or '}'", _at + 1);
            value = Boolean(true);
            _at += 4;
            break;
        case '"':
            ++_at;
            if (any_open() && innermost().isObject && !innermost().hasKey) {
                if (!read_name(innermost()))
                    return *_error;
                // The colon after a name, which a pending name lets pass, is passed here rather than in a turn of
                // its own, and with it the blank alone that follows it in an indented text.
                if (_end - _at > 2 && *_at == ':') {
                    ++_at;
                    if (*_at == ' ' && !is_white_space(_at[1]))
                        ++_at;
                } else {
                    pass_separator(':');
                }
                complete = false;
            } else {
                std::string_view text;
                if (!read_string(text))
                    return *_error;
                value = text.empty() ? String() : String(text.data(), text.size());
            }
            break;
        case '[':
        case '{':
            ++_at;
            open(c == '{');
            complete = false;
            break;
        case ']':
            ++_at;
            if (!any_open() || innermost().isObject)
                return fault("Unexpected character", _at);
            // The items go to the array, which leaves the place empty.
            value = make_json_array(std::move(innermost().items));
            close();
            break;
        case '}':
            ++_at;
            if (!any_open() || !innermost().isObject || innermost().hasKey)
                return fault("Unexpected character", _at);
            value = make_json_object(take_members(innermost()));
            close();
            break;
        case ':':
            ++_at;
            if (!any_open() || !innermost().hasKey)
                return fault("Expected property name or '}'", _at);
            complete = false;
            break;
        case ',':
            ++_at;
            if (any_open() && innermost().hasKey)
                return fault("Expected property value", _at);
            complete = false;
            break;
        default: return fault("Expected property name or '}'", _at + 1);
        }

        if (complete) {
            if (!any_open())
                return unchecked_cast<JsonValue>(value);
            if (!place(std::move(value)))
                return *_error;
            // So is the comma after an item or a member's value, which no name is pending at.
            pass_separator(',');
        }
        if (_at == _end)
            return end_of_data();
    }
}

Result<JsonValue> read_text(char* start, char* end)
{
    try {
        return json_reader(start, end).read();
    } catch (...) {
        return Error::fromCurrentException();
    }
}

} // namespace

Result<JsonValue> parse_json_text(std::string text)
{
    return read_text(text.data(), text.data() + std::strlen(text.c_str()));
}

Result<JsonValue> parse_json_string(String const& text)
{
    // The text ends at its first zero byte. The reader does not write to it: it is read where the String keeps it
    // when a zero follows it there, else from a copy of its bytes up to that end.
    object_value_string const& stored = string_object_of(text);
    std::string_view const bytes = stored.utf8();
    void const* const zero = std::memchr(bytes.data(), 0, bytes.size());
    char const* const stop = zero == nullptr ? bytes.data() + bytes.size() : static_cast<char const*>(zero);
    if (zero != nullptr || stored.has_u8_implicit_null_terminator())
        return read_text(const_cast<char*>(bytes.data()), const_cast<char*>(stop));
    std::string copy(bytes.data(), stop);
    return read_text(copy.data(), copy.data() + copy.size());
}

} // namespace zelk::internal
