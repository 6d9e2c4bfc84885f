/*
 * Builds the display text of a sequence by asking for its length once and then for each item by
 * position.
 */
#include "zelk/brindor/value_items.h"

#include "zelk/collections/I_Sequence.h"
#include "zelk/modules/display.h"
#include "zelk/values/string_builder.h"

namespace zelk::brindor::binding {

zelk::String display_items(Any const& sequence, std::string_view open, std::string_view close)
{
    auto const items = I_Sequence_Generic::cast(sequence).unwrap();
    int64_t const count = items.length().unwrap().value();
    string_builder text;
    text.append(open);
    for (int64_t each = 0; each < count; ++each) {
        // The separator goes before each item but the first: three items give two commas, and an
        // empty sequence gives just `open` and `close`.
        if (each > 0)
            text.append(", ");
        text.append(display(items.at(each).unwrap()));
    }
    text.append(close);
    return text.build();
}

} // namespace zelk::brindor::binding
