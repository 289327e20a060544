// The full-stop rule of error messages. A message in UTF-8 ends in a byte above "." exactly when
// its last character is above ".", so the rule reads the same on bytes and on characters.
#include "run/ErrorText.h"

std::string ErrorText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
    return message;
}
