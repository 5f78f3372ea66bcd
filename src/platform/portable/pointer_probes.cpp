#include "platform/portable/pointer_probes.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kzcss {
namespace portable {
namespace {

struct Mapping {
  uintptr_t begin;
  uintptr_t end;
  bool readable;
  bool writable;
};

// Reads /proc/self/maps line by line through a fixed buffer and calls
// `visit` for each mapping until it returns false. Returns false when the
// table cannot be read at all.
template <typename Visit>
bool ForEachMapping(Visit visit) {
  int fd;
  do {
    fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;

  char buffer[8192];
  size_t held = 0;
  bool more = true;
  bool stopped = false;
  while (more && !stopped) {
    ssize_t got = ::read(fd, buffer + held, sizeof buffer - held);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) more = false;
    else held += static_cast<size_t>(got);

    size_t start = 0;
    for (size_t i = 0; i < held && !stopped; ++i) {
      if (buffer[i] != '\n' && (more || i + 1 < held)) continue;
      // One line: "begin-end perms ...".
      const char* p = buffer + start;
      const char* line_end = buffer + i + (buffer[i] == '\n' ? 0 : 1);
      start = i + 1;
      Mapping m{0, 0, false, false};
      auto hex = [&](uintptr_t& out) {
        bool any = false;
        for (; p < line_end; ++p, any = true) {
          char c = *p;
          int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
          if (digit < 0) break;
          out = out * 16 + static_cast<uintptr_t>(digit);
        }
        return any;
      };
      if (!hex(m.begin) || p >= line_end || *p++ != '-' || !hex(m.end))
        continue;
      if (line_end - p < 3 || *p != ' ') continue;
      m.readable = p[1] == 'r';
      m.writable = p[2] == 'w';
      if (!visit(m)) stopped = true;
    }
    // Keep the unfinished line for the next read.
    if (start < held) {
      if (start == 0 && held == sizeof buffer) held = 0;  // absurd line: drop
      for (size_t i = start; i < held; ++i) buffer[i - start] = buffer[i];
      held -= start;
    } else {
      held = 0;
    }
  }
  ::close(fd);
  return true;
}

// True when [begin, end) is covered without gaps by mappings that grant the
// access.
bool RangeCovered(uintptr_t begin, uintptr_t end, bool needWrite) {
  uintptr_t covered_to = begin;
  bool ok = false;
  bool read = ForEachMapping([&](const Mapping& m) {
    if (m.end <= covered_to) return true;
    if (m.begin > covered_to) return false;  // a gap (the table is sorted)
    if (!m.readable || (needWrite && !m.writable)) return false;
    covered_to = m.end;
    if (covered_to >= end) {
      ok = true;
      return false;
    }
    return true;
  });
  return read && ok;
}

bool Probe(const void* address, size_t bytes, bool needWrite) {
  if (address == nullptr) return false;
  if (bytes == 0) return true;
  uintptr_t begin = reinterpret_cast<uintptr_t>(address);
  if (bytes > UINTPTR_MAX - begin) return false;
  return RangeCovered(begin, begin + bytes, needWrite);
}

// Looks for a 0 byte in [begin, end), which the caller knows to be mapped
// readable; `end` is a mapping's end, so it is page-aligned and whole
// aligned words up to it are readable. Reads raw memory, a word or a block
// of 64 bytes a step:
// the string may lie in memory that the address sanitizer tracks as
// unaddressable although it is mapped, and the probe must report what the
// hardware would allow, not what the allocator thinks (which is also why it
// cannot call memchr, which the sanitizer intercepts).
// Whether the aligned word at `at` holds a 0 byte, read as raw memory (see
// HasTerminator).
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize_address))
#endif
inline bool RawWordHasZero(uintptr_t at) {
#if defined(__clang__) || defined(__GNUC__)
  typedef uint64_t __attribute__((may_alias)) RawWord;
#else
  typedef uint64_t RawWord;
#endif
  const uint64_t v = *reinterpret_cast<const RawWord*>(at);
  return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0;
}

#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize_address))
#endif
bool HasTerminator(uintptr_t begin, uintptr_t end) {
  constexpr uintptr_t kWord = sizeof(uint64_t);
  uintptr_t p = begin;
  for (; p < end && p % kWord != 0; ++p)
    if (*reinterpret_cast<const unsigned char*>(p) == 0) return true;
#if defined(__SSE2__)
  // Whole aligned blocks of 64 bytes: aligned loads stay inside the page,
  // and one test covers the four vectors (a 0 byte is their minimum).
  constexpr uintptr_t kBlock = 64;
  for (; p % kBlock != 0 && p + kWord <= end; p += kWord) {
    if (RawWordHasZero(p)) return true;
  }
  const __m128i zero = _mm_setzero_si128();
  for (; p + kBlock <= end; p += kBlock) {
    const __m128i* block = reinterpret_cast<const __m128i*>(p);
    const __m128i least =
        _mm_min_epu8(_mm_min_epu8(_mm_load_si128(block), _mm_load_si128(block + 1)),
                     _mm_min_epu8(_mm_load_si128(block + 2), _mm_load_si128(block + 3)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero)) != 0) return true;
  }
