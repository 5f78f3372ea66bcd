/* A minimal host of the installed library: asks for the capability record
 * and imports one rule, then frees the result block. Exit 0 on success. */
#include <stdio.h>
#include <string.h>

#include <kzcss/kzcss.h>

int main(void) {
  FilterInfo info;
  KzHandle result = NULL;
  uint16_t status;
  uint32_t records;
  const unsigned char* block;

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
  if (block == NULL || KzGlobalSize(result) < 16) {
    fprintf(stderr, "host: unusable result block\n");
    return 1;
  }
  records = block[12] | (block[13] << 8) | ((uint32_t)block[14] << 16) |
            ((uint32_t)block[15] << 24);
  KzGlobalUnlock(result);
  KzGlobalFree(result);
  if (records != 1) {
    fprintf(stderr, "host: %u records instead of 1\n", (unsigned)records);
    return 1;
  }
  printf("host: ok\n");
  return 0;
}
