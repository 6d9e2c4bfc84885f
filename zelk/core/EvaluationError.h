#pragma once

#include "zelk/core/Error.h"
#include "zelk/values/Integer.h"

namespace zelk {

/// An Error met while code in another language was evaluated, with where in that code it arose, as far as known.
///
/// The positions are read and written under the object's lock, without a test of the type and without a message.
class WSHARED_API EvaluationError : public Error {
    ZELK_HANDLE(EvaluationError, .prototype = false)

    static inline constinit meta_field<Option<Integer>> const $_position{"_position", 3};
    static inline constinit meta_field<Option<Integer>> const $_line{"_line", 4};
    static inline constinit meta_field<Option<Integer>> const $_column{"_column", 5};
    static inline constinit meta_field<Option<Integer>> const $_length{"_length", 6};
    static inline constinit meta_property<Option<Integer>> const $$position{"position"};
    static inline constinit meta_property<Option<Integer>> const $$line{"line"};
    static inline constinit meta_property<Option<Integer>> const $$column{"column"};
    static inline constinit meta_property<Option<Integer>> const $$__length__{"length"};

    /// A new Error, which is handed to the error handler with its positions set. The position counts characters from
    /// zero; the line and the column count from one; the length is that of the source range to highlight.
    explicit EvaluationError(String const& message, Option<Integer> const& position = None(),
                             Option<Integer> const& line = None(), Option<Integer> const& column = None(),
                             Option<Integer> const& length = None());

    Option<Integer> position() const;
    Option<Integer> line() const;
    Option<Integer> column() const;
    Option<Integer> length() const;

    void setPosition(Option<Integer> const& position) const;
    void setLine(Option<Integer> const& line) const;
    void setColumn(Option<Integer> const& column) const;
    void setLength(Option<Integer> const& length) const;
};

} // namespace zelk
