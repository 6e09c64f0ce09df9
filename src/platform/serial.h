#pragma once
// A serial port COM1 to COM4 at 9600 baud, 8 data bits, no parity, 1 stop bit. The first
// telescope families only write to it; a hand controller that answers is read as well.
#include <string>
#include <string_view>

namespace noctaris {

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual bool open(int port) = 0;
  // False when the bytes could not all be sent within a few seconds.
  virtual bool write(std::string_view bytes) = 0;
  virtual void close() = 0;

  // Appends what has arrived, without waiting; false once the port is gone (unplugged, the
  // far end hung up) or was never opened.
  virtual bool read(std::string& bytes) {
    (void)bytes;
    return false;
  }
  // Throws away what has arrived and not been read (a late reply to an earlier command).
  virtual void discardInput() {}
  // Becomes readable when bytes arrive, for the key wait to watch; -1 when there is none.
  virtual int descriptor() const { return -1; }
  // The device COMn stands for ("/dev/ttyUSB0"); "" when it has none to name.
  virtual std::string deviceName(int port) const {
    (void)port;
    return "";
  }
  // The system's words for the last open, write or read that failed ("Permission denied");
  // "" when there are none.
  virtual std::string lastError() const { return ""; }
};

}  // namespace noctaris
