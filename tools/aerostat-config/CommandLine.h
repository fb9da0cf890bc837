#pragma once

// aerostat-config's commands: check, write-default, --help, --version. The report goes to out,
// errors to err; the result is the exit status (0 loads cleanly, 1 the plug-in would meet a
// conversion error, 2 a usage error or a file that cannot be read or written).

#include <ostream>
#include <string>
#include <vector>

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
