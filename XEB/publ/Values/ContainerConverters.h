#pragma once

#include "platform/Export.h"

/// The cells of the conversion table between the kinds of variable length.
namespace xeb {

class I_Value;

/// Copies the text up to its first zero unit, as much of it as the target has room for: a TEXT target is not grown,
/// since its own setters make that room first.
WSHARED_API void Convert_str_str(I_Value const* source, I_Value* target);

/// Decodes the bytes as 8-bit text; where the target's localizable has no I/O encoding, they are taken as UTF-16.
void ConvertBinaryToText(I_Value const* source, I_Value* target);

/// Copies as many bytes as the target has room for.
void ConvertBinaryToBinary(I_Value const* source, I_Value* target);

/// A text that is a JSON document becomes that document, and any other a JSON string.
void ConvertTextToJSON(I_Value const* source, I_Value* target);

/// Assigns item to item. The target keeps its shape, and takes the source's where it has none yet.
void ConvertArrayToArray(I_Value const* source, I_Value* target);

/// `ConvertValue`, after giving a text or binary `target` the room for all of the result. On success the target is not
/// null.
bool ConvertWhole(I_Value const& source, I_Value& target);

} // namespace xeb
