// The error a command raises when an operation truly fails (a division by zero, a file that cannot
// be read): it abandons the running script and reaches the user as the front end reports errors.
#pragma once

#include <stdexcept>

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
