#include "tests/zelk/brindor/brindor_testing.h"

#include "tests/support/ChildProcess.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/registry.h"

namespace zelk::test {

Any module_member(char const* name)
{
    return find_module("brindor").unwrap().propertyValue(name).unwrap();
}

Any constant(char const* enumClass, char const* name)
{
    return module_member(enumClass).propertyValue(name).unwrap();
}

Any get(Any const& object, char const* property)
{
    auto result = object.propertyValue(property);
    EXPECT_FALSE(result.is_error()) << property << ": " << error_message(result);
    return result.is_error() ? Any() : result.unwrap();
}

std::string text_of(Any const& value)
{
    return String::cast(value).unwrap_or("<not a String>").toStdString();
}

Any item(Any const& sequence, int64_t index)
{
    auto const items = I_Sequence_Generic::cast(sequence);
    if (!items.has_value()) {
        ADD_FAILURE() << "not a sequence: " << sequence;
        return {};
    }
    auto result = items.unwrap().at(index);
    EXPECT_FALSE(result.is_error()) << index << ": " << error_message(result);
    return result.is_error() ? Any() : result.unwrap();
}

Any database_in_memory(std::string const& script)
{
    Any const made = Class_Generic::cast(module_member("Database")).unwrap()(constant("STORAGE_TYPE", "RAM"));
    call(made, "create");
    if (!script.empty())
        call(made, "sqlExecute", script.c_str());
    return made;
}

Any database_at(std::string const& path)
{
    Any const db = Class_Generic::cast(module_member("Database")).unwrap()(constant("STORAGE_TYPE", "Disk"));
    EXPECT_FALSE(db.setPropertyValue("location", path.c_str()).is_error());
    return db;
}

Any database_created(std::string const& path, std::string const& script)
{
    Any const db = database_at(path);
    call(db, "create");
    call(db, "sqlExecute", script.c_str());
    return db;
}

std::string python_rows(std::string const& path, std::string const& query)
{
    std::string const script = "import sqlite3, sys\n"
                               "rows = sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchall()\n"
                               "print(';'.join(','.join('NULL' if v is None else str(v) for v in r) for r in rows))";
    std::string out = ::test::ChildProcess({::test::python(), "-c", script, path, query}).finish();
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

} // namespace zelk::test
