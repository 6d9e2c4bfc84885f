/*
 * Builds three JSON documents from fixed seeds, each paired with the compact text that a writer
 * gives for it. The `make` functions walk a document from its outermost bracket inwards and send
 * each key and value through a `shape_writer`, which appends to both texts in step. One
 * `random_numbers` per document decides lengths, values and optional escapes, so the order of the
 * draws shapes the result: an added draw shifts what follows it. A document is made at its first
 * use and then kept, and `json_written` finds the compact text by the address of its partner.
 */
#include "bench/JsonShapes.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace bench {
namespace {

/// The same numbers in every run.
class random_numbers {
public:
    explicit random_numbers(uint64_t seed) : _state(seed) {}

    // Steps the state by an odd constant, wrapping at 2^64, and mixes a copy of it with shifts and
    // multiplications. The state itself stays unmixed, so it returns to its start only after 2^64
    // calls.
    uint64_t next()
    {
        uint64_t z = (_state += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    /// From `least` to `most`, both included.
    int64_t between(int64_t least, int64_t most) { return least + int64_t(next() % uint64_t(most - least + 1)); }
    // Takes one draw whatever the outcome. A `count` of 1 is always true, and 0 is not allowed, as
    // it would divide by zero.
    bool one_in(uint64_t count) { return next() % count == 0; }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result
    // can be 0 but never reaches 1.
    double unit() { return double(next() >> 11) / double(uint64_t{1} << 53); }

private:
    uint64_t _state;
};

/// A code point of UTF-8 text, and how many bytes it takes.
std::pair<char32_t, size_t> decode(std::string_view text)
{
    // The step through unsigned char matters where char is signed: the byte 0xC3 would otherwise
    // be widened to a huge value and pass none of the range checks below. The text must be valid
    // UTF-8 and not empty, since neither the length nor the continuation bytes are checked.
    auto const byte = [&](size_t index) { return char32_t(static_cast<unsigned char>(text[index])); };
    if (byte(0) < 0x80)
        return {byte(0), 1};
    // For example, "é" is the bytes C3 A9: 0xC3 & 0x1F is 3, shifted by six bits 0xC0, and with
    // 0x29 from the second byte it gives 0xE9.
    if (byte(0) < 0xE0)
        return {((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F), 2};
    if (byte(0) < 0xF0)
        return {((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F), 3};
    return {((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F), 4};
}

/// Writes one document twice: as the text to read, laid out with indents or not, and as the compact text that the
/// writer gives for it.
class shape_writer {
public:
    explicit shape_writer(size_t indent) : _indent(indent) {}

    std::string const& text() const { return _text; }
    std::string const& written() const { return _written; }

    void open(char bracket)
    {
        // The comma and the new line belong to the enclosing container, so they must be written
        // before this one is pushed onto `_empty`.
        member();
        both(bracket);
        _empty.push_back(true);
    }
    void close(char bracket)
    {
        bool const empty = _empty.back();
        // Popped before `line()`, which indents by the depth of the stack, so that the closing
        // bracket lines up with the line that opened the container. An empty container skips the
        // line and stays "[]" or "{}" in both texts.
        _empty.pop_back();
        if (!empty)
            line();
        both(bracket);
    }
    void key(std::string_view name)
    {
        member();
        // Names get no random escapes, so they read the same in both texts. The blank after the
        // colon goes only to the indented text.
        quoted(name, nullptr);
        both(':');
        if (_indent != 0)
            _text += ' ';
        // Tells the next `member()` that a value follows its key, so that no comma or line comes
        // between them. Each key must therefore be followed by exactly one value or container.
        _afterKey = true;
    }
    void word(std::string_view literal)
    {
        member();
        both(literal);
    }
    /// An integer, which is read as a double: beyond 2^53 it is written back as the nearest one.
    void integer(int64_t value)
    {
        member();
        _text += std::to_string(value);
        // At this size doubles lie 64 apart, so 505874924095815681 stays as it is in the text to
        // read but is written back as 505874924095815680. The buffer suffices, as an int64_t takes
        // at most 20 characters.
        std::array<char, 32> nearest{};
        std::snprintf(nearest.data(), nearest.size(), "%.0f", double(value));
        _written += nearest.data();
    }
    void null() { word("null"); }
    void boolean(bool value) { word(value ? "true" : "false"); }
    /// A number of 17 significant digits, written back in fixed notation with at most six decimals.
    void number(double value)
    {
        member();
        std::array<char, 64> read{};
        // 17 significant digits are enough to read back exactly the same double.
        std::snprintf(read.data(), read.size(), "%.17g", value);
        _text += read.data();
        // The largest double has 309 digits before the point in this notation; with a sign, the
        // point, six decimals and the final zero byte it still fits.
        std::array<char, 400> fixed{};
        std::string_view digits(fixed.data(), size_t(std::snprintf(fixed.data(), fixed.size(), "%f", value)));
        // Drops the trailing zeros: "-0.500000" has its last other character at index 3 of 9, so
        // five go and "-0.5" remains. The point ends the search, so the zeros of "100.000000"
        // before it are kept, and the bare point left over is removed next.
        digits.remove_suffix(digits.size() - digits.find_last_not_of('0') - 1);
        if (digits.ends_with('.'))
            digits.remove_suffix(1);
        _written += digits;
    }
    /// A text of UTF-8; where `random` is given, the text read escapes some of its characters that need no escape.
    void string(std::string_view utf8, random_numbers* random = nullptr)
    {
        member();
        quoted(utf8, random);
    }
    void pair(std::string_view name, std::string_view utf8, random_numbers* random = nullptr)
    {
        key(name);
        string(utf8, random);
    }
    void pair(std::string_view name, int64_t value)
    {
        key(name);
        integer(value);
    }

private:
    // What is the same in both texts goes through `both`; where they differ, a method appends to
    // `_text` and `_written` separately.
    void both(char byte)
    {
        _text += byte;
        _written += byte;
    }
    void both(std::string_view bytes)
    {
        _text += bytes;
        _written += bytes;
    }
    void line()
    {
        // Layout goes only to the text to read. With an indent of 0 that text has no lines or
        // blanks between its tokens either.
        if (_indent != 0) {
            _text += '\n';
            _text.append(_empty.size() * _indent, ' ');
        }
    }
    // Called ahead of each key, value and opening bracket to write what separates it from the one
    // before. With an indent of 4, two null members "a" and "b" get a line and four blanks each
    // and one comma between them, while the compact text gets only the comma.
    void member()
    {
        if (_afterKey) {
            _afterKey = false;
            return;
        }
        // The outermost value stands in no container, so nothing separates it and there is no
        // `back()` to look at.
        if (_empty.empty())
            return;
        if (!_empty.back())
            both(',');
        _empty.back() = false;
        line();
    }
    // Writes to `_text` alone; the caller adds the plain bytes to `_written`. The unit must be at
    // most 0xFFFF, so that the escape has six characters and fits the buffer with its final zero
    // byte.
    void unit_escape(char32_t unit)
    {
        std::array<char, 8> escape{};
        std::snprintf(escape.data(), escape.size(), "\\u%04X", unsigned(unit));
        _text += escape.data();
    }
    // Goes through the text one code point at a time, so that a character of several bytes is
    // either escaped or copied as a whole. Quotes, backslashes and line feeds are escaped in both
    // texts; slashes and characters beyond ASCII only in the text to read, and only when their
    // draw says so.
    void quoted(std::string_view utf8, random_numbers* random)
    {
        both('"');
        while (!utf8.empty()) {
            auto const [code, size] = decode(utf8);
            std::string_view const bytes = utf8.substr(0, size);
            utf8.remove_prefix(size);
            if (code == '"' || code == '\\') {
                both('\\');
                both(char(code));
            } else if (code == '\n') {
                // The checks of `random` come in this order so that a draw is taken only for a
                // character that may be escaped. A slash or wide character that loses its draw
                // ends up in the last branch and is copied.
                both("\\n");
            } else if (code == '/' && random && random->one_in(2)) {
                _text += "\\/";
                _written += '/';
            } else if (code >= 0x80 && random && random->one_in(2)) {
                if (code >= 0x10000) {
                    unit_escape(0xD800 + ((code - 0x10000) >> 10));
                    unit_escape(0xDC00 + ((code - 0x10000) & 0x3FF));
                } else {
                    unit_escape(code);
                }
                _written += bytes;
            } else {
                both(bytes);
            }
        }
        both('"');
    }

    size_t const _indent;
    std::string _text;
    std::string _written;
    std::vector<bool> _empty; ///< for each open container, whether it has no member yet
    bool _afterKey = false;
};

// `text` is the input and `written` its compact counterpart; `json_written` relies on both staying
// together in one object.
struct shape {
    std::string text;
    std::string written;
};

shape finished(shape_writer const& writer)
{
    // Copies both strings, so the result outlives the writer.
    return {writer.text(), writer.written()};
}

// A catalog of shows: two maps keyed by numeric ids, and the sessions of the shows, whose seat categories list their
// sections, each with its rows (mostly none).
shape make_catalog()
{
    random_numbers random(1);
    shape_writer out(4);
    constexpr int SECTIONS = 260;
    constexpr int SHOWS = 200;
    constexpr int SESSIONS = 250;
    constexpr std::array<std::string_view, 6> HALLS = {"GRANDE_SALLE", "PETITE_SALLE", "STUDIO_EST",
                                                       "AUDITORIUM",   "FOYER_NORD",   "THEATRE_DES_QUAIS"};
    out.open('{');
    out.key("sectionNames");
    out.open('{');
    for (int section = 0; section < SECTIONS; ++section)
        out.pair(std::to_string(205705993 + 7 * section),
                 "Section " + std::to_string(section + 1) + (section % 3 == 0 ? " centre" : " side"));
    out.close('}');
    out.key("shows");
    out.open('{');
    for (int show = 0; show < SHOWS; ++show) {
        // The same formula as for "showId" in the sessions below, where the factor stays under
        // SHOWS, so each session names a show that exists. Section ids are tied to "sectionNames"
        // in the same way.
        out.key(std::to_string(138586341 + 11 * show));
        out.open('{');
        out.key("description");
        out.null();
        out.pair("id", 138586341 + 11 * show);
        out.key("poster");
        out.null();
        out.pair("title", "Show number " + std::to_string(show));
        out.key("subtitle");
        out.null();
        for (char const* list : {"subTopicIds", "topicIds"}) {
            out.key(list);
            out.open('[');
            for (int64_t topic = random.between(1, 2); topic > 0; --topic)
                out.integer(337184200 + random.between(0, 400));
            out.close(']');
        }
        out.close('}');
    }
    out.close('}');
    out.key("sessions");
    out.open('[');
    for (int session = 0; session < SESSIONS; ++session) {
        out.open('{');
        out.pair("showId", 138586341 + 11 * random.between(0, SHOWS - 1));
        out.pair("id", 339887544 + 3 * session);
        out.key("poster");
        out.null();
        out.key("title");
        out.null();
        out.key("tariffs");
        out.open('[');
        for (int64_t tariff = random.between(1, 5); tariff > 0; --tariff) {
            out.open('{');
            out.pair("amount", 1000 * random.between(10, 120) + 250 * random.between(0, 3));
            out.pair("audienceId", 337100890 + random.between(0, 20));
            out.pair("categoryId", 338937295 + random.between(0, 40));
            out.close('}');
        }
        out.close(']');
        out.key("categories");
        out.open('[');
        for (int64_t category = random.between(2, 6); category > 0; --category) {
            out.open('{');
            out.key("sections");
            out.open('[');
            for (int64_t section = random.between(4, 14); section > 0; --section) {
                out.open('{');
                out.pair("sectionId", 205705993 + 7 * random.between(0, SECTIONS - 1));
                out.key("rows");
                out.open('[');
                // About 19 lists of rows in 20 stay empty, and the writer gives them as "[]" with
                // no line inside.
                if (random.one_in(20)) {
                    for (int64_t row = random.between(1, 3); row > 0; --row)
                        out.integer(random.between(1, 40));
                }
                out.close(']');
                out.close('}');
            }
            out.close(']');
            out.pair("categoryId", 338937295 + random.between(0, 40));
            out.close('}');
        }
        out.close(']');
        out.key("planImage");
        out.null();
        out.pair("start", 1372701600000 + 3600000 * random.between(0, 9000));
        out.pair("hall", HALLS[size_t(random.between(0, HALLS.size() - 1))]);
        out.close('}');
    }
    out.close(']');
    out.close('}');
    return finished(out);
}

// A map of borders: one feature whose polygons have rings of points that wander.
shape make_geometry()
{
    random_numbers random(2);
    // Without an indent the layout of both texts is the same, and they can differ only in how the
    // numbers are spelled.
    shape_writer out(0);
    constexpr int POINTS = 55'500;
    out.open('{');
    out.pair("type", "FeatureCollection");
    out.key("features");
    out.open('[');
    out.open('{');
    out.pair("type", "Feature");
    out.key("properties");
    out.open('{');
    out.pair("name", "Borders");
    out.close('}');
    out.key("geometry");
    out.open('{');
    out.pair("type", "MultiPolygon");
    out.key("coordinates");
    out.open('[');
    // Has no step of its own: `points` grows in the innermost loop. It ends because each polygon
    // gets at least one ring and each ring at least one point.
    for (int points = 0; points < POINTS;) {
        out.open('[');
        // The limit is checked here too, so that no empty ring is opened once the points are used
        // up. The total is then exactly POINTS, with the last ring cut short if need be.
        for (int64_t ring = random.between(1, 3); ring > 0 && points < POINTS; --ring) {
            out.open('[');
            double longitude = -141 + 88 * random.unit();
            double latitude = 42 + 40 * random.unit();
            for (int64_t point = random.between(20, 210); point > 0 && points < POINTS; --point, ++points) {
                // Degrees with six decimals, as surveyed, read back through binary as 15 to 17 digits.
                longitude += (random.unit() - 0.5) / 50;
                latitude += (random.unit() - 0.5) / 50;
                out.open('[');
                // The cast cuts towards zero after six decimals: -100.1234567 becomes -100123456
                // and then -100.123456. As `number` writes back six decimals, the cut value
                // survives there unchanged.
                out.number(double(int64_t(longitude * 1e6)) / 1e6);
                out.number(double(int64_t(latitude * 1e6)) / 1e6);
                out.close(']');
            }
            out.close(']');
        }
        out.close(']');
    }
    out.close(']');
    out.close('}');
    out.close('}');
    out.close(']');
    out.close('}');
    return finished(out);
}

/// The words of a social network's texts.
constexpr std::array<std::string_view, 12> PLAIN_WORDS = {"morning", "coffee",  "release", "notes", "train", "late",
                                                          "again",   "weekend", "photos",  "the",   "city",  "rain"};
// Each entry has a character beyond ASCII, and the one with the emoji is the only one that leads
// to a pair of surrogates.
constexpr std::array<std::string_view, 8> WIDE_WORDS = {"café",   "naïve",  "東京",    "こんにちは",
                                                        "Zürich", "привет", "😀 done", "señor"};

std::string sentence(random_numbers& random, int64_t words, bool wide)
{
    std::string text;
    for (int64_t word = 0; word < words; ++word) {
        text += word == 0 ? "" : " ";
        // The first word is wide without a draw, so a wide sentence of at least one word surely
        // holds a character beyond ASCII.
        bool const useWide = wide && (word == 0 || random.one_in(3));
        text +=
            useWide ? WIDE_WORDS[random.next() % WIDE_WORDS.size()] : PLAIN_WORDS[random.next() % PLAIN_WORDS.size()];
    }
    return text;
}

// Holds the random numbers, the writer and the count of texts that its methods share. `make` is
// meant for one call per object, since a second would append another document to the same texts.
class social_writer {
public:
    shape make()
    {
        _out.open('{');
        _out.key("statuses");
        _out.open('[');
        for (int status = 0; status < STATUSES; ++status)
            write_status(status, 0);
        _out.close(']');
        _out.key("search_metadata");
        _out.open('{');
        _out.pair("completed_in", "0.087");
        _out.pair("max_id_str", "505874924095815681");
        _out.pair("next_results", "?max_id=505874847260352512&q=%E4%B8%80&count=100&include_entities=1", &_random);
        _out.pair("query", "%E4%B8%80");
        _out.pair("count", 100);
        _out.close('}');
        _out.close('}');
        return finished(_out);
    }

private:
    static constexpr int STATUSES = 92;

    /// A text that is beyond ASCII two times in three, and then has some of its characters escaped: texts beyond ASCII
    /// are then a fifth of the document's texts.
    void text(std::string_view name, int64_t words)
    {
        // Goes by a running count and not by a draw: the first and second texts are wide, the
        // third is plain, and so on across users and nested statuses.
        bool const wide = ++_texts % 3 != 0;
        _out.pair(name, sentence(_random, words, wide), wide ? &_random : nullptr);
    }
    void nulls(std::initializer_list<std::string_view> names)
    {
        for (std::string_view name : names) {
            _out.key(name);
            _out.null();
        }
    }
    void booleans(std::initializer_list<std::string_view> names)
    {
        for (std::string_view name : names) {
            _out.key(name);
            _out.boolean(_random.one_in(3));
        }
    }
    void indices(int64_t from)
    {
        _out.key("indices");
        _out.open('[');
        _out.integer(from);
        _out.integer(from + _random.between(3, 20));
        _out.close(']');
    }
    void link(int64_t from)
    {
        _out.open('{');
        // These addresses are ASCII, so `_random` only affects their slashes, each of which is
        // escaped half the time. The address is complete before the draws for its escapes begin.
        _out.pair("url", "http://t.co/" + std::to_string(_random.next() % 100000000), &_random);
        _out.pair("expanded_url", "http://example.com/" + sentence(_random, 1, false), &_random);
        _out.pair("display_url", "example.com/" + sentence(_random, 1, false), &_random);
        indices(from);
        _out.close('}');
    }
    void links(std::string_view name, int64_t count)
    {
        _out.key(name);
        _out.open('[');
        for (int64_t index = 0; index < count; ++index)
            link(10 * index);
        _out.close(']');
    }

    void write_user()
    {
        _out.key("user");
        _out.open('{');
        // Up to 2999999999, which is beyond a signed 32-bit integer, hence the 64-bit type.
        int64_t const id = int64_t(_random.next() % 3000000000);
        _out.pair("id", id);
        _out.pair("id_str", std::to_string(id));
        text("name", 2);
        text("screen_name", 1);
        text("location", 1);
        text("description", _random.between(4, 18));
        _out.key("url");
        _out.null();
        _out.key("entities");
        _out.open('{');
        _out.key("description");
        _out.open('{');
        links("urls", _random.between(0, 1));
        _out.close('}');
        if (_random.one_in(2)) {
            _out.key("url");
            _out.open('{');
            links("urls", 1);
            _out.close('}');
        }
        _out.close('}');
        booleans({"protected"});
        for (char const* count : {"followers_count", "friends_count", "listed_count", "favourites_count"})
            _out.pair(count, _random.between(0, 20000));
        text("created_at", 6);
        nulls({"utc_offset", "time_zone"});
        booleans({"geo_enabled", "verified"});
        _out.pair("statuses_count", _random.between(0, 90000));
        _out.pair("lang", "ja");
        booleans({"contributors_enabled", "is_translator", "is_translation_enabled"});
        for (char const* color : {"profile_background_color", "profile_link_color", "profile_sidebar_border_color",
                                  "profile_sidebar_fill_color", "profile_text_color"})
            _out.pair(color, "C0DEED");
        for (char const* image : {"profile_background_image_url", "profile_background_image_url_https",
                                  "profile_image_url", "profile_image_url_https", "profile_banner_url"})
            _out.pair(image,
                      "https://pbs.example.com/profile_images/" + std::to_string(_random.next() % 1000000) +
                          "/image_normal.jpeg",
                      &_random);
        booleans({"profile_background_tile", "profile_use_background_image", "default_profile", "default_profile_image",
                  "following", "follow_request_sent", "notifications"});
        _out.close('}');
    }

    /// A status, which may quote or pass on another one level deeper.
    void write_status(int status, int depth)
    {
        _out.open('{');
        text("created_at", 6);
        // The depth stays below 1000, so nested statuses never share an id: status 1 at depth 2
        // gets 505874924095814679. The string below keeps all digits, while the number may be
        // rounded when written back.
        int64_t const id = 505874924095815681 - 1000 * status - depth;
        _out.pair("id", id);
        _out.pair("id_str", std::to_string(id));
        text("text", _random.between(6, 24));
        _out.pair("source", R"(<a href="https://mobile.example.com" rel="nofollow">Mobile Web</a>)", &_random);
        booleans({"truncated", "is_quote_status", "has_media", "withheld_copyright"});
        nulls({"scopes", "quoted_status_id_str", "extended_entities"});
        _out.pair("filter_level", "low");
        _out.pair("timestamp_ms", std::to_string(1409000000000 + _random.between(0, 99999999)));
        text("display_text", _random.between(2, 8));
        nulls({"in_reply_to_status_id", "in_reply_to_status_id_str", "in_reply_to_user_id", "in_reply_to_user_id_str",
               "in_reply_to_screen_name"});
        write_user();
        nulls({"geo", "coordinates", "place", "contributors"});
        // One status in three holds a second, and half of those a third, so 92 statuses make about
        // 138 on average. At depth 2 the first condition ends the recursion without a draw.
        if (depth < 2 && _random.one_in(depth == 0 ? 3 : 2)) {
            _out.key(depth == 0 ? "retweeted_status" : "quoted_status");
            write_status(status, depth + 1);
        }
        _out.pair("retweet_count", _random.between(0, 500));
        _out.pair("favorite_count", _random.between(0, 500));
        _out.key("entities");
        _out.open('{');
        _out.key("hashtags");
        _out.open('[');
        for (int64_t tag = _random.between(0, 2); tag > 0; --tag) {
            _out.open('{');
            text("text", 1);
            indices(_random.between(0, 40));
            _out.close('}');
        }
        _out.close(']');
        _out.key("symbols");
        _out.open('[');
        _out.close(']');
        links("urls", _random.between(0, 1));
        _out.key("user_mentions");
        _out.open('[');
        for (int64_t mention = _random.between(0, 1); mention > 0; --mention) {
            _out.open('{');
            text("screen_name", 1);
            text("name", 2);
            int64_t const user = int64_t(_random.next() % 3000000000);
            _out.pair("id", user);
            _out.pair("id_str", std::to_string(user));
            indices(_random.between(0, 40));
            _out.close('}');
        }
        _out.close(']');
        _out.close('}');
        booleans({"favorited", "retweeted", "possibly_sensitive"});
        _out.pair("lang", "ja");
        _out.key("metadata");
        _out.open('{');
        _out.pair("iso_language_code", "ja");
        _out.pair("result_type", "recent");
        _out.close('}');
        _out.close('}');
    }

    random_numbers _random{3};
    shape_writer _out{2};
    int _texts = 0;
};

shape const& catalog()
{
    // Made once, at the first call, and kept until the program ends, so references to its strings
    // stay valid and their addresses can identify them.
    static shape const made = make_catalog();
    return made;
}

shape const& geometry()
{
    static shape const made = make_geometry();
    return made;
}

shape const& social()
{
    static shape const made = social_writer().make();
    return made;
}

} // namespace

std::string const& json_catalog()
{
    return catalog().text;
}

std::string const& json_geometry()
{
    return geometry().text;
}

std::string const& json_social()
{
    return social().text;
}

std::string const& json_written(std::string const& text)
{
    // Listing the three shapes makes those that do not exist yet, so a first call can take long.
    for (shape const* known : {&catalog(), &geometry(), &social()}) {
        // Compares addresses, not contents: the argument must be the very string that one of the
        // functions above returned, and an equal copy of it leads to the exception.
        if (&known->text == &text)
            return known->written;
    }
    throw std::invalid_argument("The text is none of the shapes.");
}

} // namespace bench
