#include "zelk/json/json_writer.h"

#include "zelk/base/hash_table.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/json_storage.h"
#include "zelk/json/json_string_bytes.h"
#include "zelk/objects/fetch_ahead.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_float.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/objects/object_walk.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/None.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/float_text.h"
#include "zelk/values/plain_text.h"
#include "zelk/values/unicode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelk::internal {
namespace {

/// The bytes that a JSON string cannot hold as they are: the control characters, the quotation mark and the backslash.
constexpr auto NEEDS_ESCAPE = [] {
    std::array<bool, 256> needs{};
    for (size_t byte = 0; byte < ' '; ++byte)
        needs[byte] = true;
    needs['"'] = needs['\\'] = true;
    return needs;
}();

/// Below it every double that is whole converts to an `int64_t` and back without loss: 2^53.
constexpr double WHOLE_NUMBERS_BELOW = 9007199254740992.0;

/// Eight bytes from `at`, which need not be aligned.
inline uint64_t load_word(char const* at) noexcept
{
    uint64_t word = 0;
    std::memcpy(&word, at, sizeof(word));
    return word;
}

/// Copies bytes to where nothing overlaps them; a run of up to 16 bytes, as most of a JSON text is, takes no call.
inline void copy_bytes(char* to, char const* from, size_t size) noexcept
{
    if (size > 2 * sizeof(uint64_t)) {
        std::memcpy(to, from, size);
    } else if (size >= sizeof(uint64_t)) {
        uint64_t const first = load_word(from);
        uint64_t const last = load_word(from + size - sizeof(uint64_t));
        std::memcpy(to, &first, sizeof(first));
        std::memcpy(to + size - sizeof(uint64_t), &last, sizeof(last));
    } else {
        for (size_t index = 0; index != size; ++index)
            to[index] = from[index];
    }
}

/// UTF-8 text being written. Adding a byte, or a short run of bytes, takes no call.
class text {
public:
    char const* data() const noexcept { return _bytes.get(); }
    size_t size() const noexcept { return _size; }
    void clear() noexcept { _size = 0; }
    /// Drops the bytes from `size` on.
    void truncate(size_t size) noexcept { _size = size; }

    [[gnu::always_inline]] void push_back(char byte)
    {
        *room(1) = byte;
        ++_size;
    }

    void append(std::string_view part)
    {
        copy_bytes(room(part.size()), part.data(), part.size());
        _size += part.size();
    }

    /// The bytes in quotation marks.
    void append_quoted(std::string_view part)
    {
        char* const at = room(part.size() + 2);
        at[0] = '"';
        copy_bytes(at + 1, part.data(), part.size());
        at[part.size() + 1] = '"';
        _size += part.size() + 2;
    }

    /// Its digits from the last: eight at a time while more remain, each eight as four pairs from a table, reckoned in
    /// 32 bits, and then two at a time, as a document's ids and amounts of nine to thirteen digits take half the steps
    /// and the instructions that two at a time all along do.
    void append_integer(int64_t value)
    {
        char* at = room(INTEGER_DIGITS);
        uint64_t magnitude = static_cast<uint64_t>(value);
        if (value < 0) {
            *at++ = '-';
            magnitude = 0 - magnitude;
        }
        char* const end = at + digit_count(magnitude);
        char* next = end;
        for (; magnitude >= EIGHT_DIGITS; magnitude /= EIGHT_DIGITS)
            put_eight_digits(next -= 8, static_cast<uint32_t>(magnitude % EIGHT_DIGITS));
        auto rest = static_cast<uint32_t>(magnitude);
        for (; rest >= 100; rest /= 100)
            std::memcpy(next -= 2, &DIGIT_PAIRS[2 * (rest % 100)], 2);
        if (rest >= 10)
            std::memcpy(next - 2, &DIGIT_PAIRS[2 * rest], 2);
        else
            next[-1] = static_cast<char>('0' + rest);
        _size = static_cast<size_t>(end - _bytes.get());
    }

    void append(size_t count, char byte)
    {
        std::memset(room(count), byte, count);
        _size += count;
    }

    /// The first `size` of the `Size` bytes at `from`, all of which are copied, as a copy of a size known beforehand
    /// takes a few moves and no test of the size.
    template <size_t Size>
    void append_padded(char const* from, size_t size)
    {
        std::memcpy(room(Size), from, Size);
        _size += size;
    }

private:
    static constexpr size_t LEAST_CAPACITY = 4096;
    /// The most that an `int64_t` takes: its sign and nineteen digits.
    static constexpr size_t INTEGER_DIGITS = 20;
    static constexpr uint64_t EIGHT_DIGITS = 100'000'000;
    /// "00" to "99".
    static constexpr auto DIGIT_PAIRS = [] {
        std::array<char, 200> pairs{};
        for (size_t pair = 0; pair != 100; ++pair) {
            pairs[2 * pair] = static_cast<char>('0' + pair / 10);
            pairs[2 * pair + 1] = static_cast<char>('0' + pair % 10);
        }
        return pairs;
    }();
    static constexpr auto POWERS_OF_TEN = [] {
        std::array<uint64_t, 20> powers{};
        powers[0] = 1;
        for (size_t exponent = 1; exponent != powers.size(); ++exponent)
            powers[exponent] = powers[exponent - 1] * 10;
        return powers;
    }();

    /// The eight digits of `group`, below `EIGHT_DIGITS`, zeros first, at `at`: its halves of four digits apart, and
    /// the two pairs of each, so that the divisions do not wait on one another.
    static void put_eight_digits(char* at, uint32_t group) noexcept
    {
        uint32_t const high = group / 10'000;
        uint32_t const low = group % 10'000;
        std::memcpy(at, &DIGIT_PAIRS[2 * (high / 100)], 2);
        std::memcpy(at + 2, &DIGIT_PAIRS[2 * (high % 100)], 2);
        std::memcpy(at + 4, &DIGIT_PAIRS[2 * (low / 100)], 2);
        std::memcpy(at + 6, &DIGIT_PAIRS[2 * (low % 100)], 2);
    }

    /// How many digits `magnitude` has, zero's one included: its bits tell that within one, which a power of ten
    /// settles. A 1 in the last bit changes the count of no number but zero's, as every power of ten is even.
    static size_t digit_count(uint64_t magnitude) noexcept
    {
        uint64_t const odd = magnitude | 1;
        auto const below = static_cast<size_t>(((64 - std::countl_zero(odd)) * 1233) >> 12);
        return below + (odd >= POWERS_OF_TEN[below] ? 1 : 0);
    }

    /// Where `count` more bytes go.
    [[gnu::always_inline]] char* room(size_t count)
    {
        if (_capacity - _size < count) [[unlikely]]
            grow(count);
        return _bytes.get() + _size;
    }

    /// With `realloc`, which can move a large block by its pages rather than copy it.
    [[gnu::noinline]] void grow(size_t count)
    {
        size_t const capacity = std::max({LEAST_CAPACITY, 2 * _capacity, _size + count});
        void* const bytes = std::realloc(_bytes.get(), capacity);
        if (!bytes)
            throw std::bad_alloc();
        (void)_bytes.release();
        _bytes.reset(static_cast<char*>(bytes));
        _capacity = capacity;
    }

    struct frees {
        void operator()(char* bytes) const noexcept { std::free(bytes); }
    };

