/*
 * Converts style records to JSON and back. Writing goes through kFields for the fixed part and
 * adds the face names, the extensions and any trailing bytes; reading starts each record from
 * EmptyRecord and lets a Reader overwrite what the JSON names, so a key left out keeps its
 * default. Both ways share kFields and kCellKeys, and a change to a key, offset or width there
 * changes both. Reader methods stop at the first error and return false, with the place and the
 * reason in the caller's error string.
 */
#include "record_json.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "host/text_codec.h"

namespace kztool {
namespace {

// Says how many bytes a field has and how they look in JSON. Colour takes four bytes like U32 but
// is written as text, so it has a width of its own.
enum class Width { U8, U16, I16, U32, Colour };

struct Field {
  const char* key;
  size_t offset;
  Width width;
};

// Fixed-part fields in record order; faceName and faceNameW are handled
// separately because they are texts.
const Field kFields[] = {
    {"styleType", KZ_RECORD_STYLE_TYPE, Width::U16},
    {"baseStyle", KZ_RECORD_BASE_STYLE, Width::U16},
    {"fontHeight", KZ_RECORD_FONT_HEIGHT, Width::I16},
    {"fontWeight", KZ_RECORD_FONT_WEIGHT, Width::U16},
    {"italic", KZ_RECORD_ITALIC, Width::U8},
    {"underline", KZ_RECORD_UNDERLINE, Width::U8},
    {"strikeOut", KZ_RECORD_STRIKE_OUT, Width::U8},
    {"textColor", KZ_RECORD_TEXT_COLOR, Width::Colour},
    {"backColor", KZ_RECORD_BACK_COLOR, Width::Colour},
    {"paraFormat", KZ_RECORD_PARA_FORMAT, Width::U16},
    {"leftIndent", KZ_RECORD_LEFT_INDENT, Width::I16},
    {"rightIndent", KZ_RECORD_RIGHT_INDENT, Width::I16},
    {"firstIndent", KZ_RECORD_FIRST_INDENT, Width::I16},
    {"spaceBefore", KZ_RECORD_SPACE_BEFORE, Width::I16},
    {"spaceAfter", KZ_RECORD_SPACE_AFTER, Width::I16},
    {"lineSpacing", KZ_RECORD_LINE_SPACING, Width::U16},
    {"frameFlags", KZ_RECORD_FRAME_FLAGS, Width::U16},
    {"frameWidth", KZ_RECORD_FRAME_WIDTH, Width::U16},
    {"frameDistance", KZ_RECORD_FRAME_DISTANCE, Width::U16},
    {"listType", KZ_RECORD_LIST_TYPE, Width::U16},
    {"listLevel", KZ_RECORD_LIST_LEVEL, Width::U16},
    {"list216", KZ_RECORD_LIST_216, Width::U8},
    {"list217", KZ_RECORD_LIST_217, Width::U16},
    {"list219", KZ_RECORD_LIST_219, Width::U16},
    {"list221", KZ_RECORD_LIST_221, Width::U16},
    {"list223", KZ_RECORD_LIST_223, Width::U16},
    {"bulletChar", KZ_RECORD_BULLET_CHAR, Width::U8},
    {"list226", KZ_RECORD_LIST_226, Width::I16},
    {"charValid", KZ_RECORD_CHAR_VALID, Width::U32},
    {"paraValid", KZ_RECORD_PARA_VALID, Width::U32},
};

// The order is the layout: key i is the 16-bit number at byte 2 * i of the table cell payload, so
// "paddingLeft" (i = 4) sits at byte 8. Reordering the keys would swap values without an error.
const char* const kCellKeys[] = {"borderLeft",  "borderTop",  "borderRight",  "borderBottom",
                                 "paddingLeft", "paddingTop", "paddingRight", "paddingBottom"};

// Only a value with a zero top byte is a plain colour. Anything else keeps all 32 bits as "0x" and
// eight digits, so that a marker value comes back unchanged through Reader::Colour.
std::string ColourJson(uint32_t value) {
  if ((value >> 24) == 0) return RgbText(value);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", value);
  return buffer;
}

std::string HexBytes(const std::vector<uint8_t>& bytes) {
  std::string out;
  char pair[3];
  for (uint8_t b : bytes) {
    // Two digits for each byte, with a leading zero where needed (0x0A gives "0a"), since
    // Reader::Hex takes the text back in fixed pairs.
    std::snprintf(pair, sizeof pair, "%02x", b);
    out += pair;
  }
  return out;
}

Json FieldJson(const StyleRecord& r, const Field& f) {
  switch (f.width) {
    case Width::U8:
      return r.U8(f.offset);
    case Width::U16:
      return r.U16(f.offset);
    case Width::I16:
      return r.I16(f.offset);
    case Width::U32:
      return r.U32(f.offset);
    case Width::Colour:
      return ColourJson(r.U32(f.offset));
  }
  return nullptr;
}

// The payload appears in at most one form: a value, a table cell or hexadecimal bytes. The raw
// form is the fallback, so a payload that is neither of the others is still written out whole.
Json ExtensionJson(const Extension& item) {
  Json out;
  out["kind"] = item.kind;
  std::string name = ExtensionKindName(item.kind);
  if (!name.empty()) out["name"] = name;
  out["size"] = item.size;
  out["a"] = item.a;
  out["b"] = item.b;
  out["c"] = item.c;
  if (item.HasValue()) {
    // Shown signed, so a stored 0xFFFFFFFF reads -1; ExtensionItem turns -1 back into the same
    // four bytes.
    out["value"] = static_cast<int32_t>(item.Value());
  } else if (item.HasTableCell()) {
    const uint8_t* p = item.payload.data();
    Json cell_json;
    for (int i = 0; i < 8; ++i) cell_json[kCellKeys[i]] = KzGetU16(p + 2 * i, 0);
    cell_json["background"] = ColourJson(KzGetU32(p + KZ_TABLE_CELL_BACKGROUND, 0));
    cell_json["verticalAlign"] = p[KZ_TABLE_CELL_VERTICAL_ALIGN];
    cell_json["flags"] = KzGetU32(p + KZ_TABLE_CELL_FLAGS, 0);
    out["tableCell"] = cell_json;
  } else if (!item.payload.empty()) {
    out["data"] = HexBytes(item.payload);
  }
  return out;
}

// --- Reading.

class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}

