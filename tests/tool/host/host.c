/* A minimal host of the installed library: asks for the capability record,
 * imports one rule and reads the record through the installed layout header,
 * then frees the result block. Exit 0 on success. Written in C99, as the
 * oldest language the public headers promise to compile as. */
#include <stdio.h>
#include <string.h>

#include <kzcss/kzcss.h>
#include <kzcss/style_list.h>

int main(void) {
  FilterInfo info;
  KzHandle result = NULL;
  uint16_t status;
  const unsigned char* block;
  const unsigned char* record;
  size_t size;
  int ok;

  memset(&info, 0, sizeof info);
  info.size = sizeof info;
  GetFilterInfo(&info);
  if (info.size != KZ_FILTER_INFO_SIZE || info.minVersion != KZ_MIN_VERSION ||
      info.maxVersion != KZ_MAX_VERSION) {
    fprintf(stderr, "host: unexpected capability record\n");
    return 1;
  }
  status = KZ_Import(0, 0, "p { color: red }", &result, 0, 0);
  if (status != KZ_STATUS_OK || result == NULL) {
    fprintf(stderr, "host: import returned status %u\n", (unsigned)status);
    return 1;
  }
  block = (const unsigned char*)KzGlobalLock(result);
  size = KzGlobalSize(result);
  if (block == NULL || size < KZ_LIST_HEADER_SIZE + KZ_RECORD_FIXED_SIZE) {
    fprintf(stderr, "host: unusable result block\n");
    return 1;
  }
  /* One paragraph style named "p" (4 name bytes with the zero unit), its
   * text colour red (0x00BBGGRR) and marked as set. */
  record = block + KzGetU32(block, KZ_LIST_HEADER_HEADER_SIZE);
  ok = KzGetU32(block, KZ_LIST_HEADER_RECORD_COUNT) == 1 &&
       KzGetU32(block, KZ_LIST_HEADER_BYTES_IN_USE) <= size &&
       KzGetU32(block, KZ_LIST_HEADER_BYTES_IN_USE) ==
           KZ_LIST_HEADER_SIZE + KzGetU32(record, KZ_RECORD_RECORD_SIZE) &&
       KzGetU16(record, KZ_RECORD_STYLE_TYPE) == KZ_STYLE_TYPE_PARAGRAPH &&
       KzGetU16(record, KZ_RECORD_NAME_LENGTH) == 4 &&
       KzGetU16(record, KZ_RECORD_NAME) == 'p' &&
       KzGetU16(record, KZ_RECORD_NAME + 2) == 0 &&
       KzGetU32(record, KZ_RECORD_TEXT_COLOR) == 0x0000FFu &&
       (KzGetU32(record, KZ_RECORD_CHAR_VALID) & KZ_CHAR_VALID_TEXT_COLOR) != 0 &&
       KzGetU32(record, KZ_RECORD_BACK_COLOR) == KZ_NO_BACK_COLOR;
  KzGlobalUnlock(result);
  KzGlobalFree(result);
  if (!ok) {
    fprintf(stderr, "host: the record does not read as the rule imported\n");
    return 1;
  }
  printf("host: ok\n");
  return 0;
}
