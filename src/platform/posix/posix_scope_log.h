#pragma once
// The traffic record's file: any path the user names, appended to, one write a record.
#include <memory>
#include <string>

#include "platform/scope_log.h"

namespace noctaris {

// Opens (creating it, mode 0644 less the umask) the file, or a terminal, for appending, without
// waiting; nullptr with the reason in `error` when it cannot or the path names anything else
// (a FIFO, a socket, a directory, another device).
std::unique_ptr<ScopeLogSink> openScopeLogFile(const std::string& path, std::string& error);

}  // namespace noctaris
