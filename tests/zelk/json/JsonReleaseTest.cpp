#include "tests/zelk/support/testing.h"

#include "zelk/callables/closure.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/objects/ObjectType.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/None.h"
#include "zelk/values/Float.h"
#include "zelk/values/String.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace zelk {
namespace {

using internal::make_closure;
using internal::make_list_of;
using internal::make_weak_ref;
using internal::object_of;

constexpr int64_t DESTROYING = 1;
constinit meta_property<Any> const $own{"own"};

JsonDocument read(std::string const& text)
{
    return JsonDocument::fromString(String(text)).unwrap();
}

Any root_of(JsonDocument const& document)
{
    if (auto const array = document.array(); array.has_value())
        return array.unwrap();
    return document.object().unwrap();
}

/// Every array and object of the document, each before what it holds and in the order of the text.
void collect_containers(Any const& value, std::vector<Any>& found)
{
    if (auto const array = JsonArray::cast(value); array.has_value()) {
        found.push_back(value);
        for (int64_t index = 0; index < array.unwrap().length(); ++index)
            collect_containers(array.unwrap().at(index).unwrap(), found);
    } else if (auto const object = JsonObject::cast(value); object.has_value()) {
        found.push_back(value);
        List<JsonValue> const values = object.unwrap().values();
        for (int64_t index = 0; index < values.length(); ++index)
            collect_containers(values.at(index).unwrap(), found);
    }
}

/// Whether the container and every array and object in it are alive, reading each of their items.
bool lives_whole(Any const& container)
{
    std::vector<Any> found;
    collect_containers(container, found);
    return std::ranges::all_of(found, [](Any const& value) {
        if (object_of(value)->strong_count() == 0)
            return false;
        auto const array = JsonArray::cast(value);
        List<JsonValue> const items = array.has_value() ? array.unwrap() : JsonObject::cast(value).unwrap().values();
        for (int64_t index = 0; index < items.length(); ++index)
            if (items.at(index).is_error())
                return false;
        return true;
    });
}

/// A document of nested arrays and objects, with numbers, texts, booleans and nulls among them; its records lie within
/// `depth` arrays more, each of which holds the next alone.
std::string nested_document(int records, int depth = 0)
{
    std::string text = std::string(static_cast<size_t>(depth), '[') + "[";
    for (int record = 0; record < records; ++record) {
        if (record != 0)
            text += ",";
        text += R"({"id":)" + std::to_string(record) + R"(,"tags":["a","b",{"deep":[1,2,[]]}],"on":true,"none":null,)" +
                R"("point":[1.5,2.5],"name":"record )" + std::to_string(record) + R"("})";
    }
    return text + "]" + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonRelease, TheWatchedContainersOfADroppedDocumentHearOfItsEndEachBeforeWhatItHoldsInTheOrderOfTheText)
{
    std::string deep;
    for (int level = 0; level < 40; ++level)
        deep += R"([{"n":[]},)";
    deep += "[]";
    for (int level = 0; level < 40; ++level)
        deep += R"(,{"m":[]}])";
    for (std::string const& text :
         {nested_document(3), std::string(R"({"a":[[{"b":{}}],[]],"c":{"d":[[[]]]}})"), deep}) {
        std::vector<std::string> heard;
        size_t count = 0;
        {
            JsonDocument const document = read(text);
            std::vector<Any> containers;
            collect_containers(root_of(document), containers);
            count = containers.size();
            for (size_t index = 0; index < containers.size(); ++index) {
                object_of(containers[index])->watch(make_closure([&heard, index](int64_t message) {
                    heard.push_back(std::to_string(index) + " " + std::to_string(message));
                }));
            }
        }
        std::vector<std::string> expected;
        for (size_t index = 0; index < count; ++index)
            expected.push_back(std::to_string(index) + " " + std::to_string(DESTROYING));
        EXPECT_EQ(heard, expected) << text;
    }
}

/// A document whose every fourth inner container has a weak reference, a watcher, a prototype or a property of its own.
struct observed_document {
    explicit observed_document(int records, int depth = 0) : document(read(nested_document(records, depth)))
    {
        std::vector<Any> containers;
        collect_containers(root_of(document), containers);
        told = std::vector<std::atomic<int>>(containers.size());
        toldElsewhere = std::vector<std::atomic<int>>(containers.size());
        for (size_t index = 1; index < containers.size(); ++index) {
            internal::object_value& container = *object_of(containers[index]);
            switch (index % 4) {
            case 0: weak.push_back(make_weak_ref(containers[index])); break;
            case 1:
                container.watch(make_closure([this, index](int64_t message) {
                    if (message == DESTROYING)
                        (std::this_thread::get_id() == made_on ? told : toldElsewhere)[index].fetch_add(1);
                }));
                weak.push_back(make_weak_ref(containers[index]));
                break;
            case 2:
                container.set_prototype(make_list_of({static_cast<int64_t>(index)}));
                weak.push_back(make_weak_ref(containers[index]));
                break;
            default: container.insert_property_value_unsafe($own, make_list_of({})); break;
            }
        }
        watched = (containers.size() + 2) / 4;
    }

