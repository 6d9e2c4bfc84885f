/*
 * Wraps the kernel's outcome of a command for scripts. A result made through __init__ starts
 * without an answer and with just its options. The members asBoolean, asCursor, asString and
 * asULong are bound directly to the kernel getters, while flags, type and the lists of texts go
 * through the functions here, which convert kernel numbers and string lists into zelk values.
 */
#include "zelk/brindor/QueryResult.h"

#include "zelk/brindor/Cursor.h"
#include "zelk/brindor/QUERY_FLAGS.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"

namespace zelk::brindor {
namespace {

using KernelResult = xeb::wsql::QueryResult;

/// A result with no answer yet; an Integer gives its options, of which the low 16 bits count.
Any make_result(Union<Integer, None> const& options)
{
    auto const given = Integer::cast(options);
    // None gives 0. The cast keeps the value modulo 65536, so 65537 becomes 1 and -1 becomes
    // 65535, with no error.
    auto const bits = given.has_value() ? static_cast<uint16_t>(given.unwrap().value()) : uint16_t{0};
    return QueryResult(xeb::make_smart<KernelResult>(bits));
}

QUERY_FLAGS flags(QueryResult const& self)
{
    return QUERY_FLAGS::fromValue(static_cast<int64_t>(self.getQueryResultPtr()->get_Flags()));
}

/// The kinds of answer as bits, a plain number like the kernel's.
uint32_t answer_kinds(QueryResult const& self)
{
    // Bits can be combined: Cursor (1) together with String (8) reads as 9, which no single
    // QUERY_RESULT constant has, so the number is passed on as it is.
    return static_cast<uint32_t>(self.getQueryResultPtr()->get_TypeEx());
}

/// A new list of the texts of one of the result's lists; empty when it has none.
template <KernelResult::Messages (KernelResult::*Messages)() const>
List<zelk::String> texts(QueryResult const& self)
{
    List<zelk::String> list;
    // Held in a local, the smart pointer keeps the kernel result alive while its messages are
    // read. An empty QueryResult fails here and does not give an empty list.
    auto const result = self.getQueryResultPtr();
    if (auto const messages = ((*result).*Messages)())
        for (xeb::String const& text : *messages)
            list.append(String(text)).unwrap();
    return list;
}

} // namespace

Class<QueryResult> const& QueryResult::getClass()
{
    return describe_once<QueryResult>([](class_builder& type) {
        type.module("brindor")
            .extends<I_RuntimeOnly>()
            .methods(method(Any::$__init__, make_result, "options").independent().defaults(Any()),
                     method("asBoolean", &KernelResult::get_AsBoolean), method("asCursor", &KernelResult::get_AsCursor),
                     method("asString", &KernelResult::get_AsString), method("asULong", &KernelResult::get_AsULong))
            .properties(property<zelk::String>("explanation").getter(&KernelResult::get_Explanation),
                        property<QUERY_FLAGS>("flags").getter(flags),
                        property<UInt32>("lastRecID").getter(&KernelResult::get_LastRecID),
                        property<UInt16>("options").getter(&KernelResult::get_Options),
                        property<List<zelk::String>>("outputs").getter(texts<&KernelResult::get_Outputs>),
                        property<List<zelk::String>>("tunes").getter(texts<&KernelResult::get_Tunes>),
                        property<UInt32>("type").getter(answer_kinds),
                        property<List<zelk::String>>("warnings").getter(texts<&KernelResult::get_Warnings>))
            .fields($_qr);
    });
}

} // namespace zelk::brindor
