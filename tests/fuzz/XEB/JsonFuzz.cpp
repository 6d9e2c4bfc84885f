// JSON documents, and the values that are made of them.

#include "XEB/publ/Documents/Json.h"
#include "XEB/publ/Values/ArrayText.h"
#include "tests/fuzz/XEB/support/Input.h"
#include "tests/fuzz/XEB/support/Values.h"

using namespace xeb;

namespace {

// The caller wraps all of this in one `accepts`, so a refusal at one step skips the steps behind
// it.
void read_and_edit(Json& document)
{
    document.Print();
    document.get_JsonValue("a");
    document.get_Matrix("a");
    document.get_Strings_Matrix("a");

    JsonPath const path = make_smart<ArrayOfClasses<String>>();
    // The path grows with each turn: first "a", then "a" and "1". What is found there is put back
    // at the same place, and `RemoveValue` afterwards works on the full path.
    for (char const* const element : {"a", "1"}) {
        path->AddItem(element);
        auto const item = document.get_Object(path);
        document.InsertValue(item.get(), path);
        document.SetValue(item.get(), path, true);
    }
    document.RemoveValue(path);
    document.PrintUnformatted();
}

} // namespace

void fuzz::run(std::string_view input)
{
    // The document gets a terminated text and no length, while `JSON2Array` below gets all of the
    // input, zero bytes included.
    Json document(std::string(input).c_str());
    if (!document.isValid()) {
        Json::get_ErrorStr();
        return;
    }
    accepts([&] { read_and_edit(document); });
    for (bool const variantItems : {false, true})
        accepts([&] { exercise(*JSON2Array(String(input), variantItems)); });
}
