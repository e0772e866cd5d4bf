#pragma once
// The error kind of setup: a German message that the caller shows as it is.
#include <stdexcept>
#include <string>

class ESetupError : public std::runtime_error {
public:
  explicit ESetupError(const std::string& message) : std::runtime_error(message) {}
};
