// The ANSI code page of the system (CP_ACP), as the host's own text uses it,
// and the lead bytes of its double-byte characters.
// Characters without a byte of their own become the code page's default
// character. Best-fit mapping is off: it would turn look-alikes such as the
// fullwidth number sign into the ASCII "#" that style names must not hold,
// and make the Windows build's text differ from the portable build's.
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_api.h"

namespace kzcss {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units are wchar_t on Windows");

int Win32Platform::WideToAnsi(const char16_t* src, int srcUnits, char* dst, int dstBytes) {
  // A size query must not hand the kernel a destination it may not use.
  if (dstBytes <= 0) {
    dst = nullptr;
    dstBytes = 0;
  }
  if (dst == nullptr) dstBytes = 0;
  return ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<LPCWCH>(src),
                               srcUnits, dst, dstBytes, nullptr, nullptr);
}

int Win32Platform::AnsiToWide(const char* src, int srcBytes, char16_t* dst, int dstUnits) {
  if (dstUnits <= 0) {
    dst = nullptr;
    dstUnits = 0;
  }
  if (dst == nullptr) dstUnits = 0;
  return ::MultiByteToWideChar(CP_ACP, 0, src, srcBytes, reinterpret_cast<LPWSTR>(dst), dstUnits);
}

LeadBytes Win32Platform::AnsiLeadBytes() {
  LeadBytes lead;
  CPINFO info;
  if (!::GetCPInfo(CP_ACP, &info)) return lead;
  // Up to six ranges, as pairs of first and last byte, ended by a zero pair.
  for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
    lead.AddRange(info.LeadByte[i], info.LeadByte[i + 1]);
  }
  return lead;
}

}  // namespace kzcss
