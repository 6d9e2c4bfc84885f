#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"

#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/json/json_reader.h"
#include "zelk/json/json_writer.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_keyed.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/Type.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace zelk {
namespace {

TEST(JsonReaderThreads, ReadsOneTextOnSeveralThreadsAtOnceAndLeavesItAsItWas)
{
    // One text is read where it lies, the other, whose literals have escapes, from a copy of its own. Neither is
    // written to while the other threads read it.
    for (std::string const source : {R"([{"nom":"Zoë","ville":"Genève"},{"nom":"Åsa","ville":"Malmö"},[1.5,true]])",
                                     R"([{"nom":"Zo\u00eb","ville":"Gen\u00e8ve"},{"nom":"\"\u00c5sa\"\n"}])"}) {
        String const text(source);
        std::string const expected =
            internal::write_json_text(internal::parse_json_text(source).unwrap(), JsonFormat::COMPACT).toStdString();
        ::test::run_together(4, [&](int) {
            for (int round = 0; round != 50; ++round) {
                Result<JsonValue> const read = internal::parse_json_string(text);
                ASSERT_TRUE(read.has_value());
                EXPECT_EQ(internal::write_json_text(read.unwrap(), JsonFormat::COMPACT).toStdString(), expected);
            }
        });
        EXPECT_EQ(text.toStdString(), source);
    }
}

/// The objects that a value reaches, each with a handle: through an instance's slots and class, a list's items and the
/// type of its elements, a map's keys, values and the type of its keys, and any object's watchers. The walk does not go
/// into an object that never dies, whose counts stay as they are.
struct objects_reached {
    explicit objects_reached(Any const& root);
    std::unordered_set<internal::object_value const*> objects;
    std::vector<Any> handles;
};

objects_reached::objects_reached(Any const& root)
{
    using namespace internal;
    std::vector<Any> next{root};
    while (!next.empty()) {
        Any const value = std::move(next.back());
        next.pop_back();
        object_value* const object = object_of(value);
        if (!object || !objects.insert(object).second)
            continue;
        handles.push_back(value);
        if (object->is_static())
            continue;
        if (auto const* instance = object_if<object_value_instance>(value)) {
            for (uint32_t index = 0; index < instance->slot_count(); ++index)
                next.push_back(instance->slot(index));
            next.push_back(share(&instance->class_value()));
        } else if (is_kind(value, ObjectType::LIST) || is_kind(value, ObjectType::TUPLE)) {
            auto const& sequence = static_cast<object_value_sequence const&>(*object);
            any_vector const items = sequence.copy_and_load_items();
            next.insert(next.end(), items.begin(), items.end());
            next.push_back(sequence.elements_type());
        } else if (is_kind(value, ObjectType::HASH_MAP) || is_kind(value, ObjectType::HASH_SET)) {
            auto const& keyed = static_cast<object_value_keyed const&>(*object);
            for (auto const& pair : keyed.copy_pairs_unsafe()) {
                next.push_back(pair.key);
                next.push_back(pair.value);
            }
            next.push_back(keyed.keys_mask());
        }
        for (Any const& watcher : object->watchers())
            next.push_back(watcher);
    }
}

TEST(JsonReaderThreads, DocumentsReadOnTwoThreadsShareOnlyObjectsThatNeverDie)
{
    // What two documents read apart both hold, such as a class, a type or a constant, takes no count from either, and
    // each has member names of its own: threads that read and drop documents of their own write no line in common.
    String const text(R"({"id": 1, "tags": ["a", "", "b\u00e9"], "ok": true, "none": null, "rate": 0.5,
                          "items": [{"id": 2, "name": "x", "ok": false, "tags": []}, {"id": 3, "name": "y"}],
                          "nested": {"items": [[1, 2], [3.5, -4]], "empty": {}}})");
    std::vector<JsonDocument> read(2, JsonDocument(JsonArray()));
    ::test::run_together(2, [&](int self) { read[self] = JsonDocument::fromString(text).unwrap(); });
    objects_reached const first(read[0]);
    objects_reached const second(read[1]);
    ASSERT_GT(first.objects.size(), 40U);
    size_t shared = 0;
    for (Any const& held : first.handles) {
        if (second.objects.contains(internal::object_of(held))) {
            EXPECT_TRUE(internal::object_of(held)->is_static()) << held;
            ++shared;
        }
    }
    // The classes of the document, its arrays and its objects, the types of their values and of their keys, the two
    // booleans and the empty text.
    EXPECT_GE(shared, 8U);
}

} // namespace
} // namespace zelk