    std::unique_ptr<char, frees> _bytes;
    size_t _size = 0;
    size_t _capacity = 0;
};

/// Whether no byte needs an escape, as most texts need none; eight bytes at a time.
bool needs_no_escape(std::string_view bytes) noexcept
{
    size_t const size = bytes.size();
    if (size < sizeof(uint64_t)) {
        // A short text, as a member name mostly is, is tested at once: two loads that may overlap cover it, and the
        // bytes that they leave are letters.
        char const* const at = bytes.data();
        uint64_t word = EACH_BYTE_ONE * 'a';
        if (size >= sizeof(uint32_t)) {
            uint32_t first = 0;
            uint32_t last = 0;
            std::memcpy(&first, at, sizeof(first));
            std::memcpy(&last, at + size - sizeof(last), sizeof(last));
            word = first | (uint64_t(last) << 32);
        } else if (size >= sizeof(uint16_t)) {
            uint16_t first = 0;
            uint16_t last = 0;
            std::memcpy(&first, at, sizeof(first));
            std::memcpy(&last, at + size - sizeof(last), sizeof(last));
            word = (word & ~uint64_t(0xFFFFFFFF)) | first | (uint64_t(last) << 16);
        } else if (size == 1) {
            word = (word & ~uint64_t(0xFF)) | static_cast<unsigned char>(at[0]);
        }
        return bytes_to_escape(word) == 0;
    }
    size_t index = 0;
    for (; index + sizeof(uint64_t) <= size; index += sizeof(uint64_t)) {
        if (bytes_to_escape(load_word(bytes.data() + index)) != 0)
            return false;
    }
    return index == size || bytes_to_escape(load_word(bytes.data() + size - sizeof(uint64_t))) == 0;
}

/// The container that `value` is as its own class marks it, which is how a cast first finds it; anything else, as a
/// value that stands for another, is found by the casts.
enum class marked { NONE, ARRAY, OBJECT };

/// Asked several times of each item and value that a pass meets, so written in place where it is asked.
[[gnu::always_inline]] inline marked marked_container(Any const& value) noexcept
{
    auto const* instance = object_if<object_value_instance>(value);
    if (!instance)
        return marked::NONE;
    object_value_class const& type = instance->class_value();
    if (type.carries(CastBit::JsonArray))
        return marked::ARRAY;
    return type.carries(CastBit::JsonObject) ? marked::OBJECT : marked::NONE;
}

/// A value that could not be written with the rest of its container's text, which goes on past it meanwhile.
struct hole {
    Any item;
    size_t textAfter; ///< where the text after it starts in the level's `ahead`
    bool isKey;
    /// The count of the writer's calls out of its own code when `store` was read: the list or the map of a nested
    /// container, read ahead of its turn, which serves that turn unless a call came between, as a call may change what
    /// the container holds.
    uint32_t storedAt = 0;
    Any store = {};
    /// The object of `item` until its reference is taken, at the end of its container's pass, while the container
    /// still holds it: the line of its counts comes meanwhile.
    object_value* pending = nullptr;
    size_t slot = 0; ///< the index of an array's item
};

/// What one level of nesting keeps while its container waits for the values of its holes. It serves each container
/// of that level in turn.
struct level {
    text ahead; ///< after the first hole
    std::vector<hole> holes;
};

/// In place of the index of an array's first item still to be read: there is none.
constexpr size_t ALL_READ = SIZE_MAX;

/// The objects ahead of the item being written in an array's pass whose locks, and their maps', the pass holds from the
/// step that first reads their pairs until their writing, so that each is locked once rather than at every step: each
/// taken only where both are free at once, so that none waits under the array's lock, and given back once written or
/// when the pass ends.
class held_objects {
public:
    static constexpr size_t PLACES = 8;

    held_objects() = default;
    held_objects(held_objects const&) = delete;
    held_objects& operator=(held_objects const&) = delete;
    ~held_objects()
    {
        for (place& each : _places) {
            if (each.map)
                unlock_pairs(*each.object, each.map);
        }
    }

    /// Takes the locks of the item at `index`, unless its map holds more than `mostPairs` pairs. The item lives in the
    /// list being read, which the pass holds still.
    void take(Any const& item, size_t index, size_t mostPairs) noexcept
    {
        place& at = _places[index % PLACES];
        if (at.map)
            unlock_pairs(*at.object, at.map);
        at = {.object = &item, .map = lock_pairs_at_once(item), .index = index};
        if (at.map && at.map->pairs_unsafe().size() > mostPairs)
            give_back(index);
    }

    /// The map of the item at `index` where its locks are held, else null.
    object_value_keyed const* at(size_t index) const noexcept
    {
        place const& at = _places[index % PLACES];
        return at.index == index ? at.map : nullptr;
    }

    void give_back(size_t index) noexcept
    {
        place& at = _places[index % PLACES];
        if (at.index == index && at.map) {
            unlock_pairs(*at.object, at.map);
            at.map = nullptr;
        }
    }

private:
    struct place {
        Any const* object = nullptr;
        object_value_keyed const* map = nullptr;
        size_t index = SIZE_MAX;
    };
    std::array<place, PLACES> _places;
};

/// A container whose holes are being written, one level deeper each.
struct open_container {
    Any container;
    size_t next = 0;      ///< the hole to write next
    bool caughtUp = true; ///< whether the text after the hole written last is in the text
    /// An array's items are read in their order as their turn comes: those after a hole are read with it only while
    /// nothing but the writer's own code runs. Once a hole's writing has called other code, which may change the array,
    /// the items after that hole are read again; a pass that meets a value to be loaded ends before it, if it has holes
    /// to write first.
    bool isArray = false;
    bool ownItems = false;    ///< whether the array's class answers its items itself, each a call
    size_t length = 0;        ///< the array's length at the start
    size_t unread = ALL_READ; ///< the first item that no pass has read
    uint32_t readAt = 0;      ///< the writer's count of calls out when the latest pass ended
};

/// Writes a value into UTF-8 text.
///
/// A container is written whole while its pairs or items are held still under its lock, so that it shows one state of
/// them without a copy: with nothing run under the lock but the writing of plain values (none, booleans, numbers and
/// ASCII texts), which runs none but our own code. Every other value (a nested container, a value that stands for
/// another, a text that must be converted) is a hole: it is kept with a new reference, and written when its container
/// is unlocked, before the text that followed it is copied in. The nested containers wait on a stack, not in the
/// call stack, so nesting is bounded only by memory.
class json_writer {
public:
    explicit json_writer(unsigned int options) noexcept
        : _compact((options & JsonFormat::COMPACT) != 0), _sortNatural((options & JsonFormat::SORT_KEYS_NATURAL) != 0),
          _sort(_sortNatural || (options & JsonFormat::SORT_KEYS) != 0)
    {}

    String write(Any const& value);

private:
    void write_value(Any const& value);
    /// Writes the value that the casts find in `value`, which is no JSON value itself.
    void write_cast_value(Any const& value);
    /// Writes a none, a boolean, a number or an ASCII text, and says whether `value` was one. Asked of every item and
    /// value, most of which are containers or numbers, so its test of the kind is made in place.
    [[gnu::always_inline]] bool write_plain(Any const& value)
    {
        object_value const* const object = object_of(value);
        switch (object ? object->type() : ObjectType::NONE) {
        case ObjectType::NONE: put("null"); return true;
        case ObjectType::BOOLEAN: put(is_true(value) ? "true" : "false"); return true;
        case ObjectType::FLOAT: write_number(object_as<object_value_float>(value).value()); return true;
        case ObjectType::INTEGER:
            write_number(static_cast<double>(object_as<object_value_integer>(value).value()));
            return true;
        case ObjectType::STRING: return write_plain_text(object_as<object_value_string>(value));
        default: return false;
        }
    }
    /// The same for a text, which it writes where it is ASCII.
    bool write_plain_text(object_value_string const& text);
    /// Whether `write_plain` writes `value`.
    static bool is_plain(Any const& value) noexcept;
    /// A whole number below 2^53, as most numbers of a document are, takes only the writing of its digits.
    void write_number(double value);
    /// Any other number, with a buffer for its digits that a whole number does not take.
    [[gnu::noinline]] void write_other_number(double value);
    void write_string(String const& text);
    /// The text of a character that `NEEDS_ESCAPE`, or of a surrogate without its partner.
    void write_escape(char16_t unit);
    void write_escaped_bytes(std::string_view bytes);
    void write_escaped_units(std::u16string_view units);
    /// The line break and the indent before a member or a closing bracket at `depth`, unless the text is compact, as it
    /// is tested in place.
    [[gnu::always_inline]] void new_line(size_t depth)
    {
        if (!_compact)
            write_line(depth);
    }
    void write_line(size_t depth);
    void put(std::string_view part) { _out->append(part); }