#endif
  for (; p + kWord <= end; p += kWord) {
    if (RawWordHasZero(p)) return true;
  }
  for (; p < end; ++p)
    if (*reinterpret_cast<const unsigned char*>(p) == 0) return true;
  return false;
}

// Reading /proc/self/maps costs the kernel a formatted line per mapping,
// which dominates a small conversion. For reading, the kernel can be asked
// directly: writing a range into a pipe copies it from our memory and fails
// with EFAULT where a byte is unmapped or inaccessible, without faulting
// and without changing anything. The pipe belongs to the thread.
class ProbePipe {
 public:
  ProbePipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      read_end_ = fds[0];
      write_end_ = fds[1];
    }
  }
  ~ProbePipe() {
    if (read_end_ >= 0) ::close(read_end_);
    if (write_end_ >= 0) ::close(write_end_);
  }
  ProbePipe(const ProbePipe&) = delete;
  ProbePipe& operator=(const ProbePipe&) = delete;

  // 1 readable, 0 not, -1 the kernel could not tell (no pipe, other error).
  int Readable(uintptr_t begin, size_t bytes) {
    if (write_end_ < 0) return -1;
    char scratch[kChunk];
    while (bytes > 0) {
      const size_t chunk = bytes < kChunk ? bytes : kChunk;
      // The raw system call: a sanitizer's interceptor would judge the
      // range by its own bookkeeping, not by what the hardware allows.
      const long wrote = ::syscall(SYS_write, write_end_,
                                   reinterpret_cast<const void*>(begin), chunk);
      if (wrote < 0) {
        if (errno == EINTR) continue;
        return errno == EFAULT ? 0 : -1;
      }
      for (long drained = 0; drained < wrote;) {
        const long got = ::syscall(SYS_read, read_end_, scratch,
                                   static_cast<size_t>(wrote - drained));
        if (got <= 0) {
          if (got < 0 && errno == EINTR) continue;
          return -1;
        }
        drained += got;
      }
      begin += static_cast<uintptr_t>(wrote);
      bytes -= static_cast<size_t>(wrote);
    }
    return 1;
  }

 private:
  static constexpr size_t kChunk = 4096;
  int read_end_ = -1;
  int write_end_ = -1;
};

int KernelReadable(uintptr_t begin, size_t bytes) {
  thread_local ProbePipe pipe;
  return pipe.Readable(begin, bytes);
}

// Strings are searched a page at a time through the pipe for this many
// pages; a longer one is cheaper to follow through the mapping table.
constexpr size_t kKernelStringPages = 16;
constexpr uintptr_t kPage = 4096;

}  // namespace

bool ProbeReadable(const void* address, size_t bytes) {
  if (address != nullptr && bytes != 0) {
    const uintptr_t begin = reinterpret_cast<uintptr_t>(address);
    if (bytes > UINTPTR_MAX - begin) return false;
    const int answer = KernelReadable(begin, bytes);
    if (answer >= 0) return answer == 1;
  }
  return Probe(address, bytes, false);
}

bool ProbeWritable(const void* address, size_t bytes) {
  return Probe(address, bytes, true);
}

bool ProbeReadableString(const char* address) {
  if (address == nullptr) return false;
  uintptr_t cursor = reinterpret_cast<uintptr_t>(address);
  // Page by page through the kernel: each page is shown readable before it
  // is searched.
  for (size_t page = 0; page < kKernelStringPages; ++page) {
    const uintptr_t page_end = (cursor | (kPage - 1)) + 1;
    const int answer = KernelReadable(cursor, page_end - cursor);
    if (answer < 0) break;  // fall back to the mapping table
    if (answer == 0) return false;
    if (HasTerminator(cursor, page_end)) return true;
    cursor = page_end;
  }
  bool found = false;
  bool read = ForEachMapping([&](const Mapping& m) {
    if (m.end <= cursor) return true;
    if (m.begin > cursor || !m.readable) return false;
    if (HasTerminator(cursor, m.end)) {
      found = true;
      return false;
    }
    cursor = m.end;  // continue into the next mapping if it is adjacent
    return true;
  });
  return read && found;
}

}  // namespace portable
}  // namespace kzcss
