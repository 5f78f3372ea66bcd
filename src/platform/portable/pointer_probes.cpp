#include "platform/portable/pointer_probes.h"

#include <fcntl.h>
#include <sys/ioctl.h>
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

// The process's mapping table, which both answers queries and is read
// whole; -1 when it cannot be opened.
int OpenMappingTable() {
  int fd;
  do {
    fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Reads /proc/self/maps line by line through a fixed buffer and calls
// `visit` for each mapping until it returns false. Returns false when the
// table cannot be read at all.
template <typename Visit>
bool ForEachMapping(Visit visit) {
  const int fd = OpenMappingTable();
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
      MappingSpan m{0, 0, false, false};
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

// The table walk of ForEachMappingFrom: the mappings of the sorted table
// from the one that holds `from` while each starts where the last ended.
template <typename Visit>
bool ForEachTableMappingFrom(uintptr_t from, Visit& visit) {
  uintptr_t next = from;
  return ForEachMapping([&](const MappingSpan& m) {
    if (m.end <= next) return true;
    if (m.begin > next) return false;  // a gap
    next = m.end;
    return visit(m);
  });
}

// The kernel's answer about the one mapping that holds an address: the
// PROCMAP_QUERY request on /proc/self/maps, which Linux has since 6.11.
// Older headers do not declare it, so its layout is written out here; where
// the headers have it, the two are checked to agree.
struct MappingQuery {
  uint64_t size;
  uint64_t query_flags;
  uint64_t query_addr;
  uint64_t vma_start;
  uint64_t vma_end;
  uint64_t vma_flags;
  uint64_t vma_page_size;
  uint64_t vma_offset;
  uint64_t inode;
  uint32_t dev_major;
  uint32_t dev_minor;
  uint32_t vma_name_size;
  uint32_t build_id_size;
  uint64_t vma_name_addr;
  uint64_t build_id_addr;
};
static_assert(sizeof(MappingQuery) == 104, "the kernel's layout");
constexpr unsigned long kQueryMapping = _IOWR('f', 17, MappingQuery);
constexpr uint64_t kQueryReadable = 0x01;
constexpr uint64_t kQueryWritable = 0x02;
#if defined(PROCMAP_QUERY)
static_assert(PROCMAP_QUERY == kQueryMapping, "the kernel's request number");
#endif

enum class QueryAnswer { kMapping, kUnmapped, kCannotTell };

QueryAnswer QueryMapping(int fd, uintptr_t address, MappingSpan& mapping) {
  MappingQuery query{};
  query.size = sizeof query;
  query.query_addr = address;  // no flags: only the mapping that holds it
  int result;
  do {
    result = ::ioctl(fd, kQueryMapping, &query);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return errno == ENOENT ? QueryAnswer::kUnmapped : QueryAnswer::kCannotTell;
  // Guards the walk against an answer that would not move it on.
  if (query.vma_start > address || query.vma_end <= address) return QueryAnswer::kCannotTell;
  mapping.begin = static_cast<uintptr_t>(query.vma_start);
  mapping.end = static_cast<uintptr_t>(query.vma_end);
  mapping.readable = (query.vma_flags & kQueryReadable) != 0;
  mapping.writable = (query.vma_flags & kQueryWritable) != 0;
  return QueryAnswer::kMapping;
}

// Whether the calling process differs from `owner`, the one that opened a
// descriptor, and records it as the owner. A descriptor opened before a fork
// still names what the parent opened, so a child must open its own.
bool ForkedSince(pid_t& owner) {
  const pid_t pid = ::getpid();
  if (pid == owner) return false;
  owner = pid;
  return true;
}

// The mapping table opened for queries. Each thread that asks keeps its own
// open, as opening the table costs the kernel more than a query.
class QueryTable {
 public:
  QueryTable() = default;
  ~QueryTable() {
    if (fd_ >= 0) ::close(fd_);
  }
  QueryTable(const QueryTable&) = delete;
  QueryTable& operator=(const QueryTable&) = delete;

  // -1 when the table cannot be opened; a failed open is tried again.
  int fd() {
    if (ForkedSince(owner_) && fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
    if (fd_ < 0) fd_ = OpenMappingTable();
    return fd_;
  }

 private:
  int fd_ = -1;
  pid_t owner_ = 0;  // 0 before the first query
};

int QueryTableOfThread() {
  thread_local QueryTable table;
  return table.fd();
}

// Calls `visit` for the mapping that holds `from` and for each one after it
// that starts where the last ended, until visit returns false or the next
// address is not mapped. Returns false when the mappings cannot be learnt.
// Asked one mapping at a time, the kernel answers in the same time however
// many mappings the process has, while the table costs it a formatted line
// for each (in an editor, hundreds); where it cannot be asked, the walk goes
// on through the table from where it stands.
template <typename Visit>
bool ForEachMappingFrom(MappingAccount account, uintptr_t from, Visit visit) {
  if (account == MappingAccount::kAsked) {
    const int fd = QueryTableOfThread();
    if (fd >= 0) {
      QueryAnswer answer;
      MappingSpan m{0, 0, false, false};
      uintptr_t next = from;
      while ((answer = QueryMapping(fd, next, m)) == QueryAnswer::kMapping) {
        if (!visit(m) || m.end == 0) break;  // 0: the end of the address space
        next = m.end;
      }
      if (answer != QueryAnswer::kCannotTell) return true;
      from = next;
    }
  }
  return ForEachTableMappingFrom(from, visit);
}

// True when [begin, end) is covered without gaps by mappings that grant the
// access.
bool RangeCovered(MappingAccount account, uintptr_t begin, uintptr_t end, bool needWrite) {
  bool ok = false;
  bool read = ForEachMappingFrom(account, begin, [&](const MappingSpan& m) {
    if (!m.readable || (needWrite && !m.writable)) return false;
    ok = m.end >= end;
    return !ok;
  });
  return read && ok;
}

bool Probe(MappingAccount account, const void* address, size_t bytes, bool needWrite) {
  if (address == nullptr) return false;
  if (bytes == 0) return true;
  uintptr_t begin = reinterpret_cast<uintptr_t>(address);
  if (bytes > UINTPTR_MAX - begin) return false;
  return RangeCovered(account, begin, begin + bytes, needWrite);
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
// and without changing anything. The pipe belongs to the thread; a forked
// child makes its own, as one shared with the parent would carry the bytes
// of both.
class ProbePipe {
 public:
  ProbePipe() = default;
  ~ProbePipe() { Close(); }
  ProbePipe(const ProbePipe&) = delete;
  ProbePipe& operator=(const ProbePipe&) = delete;

  // The pipe, opened by this process.
  ProbePipe& OfThisProcess() {
    if (ForkedSince(owner_)) {
      Close();
      Open();
    }
    return *this;
  }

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
  void Open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      read_end_ = fds[0];
      write_end_ = fds[1];
    }
  }
  void Close() {
    if (read_end_ >= 0) ::close(read_end_);
    if (write_end_ >= 0) ::close(write_end_);
    read_end_ = write_end_ = -1;
  }

  static constexpr size_t kChunk = 4096;
  int read_end_ = -1;
  int write_end_ = -1;
  pid_t owner_ = 0;  // 0 before the first probe
};

// Asked once per probe, not once per page that a probe reads.
ProbePipe& PipeOfThread() {
  thread_local ProbePipe pipe;
  return pipe.OfThisProcess();
}

// Strings are searched a page at a time through the pipe for this many
// pages; a longer one is cheaper to follow mapping by mapping.
constexpr size_t kKernelStringPages = 16;
constexpr uintptr_t kPage = 4096;

}  // namespace

bool ProbeReadable(const void* address, size_t bytes) {
  if (address != nullptr && bytes != 0) {
    const uintptr_t begin = reinterpret_cast<uintptr_t>(address);
    if (bytes > UINTPTR_MAX - begin) return false;
    const int answer = PipeOfThread().Readable(begin, bytes);
    if (answer >= 0) return answer == 1;
  }
  return Probe(MappingAccount::kAsked, address, bytes, false);
}

bool ProbeWritable(const void* address, size_t bytes) {
  return ProbeWritableBy(MappingAccount::kAsked, address, bytes);
}

bool ProbeWritableBy(MappingAccount account, const void* address, size_t bytes) {
  return Probe(account, address, bytes, true);
}

bool KernelAnswersMappingQueries() {
  const int fd = QueryTableOfThread();
  if (fd < 0) return false;
  MappingSpan m{0, 0, false, false};
  static const char here = 0;
  return QueryMapping(fd, reinterpret_cast<uintptr_t>(&here), m) == QueryAnswer::kMapping;
}

size_t AdjacentMappings(MappingAccount account, const void* address, MappingSpan* out,
                        size_t capacity) {
  size_t count = 0;
  if (capacity == 0) return 0;
  ForEachMappingFrom(account, reinterpret_cast<uintptr_t>(address), [&](const MappingSpan& m) {
    out[count++] = m;
    return count < capacity;
  });
  return count;
}

bool ProbeReadableString(const char* address) {
  if (address == nullptr) return false;
  uintptr_t cursor = reinterpret_cast<uintptr_t>(address);
  // Page by page through the kernel: each page is shown readable before it
  // is searched.
  ProbePipe& pipe = PipeOfThread();
  for (size_t page = 0; page < kKernelStringPages; ++page) {
    const uintptr_t page_end = (cursor | (kPage - 1)) + 1;
    const int answer = pipe.Readable(cursor, page_end - cursor);
    if (answer < 0) break;  // fall back to the mapping table
    if (answer == 0) return false;
    if (HasTerminator(cursor, page_end)) return true;
    cursor = page_end;
  }
  bool found = false;
  bool read = ForEachMappingFrom(MappingAccount::kAsked, cursor, [&](const MappingSpan& m) {
    if (!m.readable) return false;
    found = HasTerminator(cursor, m.end);
    cursor = m.end;  // continue into the next mapping, which is adjacent
    return !found;
  });
  return read && found;
}

}  // namespace portable
}  // namespace kzcss
