// Fields declared once, in a list. A class keeps its fields as the rows X(type, name, initial
// value...) of a list macro and expands the list with QUORANT_DECLARE_FIELD to declare them; every
// other expansion of the same list (a table of the fields by name, their count) then holds the
// same fields, so none can be added in one place and missed in another.
//
// The initial value is a braced initialiser's contents; a row without one is default-constructed
// (so a number or a flag always gives one). A type with a comma in it goes through an alias first.
#pragma once

#define QUORANT_DECLARE_FIELD(type, name, ...) type name __VA_OPT__({__VA_ARGS__});
// The name of a row as a text, followed by a comma: `{LIST(QUORANT_FIELD_NAME)}` lists them.
#define QUORANT_FIELD_NAME(type, name, ...) #name,
