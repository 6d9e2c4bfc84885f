// A host of the object system: it describes a class, finds it by name and uses it as a script would.

#include "platform/Version.h"
#include "zelk/zelk.h"

#include <iostream>
#include <stdexcept>

using namespace zelk;

class Counter : public virtual Any {
    ZELK_HANDLE(Counter)

    void add(int64_t step) const
    {
        if (step < 0)
            throw std::invalid_argument("A counter only grows.");
        int64_t const count = Integer::cast(fieldValue("_count")).unwrap().value();
        setFieldValue("_count", count + step).unwrap();
    }
};

Class<Counter> const& Counter::getClass()
{
    return describe_once<Counter>([](auto& counter) {
        counter.module("demo")
            .doc("A number that only grows.")
            .fields(field("_count", Integer::getType))
            .properties(property("count").reads("_count"))
            .methods(method("add", &Counter::add, "self, step").defaults(1).doc("Adds a step."));
    });
}

namespace {

void show(char const* what, Any const& value)
{
    std::cout << what << ": " << display(value).c_str() << '\n';
}

} // namespace

int main()
{
    std::cout << "WShared " << platform::library_version() << '\n';

    internal::queue_class<Counter>();
    if (!zelk_init())
        return 1;

    Class_Generic const type = find_module("demo").unwrap().findClass("Counter").unwrap();
    Any const counter = type();
    call_method(counter, "add", 41).unwrap();
    call_method(counter, "add").unwrap();

    show("class", type);
    show("count", counter.propertyValue("count"));
    show("a wrong argument", call_method(counter, "add", "many"));
    show("an exception", call_method(counter, "add", -1));
    return counter.propertyValue("count") == 42 ? 0 : 1;
}
