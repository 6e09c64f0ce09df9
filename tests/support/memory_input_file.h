#pragma once
// An input file over bytes in memory, split into lines as the real files split them (LF
// ends a line, a CR before it is dropped): the fake file system's files and the fuzz
// targets' inputs.
#include <string>
#include <utility>

#include "platform/files.h"

namespace noctaris::testing {

class MemoryInputFile : public InputFile {
 public:
  explicit MemoryInputFile(std::string bytes) : bytes_(std::move(bytes)) {}
  bool readLine(std::string& line) override {
    if (position_ >= bytes_.size()) return false;
    size_t end = bytes_.find('\n', position_);
    if (end == std::string::npos) end = bytes_.size();
    line = bytes_.substr(position_, end - position_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    position_ = end + 1;
    return true;
  }
  bool failed() const override { return false; }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace noctaris::testing