  // Returns false so that a caller can report and give up in one return statement.
  bool Fail(const std::string& where, const std::string& what) {
    error_ = where + ": " + what;
    return false;
  }

  // Takes a JSON integer or a "0x" string and checks it against low and high, both included. A
  // fraction such as 1.5 is refused. out may already be set when the range check fails, so it
  // counts only after true.
  bool Integer(const Json& value, const std::string& where, long long low, long long high,
               long long& out) {
    if (value.is_number_integer()) {
      out = value.get<long long>();
    } else if (value.is_string()) {
      // "0x..." hexadecimal, for the flag fields and markers.
      const std::string text = value.get<std::string>();
      if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return Fail(where, "expected a number, got \"" + text + "\"");
      char* end = nullptr;
      unsigned long long parsed = std::strtoull(text.c_str() + 2, &end, 16);
      if (*end != 0) return Fail(where, "not a hexadecimal number: \"" + text + "\"");
      // strtoull gives its largest value on overflow, so this one test catches both a number too
      // long for 64 bits and one that long long cannot hold.
      if (parsed > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return Fail(where, "number out of range");
      out = static_cast<long long>(parsed);
    } else {
      return Fail(where, "expected a number");
    }
    if (out < low || out > high)
      return Fail(where, std::to_string(out) + " is outside " + std::to_string(low) + ".." +
                             std::to_string(high));
    return true;
  }

  bool Colour(const Json& value, const std::string& where, uint32_t& out) {
    if (value.is_string()) {
      const std::string text = value.get<std::string>();
      if (text.size() == 7 && text[0] == '#') {
        char* end = nullptr;
        unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
        if (*end != 0) return Fail(where, "not a colour: \"" + text + "\"");
        // The text has red first and the record has red in the low byte, so the outer two bytes
        // trade places: "#1F2633" parses to 0x1F2633 and is stored as 0x0033261F.
        out = static_cast<uint32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
        return true;
      }
    }
    // Any other form gives the stored value itself, with no swapping of bytes. "#FFF" ends up here
    // too and is refused, as Integer wants "0x".
    long long number;
    if (!Integer(value, where, 0, 0xFFFFFFFFLL, number)) return false;
    out = static_cast<uint32_t>(number);
    return true;
  }

  bool Text(const Json& value, const std::string& where, std::u16string& out) {
    if (!value.is_string()) return Fail(where, "expected a string");
    auto converted = Utf8ToUtf16(value.get<std::string>());
    if (!converted) return Fail(where, "not valid UTF-8");
    out = *converted;
    return true;
  }

  bool Hex(const Json& value, const std::string& where, std::vector<uint8_t>& out) {
    if (!value.is_string()) return Fail(where, "expected a hexadecimal string");
    const std::string text = value.get<std::string>();
    // With an even length each round below takes exactly two digits: "0a1f" becomes 0x0A, 0x1F. An
    // empty string passes and gives no bytes.
    if (text.size() % 2) return Fail(where, "odd number of hexadecimal digits");
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
      char* end = nullptr;
      std::string pair = text.substr(i, 2);
      unsigned long b = std::strtoul(pair.c_str(), &end, 16);
      if (*end != 0) return Fail(where, "not hexadecimal: \"" + text + "\"");
      out.push_back(static_cast<uint8_t>(b));
    }
    return true;
  }

