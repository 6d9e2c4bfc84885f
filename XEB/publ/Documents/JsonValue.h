#pragma once

#include "platform/Export.h"

#include <bit>
#include <cstdint>

namespace xeb {

class String;
struct JsonNode;

enum class JsonTag : uint8_t {
    Number = 0,
    String = 1,
    Boolean = 2,
    Array = 3,
    Object = 4,
    Null = 15,
};

/// A value read by json_parse, in one word: a double, or a tag and a 47-bit payload hidden among
/// the quiet NaNs. It owns nothing: strings lie in the parsed text and nodes in the allocator.
class JsonValue {
public:
    /// The JSON null.
    JsonValue() : JsonValue(JsonTag::Null, nullptr) {}

    /// Every NaN is stored as the one NaN that carries no tag.
    explicit JsonValue(double number) : m_word(number == number ? std::bit_cast<uint64_t>(number) : kQuietNaN) {}

    JsonValue(JsonTag tag, void* payload) : m_word(Box(tag, reinterpret_cast<uintptr_t>(payload))) {}

    static JsonValue fromBool(bool truth)
    {
        JsonValue value;
        value.m_word = Box(JsonTag::Boolean, truth);
        return value;
    }

    bool isDouble() const { return static_cast<int64_t>(m_word) <= static_cast<int64_t>(kQuietNaN); }
    JsonTag getTag() const
    {
        return isDouble() ? JsonTag::Number : static_cast<JsonTag>(m_word >> kTagShift & kTagMask);
    }
    uint64_t getPayload() const { return m_word & kPayloadMask; }

    /// Each of these is meaningful for its own tag only.
    double toNumber() const { return std::bit_cast<double>(m_word); }
    bool toBool() const { return getPayload() != 0; }
    char* toString() const { return reinterpret_cast<char*>(getPayload()); }
    /// The first item or member of an array or object; null when it is empty.
    JsonNode* toNode() const { return reinterpret_cast<JsonNode*>(getPayload()); }

private:
    static constexpr uint64_t kQuietNaN = 0x7FF8'0000'0000'0000;
    static constexpr uint64_t kPayloadMask = 0x0000'7FFF'FFFF'FFFF;
    static constexpr uint64_t kTagMask = 0xF;
    static constexpr int kTagShift = 47;

    static constexpr uint64_t Box(JsonTag tag, uint64_t payload)
    {
        return kQuietNaN | static_cast<uint64_t>(tag) << kTagShift | payload;
    }

    uint64_t m_word;
};

/// An item of an array or a member of an object, linked in the order of the text.
struct JsonNode {
    JsonValue value;
    JsonNode* next;
    /// The member's name. The node of an array item ends before this field.
    char* key;
};

/// Appends to `out` the text of every number, string or boolean member of `object` that is named
/// `key`, ignoring case. True when the last member of that name is one of those.
WSHARED_API bool GetSimpleValue(JsonValue const& object, String const& key, String& out);

} // namespace xeb
