/*
 * kzcss: exchange a rich-text host's paragraph and character styles with CSS.
 *
 * The library exports three entry points:
 *   GetFilterInfo  fills the capability record (which host style-list
 *                  versions the filter accepts);
 *   KZ_Import      CSS text -> a new movable global memory block holding the
 *                  host's style list;
 *   KZ_Export      a block holding the host's style list -> CSS text, into a
 *                  file or a new movable global memory block.
 *
 * Every call is self-contained and returns a 16-bit status (KZ_STATUS_*).
 * After a failed call nothing has been handed to the caller: no handle is
 * stored and no size is written.
 *
 * Threads: the library keeps no state between calls beyond read-only tables
 * made when it is loaded, so any of the calls, the KzGlobal* ones included,
 * may run at once on several threads. Two calls must not share a block
 * while one of them may change or free it: an export changes its input
 * block, so give each concurrent export its own.
 *
 * One import and one export, on the portable build:
 *
 *   KzHandle styles = NULL;
 *   if (KZ_Import(0, 0, "h1 { font-weight: bold }", &styles, 0, 0) ==
 *       KZ_STATUS_OK) {
 *     const void* records = KzGlobalLock(styles);  // see style_list.h
 *     ...
 *     KzGlobalUnlock(styles);
 *     KzGlobalFree(styles);
 *   }
 *
 *   KzHandle css = NULL;
 *   uint32_t size = 0;
 *   // `list` holds the host's export input block.
 *   if (KZ_Export(list, -1, &css, NULL, &size) == KZ_STATUS_OK) {
 *     fwrite(KzGlobalLock(css), 1, size, stdout);
 *     KzGlobalUnlock(css);
 *     KzGlobalFree(css);
 *   }
 *
 * On 32-bit Windows the library is kzcss.dll, the entry points use the
 * Windows API calling convention, handles are the kernel's HGLOBAL and
 * HANDLE, and memory is managed with the kernel's Global* functions.
 * Elsewhere (the portable build) the library is libkzcss.so, output files
 * are POSIX descriptors and the host manages movable global memory with the
 * KzGlobal* functions below, which mirror the Windows functions.
 */
#ifndef KZCSS_KZCSS_H_
#define KZCSS_KZCSS_H_

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define KZ_CALL __stdcall
#else
#define KZ_CALL
#endif

#if defined(KZCSS_BUILDING_LIBRARY)
#if defined(_WIN32)
/* The module definition file exports the entry points; "used" keeps them
   through link-time optimisation, which does not read that file. */
#define KZ_API __attribute__((used))
#else
#define KZ_API __attribute__((visibility("default")))
#endif
#else
#define KZ_API
#endif

/* Handle of a movable global memory block (an HGLOBAL on Windows). */
typedef struct KzGlobalBlock* KzHandle;

/* Status codes of KZ_Import and KZ_Export. Codes 2, 4, 6, 7 and 8 are never
 * returned. */
enum {
  KZ_STATUS_OK = 0,                   /* the call succeeded */
  KZ_STATUS_BAD_INPUT = 1,            /* unusable text, block or header */
  KZ_STATUS_OUT_OF_GLOBAL_MEMORY = 3, /* a global block could not be allocated,
                                         resized or locked */
  KZ_STATUS_WRITE_FAILED = 5,         /* export: output could not be written */
  KZ_STATUS_FAILED = 9,               /* anything else, including ordinary
                                         memory exhaustion and CSS without a
                                         rule */
  KZ_STATUS_VERSION_TOO_NEW = 10,     /* export: header version above 1500 */
  KZ_STATUS_BAD_STYLE_NAME = 11       /* export: a name holds one of #{}/@\ */
};

/* The capability record, 56 bytes, little-endian, packed. Set `size` to the
 * size of your record before calling GetFilterInfo; on return it holds the
 * number of bytes filled (at most 56). */
#pragma pack(push, 1)
typedef struct FilterInfo {
  uint32_t size;
  uint32_t minVersion;  /* 900 */
  uint32_t maxVersion;  /* 1500 */
  uint32_t hostValue12; /* 1; meaningful to the host only */
  uint8_t reserved16[6];
  uint16_t hostValue22; /* 47; meaningful to the host only */
  uint8_t reserved24[32];
} FilterInfo;
#pragma pack(pop)

#define KZ_FILTER_INFO_SIZE 56
#define KZ_MIN_VERSION 900
#define KZ_MAX_VERSION 1500

/* Fills the caller's FilterInfo. Writes nothing when `info` is null or
 * unusable, or when its size field is below 4. */
KZ_API void KZ_CALL GetFilterInfo(void* info);

/* Converts CSS text to a style list.
 *   text: zero-terminated 8-bit text in the ANSI code page; UTF-8 text that
 *         begins with its byte-order mark (EF BB BF); or UTF-16 text that
 *         begins with a byte-order mark in either byte order;
 *   result: receives, on success only, the handle of a new movable global
 *           memory block that then belongs to the caller.
 * The four host values are not used. */
KZ_API uint16_t KZ_CALL KZ_Import(uint32_t hostValue1, uint32_t hostValue2, const void* text,
                                  KzHandle* result, uint32_t hostValue5, uint32_t hostValue6);

/* Converts a style list to CSS text.
 *   input: a block holding the export input block; a successful export may
 *          change some fields of its style records in place (those equal
 *          to the base style's), a refused one (status 1, 10 or 11) leaves
 *          the block and the output file as they were;
 *   output: a file open for writing (a POSIX descriptor on the portable build,
 *           a HANDLE on Windows), or -1 for memory output;
 *   result: with memory output, receives on success a new block holding the
 *           CSS text and one 0 byte;
 *   hostRecord: a 450-byte host record or null; not read;
 *   size: null, or receives on success the number of bytes of CSS text. */
KZ_API uint16_t KZ_CALL KZ_Export(KzHandle input, intptr_t output, KzHandle* result,
                                  const void* hostRecord, uint32_t* size);

#if !defined(_WIN32)
/* Movable global memory for hosts of the portable build. These behave like
 * the Windows functions of the same names: an invalid, stale or freed handle
 * is refused (null, 0) and never faults. Safe to call from several threads. */
#define KZ_GMEM_MOVEABLE 0x0002u
#define KZ_GMEM_ZEROINIT 0x0040u

KZ_API KzHandle KzGlobalAlloc(uint32_t flags, size_t bytes);
/* Null on failure; the old block then stays valid. */
KZ_API KzHandle KzGlobalReAlloc(KzHandle block, size_t bytes, uint32_t flags);
/* The block's address, or null; counts locks. */
KZ_API void* KzGlobalLock(KzHandle block);
/* Non-zero while the block is still locked. */
KZ_API int KzGlobalUnlock(KzHandle block);
/* 0 for an invalid handle. */
KZ_API size_t KzGlobalSize(KzHandle block);
/* Null on success, the handle itself on failure. */
KZ_API KzHandle KzGlobalFree(KzHandle block);
#endif

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KZCSS_KZCSS_H_ */