    /// Writes an array or an object, and opens it if it has holes; one that is open already is null. The items or the
    /// pairs are those of the list or the map `stored` where it is given, and where `ownLength` is given, the items
    /// that the array's class answers, up to that length.
    void write_container(Any const& container, bool isObject, Any const& stored = {},
                         std::optional<size_t> ownLength = {});
    /// Reads on the items of the innermost open array from `from`, after the text written so far.
    void read_on(open_container& open, size_t from);
    /// Writes the value of a hole, with the list or the map that it kept where that still serves.
    void write_hole(hole& next);
    /// The reference to the value of the hole being written, which the container that it opens takes rather than a
    /// copy of its own: taking and dropping a reference is an atomic write each, which waits for the writes before it.
    Any* _handed = nullptr;
    /// The reference that an opened `container` keeps: the hole's where it is the hole's value, else a new one.
    Any take_handed(Any const& container) noexcept
    {
        if (_handed && object_of(*_handed) == object_of(container))
            return std::move(*std::exchange(_handed, nullptr));
        return container;
    }
    /// Writes an array, whose class may answer its length and its items itself.
    void write_array(Any const& array);
    /// Whether the array's class reads its items as they are stored: the JsonArray class does, and so does a class
    /// derived from it that overrides neither "__length__" nor "at". Decided once for each class that a text meets.
    /// The class met last answers in place, as the arrays of a document are of one class.
    [[gnu::always_inline]] bool reads_stored_items(Any const& array)
    {
        auto const* instance = object_if<object_value_instance>(array);
        if (!instance)
            return true;
        object_value_class const& type = instance->class_value();
        if (&type == _storedItemsClass)
            return true;
        if (&type == _ownItemsClass)
            return false;
        return reads_stored_items_of(type);
    }
    /// The same for a class that is neither of the latest two.
    [[gnu::noinline]] bool reads_stored_items_of(object_value_class const& type);
    /// Writes the items of the list from `from` on, up to `length` (where it is `ALL_READ`, the list's length, which
    /// it sets), and answers the first item that it has not read, or `ALL_READ`.
    size_t write_items(object_value_list const& list, size_t from, size_t& length);
    /// The same for the items that the array's class answers, each asked at its turn.
    size_t write_own_items(Any const& array, size_t from, size_t length);
    /// Writes the items from `from` to `length` that the array no longer has, as null.
    void write_gone_items(size_t from, size_t length);
    void write_pairs(object_value_hash_map const& map);
    /// The pairs copied and loaded, in the order of the options.
    std::vector<std::pair<String, Any>> sorted_pairs(object_value_hash_map const& map) const;
    /// The separator and the line before an item or a pair of the container being written.
    /// Taken for each value, so written in place where it is called.
    [[gnu::always_inline]] void begin_member()
    {
        if (!_first)
            _out->push_back(',');
        _first = false;
        new_line(_depth + 1);
    }
    void put_item(Any const& item, bool isKey = false, size_t slot = 0);
    /// Where a container written in the pass of the one around it began: the length of the text and the depth.
    struct opened_now {
        size_t start;
        size_t depth;
    };
    /// Opens such a container with its bracket, one level deeper.
    [[gnu::always_inline]] opened_now open_now(char opening)
    {
        opened_now const opened{.start = _out->size(), .depth = _depth};
        _depth = opened.depth + 1;
        _first = true;
        _out->push_back(opening);
        return opened;
    }
    /// Closes it with its bracket where it was written, or takes its text back where it was not; gives `written`.
    [[gnu::always_inline]] bool close_now(opened_now opened, bool written, char closing)
    {
        if (written) {
            if (!_first)
                new_line(_depth);
            _out->push_back(closing);
        } else {
            _out->truncate(opened.start);
        }
        _depth = opened.depth;
        _first = false;
        return written;
    }
    /// Writes a small array that is a value of the object whose pass meets it, in that pass, where the array is a plain
    /// one whose lock and whose list's lock are free at once and whose items are all plain values, and says whether it
    /// did; otherwise it leaves the text as it was, and the array is a hole. Most arrays that are values of small
    /// objects are written so, without a reference to take for them or their lists and without a turn of their own.
    /// `name`, the member name of the array where it is given, learns whether its array was one whose items did not
    /// allow it.
    bool write_array_now(Any const& item, object_value const* name = nullptr);
    /// The member names whose latest array held more than `ARRAY_NOW_ITEMS` items or one that is no plain value, so
    /// that `write_array_now` could not write it, each in the place that its mixed address picks. The arrays under one
    /// name are mostly alike, as the lists of records in records are, so the next ones wait for their turn without the
    /// attempt, which waits for the lines of the list, of its items and of the first item's kind only to find that it
    /// is one again, and a small object that holds one waits for its turn without writing its other members first.
    /// Every `ARRAY_SKIPS + 1`th array of such a name is tried again, so that a name whose arrays become plain is let
    /// go. Which way an array goes never changes its text.
    struct array_name {
        object_value const* name = nullptr;
        uint8_t skips = 0;
    };
    static constexpr uint8_t ARRAY_SKIPS = 15;
    std::array<array_name, 32> _arrayNames{};
    array_name& array_name_place(object_value const* name) noexcept
    {
        constexpr uint64_t MIX = 0x9E3779B97F4A7C15;
        return _arrayNames[(reinterpret_cast<uintptr_t>(name) * MIX) >> (64 - 5)];
    }
    /// Whether the array under `name` waits for its turn without an attempt; each such array counts.
    bool skips_array_of(object_value const* name) noexcept
    {
        array_name& place = array_name_place(name);
        if (place.name != name || place.skips == 0)
            return false;
        --place.skips;
        return true;
    }
    /// The same for a small object that is an item of an array, where its lock and its map's are free at once and its
    /// members are plain names with plain values or arrays that `write_array_now` writes. Its pairs are written in the
    /// order in which they are stored, so an object of a text whose names are sorted waits for its turn.
    /// Where `held` is given, it is the object's map, whose lock and the object's the caller holds.
    bool write_object_now(Any const& item, object_value_keyed const* held = nullptr);
    /// Asks for what `write_object_now` reads of an item of the array being written that is marked an object, in steps
    /// as its turn comes closer, each once the lines that the one before asked for have come: `OBJECT_STORE_AHEAD`
    /// items ahead the lines of its map, `OBJECT_ROWS_AHEAD` ahead the rows of its first pairs, `OBJECT_VALUES_AHEAD`
    /// ahead their names and values, and the item before its turn the lists of the arrays among them. Each step takes
    /// its locks only where they are free, so none waits under the array's; where `held` is given, it is the object's
    /// map, whose locks the caller holds. One function for each step, so that each does only its own work.
    template <size_t Ahead>
    static void fetch_object_ahead(Any const& item, object_value_keyed const* held = nullptr);
    /// Writes an item of the array being written in its pass where it can (a plain value or a small object), and makes
    /// it a hole otherwise. The items of an array that is an item come from memory in steps as its turn comes closer,
    /// which holes allow. The values of an object are written so by `put_pair`, with a small array in place of a small
    /// object: the objects that are values of an object have theirs as holes, which the pass of the object cannot ask
    /// for as far ahead.
    void put_value(Any const& value, size_t slot, object_value_keyed const* held);
    /// Takes the references of the holes that the pass over the container being written made.
    void keep_holes();
    /// Where the pass over the container being written began.
    struct pass_start {
        text* out;
        size_t size;
    };
    pass_start begin_pass() const noexcept { return {_out, _out->size()}; }
    /// Forgets what the pass wrote since `start`, holes included.
    void undo_pass(pass_start start) noexcept;
    void put_pair(Any const& key, Any const& value);
    /// Writes a member name, or makes it a hole.
    void put_key(Any const& key);
    /// The separator between a member name and its value.
    std::string_view name_separator() const noexcept { return _compact ? ":" : ": "; }

