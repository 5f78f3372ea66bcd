// Runs a fuzz target once on each file named on the command line, or on
// each file of a named folder, so that every build replays the seeds and
// past findings without libFuzzer. Exits non-zero when a file cannot be
// read; a failed check aborts, as it does under the fuzzer.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") files.push_back(folder + "/" + name);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool Replay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  size_t replayed = 0;
  bool ok = argc > 1;
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    const std::vector<std::string> files =
        IsFolder(path) ? FilesOf(path) : std::vector<std::string>{path};
    if (files.empty()) {
      std::fprintf(stderr, "no inputs in %s\n", path.c_str());
      ok = false;
    }
    for (const std::string& file : files) {
      if (Replay(file)) {
        ++replayed;
      } else {
        ok = false;
      }
    }
  }
  std::printf("%zu inputs replayed\n", replayed);
  return ok ? 0 : 1;
}
