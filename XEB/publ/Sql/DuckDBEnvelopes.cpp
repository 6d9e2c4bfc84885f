/*
 * Wraps a type name and a text in a JSON object. Both public functions share `MakeEnvelope` and
 * differ only in the keys for the mark and the type, by which a reader can tell the two envelopes
 * apart.
 */
#include "XEB/publ/Sql/DuckDBEnvelopes.h"

#include "XEB/publ/Values/I_ValueJson.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueCreators.h"

namespace xeb::wsql {
namespace {

smart_ptr<I_Value> MakeEnvelope(String const& markKey, String const& typeKey, String const& type, String const& value)
{
    smart_ptr<I_Value> const envelope = CreateValueJSON(true);
    // Makes the value an empty object first, to which the keys are then added.
    envelope->put_String("{}");

    // Another interface of the same value, so what is set here shows in the envelope returned.
    auto const document = query_interface<I_ValueJson>(envelope);
    document->set_Value(markKey, toValue_bool(true), true);
    document->set_Value(typeKey, toValue_text(type), true);
    document->set_Value(String("value"), toValue_text(value), true);
    return envelope;
}

} // namespace

smart_ptr<I_Value> CreateDuckDBValueEnvelope(String const& type, String const& value)
{
    return MakeEnvelope("duckdb_value", "value_type", type, value);
}

smart_ptr<I_Value> CreateDuckDBVariantEnvelope(String const& type, String const& value)
{
    return MakeEnvelope("duckdb_variant", "variant_type", type, value);
}

} // namespace xeb::wsql