    bool const _compact;
    bool const _sortNatural;
    bool const _sort;
    text _text;
    text* _out = &_text; ///< where the text goes: the text, or the level's `ahead` after the first hole
    std::vector<open_container> _open;
    std::vector<level> _levels; ///< one for each container of `_open`, and one for the container being written
    /// The latest classes of arrays found to read their stored items, and to answer for themselves.
    object_value_class const* _storedItemsClass = nullptr;
    object_value_class const* _ownItemsClass = nullptr;
    /// Whether `container` is one of `_open`, met again inside itself. The shallow ones are looked through, as a
    /// document is seldom deeper; the deeper ones are found in `_deeperOpen`. The test of its group, which tells most
    /// containers apart, is made in place.
    [[gnu::always_inline]] bool is_open(object_value const* container) const noexcept
    {
        return ((_openGroups >> group_of(container)) & 1) != 0 && is_open_in_group(container);
    }
    /// The same for a container in one of the groups of `_open`.
    [[gnu::noinline]] bool is_open_in_group(object_value const* container) const noexcept;
    static constexpr size_t SCANNED_OPEN = 16;
    /// A bit for each of 64 groups of containers, by their mixed addresses, set while one of `_open` is in its group,
    /// so that most containers, which are none of them, are known so by one test rather than by looking through them.
    uint64_t _openGroups = 0;
    std::array<uint32_t, 64> _openInGroup{};
    static uint64_t group_of(object_value const* container) noexcept
    {
        constexpr uint64_t MIX = 0x9E3779B97F4A7C15;
        return (reinterpret_cast<uintptr_t>(container) * MIX) >> (64 - 6);
    }
    void mark_open(object_value const* container, int change) noexcept
    {
        uint64_t const group = group_of(container);
        _openInGroup[group] += static_cast<uint32_t>(change);
        if (_openInGroup[group] != 0)
            _openGroups |= uint64_t(1) << group;
        else
            _openGroups &= ~(uint64_t(1) << group);
    }
    /// How many items ahead of the one being written are asked for from memory.
    static constexpr size_t FETCHED_AHEAD = 8;
    /// What a nested container's read needs after its header: an instance's class and first slots.
    static constexpr size_t HOLE_VALUE_BYTES = 48;
    /// How many holes ahead of the one being written are asked for from memory.
    static constexpr size_t HOLES_AHEAD = 4;
    /// The first hole of a level whose values, where it is an object, `fetch_values_of_sibling` asks for: those before
    /// it had fewer steps.
    static constexpr size_t VALUES_ASKED_FROM = 3;
    /// Asks for what writing the nested containers after the hole `next` of `holes` reads, in steps as their turn comes
    /// closer, each step once the lines that the one before asked for have come: for an array, two holes ahead the
    /// lines of its list, and one hole ahead, with a reference to that list that the hole keeps, the objects of its
    /// items or their storage; for an object, three holes ahead the lines of its map, two holes ahead the rows of its
    /// pairs, with a reference to the map, and one hole ahead the objects of its values. Each step reads under one lock
    /// at a time.
    void fetch_holes_ahead(std::vector<hole>& holes, size_t next);
    /// Keeps the list or the map of the hole's container, and asks for the lines of its first items or pairs.
    void fetch_contents_ahead(hole& ahead, marked kind);
    /// Asks for the objects of the first values of an object, whose rows came with the step before, and for the lines
    /// of those that are containers to be held and read. Where `valuesCame`, as the step of `fetch_values_of_sibling`
    /// asked for those already, it asks instead for the lists and maps of the nested containers among them, which are
    /// read as soon as the object is.
    static void fetch_values_ahead(hole const& ahead, bool valuesCame);
    /// Asks for the objects of the first values of the map that a hole keeps, whose rows came with the step before,
    /// with the lines of their counts and locks, which holding a nested one and reading its slot write.
    static void fetch_values_of_sibling(hole const& ahead);
    /// Asks for the lines of a nested container that reading its slot touches: its lock, its class and first slots.
    static void fetch_hole(object_value const* item) noexcept
    {
        fetch_lock(item);
        fetch_bytes(item, sizeof(object_value), sizeof(object_value) + HOLE_VALUE_BYTES - 1);
    }

    /// The most items of an array that `write_array_now` writes: a longer one has its items asked for from memory in
    /// steps, as a hole, and a value that is not plain ends the attempt early.
    static constexpr size_t ARRAY_NOW_ITEMS = 16;
    /// The most pairs of an object that `write_object_now` writes.
    static constexpr size_t OBJECT_NOW_PAIRS = 16;
    static constexpr size_t OBJECT_STORE_AHEAD = 6;
    static constexpr size_t OBJECT_ROWS_AHEAD = 4;
    static constexpr size_t OBJECT_VALUES_AHEAD = 2;
    static constexpr std::array<size_t, 4> OBJECT_STEPS = {OBJECT_STORE_AHEAD, OBJECT_ROWS_AHEAD, OBJECT_VALUES_AHEAD,
                                                           1};
    static_assert(held_objects::PLACES > OBJECT_ROWS_AHEAD, "The objects held from their rows' step are all placed.");

    /// What writing a member name reads after its header: the text's fields and its first bytes.
    static constexpr size_t KEY_VALUE_BYTES = HEADER_LINE;

    hash_table<object_value const*, bool> _deeperOpen; ///< the containers of `_open` from `SCANNED_OPEN` on
    size_t _depth = 0;                                 ///< of the container being written
    bool _first = false; ///< whether no item or pair of the container being written is written yet
    /// How many times the writer has called out of its own code: a cast, a class's own items, a loader.
    uint32_t _callsOut = 0;

    /// The most bytes of a member name in quotation marks with the separator after it that are kept: a longer name is
    /// tested for escapes and written each time.
    static constexpr size_t KEPT_NAME_BYTES = 48;
    /// A member name met before, an ASCII text that needs no escape, held with its text as it is written: in quotation
    /// marks, with the separator after it.
    struct plain_key {
        Any key;
        std::array<char, KEPT_NAME_BYTES> written{};
        uint8_t size = 0;
        bool metAgain = false; ///< whether the name was written from its place since it took it
    };
    /// The names of a document's objects repeat: a name is kept for the write in one of the two places that its
    /// address picks, until a name that comes to them finds it not met again since it came, as the names that a
    /// document uses once, such as the keys of a map of ids, are not. A name that finds both names met again takes
    /// neither place, and leaves both to be met again to stay.
    static constexpr size_t PLAIN_KEYS = 64;
    std::array<plain_key, PLAIN_KEYS> _plainKeys;
    /// The first of the two places of a name: the address mixed, as the blocks of texts lie at steps that would leave
    /// most places unused.
    static size_t places_of(object_value const* name) noexcept
    {
        constexpr uint64_t MIX = 0x9E3779B97F4A7C15;
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(name) * MIX) >> (64 - 5)) * 2;
    }
    static_assert(PLAIN_KEYS == 2 << 5, "Each name has two places, picked by five bits of its mixed address.");
    /// Writes a member name that is an ASCII text without escapes, with the separator after it, and says whether it was
    /// one; otherwise it writes nothing. A name kept from before, as most are, takes no frame.
    bool write_plain_key(Any const& key)
    {
        object_value const* const object = object_of(key);
        plain_key* const places = &_plainKeys[places_of(object)];
        for (plain_key* known = places; known != places + 2; ++known) {
            if (object && object_of(known->key) == object) {
                known->metAgain = true;
                _out->append_padded<KEPT_NAME_BYTES>(known->written.data(), known->size);
                return true;
            }
        }
        return write_new_plain_key(key, places);
    }
    /// The same for a name that is not kept in its `places`, which it may take.
    [[gnu::noinline]] bool write_new_plain_key(Any const& key, plain_key* places);
    /// The names that left their places, kept until no lock is held, so that none is released under one.
    std::vector<Any> _leftKeys;
};

