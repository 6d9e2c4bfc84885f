/*
 * Compares the index keys of fixed-size values with what Python's struct module packs for the same
 * texts. Each sample becomes one tab-separated line with its texts, its key in both byte orders
 * and the order of its key against the next sample's. All lines go into one file, which a Python
 * child process reads and recomputes. Python prints only the lines it disagrees with, so empty
 * output is a pass and any output shows the failing samples.
 */
#include "tests/XEB/Values/ValueTesting.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <random>
#include <string>
#include <vector>

namespace xeb {
namespace {

using namespace TypeCode;
using test::Value;

/// A kind whose index key is one number, and how Python reads that number from the kind's text.
struct PackedKind {
    uint32_t code;
    char const* format; // of Python's struct
    char const* reading;
    std::vector<std::string> samples;
};

/// Texts of numbers from `low` to `high`, the ends among them.
std::vector<std::string> IntegersBetween(int64_t low, uint64_t high)
{
    // The seed comes from the bounds alone, so a range gets the same samples in every run and a
    // failure can be repeated.
    std::mt19937_64 random(low ^ high);
    // 0 and 1 are added without a check, so the range given must contain both.
    std::vector<std::string> texts = {std::to_string(low), std::to_string(high), "0", "1"};
    for (int i = 0; i < 20; ++i) {
        // Unsigned subtraction gives the right distance for a negative low too: -32768 to 32767
        // gives 65535.
        uint64_t const span = high - static_cast<uint64_t>(low);
        // For a full 64-bit range span + 1 would wrap to 0 and the remainder would divide by zero,
        // so the random number is used whole.
        uint64_t const offset = span == UINT64_MAX ? random() : random() % (span + 1);
        uint64_t const number = static_cast<uint64_t>(low) + offset;
        // A negative low needs the signed reading back; otherwise the number stays unsigned, since
        // it may lie above INT64_MAX.
        texts.push_back(low < 0 ? std::to_string(static_cast<int64_t>(number)) : std::to_string(number));
    }
    return texts;
}

TEST(IndexKey, IsTheNativeNumberThatPythonPacksAndOrdersAsIt)
{
    // Dates and times are packed bit fields. 2024-03-05 is 2024 << 9 | 3 << 5 | 5 = 1036389. From
    // 16:00 on a time sets bit 31, so its format is the unsigned "I", and the samples lie on both
    // sides of that hour. 9007199254740993 is 2^53 + 1, which no double holds, so both sides must
    // round it alike.
    PackedKind const kinds[] = {
        {kByte, "B", "int", IntegersBetween(0, UINT8_MAX)},
        {kShort, "h", "int", IntegersBetween(INT16_MIN, INT16_MAX)},
        {kUShort, "H", "int", IntegersBetween(0, UINT16_MAX)},
        {kMedium, "i", "int", IntegersBetween(INT32_MIN, INT32_MAX)},
        {kLong, "i", "int", IntegersBetween(INT32_MIN, INT32_MAX)},
        {kULong, "I", "int", IntegersBetween(0, UINT32_MAX)},
        {kObjectPtr, "I", "int", IntegersBetween(0, UINT32_MAX)},
        {kLLong, "q", "int", IntegersBetween(INT64_MIN, INT64_MAX)},
        {kULLong, "Q", "int", IntegersBetween(0, UINT64_MAX)},
        {kFloat, "f", "float", {"-2.5", "0.125", "3.75", "-1e30", "1e-30", "16777216", "0"}},
        {kDouble, "d", "float", {"-2.5", "1e300", "-1e-300", "0.1", "12345678.125", "9007199254740993", "0"}},
        {kMoney, "q", "money", {"-922337203685477.5808", "922337203685477.5807", "-0.5", "12.34", "0.0001", "0"}},
        {kDate, "i", "date", {"2024-03-05", "1999-12-31", "0001-01-01", "9999-12-31", "2000-02-29"}},
        {kTime, "I", "time", {"00:00:00:001", "15:59:59:999", "23:05:03:007", "12:00:00:000"}},
        {kDateTime, "q", "datetime", {"2024-03-05 23:05:03:007", "1999-12-31 00:00:00:000", "0001-01-01 12:30:00:500"}},
    };

    // Per line: the format, the reading, two texts, the keys of the first in both byte orders, and the order of the
    // two keys in both.
    std::string lines;
    for (auto const& [code, format, reading, samples] : kinds) {
        for (size_t i = 0; i < samples.size(); ++i) {
            std::string const& left = samples[i];
            // The last sample is paired with the first, so every sample is the left one once.
            std::string const& right = samples[(i + 1) % samples.size()];
            Value const first = test::make_value(code, left.c_str());
            Value const second = test::make_value(code, right.c_str());
            lines += std::string(format) + '\t' + reading + '\t' + left + '|' + right;
            // The unswapped key comes first because the script compares this column with the
            // little-endian packing and the next with the big-endian one.
            for (bool const swap : {false, true})
                lines += '\t' + test::to_hex(test::key_of(*first, swap));
            for (bool const swap : {false, true}) {
                // Both keys and the comparison must use the same swap; a swapped key read as a
                // native one would give another order.
                std::string const one = test::key_of(*first, swap);
                std::string const other = test::key_of(*second, swap);
                lines +=
                    '\t' + std::to_string(test::sign_of(first->CompareIndexValues(one.data(), other.data(), swap)));
            }
            lines += '\n';
        }
    }

    // Prints each line whose keys or orders differ from those of the numbers that Python reads.
    char const* const script = R"(import datetime, decimal, struct, sys
def clock(text):
    h, m, s, ms = map(int, text.split(':'))
    return h << 27 | m << 21 | s << 15 | ms
def day(text):
    d = datetime.date.fromisoformat(text)
    return d.year << 9 | d.month << 5 | d.day
readings = {
    'int': int,
    'float': float,
    'money': lambda text: int(decimal.Decimal(text) * 10000),
    'date': day,
    'time': clock,
    'datetime': lambda text: day(text.split()[0]) << 32 | clock(text.split()[1]),
}
for line in open(sys.argv[1]):
    format, reading, texts, little, big, order, swappedOrder = line.rstrip('\n').split('\t')
    numbers = [readings[reading](text) for text in texts.split('|')]
    if format == 'f':
        numbers = [struct.unpack('f', struct.pack('f', n))[0] for n in numbers]
    expected = (numbers[0] > numbers[1]) - (numbers[0] < numbers[1])
    if (struct.pack('<' + format, numbers[0]).hex(), struct.pack('>' + format, numbers[0]).hex()) != (little, big) \
            or int(order) != expected or int(swappedOrder) != expected:
        print(line, end='')
)";
    test::TemporaryFolder const folder;
    // Python's output is compared as text, so the lines it rejects appear in the failure message.
    EXPECT_EQ(test::ChildProcess({test::python(), "-c", script, folder.write("keys.txt", lines)}).finish(), "");
}

} // namespace
} // namespace xeb
