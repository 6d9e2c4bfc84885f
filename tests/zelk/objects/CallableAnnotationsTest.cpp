#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Map.h"
#include "zelk/core/results.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/values/Integer.h"

#include <functional>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

size_t count_of(object_value_callable const& callable)
{
    return object_as<object_value_hash_map>(callable.annotations().copy()).length();
}

/// A map of scripts over `storage`, whose reads run `during` first.
I_Map_Generic scripted_map(HashMap<String, Any> const& storage, std::function<void()> during)
{
    I_Map_Generic const map = storage;
    auto const type =
        class_builder("AnnotationSource")
            .extends<I_Map<String, Any>>()
            .override_properties<I_Map_Generic>(property("keys",
                                                         [=](Any const&) {
                                                             during();
                                                             return map.keys();
                                                         }),
                                                property("keysType", [=](Any const&) { return map.keysType(); }),
                                                property("valuesType", [=](Any const&) { return map.valuesType(); }))
            .override_methods<I_Map_Generic>(
                method("contains", [=](Any const&, Any const& key) { return map.contains(key); }),
                method("get",
                       [=](Any const&, Any const& key, Any const& other) {
                           during();
                           return map.get(key, other);
                       })
                    .defaults(Any()))
            .define()
            .unwrap();
    return result_cast<I_Map_Generic>(type()).unwrap();
}

} // namespace

TEST(CallableAnnotations, ReadSetReplaceAndReset)
{
    Any const function = I_Callable_Generic([] {});
    auto& callable = object_as<object_value_callable>(function);
    EXPECT_EQ(count_of(callable), 0u);
    EXPECT_TRUE(is_plain_none(callable.annotation_value("missing")));

    callable.set_annotation("empty", {});
    callable.set_annotation("unit", "cm");
    EXPECT_TRUE(callable.has_annotation("empty"));
    EXPECT_TRUE(is_plain_none(callable.annotation_value("empty")));
    EXPECT_EQ(callable.annotation_value("unit"), "cm");

    HashMap<String, Any> const replacement;
    replacement.set("scale", 2);
    ASSERT_FALSE(callable.set_annotations(replacement).is_error());
    EXPECT_FALSE(callable.has_annotation("unit"));
    EXPECT_EQ(callable.annotation_value("scale"), 2);

    // A map of other keys is refused whole; an empty one leaves an empty table, which a reset drops.
    HashMap<Integer, Any> const numbered;
    numbered.set(1, 1);
    EXPECT_TRUE(callable.set_annotations(unchecked_cast<I_Map<String, Any>>(numbered)).is_error());
    EXPECT_EQ(callable.annotation_value("scale"), 2);
    ASSERT_FALSE(callable.set_annotations(HashMap<String, Any>()).is_error());
    EXPECT_EQ(count_of(callable), 0u);
    EXPECT_TRUE(is_kind(callable.attribute(object_value_callable::Attribute::ANNOTATIONS), ObjectType::HASH_MAP));
    callable.reset_annotations();
    EXPECT_FALSE(object_of(callable.attribute(object_value_callable::Attribute::ANNOTATIONS)));

    callable.set_annotation("gone", 1);
    callable.remove_annotation("gone");
    EXPECT_FALSE(callable.has_annotation("gone"));
}

TEST(CallableAnnotations, AMapOfScriptsIsReadUnlockedAndMayReadTheCallable)
{
    Any const function = I_Callable_Generic([] {});
    auto& callable = object_as<object_value_callable>(function);
    callable.set_annotation("before", 0);
    int reads = 0;
    HashMap<String, Any> const storage;
    storage.set("after", 1);
    auto const source = scripted_map(storage, [&] { reads += callable.has_annotation("before") ? 1 : 0; });

    ASSERT_FALSE(callable.set_annotations(unchecked_cast<I_Map<String, Any>>(source)).is_error());
    EXPECT_GT(reads, 0);
    EXPECT_EQ(callable.annotation_value("after"), 1);
    EXPECT_FALSE(callable.has_annotation("before"));
}