void json_writer::write_line(size_t depth)
{
    // A line break and the indent of any but the deepest levels are one copy of a size known beforehand.
    static constexpr auto LINE_AND_TABS = [] {
        std::array<char, 64> run{};
        run.fill('\t');
        run[0] = '\n';
        return run;
    }();
    if (depth < LINE_AND_TABS.size()) {
        _out->append_padded<LINE_AND_TABS.size()>(LINE_AND_TABS.data(), depth + 1);
        return;
    }
    _out->push_back('\n');
    _out->append(depth, '\t');
}

void json_writer::write_number(double value)
{
    // A whole number below 2^53, as most numbers of a document are, is the digits of its integer, as "%f" writes them;
    // a negative zero is "-0" there, and is left to the general road.
    if (std::fabs(value) < WHOLE_NUMBERS_BELOW) {
        auto const whole = static_cast<int64_t>(value);
        if (static_cast<double>(whole) == value && (whole != 0 || !std::signbit(value))) {
            _out->append_integer(whole);
            return;
        }
    }
    write_other_number(value);
}

void json_writer::write_other_number(double value)
{
    if (!std::isfinite(value)) {
        put("null");
        return;
    }
    float_text_buffer buffer;
    std::string_view digits = float_text(value, buffer);
    if (digits.starts_with('.'))
        _out->push_back('0');
    else if (digits.starts_with("-.")) {
        put("-0");
        digits.remove_prefix(1);
    }
    put(digits);
}

void json_writer::write_escape(char16_t unit)
{
    static constexpr char HEX[] = "0123456789abcdef";
    switch (unit) {
    case u'\b': put("\\b"); break;
    case u'\t': put("\\t"); break;
    case u'\n': put("\\n"); break;
    case u'\f': put("\\f"); break;
    case u'\r': put("\\r"); break;
    case u'"': put("\\\""); break;
    case u'\\': put("\\\\"); break;
    default:
        put("\\u");
        for (int shift = 12; shift >= 0; shift -= 4)
            _out->push_back(HEX[(unit >> shift) & 0xF]);
    }
}

void json_writer::write_escaped_bytes(std::string_view bytes)
{
    // In UTF-8 every byte of a character beyond ASCII is above 0x7F, so escaping goes byte by byte.
    if (needs_no_escape(bytes)) {
        put(bytes);
        return;
    }
    size_t copied = 0;
    for (size_t index = 0; index != bytes.size(); ++index) {
        auto const byte = static_cast<unsigned char>(bytes[index]);
        if (!NEEDS_ESCAPE[byte])
            continue;
        put(bytes.substr(copied, index - copied));
        write_escape(byte);
        copied = index + 1;
    }
    put(bytes.substr(copied));
}

void json_writer::write_escaped_units(std::u16string_view units)
{
    // A surrogate without its partner has no UTF-8 form, and would leave the whole text without one: it is escaped, and
    // the rest goes through UTF-8 as the other texts do.
    std::u16string paired;
    size_t copied = 0;
    auto const escape = [&](size_t index) {
        paired.append(units.substr(copied, index - copied));
        write_escaped_bytes(utf16_to_utf8(paired).value_or(""));
        paired.clear();
        write_escape(units[index]);
        copied = index + 1;
    };
    for (size_t index = 0; index != units.size(); ++index) {
        char16_t const unit = units[index];
        if (is_high_surrogate(unit) && index + 1 != units.size() && is_low_surrogate(units[index + 1]))
            ++index;
        else if (is_high_surrogate(unit) || is_low_surrogate(unit))
            escape(index);
    }
    paired.append(units.substr(copied));
    write_escaped_bytes(utf16_to_utf8(paired).value_or(""));
}

void json_writer::write_string(String const& text)
{
    _out->push_back('"');
    plain_text const stored(text);
    if (stored->is_ascii() || !stored->is_malformed())
        write_escaped_bytes(stored->utf8());
    else if (!stored->is_utf8())
        write_escaped_units(stored->utf16());
    _out->push_back('"');
}

bool json_writer::is_plain(Any const& value) noexcept
{
    object_value const* const object = object_of(value);
    switch (object ? object->type() : ObjectType::NONE) {
    case ObjectType::NONE:
    case ObjectType::BOOLEAN:
    case ObjectType::FLOAT:
    case ObjectType::INTEGER: return true;
    case ObjectType::STRING: return object_as<object_value_string>(value).is_ascii();
    default: return false;
    }
}

bool json_writer::write_plain_text(object_value_string const& text)
{
    // Any other text may make its UTF-8 form first, which waits for the lock to be released.
    if (!text.is_ascii())
        return false;
    std::string_view const bytes = text.utf8();
    if (needs_no_escape(bytes)) {
        _out->append_quoted(bytes);
    } else {
        _out->push_back('"');
        write_escaped_bytes(bytes);
        _out->push_back('"');
    }
    return true;
}

bool json_writer::write_array_now(Any const& item, object_value const* name)
{
    if (marked_container(item) != marked::ARRAY || !reads_stored_items(item) || is_open(object_of(item)))
        return false;
    opened_now const opened = open_now('[');
    // Under the lock of the object too: nothing here waits for a lock, so no two writers wait on each other, and a
    // container met again inside itself is found locked.
    bool itemsRead = false;
    bool const written = read_items_at_once(item, [&](std::span<Any const> items) {
        itemsRead = true;
        if (items.size() > ARRAY_NOW_ITEMS)
            return false;
        for (Any const& each : items)
            fetch_kind_and_value(object_of(each));
        for (Any const& each : items) {
            begin_member();
            if (!write_plain(each))
                return false;
        }
        return true;
    });
    // An array that a lock held elsewhere kept from being read teaches nothing of its name.
    if (name && itemsRead) {
        array_name& place = array_name_place(name);
        if (!written)
            place = {.name = name, .skips = ARRAY_SKIPS};
        else if (place.name == name)
            place.name = nullptr;
    }
    return close_now(opened, written, ']');
}

bool json_writer::write_object_now(Any const& item, object_value_keyed const* held)
{
    if (_sort || marked_container(item) != marked::OBJECT || is_open(object_of(item)))
        return false;
    opened_now const opened = open_now('{');
    // As for an array: nothing here waits for a lock, and a container met again inside itself is found locked.
    auto const write_pairs_now = [&](object_value_keyed::table const& pairs) {
        if (pairs.size() > OBJECT_NOW_PAIRS)
            return false;
        // Where the locks are held, the steps ahead asked for the names and the values already.
        for (auto const& pair : pairs) {
            if (held)
                break;
            fetch_kind_and_value(object_of(pair.key), KEY_VALUE_BYTES);
            fetch_kind_and_value(object_of(pair.value));
        }
        // An object with a value to be converted, as many texts beyond ASCII are, or with an array whose name held
        // arrays of containers before, is left before anything is written.
        for (auto const& pair : pairs) {
            if (!is_plain(pair.value) &&
                (marked_container(pair.value) != marked::ARRAY || skips_array_of(object_of(pair.key))))
                return false;
        }
        for (auto const& [key, value] : pairs) {
            begin_member();
            if (!write_plain_key(key))
                return false;
            if (!write_plain(value) && !write_array_now(value, object_of(key)))
                return false;
        }
        return true;
    };
    bool const written = held ? write_pairs_now(held->pairs_unsafe()) : read_pairs_at_once(item, write_pairs_now);
    return close_now(opened, written, '}');
}

