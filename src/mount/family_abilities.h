#pragma once
// What the panel asks of the telescope families, without the links and the state behind them.

namespace noctaris {

// A telescope is set: any type but 0, one this program does not know included (it is shown,
// and refused at GO-TO).
bool telescopeChosen(int scopeType);
// The COM port is asked, shown and checked for the type: a family on the serial port, or a
// type with no family (0 or unknown: the port is kept in the home file all the same).
bool comPortInUse(int scopeType);

}  // namespace noctaris
