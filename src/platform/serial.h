#pragma once
// A serial port COM1 to COM4 at 9600 baud, 8 data bits, no parity, 1 stop bit, written only.
#include <string_view>

namespace noctaris {

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual bool open(int port) = 0;
  // False when the bytes could not all be sent within a few seconds.
  virtual bool write(std::string_view bytes) = 0;
  virtual void close() = 0;
};

}  // namespace noctaris