template <size_t Ahead>
void json_writer::fetch_object_ahead(Any const& item, object_value_keyed const* held)
{
    if constexpr (Ahead == OBJECT_STORE_AHEAD) {
        fetch_store_at_once(item, true);
    } else {
        static_assert(Ahead == OBJECT_ROWS_AHEAD || Ahead == OBJECT_VALUES_AHEAD || Ahead == 1);
        auto const fetch_pairs = [&](object_value_keyed::table const& pairs) {
            // A larger object is a hole, whose own steps come as its turn comes closer.
            if (pairs.size() > OBJECT_NOW_PAIRS)
                return false;
            if constexpr (Ahead == OBJECT_ROWS_AHEAD) {
                auto const [rows, bytes] = pairs.rows_of_first(OBJECT_NOW_PAIRS);
                for (size_t offset = 0; offset < bytes; offset += HEADER_LINE)
                    fetch_line(static_cast<std::byte const*>(rows) + offset);
                if (bytes != 0)
                    fetch_line(static_cast<std::byte const*>(rows) + bytes - 1);
            } else {
                size_t count = 0;
                for (auto const& pair : pairs) {
                    if (count++ == OBJECT_NOW_PAIRS)
                        break;
                    if constexpr (Ahead == OBJECT_VALUES_AHEAD) {
                        // Not the line of a value's lock: most values are numbers, which take none, and the lock of an
                        // array among them is taken by the next step, which waits for that line alone. Nor the name's:
                        // the names of alike objects are written from their kept text, which reads none of the name
                        // but its address.
                        fetch_kind_and_value(object_of(pair.value));
                    } else if (marked_container(pair.value) == marked::ARRAY) {
                        fetch_store_at_once(pair.value, false);
                    }
                }
            }
            return true;
        };
        if (held)
            fetch_pairs(held->pairs_unsafe());
        else
            read_pairs_at_once(item, fetch_pairs);
    }
}

void json_writer::put_value(Any const& value, size_t slot, object_value_keyed const* held)
{
    if (write_plain(value) || write_object_now(value, held))
        return;
    put_item(value, false, slot);
}

void json_writer::put_item(Any const& item, bool isKey, size_t slot)
{
    if ((!isKey || is_kind(item, ObjectType::STRING)) && write_plain(item))
        return;
    level& current = _levels[_depth];
    // A nested container is read once this one is unlocked: the first few meanwhile come from memory together, and
    // the others as their turn comes closer.
    object_value* const object = object_of(item);
    if (current.holes.size() < HOLES_AHEAD)
        fetch_hole(object);
    fetch_counts(object);
    current.holes.push_back(
        {.item = {}, .textAfter = current.ahead.size(), .isKey = isKey, .pending = object, .slot = slot});
    _out = &current.ahead;
}

void json_writer::keep_holes()
{
    for (hole& each : _levels[_depth].holes) {
        if (each.pending)
            each.item = share(std::exchange(each.pending, nullptr));
    }
}

void json_writer::undo_pass(pass_start start) noexcept
{
    level& current = _levels[_depth];
    current.holes.clear();
    current.ahead.clear();
    _out = start.out;
    _out->truncate(start.size);
    _first = true;
}

bool json_writer::write_new_plain_key(Any const& key, plain_key* places)
{
    if (!is_kind(key, ObjectType::STRING))
        return false;
    auto const& text = object_as<object_value_string>(key);
    if (!text.is_ascii())
        return false;
    std::string_view const bytes = text.utf8();
    if (!needs_no_escape(bytes))
        return false;
    _out->append_quoted(bytes);
    put(name_separator());
    if (bytes.size() + 2 + name_separator().size() > KEPT_NAME_BYTES)
        return true;
    auto const empty = [&](plain_key const& known) { return !object_of(known.key); };
    plain_key* const taken = empty(places[0])      ? &places[0]
                             : empty(places[1])    ? &places[1]
                             : !places[0].metAgain ? &places[0]
                             : !places[1].metAgain ? &places[1]
                                                   : nullptr;
    if (taken) {
        if (object_of(taken->key))
            _leftKeys.push_back(std::move(taken->key));
        taken->key = key;
        taken->size = static_cast<uint8_t>(bytes.size() + 2 + name_separator().size());
        taken->metAgain = false;
        // The text just written is the name's, whichever level's text it went to.
        std::memcpy(taken->written.data(), _out->data() + _out->size() - taken->size, taken->size);
    } else {
        places[0].metAgain = places[1].metAgain = false;
    }
    return true;
}

void json_writer::put_key(Any const& key)
{
    if (!write_plain_key(key)) {
        put_item(key, true);
        put(name_separator());
    }
}

void json_writer::put_pair(Any const& key, Any const& value)
{
    begin_member();
    put_key(key);
    if (write_plain(value))
        return;
    if (object_value const* const name = object_of(key);
        marked_container(value) == marked::ARRAY && !skips_array_of(name) && write_array_now(value, name))
        return;
    put_item(value);
}

size_t json_writer::write_items(object_value_list const& list, size_t from, size_t& length)
{
    size_t index = from;
    for (;;) {
        bool const toLoad = list.read_items_locked([&](std::span<Any const> items) {
            if (length == ALL_READ)
                length = items.size();
            size_t const end = std::min(items.size(), length);
            // The objects of the first items are asked for together, and each next one as an item is written; so are
            // the steps of the objects among them, the first items' each for all of them before the next, where the
            // first item is an object, as the items of an array are mostly alike. Bit `k` of `objects` says whether the
            // item `k` places ahead is an object that `write_object_now` may write; where the latest item so found is
            // one, the lock of the next asked for is asked for with it.
            for (size_t ahead = index; ahead < std::min(end, index + FETCHED_AHEAD); ++ahead)
                fetch_kind_and_value(object_of(items[ahead]));
            bool const steps = !_sort && index < end && marked_container(items[index]) == marked::OBJECT;
            // The objects ahead keep their locks and their maps' from the step that reads their rows to their writing.
            held_objects held;
            auto const step = [&]<size_t Ahead>(size_t at) {
                if constexpr (Ahead == OBJECT_ROWS_AHEAD)
                    held.take(items[at], at, OBJECT_NOW_PAIRS);
                fetch_object_ahead<Ahead>(items[at], held.at(at));
            };
            // Calls `each` with every step, the farthest ahead first.
            auto const for_each_step = [](auto const& each) {
                [&]<size_t... Index>(std::index_sequence<Index...>) {
                    (each.template operator()<OBJECT_STEPS[Index]>(), ...);
                }(std::make_index_sequence<OBJECT_STEPS.size()>());
            };
            uint32_t objects = 0;
            bool objectLast = false;
            auto const is_object = [&](size_t at) {
                objectLast = steps && marked_container(items[at]) == marked::OBJECT;
                return objectLast;
            };
            for (size_t first = index; steps && first < std::min(end, index + OBJECT_STORE_AHEAD); ++first) {
                objects |= uint32_t(is_object(first)) << (first - index);
                if (objectLast)
                    fetch_lock(object_of(items[first]));
            }
            for_each_step([&]<size_t Ahead>() {
                for (size_t first = index; first < std::min(end, index + Ahead); ++first) {
                    if ((objects >> (first - index)) & 1)
                        step.template operator()<Ahead>(first);
                }
            });
            for (; index < end; ++index, objects >>= 1) {
                if (index + FETCHED_AHEAD < end) {
                    fetch_kind_and_value(object_of(items[index + FETCHED_AHEAD]));
                    if (objectLast)
                        fetch_lock(object_of(items[index + FETCHED_AHEAD]));
                }
                if (index + OBJECT_STORE_AHEAD < end)
                    objects |= uint32_t(is_object(index + OBJECT_STORE_AHEAD)) << OBJECT_STORE_AHEAD;
                for_each_step([&]<size_t Ahead>() {
                    if ((objects >> Ahead) & 1)
                        step.template operator()<Ahead>(index + Ahead);
                });
                if (is_kind(items[index], ObjectType::EXTERNAL)) {
                    keep_holes();
                    return true;
                }
                begin_member();
                put_value(items[index], index, held.at(index));
                held.give_back(index);
            }
            keep_holes();
            return false;
        });
        if (!toLoad)
            break;
        // Loading an item runs its loader, which must not run under the lock and may change what the array holds: the
        // holes before it are written first, and the items after it are read once it is loaded.
        if (!_levels[_depth].holes.empty())
            return index;
        ++_callsOut;
        Any const loaded = list.at(static_cast<int64_t>(index));
        begin_member();
        put_item(loaded, false, index);
        keep_holes();
        if (!_levels[_depth].holes.empty())
            return index + 1;
        ++index;
    }
    write_gone_items(index, length);
    return ALL_READ;
}