  // The range handed to Integer matches the field's width, so the casts lose nothing and a number
  // too big is refused rather than cut to size.
  bool FixedField(const Json& value, const Field& f, const std::string& where, StyleRecord& r) {
    uint8_t* p = r.fixed.data() + f.offset;
    long long number;
    switch (f.width) {
      case Width::U8:
        if (!Integer(value, where, 0, 0xFF, number)) return false;
        *p = static_cast<uint8_t>(number);
        return true;
      case Width::U16:
        if (!Integer(value, where, 0, 0xFFFF, number)) return false;
        KzPutU16(p, 0, static_cast<uint16_t>(number));
        return true;
      case Width::I16:
        // The cast wraps a negative number into two's complement: -240 is stored as 0xFF10.
        if (!Integer(value, where, -0x8000, 0x7FFF, number)) return false;
        KzPutU16(p, 0, static_cast<uint16_t>(number));
        return true;
      case Width::U32:
        if (!Integer(value, where, 0, 0xFFFFFFFFLL, number)) return false;
        KzPutU32(p, 0, static_cast<uint32_t>(number));
        return true;
      case Width::Colour: {
        uint32_t colour = 0;  // set on success; the optimiser cannot tell
        if (!Colour(value, where, colour)) return false;
        KzPutU32(p, 0, colour);
        return true;
      }
    }
    return false;
  }

  bool TableCell(const Json& value, const std::string& where, std::vector<uint8_t>& out) {
    if (!value.is_object()) return Fail(where, "expected an object");
    // The defaults go in before the keys are read, so that a key that is given wins over them.
    out.assign(KZ_TABLE_CELL_SIZE, 0);
    // Zero would be black, so a cell without a "background" key needs the no-colour marker
    // instead.
    KzPutU32(out.data() + KZ_TABLE_CELL_BACKGROUND, 0, KZ_NO_BACK_COLOR);
    KzPutU32(out.data() + KZ_TABLE_CELL_FLAGS, 0, KZ_CELL_FLAG_ALWAYS);
    for (const auto& [key, field] : value.items()) {
      std::string at = where + "." + key;
      long long number;
      bool known = false;
      for (int i = 0; i < 8; ++i) {
        if (key == kCellKeys[i]) {
          if (!Integer(field, at, 0, 0xFFFF, number)) return false;
          KzPutU16(out.data() + 2 * i, 0, static_cast<uint16_t>(number));
          known = true;
        }
      }
      // A border or padding key is done at this point; without this it would run on into the
      // unknown-field error.
      if (known) continue;
      if (key == "background") {
        uint32_t colour = 0;  // set on success; the optimiser cannot tell
        if (!Colour(field, at, colour)) return false;
        KzPutU32(out.data() + KZ_TABLE_CELL_BACKGROUND, 0, colour);
      } else if (key == "verticalAlign") {
        if (!Integer(field, at, 0, 0xFF, number)) return false;
        out[KZ_TABLE_CELL_VERTICAL_ALIGN] = static_cast<uint8_t>(number);
      } else if (key == "flags") {
        if (!Integer(field, at, 0, 0xFFFFFFFFLL, number)) return false;
        KzPutU32(out.data() + KZ_TABLE_CELL_FLAGS, 0, static_cast<uint32_t>(number));
      } else {
        return Fail(at, "unknown table cell field");
      }
    }
    return true;
  }

