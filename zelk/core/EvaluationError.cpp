/*
 * Gives an error the place in the evaluated code where it arose, kept in four slots behind those
 * of Error. The constructor makes the object, fills its slots and only then reports it to the
 * error handler, so the order of its steps matters. Construction through the described class goes
 * to init instead, which fills an object that exists already. Both paths share set_positions, and
 * the getters share position_in.
 */
#include "zelk/core/EvaluationError.h"

#include "zelk/classes/describe.h"
#include "zelk/core/error_hooks.h"
#include "zelk/objects/object_value_instance.h"

namespace zelk {

using namespace internal;

namespace {

/// The slots of the four positions, in the order of the constructor's parameters.
constexpr meta_field<Option<Integer>> const* POSITION_FIELDS[] = {
    &EvaluationError::$_position, &EvaluationError::$_line, &EvaluationError::$_column, &EvaluationError::$_length};

// Values and slots are paired by order alone, and the field pointer is not checked against the end
// of the table, so the list may hold four entries at most. For {10, 2, 5, 4}, slot 3 gets 10, slot
// 4 gets 2, slot 5 gets 5 and slot 6 gets 4. A None is stored too.
void set_positions(Any const& error, std::initializer_list<Option<Integer>> positions)
{
    auto const* field = std::begin(POSITION_FIELDS);
    for (Option<Integer> const& position : positions)
        set_slot_value(error, (*field++)->index, position);
}

void init(EvaluationError const& self, String const& message, Option<Integer> const& position,
          Option<Integer> const& line, Option<Integer> const& column, Option<Integer> const& length)
{
    self.setMessage(message);
    set_positions(self, {position, line, column, length});
}

// The slot gives an untyped Any; the cast makes it an Option, so a position that was left out is
// answered as None.
Option<Integer> position_in(Any const& error, meta_field<Option<Integer>> const& field)
{
    return Integer::cast(slot_value(error, field.index));
}

} // namespace

Class<EvaluationError> const& EvaluationError::getClass()
{
    return describe_once<EvaluationError>([](class_builder& type) {
        type.extends<Error>()
            .doc("An error produced while evaluating code, with optional source position information.")
            .override_methods<Error>(
                method(Any::$__init__, init, "self, message, position, line, column, length")
                    .defaults(None(), None(), None(), None())
                    .example_cpp("const auto err = EvaluationError( \"Message\"_string, 10, 2, 5, 4 );"))
            .properties(
                property($$position)
                    .field($_position)
                    .doc("Zero-based character offset in the evaluated code, if available."),
                property($$line).field($_line).doc("One-based line number in the evaluated code, if available."),
                property($$column).field($_column).doc("One-based column number in the evaluated code, if available."),
                property($$__length__)
                    .field($_length)
                    .doc("Character length of the highlighted source range, if available."))
            .fields($_position, $_line, $_column, $_length);
    });
}

EvaluationError::EvaluationError(String const& message, Option<Integer> const& position, Option<Integer> const& line,
                                 Option<Integer> const& column, Option<Integer> const& length)
    : Any(create_error_instance(descriptor))
{
    set_slot_value(*this, $_message.index, message);
    set_positions(*this, {position, line, column, length});
    // Reporting comes last because the handler is called with this very object: any earlier, it
    // would find no message or positions.
    report_new_error(*this);
}

Option<Integer> EvaluationError::position() const
{
    return position_in(*this, $_position);
}

Option<Integer> EvaluationError::line() const
{
    return position_in(*this, $_line);
}

Option<Integer> EvaluationError::column() const
{
    return position_in(*this, $_column);
}

// With position 10 and length 4, the range to highlight is characters 10 to 13.
Option<Integer> EvaluationError::length() const
{
    return position_in(*this, $_length);
}

// Passing None clears the position. The other three slots stay as they are, so a caller that moves
// the error must set each of them.
void EvaluationError::setPosition(Option<Integer> const& position) const
{
    set_slot_value(*this, $_position.index, position);
}

void EvaluationError::setLine(Option<Integer> const& line) const
{
    set_slot_value(*this, $_line.index, line);
}

void EvaluationError::setColumn(Option<Integer> const& column) const
{
    set_slot_value(*this, $_column.index, column);
}

void EvaluationError::setLength(Option<Integer> const& length) const
{
    set_slot_value(*this, $_length.index, length);
}

} // namespace zelk
