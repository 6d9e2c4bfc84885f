#pragma once

#include "XEB/publ/Interfaces/I_Type_Enumerated.h"
#include "XEB/publ/Values/DTFormat.h"
#include "XEB/publ/Values/I_Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace kernel::sqlite {

/// A date format that lives as long as the last value that follows it.
using SharedFormat = std::shared_ptr<xeb::DTFormat const>;

/// The type of a field with its parameters.
struct FieldType {
    /// The type that a column is declared with: the one of that name, else the one of its affinity.
    static FieldType Parse(std::string_view declaration);
    /// Whether fields of this code can be made.
    static bool IsOffered(uint32_t code);
    /// What `length` limits: the characters, bytes or items of a value.
    static uint32_t LengthOf(xeb::I_Value const& value);

    /// What a column of this type is declared with.
    std::string Declaration() const;
    /// Whether the type can have a `length`.
    bool HasLength() const;
    bool IsSerial() const;
    bool IsEnumerated() const;
    bool IsBlob() const;

    /// A nullable value that is null. It never keeps the database alive, so a field of the database can hold it.
    xeb::smart_ptr<xeb::I_Value> MakeValue(SharedFormat const& format) const;

    bool operator==(FieldType const&) const = default;

    uint32_t code = xeb::TypeCode::kText;
    /// 0 for no limit.
    uint32_t length = 0;
    /// Of a real number; 0 for the default.
    uint16_t precision = 0;
    uint16_t scale = 0;
    /// Of an array; 0 for any.
    uint32_t itemType = 0;
    /// The items of an enumerated type; without them, values are plain numbers.
    xeb::smart_ptr<xeb::I_Type_Enumerated> items = {};
    /// Whether the column was declared with no type of ours, so that each value keeps the kind that it comes with.
    bool isLoose = false;
};

} // namespace kernel::sqlite
