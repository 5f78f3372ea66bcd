/*
 * Converts style list bytes to StyleRecord values and back, and names the codes found in them.
 * DecodeStyleList and DecodeRecord check sizes first and then leave the copying to RecordAt, which
 * checks nothing itself. EncodeRecord builds its bytes from the decoded fields, not from
 * `original`, and works out the sizes anew, so edited records can be encoded. The naming functions
 * at the end return an empty string for a code they do not know.
 */
#include "host/style_list.h"

#include <cstring>

namespace kztool {

// Both colours are set explicitly to their no-colour values; the other fields stay as StyleRecord
// initialises them.
StyleRecord EmptyRecord() {
  StyleRecord record;
  KzPutU32(record.fixed.data() + KZ_RECORD_TEXT_COLOR, 0, KZ_NO_TEXT_COLOR);
  KzPutU32(record.fixed.data() + KZ_RECORD_BACK_COLOR, 0, KZ_NO_BACK_COLOR);
  return record;
}

namespace {

// Splits the bytes after the name into extension items; a piece too short
// for a head, or an item running past the record, ends as trailing bytes.
void DecodeExtensions(const uint8_t* p, size_t n, StyleRecord& record) {
  size_t at = 0;
  // `at` never passes `n`, because an item is accepted only if it fits the rest, so the unsigned
  // subtraction cannot wrap.
  while (n - at >= KZ_EXT_HEAD_SIZE) {
    uint32_t size = KzGetU32(p + at + KZ_EXT_SIZE, 0);
    // A size of 0 would otherwise keep the loop on the same item for ever. With 50 bytes holding
    // items of 24 and 20, the last 6 are too few for a head and become trailing bytes.
    if (size < KZ_EXT_HEAD_SIZE || size > n - at) break;
    Extension item;
    item.size = size;
    item.kind = KzGetU32(p + at + KZ_EXT_KIND, 0);
    item.a = KzGetU32(p + at + KZ_EXT_A, 0);
    item.b = KzGetU32(p + at + KZ_EXT_B, 0);
    item.c = KzGetU32(p + at + KZ_EXT_C, 0);
    // The payload is whatever follows the 20-byte head: 4 bytes for an item of size 24, 32 bytes
    // for one of size 52.
    item.payload.assign(p + at + KZ_EXT_HEAD_SIZE, p + at + size);
    record.extensions.push_back(std::move(item));
    at += size;
  }
  // Keeping the rest lets EncodeRecord write it out again instead of losing it.
  record.trailing.assign(p + at, p + n);
}

// `size` bytes at `p`, which hold the fixed part and the name.
StyleRecord RecordAt(const uint8_t* p, size_t size) {
  StyleRecord record;
  std::memcpy(record.fixed.data(), p, KZ_RECORD_FIXED_SIZE);
  // nameLength counts bytes, not units. A value of 8 reads four units, such as "Doc" and its zero.
  // A value of 7 reads three units and skips the odd byte.
  const uint16_t name_length = KzGetU16(p + KZ_RECORD_NAME_LENGTH, 0);
  for (size_t u = 0; u + 1 < name_length; u += 2)
    record.name += static_cast<char16_t>(KzGetU16(p + KZ_RECORD_NAME + u, 0));
  // nameLength counts the zero unit; a name without one keeps all units.
  if (!record.name.empty() && record.name.back() == 0) record.name.pop_back();
  size_t after_name = KZ_RECORD_FIXED_SIZE + name_length;
  // The subtraction relies on the caller having checked that `size` covers the fixed part and the
  // name.
  DecodeExtensions(p + after_name, size - after_name, record);
  record.original.assign(p, p + size);
  return record;
}

}  // namespace

// Stricter than a plain walk: any size that does not fit fails the whole list. After a failure
// `records` may still hold those decoded before the bad one, so callers should go by the return
// value.
bool DecodeStyleList(const std::vector<uint8_t>& block, std::vector<StyleRecord>& records,
                     std::string& error) {
  records.clear();
  if (block.size() < KZ_LIST_HEADER_SIZE) {
    error = "style list block holds " + std::to_string(block.size()) +
            " bytes, fewer than its 16-byte header";
    return false;
  }
  const uint8_t* base = block.data();
  uint32_t in_use = KzGetU32(base + KZ_LIST_HEADER_BYTES_IN_USE, 0);
  uint32_t first = KzGetU32(base + KZ_LIST_HEADER_HEADER_SIZE, 0);
  uint32_t count = KzGetU32(base + KZ_LIST_HEADER_RECORD_COUNT, 0);
  if (in_use > block.size() || in_use < KZ_LIST_HEADER_SIZE) {
    error = "style list header claims " + std::to_string(in_use) + " bytes in use in a block of " +
            std::to_string(block.size());
    return false;
  }
  // Together with the check above this gives 16 <= first <= in_use, which keeps `in_use - at` from
  // wrapping in the first round.
  if (first < KZ_LIST_HEADER_SIZE || first > in_use) {
    error = "style list header places its records at " + std::to_string(first);
    return false;
  }
  size_t at = first;
  for (uint32_t i = 0; i < count; ++i) {
    std::string which = "record " + std::to_string(i + 1);
    if (in_use - at < KZ_RECORD_FIXED_SIZE) {
      error = which + " runs past the bytes in use";
      return false;
    }
    const uint8_t* p = base + at;
    uint32_t size = KzGetU32(p + KZ_RECORD_RECORD_SIZE, 0);
    uint16_t name_length = KzGetU16(p + KZ_RECORD_NAME_LENGTH, 0);
    // The lower bound guarantees that `at` moves on and that RecordAt finds the whole name. The
    // upper bound keeps `at` within in_use for the next round.
    if (size < uint32_t{KZ_RECORD_FIXED_SIZE} + name_length || size > in_use - at) {
      error = which + " has recordSize " + std::to_string(size) +
              ", which does not fit its name or the block";
      return false;
    }
    records.push_back(RecordAt(p, size));
    at += size;
  }
  // The records must end exactly at the bytes in use. Records ending at 900 under a claim of 904
  // are refused, not read with 4 bytes ignored.
  if (at != in_use) {
    error = "style list header claims " + std::to_string(in_use) +
            " bytes in use, its records end at " + std::to_string(at);
    return false;
  }
  return true;
}

bool DecodeRecord(const std::vector<uint8_t>& bytes, StyleRecord& record) {
  // The first test must come first: it makes both the subtraction and the read of the name length
  // valid.
  if (bytes.size() < KZ_RECORD_FIXED_SIZE ||
      bytes.size() - KZ_RECORD_FIXED_SIZE < KzGetU16(bytes.data() + KZ_RECORD_NAME_LENGTH, 0))
    return false;
  // The vector's length serves as the record size; the stored recordSize is not compared with it.
  record = RecordAt(bytes.data(), bytes.size());
  return true;
}

std::vector<uint8_t> EncodeRecord(const StyleRecord& record) {
  std::vector<uint8_t> out(record.fixed.begin(), record.fixed.end());
  for (char16_t unit : record.name) {
    out.push_back(static_cast<uint8_t>(unit));
    out.push_back(static_cast<uint8_t>(unit >> 8));
  }
  // The zero unit is added even if the decoded record had none, so such a record grows by two
  // bytes when encoded.
  out.push_back(0);
  out.push_back(0);
  for (const Extension& item : record.extensions) {
    uint8_t head[KZ_EXT_HEAD_SIZE];
    // The item's size is derived from its payload and `item.size` is ignored, so a changed payload
    // needs no other update.
    KzPutU32(head + KZ_EXT_SIZE, 0, static_cast<uint32_t>(KZ_EXT_HEAD_SIZE + item.payload.size()));
    KzPutU32(head + KZ_EXT_KIND, 0, item.kind);
    KzPutU32(head + KZ_EXT_A, 0, item.a);
    KzPutU32(head + KZ_EXT_B, 0, item.b);
    KzPutU32(head + KZ_EXT_C, 0, item.c);
    out.insert(out.end(), head, head + KZ_EXT_HEAD_SIZE);
    out.insert(out.end(), item.payload.begin(), item.payload.end());
  }
  out.insert(out.end(), record.trailing.begin(), record.trailing.end());
  // Both lengths are written last, over the old values copied in with the fixed part, because the
  // total is known only now.
  KzPutU32(out.data() + KZ_RECORD_RECORD_SIZE, 0, static_cast<uint32_t>(out.size()));
  // The name "Doc" gives 2 * (3 + 1) = 8. The field has 16 bits, so a name may have at most 32766
  // units.
  KzPutU16(out.data() + KZ_RECORD_NAME_LENGTH, 0,
           static_cast<uint16_t>(2 * (record.name.size() + 1)));
  return out;
}

// The scan also stops at the field's end, since a name that fills the field has no zero byte. The
// bytes are returned as stored, without conversion.
std::string AnsiFaceName(const StyleRecord& record) {
  const char* p = reinterpret_cast<const char*>(record.fixed.data() + KZ_RECORD_FACE_NAME);
  size_t n = 0;
  while (n < KZ_RECORD_FACE_NAME_BYTES && p[n] != 0) ++n;
  return std::string(p, n);
}

std::u16string WideFaceName(const StyleRecord& record) {
  std::u16string out;
  for (size_t u = 0; u < KZ_RECORD_FACE_NAME_W_UNITS; ++u) {
    // U16 takes a byte offset, hence two bytes for each unit.
    char16_t unit = record.U16(KZ_RECORD_FACE_NAME_W + 2 * u);
    if (unit == 0) break;
    out += unit;
  }
  return out;
}

std::string ExtensionKindName(uint32_t kind) {
  switch (kind) {
    case KZ_EXT_KIND_DISPLAY:
      return "display";
    case KZ_EXT_KIND_RELATIVE_FONT_SIZE:
      return "relative font size";
    case KZ_EXT_KIND_UNIFORM_MARGIN:
      return "margin";
    case KZ_EXT_KIND_LEFT_MARGIN:
      return "left margin";
    case KZ_EXT_KIND_TOP_MARGIN:
      return "top margin";
    case KZ_EXT_KIND_RIGHT_MARGIN:
      return "right margin";
    case KZ_EXT_KIND_BOTTOM_MARGIN:
      return "bottom margin";
    case KZ_EXT_KIND_WHITE_SPACE:
      return "white space";
    case KZ_EXT_KIND_WIDTH:
      return "width";
    case KZ_EXT_KIND_RELATIVE_TEXT_INDENT:
      return "relative first-line indent";
    case KZ_EXT_KIND_POSITION:
      return "position";
    case KZ_EXT_KIND_TOP:
      return "top";
    case KZ_EXT_KIND_LEFT:
      return "left";
    case KZ_EXT_KIND_RIGHT:
      return "right";
    case KZ_EXT_KIND_BOTTOM:
      return "bottom";
    case KZ_EXT_KIND_HEIGHT:
      return "height";
    case KZ_EXT_KIND_FLOAT:
      return "float";
    case KZ_EXT_KIND_PAGE_BREAK_AFTER:
      return "page break after";
    case KZ_EXT_KIND_PAGE_BREAK_BEFORE:
      return "page break before";
    default:
      return "";
  }
}

std::string DisplayCodeName(uint32_t code) {
  // In code order, from KZ_DISPLAY_INLINE to KZ_DISPLAY_LIST_ITEM.
  static const char* const kNames[] = {"inline",
                                       "block",
                                       "run-in",
                                       "compact",
                                       "marker",
                                       "table",
                                       "inline-table",
                                       "table-row-group",
                                       "table-header-group",
                                       "table-footer-group",
                                       "table-row",
                                       "table-column-group",
                                       "table-column",
                                       "table-cell",
                                       "table-caption",
                                       "none",
                                       "hidden",
                                       "list-item"};
  // This catches a name added or left out, but not two names swapped; the order has to be kept by
  // hand.
  static_assert(sizeof kNames / sizeof kNames[0] == KZ_DISPLAY_LIST_ITEM - KZ_DISPLAY_INLINE + 1,
                "");
  // The range test comes before the subtraction, as a smaller code would wrap to a huge index.
  // KZ_DISPLAY_INLINE + 4 picks entry 4, "marker".
  if (code >= KZ_DISPLAY_INLINE && code <= KZ_DISPLAY_LIST_ITEM)
    return kNames[code - KZ_DISPLAY_INLINE];
  return "";
}

// The kind decides which set of codes applies. Kinds without named codes, such as width or the
// margins, reach the default and give an empty string.
std::string ExtensionCodeName(uint32_t kind, uint32_t code) {
  switch (kind) {
    case KZ_EXT_KIND_DISPLAY:
      return DisplayCodeName(code);
    case KZ_EXT_KIND_WHITE_SPACE:
      return code == KZ_WHITE_SPACE_NORMAL   ? "normal"
             : code == KZ_WHITE_SPACE_PRE    ? "pre"
             : code == KZ_WHITE_SPACE_NOWRAP ? "nowrap"
                                             : "";
    case KZ_EXT_KIND_POSITION:
      return code == KZ_POSITION_STATIC     ? "static"
             : code == KZ_POSITION_RELATIVE ? "relative"
             : code == KZ_POSITION_ABSOLUTE ? "absolute"
             : code == KZ_POSITION_FIXED    ? "fixed"
                                            : "";
    case KZ_EXT_KIND_FLOAT:
      return code == KZ_FLOAT_RIGHT ? "right" : code == KZ_FLOAT_LEFT ? "left" : "";
    // Both page break kinds share one set of codes.
    case KZ_EXT_KIND_PAGE_BREAK_AFTER:
    case KZ_EXT_KIND_PAGE_BREAK_BEFORE:
      switch (code) {
        case KZ_PAGE_BREAK_RIGHT:
          return "right";
        case KZ_PAGE_BREAK_LEFT:
          return "left";
        case KZ_PAGE_BREAK_ALWAYS:
          return "always";
        case KZ_PAGE_BREAK_AVOID:
          return "avoid";
        case KZ_PAGE_BREAK_AUTO:
          return "auto";
        default:
          return "";
      }
    default:
      return "";
  }
}

}  // namespace kztool
