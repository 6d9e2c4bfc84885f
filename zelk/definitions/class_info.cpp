// The reader of a definition: its first element, the dispatch of its entries, and the entries that are no members.

#include "zelk/definitions/class_info.h"

#include "zelk/base/recursion_guard.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/logging/log.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/types/Generic.h"
#include "zelk/types/type_masks.h"

#include <algorithm>
#include <span>

namespace zelk::internal {
namespace {

using Kind = DefClassEntries;

// Declared ahead because read_entry calls it for a nested group of entries, and it calls
// read_entry in turn.
Result<None> read_entries(class_info& info, Any const& list);

/// The item at `index` as a `T`; None if it is missing or something else.
template <class T>
Option<T> item_as(entry_items items, size_t index = 0)
{
    // An index past the end and an item of another type give the same None, so readers need a
    // single test for both.
    return index < items.size() ? T::cast(items[index]) : Option<T>();
}

bool holds_object(std::vector<Any> const& values, Any const& value)
{
    // Compares the objects themselves, not their contents: two equal but separate callables count
    // as different.
    return std::ranges::find(values, object_of(value), object_of) != values.end();
}

Result<None> read_parameter_names(class_info& info, std::string_view list)
{
    auto& members = info.members;
    // The bound is inclusive, so that an empty name at the end is noticed: "K," and an empty list
    // both take a turn with no text and fail, where a plain less-than would let them pass.
    for (size_t start = 0; start <= list.size();) {
        // After the last comma find gives npos, which min brings down to the end of the text. "K,
        // V" yields "K" and then " V", trimmed to "V".
        size_t const end = std::min(list.find(',', start), list.size());
        String const name = result_text(list.substr(start, end - start)).trimmed();
        if (name.isEmpty())
            return Error("Empty generic's parameter name.");
        members.parameter_names.push_back(name);
        start = end + 1;
    }
    members.parameter_count = static_cast<int32_t>(members.parameter_names.size());
    // Only a lone "..." stands for any number of parameters, stored as a count of -1 with no
    // names. Next to other names it is read as a name like them.
    if (members.parameter_count == 1 && members.parameter_names[0] == "...") {
        members.parameter_count = -1;
        members.parameter_names = {};
    }
    return {};
}

Result<None> read_name(class_info& info, entry_items definition)
{
    // A first element that is missing or no string becomes an empty name, and so fails in the same
    // way as a blank one.
    info.name = item_as<String>(definition).unwrap_or({}).trimmed();
    if (info.name.isEmpty())
        return Error("Expected non-empty class' name as first element.");
    std::string const text = info.name.toStdString();
    size_t const bracket = text.find('<');
    // A name without '<' is complete as it is, and so is one that starts with '[', whatever
    // follows.
    if (bracket == text.npos || text.starts_with('['))
        return {};
    if (!text.ends_with('>'))
        return Error("Expected '>' at the end of name of a generic.");
    // In "HashMap<K, V>" the bracket is at 7 and the size is 13, so 4 characters from position 8
    // are read: "K, V". The 2 taken off are the two brackets.
    ZELK_TRY(read_parameter_names(info, std::string_view(text).substr(bracket + 1, text.size() - bracket - 2)));
    // Tested after the parameters, so "<K>" fails here while "<>" has already failed for its empty
    // parameter name.
    if (bracket == 0)
        return Error("Expected non-empty generic's name.");
    info.name = result_text(text.substr(0, bracket));
    return {};
}

/// An extension is read as a class whose first parent is the one that it extends.
Result<None> read_extended_class(class_info& info, entry_items definition)
{
    auto const extended = item_as<Class_Generic>(definition);
    if (!extended)
        return Error("Expected a class as first element.");
    info.extended_class = extended;
    info.name = extended.unwrap().name();
    // Being among the parents from the start, the extended class passes on its hooks as any parent
    // does, and an extends entry that names it again is refused as a duplicate.
    info.parents.push_back(extended);
    return {};
}

// Serves two kinds, and ignores any items: the presence of the entry is the whole statement.
Result<None> read_flag(class_info& info, Kind kind, entry_items)
{
    (kind == Kind::abstract ? info.abstract : info.members.finalized) = true;
    return {};
}

Result<None> read_annotations(class_info& info, Kind, entry_items items)
{
    // Items come in pairs of name and value, hence the step of 2.
    for (size_t index = 0; index < items.size(); index += 2) {
        String const name = item_as<String>(items, index).unwrap_or({});
        if (name.isEmpty())
            return info.fault("[{}::annotations] Expected non-empty name of a property.");
        // An Error in the place of a value fails the definition with that very Error, before
        // anything is stored for the name.
        if (auto const failure = item_as<Error>(items, index + 1))
            return failure.unwrap();
        // A last name without a value is stored with an empty one. insert refuses a name that is
        // already there, which makes a repeated annotation a fault even across entries.
        if (!info.annotations.insert(name, index + 1 < items.size() ? items[index + 1] : Any()))
            return info.fault("[{}::annotation] Duplicated annotation: {}.", name);
    }
    return {};
}

Result<None> read_default_parameters(class_info& info, Kind, entry_items items)
{
    for (Any const& item : items) {
        Any part;
        // A default may be a class, a Type or a callable that answers a Boolean; type_from_any
        // then brings all three to one form.
        if (!try_cast(Union<Class_Generic, Type, I_Callable<Boolean>>::descriptor, item, part))
            return info.fault("[{}::default_parameters] Expected list of types.");
        info.members.parameter_defaults.push_back(type_from_any(part));
    }
    return {};
}

Result<None> read_doc(class_info& info, Kind, entry_items items)
{
    info.members.doc = item_as<String>(items);
    if (!object_of(info.members.doc))
        return info.fault("[{}::doc] Expected string in a documentation's entry.");
    return {};
}

Result<None> read_example(class_info& info, Kind, entry_items items)
{
    auto const language = item_as<String>(items, 0);
    auto const text = item_as<String>(items, 1);
    // Needs exactly the language and the text, so a third item is a fault too.
    if (items.size() != 2 || !language || !text)
        return info.fault("[{}::example] Invalid entry.");
    record_example(info.examples, language, text);
    return {};
}

Result<None> read_extends(class_info& info, Kind, entry_items items)
{
    for (Any const& item : items) {
        auto const parent = Class_Generic::cast(item);
        if (!parent)
            return info.fault("[{}::extends] Expected list of classes.");
        // Only an extension can close a circle: the class already exists, so the parent that it is
        // given may descend from it. A class that is still being read has no descendants.
        bool const circular = info.extension && parent.unwrap().isAncestor(*borrow<Class_Generic>(info.extended_class));
        if (circular || holds_object(info.parents, parent))
            return info.fault("[{}::extends] Duplicated parent class: {}.", parent.unwrap().name());
        info.parents.push_back(parent);
    }
    return {};
}

Result<None> read_importance(class_info& info, Kind, entry_items items)
{
    auto const importance = item_as<Integer>(items);
    if (!importance)
        return info.fault("[{}::importance] Expected integer value.");
    info.members.importance = static_cast<int32_t>(importance.unwrap().value());
    return {};
}

Result<None> read_instantiates(class_info& info, Kind, entry_items items)
{
    Any const generic = item_as<Generic_Generic>(items, 0);
    // The mapping is optional, but an item in its place must be usable: a missing one passes, and
    // one that makes no list of Types is a fault.
    Any const mapParameters = items.size() > 1 ? class_info::as_type_list_factory(items[1]) : Any();
    if (!object_of(generic) || (items.size() > 1 && !object_of(mapParameters)))
        return info.fault("[{}::instantiates] Invalid entry.");
    auto& rules = info.members.instantiates;
    // The first rule for a generic stays. A later one for the same generic is dropped without a
    // fault, together with its mapping.
    if (std::ranges::none_of(rules, [&](auto const& rule) { return object_of(rule.generic) == object_of(generic); }))
        rules.push_back({generic, mapParameters});
    return {};
}

Result<None> read_module(class_info& info, Kind, entry_items items)
{
    for (Any const& item : items) {
        if (auto const name = String::cast(item)) {
            // An empty name adds no module and is no fault.
            if (name.unwrap().isEmpty())
                continue;
            // A name is checked before it is recorded; a Module object is taken without that
            // check.
            ZELK_TRY(check_module_name(name.unwrap()));
            info.modules.push_back(name);
        } else if (auto const module = Module::cast(item)) {
            info.modules.push_back(module);
        } else {
            return info.fault("[{}::module] Expected 'String' or 'Module' to specify a parent module.");
        }
    }
    return {};
}

Result<None> read_type_factory(class_info& info, Kind, entry_items items)
{
    if (auto const factory = item_as<I_Callable_Generic>(items); factory && items.size() == 1)
        info.members.type_factory = factory;
    if (!object_of(info.members.type_factory))
        return info.fault("[{}::type_factory] Expected invokable object as a type factory.");
    return {};
}

/// An entry that adds one callable to a list of the class.
struct hook_entry {
    Kind kind;
    // Points to the member list, so that one reader and one inheriting loop serve all the rows.
    std::vector<Any> class_members::* list;
    // Whether the same callable, listed twice in the definition, is kept once.
    bool once;
    char const* fault;
};

// Each kind that ENTRY_READERS sends to read_hook needs a row here, because read_hook uses the row
// that it finds without testing for a miss.
constexpr hook_entry HOOK_ENTRIES[] = {
    {Kind::finalizer, &class_members::finalizers, false, "[{}::finalizer] Expected callable object."},
    {Kind::post_init, &class_members::post_initializers, false, "[{}:post_init] Expected callable object."},
    {Kind::validator, &class_members::validators, true, "[{}::validator] Expected invokable object as a validator."},
    {Kind::watcher, &class_members::static_watchers, true, "[{}::watcher] Expected callable object."},
};

Result<None> read_hook(class_info& info, Kind kind, entry_items items)
{
    auto const& entry = *std::ranges::find(HOOK_ENTRIES, kind, &hook_entry::kind);
    auto const hook = item_as<I_Callable_Generic>(items);
    if (!hook)
        return info.fault(entry.fault);
    auto& list = info.members.*entry.list;
    // A finalizer given twice is stored twice, while a validator or watcher given twice is stored
    // once.
    if (!entry.once || !holds_object(list, hook))
        list.push_back(hook);
    return {};
}

// Hooks of the class itself come first, then those of each parent in order. A hook that two
// parents share is added once, whatever its row says of repeats. Only direct parents are visited,
// as their lists already include what they inherited here.
void inherit_hooks(class_info& info)
{
    for (auto const& entry : HOOK_ENTRIES) {
        auto& list = info.members.*entry.list;
        for (Any const& parent : info.parents) {
            for (Any const& hook : object_as<object_value_class>(parent).members().*entry.list) {
                if (!holds_object(list, hook))
                    list.push_back(hook);
            }
        }
    }
}

/// Whether every class watcher is known to do nothing with DESTROYING, so that the death of an instance calls none.
bool watchers_ignore_destroying(std::span<Any const> watchers)
{
    // all_of is true for an empty list, so emptiness is tested apart: with no watchers the answer
    // is false.
    return !watchers.empty() && std::ranges::all_of(watchers, [](Any const& watcher) {
        // The kind is tested before the cast. A watcher of any other kind is taken to care about
        // DESTROYING.
        return is_kind(watcher, ObjectType::CALLABLE) && object_as<object_value_callable>(watcher).ignores_destroying();
    });
}

struct entry_reader {
    Kind kind;
    // Takes the kind, so that one reader can serve several, and the items without the leading
    // code.
    Result<None> (*read)(class_info&, Kind, entry_items);
};

// Has a row for every kind but entries, which read_entry deals with before it searches here.
constexpr entry_reader ENTRY_READERS[] = {
    {Kind::abstract, read_flag},
    {Kind::annotations, read_annotations},
    {Kind::default_parameters, read_default_parameters},
    {Kind::doc, read_doc},
    {Kind::enums, read_enums},
    {Kind::enums_expose, read_enums},
    {Kind::example, read_example},
    {Kind::extends, read_extends},
    {Kind::fields, read_fields},
    {Kind::fields_local, read_fields},
    {Kind::fields_persistent, read_fields},
    {Kind::fields_versioned, read_fields},
    {Kind::finalized, read_flag},
    {Kind::finalizer, read_hook},
    {Kind::importance, read_importance},
    {Kind::instantiates, read_instantiates},
    {Kind::methods, read_methods},
    {Kind::methods_abstract, read_methods_abstract},
    {Kind::methods_delete, read_deletions},
    {Kind::methods_final, read_methods},
    {Kind::methods_inherit, read_methods_inherit},
    {Kind::methods_override, read_methods_override},
    {Kind::methods_override_final, read_methods_override},
    {Kind::module, read_module},
    {Kind::post_init, read_hook},
    {Kind::properties, read_properties},
    {Kind::properties_abstract, read_properties_abstract},
    {Kind::properties_delete, read_deletions},
    {Kind::properties_inherit, read_properties_inherit},
    {Kind::properties_override, read_properties_override},
    {Kind::type_factory, read_type_factory},
    {Kind::validator, read_hook},
    {Kind::watcher, read_hook},
};

Result<None> read_entry(class_info& info, Any const& entry)
{
    // A list can contain itself through nested entries. An entry met again while it is still being
    // read is treated as if it were no list, which ends in a fault instead of endless recursion.
    recursion_guard const guard(Activity::READ, object_of(entry), &info);
    if (!is_kind(entry, ObjectType::LIST) || guard.reentered()) {
        // A bare string in place of an entry is short for a doc entry.
        auto const doc = String::cast(entry);
        if (!doc)
            return info.fault("[{}] Expected list with entry's definition.");
        info.members.doc = doc.unwrap().trimmed();
        return {};
    }

    any_vector const items = items_of(entry);
    // An empty list says nothing and is skipped, which also makes the access to the first item
    // below valid.
    if (items.empty())
        return {};
    auto const code = Integer::cast(items[0]);
    if (!code)
        return info.fault("[{}] Expected kind as first element of an entry.");
    auto const kind = static_cast<Kind>(static_cast<int32_t>(code.unwrap().value()));
    // The whole entry is passed on, code included: read_entries skips the first element, which is
    // the code here and the name of the class in a full definition.
    if (kind == Kind::entries)
        return read_entries(info, entry);
    auto const* reader = std::ranges::find(ENTRY_READERS, kind, &entry_reader::kind);
    // A code without a reader is passed over in silence, not reported as a fault.
    if (reader == std::end(ENTRY_READERS))
        return {};
    return reader->read(info, kind, entry_items(items).subspan(1));
}

/// Reads all but the first element of `list`.
Result<None> read_entries(class_info& info, Any const& list)
{
    any_vector const entries = items_of(list);
    for (size_t index = 1; index < entries.size(); ++index) {
        // An element without an object is left out, so it does not count as a malformed entry. The
        // first entry that fails ends the reading.
        if (object_of(entries[index]))
            ZELK_TRY(read_entry(info, entries[index]));
    }
    return {};
}

} // namespace

Any class_info::as_type_list_factory(Any const& item)
{
    // A native function that answers a Result reports the Result's value as its result type; its Error is the
    // failure that any call may give.
    Type const lists = List<Type>::getType();
    auto const callable = I_Callable_Generic::cast(item);
    // The declared result type is enough to refuse a callable while the definition is read,
    // without calling it. The empty answer tells read_instantiates that the item is unusable.
    if (!callable || !callable.unwrap().resultType().conformsTo(lists))
        return {};
    return callable.unwrap();
}

void class_info::warn(String const& text)
{
    log_warning(text);
    warnings.push_back(text);
}

Result<None> class_info::read(Any const& definition)
{
    any_vector const elements = items_of(definition);
    // The first element is read before the entries, since read_extends relies on extended_class
    // and on the parents that it sets.
    ZELK_TRY(extension ? read_extended_class(*this, elements) : read_name(*this, elements));
    ZELK_TRY(read_entries(*this, definition));
    // An extends entry may stand anywhere in the definition, so hooks are inherited only once all
    // entries have been read.
    inherit_hooks(*this);
    // Worked out after the inheritance: one inherited watcher that does care about DESTROYING must
    // turn the answer to false.
    members.static_watchers_ignore_destroying = watchers_ignore_destroying(members.static_watchers);
    return inherit_members(*this);
}

} // namespace zelk::internal