    int told_once() const
    {
        int count = 0;
        for (size_t index = 1; index < told.size(); ++index)
            count += index % 4 == 1 && told[index].load() + toldElsewhere[index].load() == 1;
        return count;
    }
    /// Those told once on the thread that made the document and, besides, at most once on another: a thread that
    /// resolves a weak reference while the container hears of its end keeps it alive, and its end then comes again
    /// where that thread lets go, with what it holds.
    int told_once_per_death() const
    {
        int count = 0;
        for (size_t index = 1; index < told.size(); ++index)
            count += index % 4 == 1 && told[index].load() + toldElsewhere[index].load() >= 1 &&
                     told[index].load() <= 1 && toldElsewhere[index].load() <= 1;
        return count;
    }
    bool every_weak_reference_empty() const
    {
        return std::ranges::all_of(weak, [](Any const& reference) { return is_none(internal::unwrap(reference)); });
    }

    std::thread::id const made_on = std::this_thread::get_id();
    std::vector<std::atomic<int>> told;
    std::vector<std::atomic<int>> toldElsewhere;
    std::vector<Any> weak;
    size_t watched = 0;
    JsonDocument document;
};

TEST(JsonRelease, ADocumentDiesWholeWhileAnotherThreadResolvesTheWeakReferencesToItsInnerContainers)
{
    // Its records lie at the first levels, and past the depth of the frames in which the release begins.
    for (int round = 0; round < 20; ++round) {
        observed_document observed(40, round % 2 == 0 ? 0 : 40);
        std::atomic<bool> released = false;
        std::thread resolver([&] {
            // Each reference resolved keeps its container for a moment, which then dies on this thread; meanwhile it
            // lives, with all it holds.
            while (!released.load())
                for (Any const& reference : observed.weak) {
                    if (Any const resolved = internal::unwrap(reference); object_of(resolved)) {
                        EXPECT_TRUE(lives_whole(resolved));
                    }
                }
        });
        observed.document = JsonDocument(JsonArray());
        released = true;
        resolver.join();
        EXPECT_TRUE(observed.every_weak_reference_empty());
        EXPECT_EQ(observed.told_once_per_death(), static_cast<int>(observed.watched));
    }
}

TEST(JsonRelease, AWeakReferenceToAContainerOfADroppedDocumentStaysEmptyWhileTheNextDocumentsTakeItsBlocks)
{
    // The parts of each container reach it weakly too, and let go of it as they end with it: the reference kept beyond
    // them still holds the container's memory, which no later object may take, until it goes.
    for (int const depth : {0, 40}) {
        observed_document observed(200, depth);
        observed.document = JsonDocument(JsonArray());
        std::vector<JsonDocument> next;
        for (int copy = 0; copy < 4; ++copy)
            next.push_back(read(nested_document(200, depth)));
        EXPECT_TRUE(observed.every_weak_reference_empty()) << depth;
        observed.weak.clear();
        EXPECT_EQ(next.front().toString(), read(nested_document(200, depth)).toString());
    }
}

/// The list or the map in which a JSON array or object keeps what it holds.
Any storage_of(Any const& container)
{
    auto const& instance = internal::object_as<internal::object_value_instance>(container);
    for (uint32_t index = 0; index < instance.slot_count(); ++index)
        if (auto const* held = object_of(instance.slot_unsafe(index));
            held && (held->type() == internal::ObjectType::LIST || held->type() == internal::ObjectType::HASH_MAP))
            return instance.slot_unsafe(index);
    return {};
}

/// Appends `value` to an array or a list, or sets it as the member "changed" of an object or a map.
void change(Any const& target, double value)
{
    if (auto const array = JsonArray::cast(target); array.has_value())
        EXPECT_TRUE(array.unwrap().append(Float(value)).has_value());
    else if (auto const object = JsonObject::cast(target); object.has_value())
        EXPECT_TRUE(object.unwrap().set("changed", Float(value)).has_value());
    else if (auto const list = List_Generic::cast(target); list.has_value())
        EXPECT_TRUE(list.unwrap().append(Float(value)).has_value());
    else
        EXPECT_TRUE(HashMap_Generic::cast(target).unwrap().set(String("changed"), Float(value)).has_value());
}

/// What the last `change` of `target` left.
Any last_change(Any const& target)
{
    if (auto const array = JsonArray::cast(target); array.has_value())
        return array.unwrap().at(-1).unwrap();
    if (auto const object = JsonObject::cast(target); object.has_value())
        return object.unwrap().get("changed");
    if (auto const list = List_Generic::cast(target); list.has_value())
        return list.unwrap().at(-1).unwrap();
    return HashMap_Generic::cast(target).unwrap().get(String("changed"));
}

TEST(JsonRelease, WhatAnotherThreadHoldsAndChangesInADocumentOutlivesItsDropWithEveryChange)
{
    // Some containers are held whole, and of others only the list or the map, which outlives the container that
    // dies around it; the drop reads none of what they hold while the other thread changes it, at the first levels
    // and past the depth of the frames.
    constexpr int CHANGES = 20;
    for (int const depth : {0, 40}) {
        JsonDocument document = read(nested_document(30, depth));
        std::vector<Any> containers;
        collect_containers(root_of(document), containers);
        std::vector<Any> held;
        std::vector<Any> owners;
        // Past the arrays around the records, which would keep all of them.
        for (size_t index = static_cast<size_t>(depth) + 1; index < containers.size(); ++index) {
            if (index % 3 == 0)
                held.push_back(containers[index]);
            else if (index % 3 == 1)
                owners.push_back(containers[index]);
        }
        // What the held ones keep alive: the containers inside them, and those in the held lists and maps.
        std::vector<Any> kept;
        for (Any const& value : held)
            collect_containers(value, kept);
        for (Any const& owner : owners) {
            std::vector<Any> inside;
            collect_containers(owner, inside);
            kept.insert(kept.end(), inside.begin() + 1, inside.end());
        }
        std::vector<Any> weak;
        for (Any const& owner : owners) {
            held.push_back(storage_of(owner));
            if (std::ranges::none_of(kept, [&owner](Any const& value) { return object_of(value) == object_of(owner); }))
                weak.push_back(make_weak_ref(owner));
        }
        ASSERT_FALSE(weak.empty());
        containers.clear();
        owners.clear();
        kept.clear();
        std::atomic<bool> changing = false;
        std::thread changer([&] {
            for (int step = 0; step < CHANGES; ++step) {
                for (Any const& target : held)
                    change(target, step);
                changing = true;
            }
        });
        while (!changing.load())
            std::this_thread::yield();
        document = JsonDocument(JsonArray());
        changer.join();
        EXPECT_TRUE(std::ranges::all_of(weak, [](Any const& reference) {
            return is_none(internal::unwrap(reference));
        })) << depth;
        for (Any const& target : held) {
            EXPECT_EQ(last_change(target), Float(double{CHANGES - 1})) << depth;
            if (JsonArray::cast(target).has_value() || JsonObject::cast(target).has_value()) {
                EXPECT_TRUE(lives_whole(target)) << depth;
            }
        }
    }
}

TEST(JsonRelease, ADocumentReadOnOneThreadDiesOnAnotherThatDropsIt)
{
    for (int const depth : {0, 40}) {
        observed_document observed(200, depth);
        std::thread::id heardOn;
        object_of(root_of(observed.document))->watch(make_closure([&heardOn](int64_t message) {
            if (message == DESTROYING)
                heardOn = std::this_thread::get_id();
        }));
        std::thread::id droppedOn;
        std::thread dropper([&, document = std::move(observed.document)]() mutable {
            droppedOn = std::this_thread::get_id();
            document = JsonDocument(JsonArray());
        });
        dropper.join();
        EXPECT_EQ(heardOn, droppedOn);
        EXPECT_TRUE(observed.every_weak_reference_empty());
        EXPECT_EQ(observed.told_once(), static_cast<int>(observed.watched));
        // The blocks that the other thread freed serve this one's next document.
        EXPECT_EQ(read(nested_document(200, depth)).toString(), read(nested_document(200, depth)).toString());
    }
}

} // namespace
} // namespace zelk