size_t json_writer::write_own_items(Any const& array, size_t from, size_t length)
{
    auto const sequence = unchecked_cast<I_Sequence_Generic>(array);
    for (size_t index = from; index < length; ++index) {
        ++_callsOut;
        Any const item(sequence.at(static_cast<int64_t>(index)));
        begin_member();
        put_item(item, false, index);
        keep_holes();
        if (!_levels[_depth].holes.empty())
            return index + 1;
    }
    return ALL_READ;
}

void json_writer::write_gone_items(size_t from, size_t length)
{
    // As the Error that asking for such an item gives is.
    for (size_t index = from; index < length; ++index) {
        begin_member();
        put("null");
    }
}

std::vector<std::pair<String, Any>> json_writer::sorted_pairs(object_value_hash_map const& map) const
{
    std::vector<std::pair<String, Any>> pairs;
    for (auto& [key, value] : map.copy_and_load_pairs())
        pairs.emplace_back(unchecked_cast<String>(key), std::move(value));
    if (_sortNatural)
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](auto const& a, auto const& b) { return a.first.compareNatural(b.first) < 0; });
    else if (_sort)
        std::stable_sort(pairs.begin(), pairs.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    return pairs;
}

void json_writer::write_pairs(object_value_hash_map const& map)
{
    if (!_sort) {
        pass_start const start = begin_pass();
        bool const written = map.read_pairs_locked([&](object_value_keyed::table const& pairs) {
            auto const fetch_pair = [](auto const& pair) {
                fetch_kind_and_value(object_of(pair.key), KEY_VALUE_BYTES);
                fetch_kind_and_value(object_of(pair.value));
            };
            auto ahead = pairs.begin();
            for (size_t count = 0; count != FETCHED_AHEAD && ahead != pairs.end(); ++count, ++ahead)
                fetch_pair(*ahead);
            for (auto const& [key, value] : pairs) {
                if (ahead != pairs.end()) {
                    fetch_pair(*ahead);
                    ++ahead;
                }
                if (is_kind(value, ObjectType::EXTERNAL))
                    return false;
                put_pair(key, value);
            }
            keep_holes();
            return true;
        });
        if (written)
            return;
        undo_pass(start);
    }
    // Sorting compares the keys, and loading an external value runs its loader: neither runs under the lock.
    ++_callsOut;
    auto const sorted = sorted_pairs(map);
    for (auto const& [key, value] : sorted)
        put_pair(key, value);
    keep_holes();
}

void json_writer::fetch_holes_ahead(std::vector<hole>& holes, size_t next)
{
    auto const kind_of = [&](size_t index) {
        return index < holes.size() && !holes[index].isKey ? marked_container(holes[index].item) : marked::NONE;
    };
    // An array takes two steps and an object three, the last of which asks for its values; the holes nearest to the
    // first of a level had fewer steps before.
    if (marked const following = kind_of(next + 1); following == marked::OBJECT && next + 1 >= VALUES_ASKED_FROM)
        fetch_values_of_sibling(holes[next + 1]);
    else if (following != marked::NONE && next >= 1)
        fetch_contents_ahead(holes[next + 1], following);
    else if (following != marked::NONE)
        fetch_store_ahead(holes[next + 1].item, following == marked::OBJECT);
    if (marked const later = kind_of(next + 2); later == marked::OBJECT && next >= 1)
        fetch_contents_ahead(holes[next + 2], later);
    else if (later != marked::NONE)
        fetch_store_ahead(holes[next + 2].item, later == marked::OBJECT);
    if (marked const latest = kind_of(next + 3); latest == marked::OBJECT)
        fetch_store_ahead(holes[next + 3].item, true);
}

void json_writer::fetch_contents_ahead(hole& ahead, marked kind)
{
    if (object_of(ahead.store))
        return;
    ahead.store = kind == marked::OBJECT ? fetch_pairs_of_object(ahead.item) : fetch_items_of_array(ahead.item);
    ahead.storedAt = _callsOut;
    if (!object_of(ahead.store))
        return;
    if (kind == marked::OBJECT) {
        object_as<object_value_hash_map>(ahead.store).read_pairs_locked([](object_value_keyed::table const& pairs) {
            auto const [rows, bytes] = pairs.rows_of_first(FETCHED_AHEAD);
            for (size_t offset = 0; offset < bytes; offset += HEADER_LINE)
                fetch_line(static_cast<std::byte const*>(rows) + offset);
            if (bytes != 0)
                fetch_line(static_cast<std::byte const*>(rows) + bytes - 1);
        });
        return;
    }
    auto const& list = object_as<object_value_list>(ahead.store);
    list.read_items_locked([&](std::span<Any const> items) {
        // Items kept inside the list came with it, so their objects can be asked for; those of a block of their own
        // wait for that block, which is asked for.
        auto const* const inside = reinterpret_cast<std::byte const*>(&list);
        auto const* const at = reinterpret_cast<std::byte const*>(items.data());
        if (at > inside && at < inside + sizeof(object_value_list)) {
            for (Any const& item : items)
                fetch_kind_and_value(object_of(item));
        } else {
            for (size_t offset = 0; offset < std::min(items.size(), FETCHED_AHEAD) * sizeof(Any); offset += HEADER_LINE)
                fetch_line(at + offset);
        }
    });
}

void json_writer::fetch_values_of_sibling(hole const& ahead)
{
    if (!object_of(ahead.store))
        return;
    object_as<object_value_hash_map>(ahead.store).read_pairs_locked([](object_value_keyed::table const& pairs) {
        size_t count = 0;
        for (auto const& pair : pairs) {
            if (count++ == FETCHED_AHEAD)
                break;
            fetch_kind_and_value(object_of(pair.value));
            fetch_counts_and_lock(object_of(pair.value));
        }
    });
}

void json_writer::fetch_values_ahead(hole const& ahead, bool valuesCame)
{
    // The map that a step before kept serves, whatever was called since: what is asked for is only read ahead.
    Any const stored = object_of(ahead.store) ? ahead.store : fetch_pairs_of_object(ahead.item);
    if (!object_of(stored))
        return;
    // Where the step before asked for the values, the nested containers among them are held, to ask for their lists
    // or maps once the map is unlocked.
    std::array<Any, FETCHED_AHEAD> nested;
    size_t nestedCount = 0;
    object_as<object_value_hash_map>(stored).read_pairs_locked([&](object_value_keyed::table const& pairs) {
        size_t count = 0;
        for (auto const& pair : pairs) {
            if (count++ == FETCHED_AHEAD)
                break;
            object_value const* const value = object_of(pair.value);
            if (!valuesCame)
                fetch_kind_and_value(value);
            else if (marked_container(pair.value) != marked::NONE)
                nested[nestedCount++] = pair.value;
            fetch_counts(value);
            fetch_hole(value);
        }
    });
    for (size_t index = 0; index != nestedCount; ++index)
        fetch_store_ahead(nested[index], marked_container(nested[index]) == marked::OBJECT);
}

bool json_writer::is_open_in_group(object_value const* container) const noexcept
{
    size_t const scanned = std::min(_open.size(), SCANNED_OPEN);
    for (size_t index = 0; index != scanned; ++index) {
        if (object_of(_open[index].container) == container)
            return true;
    }
    return _open.size() > SCANNED_OPEN && _deeperOpen.contains(container);
}

