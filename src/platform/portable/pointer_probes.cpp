// The mappings are learnt from /proc/self/maps, opened for each probe. Where
// the kernel answers the PROCMAP_QUERY request on it (Linux 6.11 and later),
// it is asked about the one mapping that holds an address, which costs the
// same however many mappings the process has; elsewhere the table's lines
// are read up to that mapping, a formatted line for each mapping before it.
#include "platform/portable/pointer_probes.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace kzcss {
namespace portable {
namespace {

struct Mapping {
  uintptr_t begin;
  uintptr_t end;  // 0 for a mapping that reaches the top of the address space
  bool readable;
  bool writable;
};

// The request's layout, written out because older headers do not declare
// it; where the headers have it, the two are checked to agree.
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
#if defined(PROCMAP_QUERY)
static_assert(PROCMAP_QUERY == kQueryMapping, "the kernel's request number");
#endif
constexpr uint64_t kQueryReadable = 0x01;
constexpr uint64_t kQueryWritable = 0x02;

// Reads the hexadecimal number at `p` (before `end`); false without a digit.
bool ReadHex(const char*& p, const char* end, uintptr_t& out) {
  const char* const start = p;
  for (out = 0; p < end; ++p) {
    const char c = *p;
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) break;
    out = out * 16 + static_cast<uintptr_t>(digit);
  }
  return p != start;
}

// One line of the table, "begin-end perms ...", without its line break.
bool ParseLine(const char* p, const char* end, Mapping& m) {
  if (!ReadHex(p, end, m.begin) || p == end || *p++ != '-' || !ReadHex(p, end, m.end)) return false;
  if (end - p < 3 || p[0] != ' ') return false;
  m.readable = p[1] == 'r';
  m.writable = p[2] == 'w';
  return true;
}

// The mapping that holds `address` from the table's lines, which are sorted
// by address.
bool FindInTable(int fd, uintptr_t address, Mapping& found) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  char buffer[8192];  // more than the longest line, whose path has PATH_MAX
  size_t held = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer + held, sizeof buffer - held);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    held += static_cast<size_t>(got);
    size_t start = 0;
    for (size_t i = 0; i < held; ++i) {
      if (buffer[i] != '\n') continue;
      Mapping m;
      if (ParseLine(buffer + start, buffer + i, m) && (m.end > address || m.end == 0)) {
        found = m;
        return m.begin <= address;
      }
      start = i + 1;
    }
    // The unfinished line waits for the next read; one longer than the
    // buffer (no mapping has one) is dropped.
    held = start == 0 && held == sizeof buffer ? 0 : held - start;
    for (size_t i = 0; i < held; ++i) buffer[i] = buffer[start + i];
  }
}

// The mapping that holds `address`, learnt through `fd`, the open table;
// false when none holds it or the table cannot be read.
bool MappingAt(int fd, uintptr_t address, Mapping& m) {
  MappingQuery query{};
  query.size = sizeof query;
  query.query_addr = address;  // no flags: only the mapping that holds it
  if (::ioctl(fd, kQueryMapping, &query) != 0) {
    if (errno == ENOENT) return false;  // the kernel's answer: nothing there
    return FindInTable(fd, address, m);
  }
  if (query.vma_start > address || query.vma_end <= address) return FindInTable(fd, address, m);
  m.begin = static_cast<uintptr_t>(query.vma_start);
  m.end = static_cast<uintptr_t>(query.vma_end);
  m.readable = (query.vma_flags & kQueryReadable) != 0;
  m.writable = (query.vma_flags & kQueryWritable) != 0;
  return true;
}

// Calls visit(mapping) for the mapping that holds `address` and for each one
// after it that starts where the last ended, while visit returns true.
template <typename Visit>
void WalkMappings(uintptr_t address, Visit visit) {
  int fd;
  do {
    fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return;
  Mapping m;
  for (uintptr_t at = address; MappingAt(fd, at, m) && visit(m) && m.end != 0;) at = m.end;
  ::close(fd);
}

bool RangeHasAccess(const void* address, size_t bytes, bool write) {
  if (address == nullptr) return false;
  if (bytes == 0) return true;
  const uintptr_t begin = reinterpret_cast<uintptr_t>(address);
  if (bytes - 1 > UINTPTR_MAX - begin) return false;  // wraps around
  const uintptr_t last = begin + (bytes - 1);
  bool covered = false;
  WalkMappings(begin, [&](const Mapping& m) {
    if (!m.readable || (write && !m.writable)) return false;
    covered = m.end == 0 || last < m.end;
    return !covered;
  });
  return covered;
}

// Whether [begin, end) holds a 0 byte, where `end` is the end of a readable
// mapping, so that whole aligned words up to it are readable. The memory is
// read raw: the probe reports what the hardware allows, not what the address
// sanitizer's bookkeeping says about the memory.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize_address))
#endif
bool HasTerminator(uintptr_t begin, uintptr_t end) {
#if defined(__clang__) || defined(__GNUC__)
  typedef uint64_t __attribute__((may_alias)) Word;
#else
  typedef uint64_t Word;
#endif
  uintptr_t p = begin;
  for (; p != end && p % sizeof(Word) != 0; ++p) {
    if (*reinterpret_cast<const unsigned char*>(p) == 0) return true;
  }
  for (; end - p >= sizeof(Word); p += sizeof(Word)) {
    const uint64_t v = *reinterpret_cast<const Word*>(p);
    if (((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0) return true;
  }
  for (; p != end; ++p) {
    if (*reinterpret_cast<const unsigned char*>(p) == 0) return true;
  }
  return false;
}

}  // namespace

bool ProbeReadable(const void* address, size_t bytes) {
  return RangeHasAccess(address, bytes, false);
}

bool ProbeWritable(const void* address, size_t bytes) {
  return RangeHasAccess(address, bytes, true);
}

bool ProbeReadableString(const char* address) {
  if (address == nullptr) return false;
  uintptr_t at = reinterpret_cast<uintptr_t>(address);
  bool found = false;
  WalkMappings(at, [&](const Mapping& m) {
    if (!m.readable) return false;
    found = HasTerminator(at, m.end);
    at = m.end;  // on into the next mapping, which starts there
    return !found;
  });
  return found;
}

}  // namespace portable
}  // namespace kzcss
