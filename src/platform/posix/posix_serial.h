#pragma once
// COMn is the device named by NOCTARIS_COMn when it is set (a USB adapter, a pseudo-terminal),
// otherwise /dev/ttyS<n-1>. 9600 baud 8N1, raw, no flow control, modem lines ignored, RTS
// left unasserted; the open never waits for carrier and a write that cannot finish within
// 3 seconds fails. Opened for reading too, for the hand controllers that answer.
#include <string>

#include "platform/serial.h"

namespace noctaris {

std::string serialDeviceName(int port);

class PosixSerialPort : public SerialPort {
 public:
  ~PosixSerialPort() override { close(); }
  bool open(int port) override;
  bool write(std::string_view bytes) override;
  void close() override;
  bool read(std::string& bytes) override;
  void discardInput() override;
  int descriptor() const override { return fd_; }
  std::string deviceName(int port) const override { return serialDeviceName(port); }
  std::string lastError() const override { return error_; }

 private:
  void noteError(int code);

  int fd_ = -1;
  bool stuck_ = false;  // the last write did not get all its bytes out
  std::string error_;
};

}  // namespace noctaris
