// A host of the object system. It describes a class, finds it by name and uses it as a script would, then keeps its
// instances in a database of the kernel, queries them back through the module "brindor" and prints them as JSON.
// Last, it opens a database that does not exist, and prints the kernel's Error, which its translator has given the
// kernel's own text and code.

#include "XEB/publ/Core/Loader.h"
#include "XEB/publ/Core/xException.h"
#include "platform/Version.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/zelk.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <stdexcept>

using namespace zelk;

class Player : public virtual Any {
    ZELK_HANDLE(Player)

    void score(int64_t points) const
    {
        if (points < 0)
            throw std::invalid_argument("A score only grows.");
        int64_t const total = Integer::cast(fieldValue("_points")).unwrap().value();
        setFieldValue("_points", total + points).unwrap();
    }
};

Class<Player> const& Player::getClass()
{
    return describe_once<Player>([](auto& player) {
        player.module("demo")
            .doc("A player and the points it has scored.")
            .fields(field("_name", String::getType), field("_points", Integer::getType))
            .properties(property("name").reads("_name"), property("points").reads("_points"))
            .methods(method(
                         "__init__",
                         +[](Player const& self, String const& name) { self.setFieldValue("_name", name).unwrap(); })
                         .doc("Makes a player of that name, with no points yet."),
                     method("score", &Player::score, "self, points").defaults(1).doc("Adds points."));
    });
}

namespace {

void show(char const* what, Any const& value)
{
    std::cout << what << ": " << display(value).c_str() << '\n';
}

void show_error(char const* what, Any const& value)
{
    std::cout << what << ": " << Error::cast(value).unwrap().message().trimmed().c_str() << '\n';
}

/// The value, or the end of the example with the Error that it is.
Any checked(Any const& value)
{
    if (internal::is_error_result(value))
        throw std::runtime_error(display(value).toStdString());
    return value;
}

/// The kernel throws the foundation's exceptions, which are no standard exceptions: without a translator, their Errors
/// read "Unhandled exception.". This one gives each the exception's own text, which the kernel writes as
/// "Error 0x59502: " and the detail, the code being the exception's `get_ErrorCode()`.
void translate_kernel_exceptions()
{
    register_exception_handler([](std::function<void()> const& rethrow) {
        try {
            rethrow();
        } catch (xeb::xException const& failure) {
            throw Error(brindor::String(failure.get_ErrorString()));
        }
    });
}

/// A member of the module "brindor", as a script names it.
Any brindor_member(char const* name)
{
    return checked(find_module("brindor").unwrap().propertyValue(name));
}

} // namespace

int main()
try {
    std::cout << "WShared " << platform::libraryVersion() << '\n';

    // The kernel is a library of its own, loaded beside this one before the first text is made.
    xeb::Init_BrindorDlls(false);
    internal::queue_class<Player>();
    if (!zelk_init())
        return 1;
    translate_kernel_exceptions();

    // The class, found by name and used through its members' names.
    Class_Generic const type = find_module("demo").unwrap().findClass("Player").unwrap();
    Any const ada = type("Ada");
    Any const alan = type("Alan");
    checked(call_method(ada, "score", 41));
    checked(call_method(ada, "score"));
    checked(call_method(alan, "score", 7));
    show("class", type);
    show("Ada's points", ada.propertyValue("points"));
    show_error("a wrong argument", call_method(ada, "score", "many"));
    show_error("an exception", call_method(ada, "score", -1));

    // A database in memory, with a table for the players.
    Any const storage = checked(brindor_member("STORAGE_TYPE").propertyValue("RAM"));
    Any const db = Class_Generic::cast(brindor_member("Database")).unwrap()(storage);
    checked(call_method(db, "create"));
    checked(call_method(db, "sqlExecute", "CREATE TABLE player (name TEXT, points INTEGER)"));
    for (Any const& player : {ada, alan}) {
        List<Any> const row{checked(player.propertyValue("name")), checked(player.propertyValue("points"))};
        checked(call_method(db, "sqlExecute", "INSERT INTO player (name, points) VALUES (?, ?)", row));
    }

    // Each record of the cursor is a map, read here by the names of the fields; the maps make a JSON array.
    Any const cursor = checked(call_method(db, "sqlSelect", "SELECT name, points FROM player ORDER BY points DESC"));
    List<Any> records;
    for (Any const& record : I_Sequence_Generic::cast(cursor).unwrap()) {
        HashMap<String, Any> fields;
        for (char const* name : {"name", "points"})
            fields.set(String(name), checked(call_method(record, "get", name))).unwrap();
        records.append(fields).unwrap();
    }
    auto const json = JsonDocument::tryFrom(records);
    checked(json);
    std::cout << json.unwrap().unwrap().toString(JsonFormat::COMPACT | JsonFormat::SORT_KEYS_NATURAL).c_str() << '\n';

    // A database file that is not there: the kernel's exception, through the translator.
    Any const missing = Class_Generic::cast(brindor_member("Database"))
                            .unwrap()(checked(brindor_member("STORAGE_TYPE").propertyValue("Disk")));
    std::string const path = (std::filesystem::temp_directory_path() / "wshared-example-missing.wdb").string();
    std::filesystem::remove(path);
    checked(missing.setPropertyValue("location", path.c_str()));
    Any const refusal = call_method(missing, "open");
    show_error("opening a missing database", refusal);
    bool const translated = internal::is_error_result(refusal) &&
                            Error::cast(refusal).unwrap().message().toStdString().starts_with("Error 0x59502: ");

    return records.length() == 2 && ada.propertyValue("points") == 42 && translated ? 0 : 1;
} catch (std::exception const& failure) {
    std::cerr << failure.what() << '\n';
    return 1;
}
