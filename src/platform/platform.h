#pragma once
// Everything the program uses of the machine, behind one reference.
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/network.h"
#include "platform/scope_log.h"
#include "platform/serial.h"

namespace noctaris {

struct Platform {
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  FileSystem& files;
  SerialPort& serial;
  NetworkService* network = nullptr;  // none: no mount on the network can be reached
  ScopeLog* scopeLog = nullptr;       // the traffic record (--scope-log), when asked for
};

}  // namespace noctaris
