// An error's message as Kelvo reports it, in the error box and on the command line alike.
#pragma once

#include <string>

// The message with a full stop appended when its last character's code is above that of ".".
std::string ErrorText(const std::string& message);
