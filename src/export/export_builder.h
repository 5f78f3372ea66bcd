// Turns one host style record into at most one rule of the export's style
// sheet: a simple selector made from the style's name (spaces become "_"),
// and one declaration for each CSS property its values call for, in a fixed
// order. Each rule ends with the "display" that import needs to read the
// style back as the same kind: "inline" for a character style, and "block"
// for a paragraph style with a frame (there, before the border).
//
// The name is judged by its characters: where the code page is double-byte
// (`lead` holds its lead bytes; null for none), a lead byte and the byte
// after it are one character, which is none of "#{}/@\", no space and no
// combinator, whatever its second byte.
//
// Promises: raises status 11 (BadStyleName) for a name holding one of
// "#{}/@\" before any declaration is made, adding nothing; adds no rule for
// a record that yields no other declaration; a null record does nothing.
// The caller must ensure: the record's fixed part and its nameLength bytes
// of name are readable; `name` is the record's name in the ANSI code page
// (RecordNameToAnsi); it is changed in place.
#pragma once

#include <cstdint>
#include <string>

#include "model/stylesheet.h"
#include "platform/lead_bytes.h"

namespace kzcss {

// Raises status 11 (BadStyleName) when the converted name holds one of
// "#{}/@\" as a character, which would end or change the meaning of a CSS
// selector.
void CheckStyleName(const std::string& name, const LeadBytes* lead = nullptr);

void BuildRule(const uint8_t* record, std::string& name, const LeadBytes* lead,
               int screenPixelsPerInch, Stylesheet& stylesheet);

}  // namespace kzcss