bool json_writer::reads_stored_items_of(object_value_class const& type)
{
    // The members that the class has are those that JsonArray has, wherever JsonArray has them from.
    auto const& plain = class_of_handle(JsonArray::descriptor);
    auto const same = [](member const* own, member const* plainOne) {
        return own == plainOne || (own && plainOne && own->origin == plainOne->origin);
    };
    bool const stored = same(type.find_property(I_Sequence_Generic::$$__length__),
                             plain.find_property(I_Sequence_Generic::$$__length__)) &&
                        same(type.find_method(I_Sequence_Generic::$at), plain.find_method(I_Sequence_Generic::$at));
    (stored ? _storedItemsClass : _ownItemsClass) = &type;
    return stored;
}

void json_writer::write_array(Any const& array)
{
    if (reads_stored_items(array))
        return write_container(array, false);
    // The class answers for itself: its length is asked of it once, with no lock held, and each item at its turn.
    ++_callsOut;
    int64_t const length = unchecked_cast<List_Generic>(array).length();
    write_container(array, false, {}, static_cast<size_t>(std::max<int64_t>(length, 0)));
}

void json_writer::write_container(Any const& container, bool isObject, Any const& stored,
                                  std::optional<size_t> ownLength)
{
    if (is_open(object_of(container))) {
        put("null");
        return;
    }
    _depth = _open.size();
    if (_levels.size() == _depth)
        _levels.emplace_back();
    _levels[_depth].ahead.clear();
    _levels[_depth].holes.clear();
    _first = true;

    _out->push_back(isObject ? '{' : '[');
    size_t length = ALL_READ;
    size_t unread = ALL_READ;
    // The list or the map that a hole kept serves through the hole's reference, without one of its own: taking and
    // dropping a reference is an atomic write each, which waits for the writes before it.
    Any const fetched = object_of(stored) || ownLength ? Any()
                        : isObject                     ? fetch_pairs_of_object(container)
                                                       : fetch_items_of_array(container);
    Any const& store = object_of(stored) ? stored : fetched;
    if (ownLength) {
        length = *ownLength;
        unread = write_own_items(container, 0, length);
    } else if (isObject && object_of(store)) {
        write_pairs(object_as<object_value_hash_map>(store));
    } else if (object_of(store)) {
        unread = write_items(object_as<object_value_list>(store), 0, length);
    }
    if (unread == ALL_READ) {
        if (!_first)
            new_line(_depth);
        _out->push_back(isObject ? '}' : ']');
    }
    _out = &_text;

    if (!_levels[_depth].holes.empty()) {
        if (_open.size() >= SCANNED_OPEN)
            _deeperOpen.insert(object_of(container), true);
        mark_open(object_of(container), 1);
        _open.push_back({.container = take_handed(container),
                         .isArray = !isObject,
                         .ownItems = ownLength.has_value(),
                         .length = length,
                         .unread = unread,
                         .readAt = _callsOut});
    }
}

void json_writer::read_on(open_container& open, size_t from)
{
    _depth = _open.size() - 1;
    level& current = _levels[_depth];
    current.ahead.clear();
    current.holes.clear();
    _first = false;
    _out = &_text;
    if (open.ownItems) {
        open.unread = write_own_items(open.container, from, open.length);
    } else if (Any const list = fetch_items_of_array(open.container); object_of(list)) {
        open.unread = write_items(object_as<object_value_list>(list), from, open.length);
    } else {
        write_gone_items(from, open.length);
        open.unread = ALL_READ;
    }
    if (open.unread == ALL_READ) {
        new_line(_depth);
        _out->push_back(']');
    }
    _out = &_text;
    open.next = 0;
    open.caughtUp = true;
    open.readAt = _callsOut;
}

void json_writer::write_value(Any const& value)
{
    if (write_plain(value)) {
    } else if (marked const kind = marked_container(value); kind != marked::NONE) {
        if (kind == marked::OBJECT)
            write_container(value, true);
        else
            write_array(value);
    } else if (is_kind(value, ObjectType::STRING)) {
        write_string(unchecked_cast<String>(value));
    } else if (is_none(value)) {
        put("null");
    } else {
        write_cast_value(value);
    }
}

void json_writer::write_cast_value(Any const& value)
{
    // A cast may run code that is not the writer's, such as a computed value's function.
    ++_callsOut;
    if (auto const array = JsonArray::cast(value)) {
        write_array(array.unwrap());
    } else if (auto const object = JsonObject::cast(value)) {
        write_container(object.unwrap(), true);
    } else if (auto const document = JsonDocument::cast(value)) {
        if (auto const root = document.unwrap().array())
            write_value(root.unwrap());
        else if (auto const other = document.unwrap().object())
            write_value(other.unwrap());
        else
            put("null");
    } else if (auto const flag = Boolean::cast(value); flag.has_value()) {
        // What stands for a value (a computed value, a weak reference, a prototype) is written as that value.
        write_value(flag.unwrap());
    } else if (auto const number = Float::cast(value); number.has_value()) {
        write_value(number.unwrap());
    } else if (auto const text = String::cast(value); text.has_value()) {
        write_string(text.unwrap());
    } else if (Any const stood = unwrap(value); object_of(stood) != object_of(value)) {
        write_value(stood);
    } else {
        put("null");
    }
}

void json_writer::write_hole(hole& next)
{
    Any item = std::move(next.item);
    Any const stored = std::move(next.store);
    struct handing {
        Any*& handed;
        ~handing() { handed = nullptr; }
    } const handed{_handed = &item};
    if (next.isKey)
        write_string(unchecked_cast<String>(item));
    else if (!object_of(stored) || next.storedAt != _callsOut)
        write_value(item);
    else if (marked_container(item) == marked::OBJECT)
        write_container(item, true, stored);
    else if (reads_stored_items(item))
        write_container(item, false, stored);
    else
        write_array(item);
}

String json_writer::write(Any const& value)
{
    write_value(value);
    while (!_open.empty()) {
        _leftKeys.clear();
        open_container& innermost = _open.back();
        level& current = _levels[_open.size() - 1];
        if (!innermost.caughtUp) {
            if (innermost.isArray && innermost.readAt != _callsOut) {
                // Code other than the writer's ran since the items after the hole were read: they are read again.
                read_on(innermost, current.holes[innermost.next - 1].slot + 1);
                continue;
            }
            size_t const from = current.holes[innermost.next - 1].textAfter;
            size_t const to =
                innermost.next == current.holes.size() ? current.ahead.size() : current.holes[innermost.next].textAfter;
            _text.append({current.ahead.data() + from, to - from});
            innermost.caughtUp = true;
        }
        if (innermost.next == current.holes.size()) {
            if (innermost.unread != ALL_READ) {
                read_on(innermost, innermost.unread);
                continue;
            }
            if (_open.size() > SCANNED_OPEN)
                _deeperOpen.extract(object_of(innermost.container));
            mark_open(object_of(innermost.container), -1);
            _open.pop_back();
            continue;
        }
        if (innermost.next + HOLES_AHEAD < current.holes.size())
            fetch_hole(object_of(current.holes[innermost.next + HOLES_AHEAD].item));
        fetch_holes_ahead(current.holes, innermost.next);
        // The last hole of a container is followed by the next hole of the one around it, whose pairs came meanwhile.
        if (innermost.next + 1 == current.holes.size() && _open.size() >= 2) {
            open_container const& outer = _open[_open.size() - 2];
            level const& around = _levels[_open.size() - 2];
            if (outer.next < around.holes.size() && !around.holes[outer.next].isKey &&
                marked_container(around.holes[outer.next].item) == marked::OBJECT)
                fetch_values_ahead(around.holes[outer.next], outer.next >= VALUES_ASKED_FROM);
        }
        hole& next = current.holes[innermost.next++];
        innermost.caughtUp = false;
        // Writing the item may open a container, which moves `innermost` and `current`.
        write_hole(next);
    }
    return result_text(std::string_view(_text.data(), _text.size()));
}

} // namespace

String write_json_text(Any const& value, unsigned int options)
{
    return json_writer(options).write(value);
}

} // namespace zelk::internal
