/*
 * Passes text and style blocks through the library's import and export calls and turns the results
 * into vectors, strings and outcome structs. Export input is copied into a movable block, import
 * text into a terminated buffer, and a returned block is copied out and then freed. Callers have
 * to look at both `status` and `failure`: the library can report KZ_STATUS_OK and the outcome
 * still carry a failure, for example when no block came back.
 */
#include "host/host_library.h"

#include <cstring>

#include "kzcss/style_list.h"

namespace kztool {
namespace {

// A block the tool owns; freed when the holder goes away.
class OwnedBlock {
 public:
  explicit OwnedBlock(KzHandle handle) : handle_(handle) {}
  // The null test lets a holder wrap a failed allocation or a call that returned no block.
  ~OwnedBlock() {
    if (handle_ != nullptr) KzGlobalFree(handle_);
  }
  // A copy would hold the same handle, and both destructors would free it.
  OwnedBlock(const OwnedBlock&) = delete;
  OwnedBlock& operator=(const OwnedBlock&) = delete;
  KzHandle get() const { return handle_; }

 private:
  KzHandle handle_;
};

// A new movable block holding `bytes`, or null.
KzHandle BlockWith(const std::vector<uint8_t>& bytes) {
  // Empty input still asks for one byte, so the request is never for zero bytes.
  KzHandle handle =
      KzGlobalAlloc(KZ_GMEM_MOVEABLE | KZ_GMEM_ZEROINIT, bytes.empty() ? 1 : bytes.size());
  if (handle == nullptr) return nullptr;
  void* p = KzGlobalLock(handle);
  if (p == nullptr) {
    KzGlobalFree(handle);
    return nullptr;
  }
  // An empty vector's data() may be null, which memcpy must not be given even for a length of 0.
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  KzGlobalUnlock(handle);
  return handle;
}

bool IsUtf16(const std::vector<uint8_t>& text) {
  return text.size() >= 2 &&
         ((text[0] == 0xFF && text[1] == 0xFE) || (text[0] == 0xFE && text[1] == 0xFF));
}

}  // namespace

// The copy is as long as KzGlobalSize reports, so callers need another source for where the
// content ends. When the lock fails, `out` keeps its old contents.
bool CopyBlock(KzHandle handle, std::vector<uint8_t>& out) {
  size_t size = KzGlobalSize(handle);
  void* p = KzGlobalLock(handle);
  if (p == nullptr) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(p);
  out.assign(bytes, bytes + size);
  KzGlobalUnlock(handle);
  return true;
}

// The bytes FF FE 41 become FF FE 41 00 00 00. Without the completing byte, the first terminating
// zero would be taken as half of the last unit and only half a zero unit would remain.
std::vector<uint8_t> TerminatedCssText(const std::vector<uint8_t>& text) {
  std::vector<uint8_t> terminated = text;
  // UTF-16 text of an odd length gets one byte to complete its last unit.
  if (IsUtf16(terminated) && terminated.size() % 2) terminated.push_back(0);
  terminated.push_back(0);
  terminated.push_back(0);
  return terminated;
}

ImportOutcome ImportCss(const std::vector<uint8_t>& text) {
  ImportOutcome outcome;
  const std::vector<uint8_t> terminated = TerminatedCssText(text);
  KzHandle result = nullptr;
  outcome.status = KZ_Import(0, 0, terminated.data(), &result, 0, 0);
  if (outcome.status != KZ_STATUS_OK) {
    if (result != nullptr) KzGlobalFree(result);  // never expected; never leaked
    return outcome;
  }
  // From here on the holder frees the block on every path; the failure branch above returns before
  // it exists and so frees by hand.
  OwnedBlock owned(result);
  if (result == nullptr) {
    outcome.failure = "the library reported success but returned no block";
  } else if (!CopyBlock(result, outcome.block)) {
    outcome.failure = "the result block could not be locked";
  }
  return outcome;
}

ExportOutcome ExportToMemory(const std::vector<uint8_t>& input) {
  ExportOutcome outcome;
  OwnedBlock in(BlockWith(input));
  if (in.get() == nullptr) {
    outcome.failure = "no global memory for the input block";
    return outcome;
  }
  KzHandle result = nullptr;
  uint32_t size = 0;
  // Descriptor -1 together with a result pointer selects memory output; ExportToDescriptor passes
  // a real descriptor and a null result pointer instead.
  outcome.status = KZ_Export(in.get(), -1, &result, nullptr, &size);
  if (outcome.status != KZ_STATUS_OK) {
    if (result != nullptr) KzGlobalFree(result);
    return outcome;
  }
  OwnedBlock owned(result);
  std::vector<uint8_t> bytes;
  if (result == nullptr) {
    outcome.failure = "the library reported success but returned no block";
  } else if (!CopyBlock(result, bytes)) {
    outcome.failure = "the result block could not be locked";
  } else if (bytes.size() < static_cast<size_t>(size) + 1 || bytes[size] != 0) {
    // The length is tested before bytes[size] is read, which keeps that read inside the vector.
    // Text of 10 bytes needs a block of at least 11; a longer block is accepted and its surplus
    // ignored.
    outcome.failure =
        "the result block does not hold " + std::to_string(size) + " bytes of text and a zero byte";
  } else {
    outcome.size = size;
    outcome.css.assign(reinterpret_cast<const char*>(bytes.data()), size);
  }
  return outcome;
}

// `css` stays empty here, and `size` is set only on success. The descriptor is not closed, so it
// remains the caller's.
ExportOutcome ExportToDescriptor(const std::vector<uint8_t>& input, int fd) {
  ExportOutcome outcome;
  OwnedBlock in(BlockWith(input));
  if (in.get() == nullptr) {
    outcome.failure = "no global memory for the input block";
    return outcome;
  }
  uint32_t size = 0;
  outcome.status = KZ_Export(in.get(), fd, nullptr, nullptr, &size);
  if (outcome.status == KZ_STATUS_OK) outcome.size = size;
  return outcome;
}

// Meant for failed calls only: KZ_STATUS_OK has no case and would read as unexpected. Export has
// its own function because the same codes are worded differently there.
std::string ImportStatusText(uint16_t status) {
  switch (status) {
    case KZ_STATUS_BAD_INPUT:
      return "input text is empty or unusable";
    case KZ_STATUS_OUT_OF_GLOBAL_MEMORY:
      return "out of global memory";
    case KZ_STATUS_FAILED:
      return "no style rule in input";
    default:
      return "unexpected status";
  }
}

std::string ExportStatusText(uint16_t status) {
  switch (status) {
    case KZ_STATUS_BAD_INPUT:
      return "style list block is unusable";
    case KZ_STATUS_OUT_OF_GLOBAL_MEMORY:
      return "out of global memory";
    case KZ_STATUS_WRITE_FAILED:
      return "output could not be written";
    case KZ_STATUS_FAILED:
      return "conversion failed";
    case KZ_STATUS_VERSION_TOO_NEW:
      return "style list version is newer than 1500";
    case KZ_STATUS_BAD_STYLE_NAME:
      return "a style name holds one of the characters " KZ_EXPORT_REFUSED_NAME_CHARACTERS;
    default:
      return "unexpected status";
  }
}

}  // namespace kztool
