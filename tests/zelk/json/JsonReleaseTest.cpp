#include "tests/zelk/support/testing.h"

#include "zelk/callables/closure.h"
#include "zelk/collections/List.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/None.h"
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