  bool ExtensionItem(const Json& value, const std::string& where, Extension& item) {
    if (!value.is_object()) return Fail(where, "expected an object");
    if (!value.contains("kind")) return Fail(where, "an extension needs a \"kind\"");
    long long number;
    // The size is only noted in the loop, since the key that fills the payload may come after it;
    // the comparison waits until all keys are read.
    bool has_size = false;
    long long size = 0;
    for (const auto& [key, field] : value.items()) {
      std::string at = where + "." + key;
      if (key == "kind" || key == "a" || key == "b" || key == "c") {
        if (!Integer(field, at, 0, 0xFFFFFFFFLL, number)) return false;
        uint32_t v = static_cast<uint32_t>(number);
        (key == "kind" ? item.kind : key == "a" ? item.a : key == "b" ? item.b : item.c) = v;
      } else if (key == "size") {
        if (!Integer(field, at, KZ_EXT_HEAD_SIZE, 0xFFFF, size)) return false;
        has_size = true;
      } else if (key == "value") {
        // The range spans signed and unsigned 32 bits, so -1 and 4294967295 are both taken and
        // store the same bytes.
        if (!Integer(field, at, std::numeric_limits<int32_t>::min(), 0xFFFFFFFFLL, number))
          return false;
        item.payload.assign(4, 0);
        KzPutU32(item.payload.data(), 0, static_cast<uint32_t>(number));
      } else if (key == "tableCell") {
        if (!TableCell(field, at, item.payload)) return false;
      } else if (key == "data") {
        if (!Hex(field, at, item.payload)) return false;
      } else if (key != "name") {  // the name is only a reading aid
        return Fail(at, "unknown extension field");
      }
    }
    // The size follows from the payload, KZ_EXT_HEAD_SIZE + 4 for a "value"; a given "size" is a
    // check on the contents and does not set them.
    item.size = static_cast<uint32_t>(KZ_EXT_HEAD_SIZE + item.payload.size());
    if (has_size && size != item.size)
      return Fail(where, "size " + std::to_string(size) + " does not match its contents (" +
                             std::to_string(item.size) + " bytes)");
    return true;
  }

