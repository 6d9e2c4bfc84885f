/*
 * Builds instances of classes defined at run time whose members are lambdas, so that tests can
 * drive the collection interfaces through overrides instead of the built-in containers. The
 * iterable replays a list of steps; the sequence, map and set pass each call on to a real
 * container whose handle their lambdas capture. All of them are finished by one helper that
 * defines the class, makes an instance and casts it. A further function turns values into short
 * text that tests can compare.
 */
#include "tests/zelk/collections/script_collections.h"

#include "zelk/core/StopIteration.h"
#include "zelk/modules/display.h"
#include "zelk/objects/object_value_sequence.h"

#include <memory>

namespace zelk::test {
namespace {

// Each call defines a new class, even under a name used before, and makes one instance without
// arguments. Both the definition and the cast are unwrapped here, so a class that lacks what its
// interface needs fails in this helper and not later in a test.
template <class Interface>
Interface instance_of(class_builder const& type)
{
    return internal::result_cast<Interface>(type.define().unwrap()()).unwrap();
}

} // namespace

I_Iterable_Generic scripted_iterable(std::vector<Any> steps)
{
    // Each call of `iter` makes a new iterator with its own copy of the steps and its own
    // position, so iterating a second time starts again at the first step.
    auto const iter = [steps](Any const&) {
        // The position starts at zero and sits behind a shared pointer, because the lambda cannot
        // change what it captures by value, and because copies of the function must advance one
        // common position.
        auto const next = [steps, position = std::make_shared<size_t>()](Any const&) -> Any {
            // For the steps 1 and an Error the answers are 1, the Error, then StopIteration on
            // every later call, since the position no longer moves.
            return *position < steps.size() ? steps[(*position)++] : StopIteration();
        };
        // The class declares Integers, yet `next` returns Any, so a step that is an Error is
        // handed out as it is.
        return instance_of<I_Iterator_Generic>(
            class_builder("Steps").extends<I_Iterator<Integer>>().override_methods<I_Iterator_Generic>(
                method("next", next)));
    };
    return instance_of<I_Iterable_Generic>(class_builder("Scripted")
                                               .extends<I_Iterable<Integer>>()
                                               .override_methods<I_Iterable_Generic>(method("iter", iter)));
}

I_MutableSequence_Generic scripted_sequence(List<Integer> const& storage)
{
    // The lambdas copy this handle, not the reference `storage`, so the instance does not depend
    // on the caller's variable staying alive.
    I_MutableSequence_Generic const list = storage;
    // The lambdas convert nothing themselves; the list accepts or refuses each item and index, and
    // its answer goes back unchanged. The defaults make pop() act as pop(-1), and removeAt(at) as
    // removeAt(at, 1).
    return instance_of<I_MutableSequence_Generic>(
        class_builder("ScriptedSequence")
            .extends<I_MutableSequence<Integer>>()
            .override_properties<I_Sequence_Generic>(property("__length__", [=](Any const&) { return list.length(); }))
            .override_methods<I_Sequence_Generic>(
                method("at", [=](Any const&, int64_t index) { return list.at(index); }),
                method("atOr", [=](Any const&, int64_t index, Any const& other) { return list.atOr(index, other); }))
            .override_methods<I_MutableSequence_Generic>(
                method("append", [=](Any const&, Any const& item) { return list.append(item); }),
                method("appendAt", [=](Any const&, int64_t at, Any const& item) { return list.appendAt(at, item); }),
                method("clear", [=](Any const&) { return list.clear(); }),
                method("pop", [=](Any const&, int64_t index) { return list.pop(index); }).defaults(-1),
                method("removeAt", [=](Any const&, int64_t at, int64_t n) { return list.removeAt(at, n); }).defaults(1),
                method("removeOne", [=](Any const&, Any const& item) { return list.removeOne(item); }),
                method("set", [=](Any const&, int64_t index, Any const& item) { return list.set(index, item); })));
}

I_MutableMap_Generic scripted_map(HashMap<String, Integer> const& storage)
{
    I_MutableMap_Generic const map = storage;
    // Here the keys are overridden, and no length or iterator. A `get` without a fallback passes
    // an empty value on as `other`.
    return instance_of<I_MutableMap_Generic>(
        class_builder("ScriptedMap")
            .extends<I_MutableMap<String, Integer>>()
            .override_properties<I_Map_Generic>(property("keys", [=](Any const&) { return map.keys(); }),
                                                property("keysType", [=](Any const&) { return map.keysType(); }),
                                                property("valuesType", [=](Any const&) { return map.valuesType(); }))
            .override_methods<I_Map_Generic>(
                method("contains", [=](Any const&, Any const& key) { return map.contains(key); }),
                method("get", [=](Any const&, Any const& key, Any const& other) { return map.get(key, other); })
                    .defaults(Any()))
            .override_methods<I_MutableMap_Generic>(
                method("clear", [=](Any const&) { return map.clear(); }),
                method("remove", [=](Any const&, Any const& key) { return map.remove(key); }),
                method("set", [=](Any const&, Any const& key, Any const& value) { return map.set(key, value); })));
}

I_MutableSet_Generic scripted_set(HashSet<Integer> const& storage)
{
    I_MutableSet_Generic const set = storage;
    // Unlike the map, the set supplies its own length and iterator, both taken from the container,
    // so the order of the items is the container's.
    return instance_of<I_MutableSet_Generic>(
        class_builder("ScriptedSet")
            .extends<I_MutableSet<Integer>>()
            .override_properties<I_Set_Generic>(property("__length__", [=](Any const&) { return set.length(); }))
            .override_methods<I_Iterable_Generic>(method("iter", [=](Any const&) { return set.iter(); }))
            .override_methods<I_Set_Generic>(
                method("contains", [=](Any const&, Any const& item) { return set.contains(item); }))
            .override_methods<I_MutableSet_Generic>(
                method("clear", [=](Any const&) { return set.clear(); }),
                method("insert", [=](Any const&, Any const& item) { return set.insert(item); }),
                method("remove", [=](Any const&, Any const& item) { return set.remove(item); })));
}

std::string shown(Any const& value)
{
    // Errors are tested first, so that one inside a list shows as its bare message too.
    if (auto const error = Error::cast(value))
        return error.unwrap().message().toStdString();
    // Anything that is not a list or a tuple is left to display(), which is why a string appears
    // in quotes.
    if (!internal::sequence_object_of(value))
        return display(value).toStdString();

    std::string text;
    // Each item goes through this function again, so nested lists get brackets of their own. The
    // comma depends on the text so far: for 1 and 2 it grows from nothing to "1" and then "1,2".
    for (Any const& item : internal::items_of(value))
        text += (text.empty() ? "" : ",") + shown(item);
    return "[" + text + "]";
}

} // namespace zelk::test
