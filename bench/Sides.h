#pragma once
// The runners of each library. Every factory returns null when the library
// offers nothing for that symbology and stage, and throws std::runtime_error
// when the request cannot be set up.
#include "Runner.h"

#include <memory>
#include <string>

namespace bench {

std::unique_ptr<Runner> makeQuenzo(const Request& request, Stage stage);
std::unique_ptr<Runner> makeZint(const Request& request, Stage stage);
std::unique_ptr<Runner> makeZxing(const Request& request, Stage stage);
std::unique_ptr<Runner> makeQrencode(const Request& request, Stage stage);

// What one timed run of a library includes, for the results.
std::string quenzoIncludes(Symbology symbology, Stage stage);
std::string zintIncludes(Symbology symbology, Stage stage);
std::string zxingIncludes(Symbology symbology, Stage stage);
std::string qrencodeIncludes(Symbology symbology, Stage stage);

// Library versions as the libraries report them.
std::string zintVersion();
std::string zxingVersion();
std::string qrencodeVersion();

} // namespace bench
