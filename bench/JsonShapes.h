#pragma once

#include <string>

// Three JSON documents of the shapes that public texts have, made up here each time the same, beside the compact text
// that the writer gives for each once it is read: members in their order, texts beyond ASCII as they are, escapes only
// where a JSON string needs them, numbers in fixed notation with at most six decimals.

namespace bench {

/// A catalog, about 1.8 MB laid out with indents: some 11,000 small objects and as many short arrays, mostly of
/// integers; two objects of a few hundred members keyed by numeric texts; eight levels deep.
std::string const& json_catalog();

/// Geometry, about 2.1 MB without white space: 56,000 arrays, nearly all coordinate pairs of 15 to 17 significant
/// digits; eight levels deep.
std::string const& json_geometry();

/// A social document, about 0.6 MB laid out with indents: 1,300 objects of up to 40 members, 4,700 texts of which one
/// in five goes beyond ASCII, escaped and raw, and many booleans and nulls; eleven levels deep.
std::string const& json_social();

/// The compact text that the writer gives for one of the texts above, read.
std::string const& json_written(std::string const& text);

} // namespace bench