  bool Record(const Json& value, const std::string& where, StyleRecord& r) {
    if (!value.is_object()) return Fail(where, "expected an object");
    if (!value.contains("name")) return Fail(where, "a record needs a \"name\"");
    // Looked up ahead of the loop because the two face names may come in either order. faceName
    // fills the wide name as well, but only when there is no faceNameW to give it.
    bool wide_given = value.contains("faceNameW");
    for (const auto& [key, field] : value.items()) {
      std::string at = where + "." + key;
      if (key == "name") {
        if (!Text(field, at, r.name)) return false;
      } else if (key == "faceName" || key == "faceNameW") {
        std::u16string face;
        if (!Text(field, at, face)) return false;
        if (key == "faceName") {
          std::string ansi = Utf16ToAnsi(face);
          if (ansi.size() > KZ_RECORD_FACE_NAME_BYTES) return Fail(at, "longer than 32 characters");
          // Cleared in full first, so a shorter name leaves nothing of the old contents behind it.
          std::fill_n(r.fixed.data() + KZ_RECORD_FACE_NAME, KZ_RECORD_FACE_NAME_BYTES, 0);
          std::copy(ansi.begin(), ansi.end(), r.fixed.data() + KZ_RECORD_FACE_NAME);
        }
        if (key == "faceNameW" || !wide_given) {
          // Counted in UTF-16 units, so a character outside the basic plane takes two.
          if (face.size() > KZ_RECORD_FACE_NAME_W_UNITS)
            return Fail(at, "longer than 32 characters");
          std::fill_n(r.fixed.data() + KZ_RECORD_FACE_NAME_W, 2 * KZ_RECORD_FACE_NAME_W_UNITS, 0);
          for (size_t u = 0; u < face.size(); ++u)
            KzPutU16(r.fixed.data() + KZ_RECORD_FACE_NAME_W + 2 * u, 0, face[u]);
        }
      } else if (key == "extensions") {
        if (!field.is_array()) return Fail(at, "expected an array");
        for (size_t i = 0; i < field.size(); ++i) {
          Extension item;
          if (!ExtensionItem(field[i], at + "[" + std::to_string(i) + "]", item)) return false;
          r.extensions.push_back(std::move(item));
        }
      } else if (key == "trailing") {
        if (!Hex(field, at, r.trailing)) return false;
      } else if (key == "recordSize" || key == "nameLength") {
        // Derived from the contents when the record is written.
      } else if (key == "_comment") {
        // A note for people reading the file.
      } else {
        const Field* found = nullptr;
        for (const Field& f : kFields)
          if (key == f.key) found = &f;
        // An unknown key is an error, so that a misspelt field does not silently keep its default.
        if (!found) return Fail(at, "unknown field");
        if (!FixedField(field, *found, at, r)) return false;
      }
    }
    // Counted in UTF-16 units: 32766 pass and 32767 are refused.
    if (r.name.size() > 0x7FFE) return Fail(where, "name too long");
    return true;
  }

 private:
  // Belongs to the caller and must outlive the Reader.
  std::string& error_;
};

}  // namespace

Json StyleListToJson(const std::vector<StyleRecord>& records) {
  Json list = Json::array();
  for (const StyleRecord& r : records) {
    Json out;
    out["name"] = Utf16ToUtf8(r.name);
    // Record skips this and nameLength on the way back in, so editing them in the JSON has no
    // effect.
    out["recordSize"] = r.U32(KZ_RECORD_RECORD_SIZE);
    out["nameLength"] = r.U16(KZ_RECORD_NAME_LENGTH);
    for (const Field& f : kFields) {
      out[f.key] = FieldJson(r, f);
      // kFields has no entry for the two face names, so they are put in right after strikeOut
      // while the loop runs.
      if (f.offset == KZ_RECORD_STRIKE_OUT) {
        out["faceName"] = AnsiToUtf8(AnsiFaceName(r));
        out["faceNameW"] = Utf16ToUtf8(WideFaceName(r));
      }
    }
    Json items = Json::array();
    for (const Extension& item : r.extensions) items.push_back(ExtensionJson(item));
    out["extensions"] = items;
    if (!r.trailing.empty()) out["trailing"] = HexBytes(r.trailing);
    list.push_back(out);
  }
  return list;
}

// On failure records keeps those read before the bad one, so the return value decides whether the
// list may be used. Error places count records from 1 but extensions from 0, as in "record
// 2.extensions[0].size".
bool StyleListFromJson(const Json& json, std::vector<StyleRecord>& records, std::string& error) {
  records.clear();
  if (!json.is_array()) {
    error = "a style list is a JSON array of records";
    return false;
  }
  Reader reader(error);
  for (size_t i = 0; i < json.size(); ++i) {
    StyleRecord r = EmptyRecord();
    if (!reader.Record(json[i], "record " + std::to_string(i + 1), r)) return false;
    records.push_back(std::move(r));
  }
  return true;
}

}  // namespace kztool
