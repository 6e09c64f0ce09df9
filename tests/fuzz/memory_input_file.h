#pragma once
// An input file over bytes in memory, split into lines as the real files split them (LF
// ends a line, a CR before it is dropped), for the fuzz targets that read files.
#include <string>
#include <string_view>

#include "platform/files.h"

namespace noctaris::fuzzing {

class MemoryInputFile : public InputFile {
 public:
  explicit MemoryInputFile(std::string_view bytes) : bytes_(bytes) {}
  bool readLine(std::string& line) override {
    line.clear();
    if (bytes_.empty()) return false;
    const size_t end = bytes_.find('\n');
    line = std::string(bytes_.substr(0, end));
    bytes_.remove_prefix(end == std::string_view::npos ? bytes_.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  bool failed() const override { return false; }

 private:
  std::string_view bytes_;
};

}  // namespace noctaris::fuzzing
