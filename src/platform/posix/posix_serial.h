#pragma once
// COMn is the device named by NOCTARIS_COMn when it is set (a USB adapter, a pseudo-terminal),
// otherwise /dev/ttyS<n-1>. 9600 baud 8N1, raw, no flow control, modem lines ignored, RTS
// left unasserted; the open never waits for carrier and a write that cannot finish within
// 3 seconds fails.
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

 private:
  int fd_ = -1;
  bool stuck_ = false;  // the last write did not get all its bytes out
};

}  // namespace noctaris
