#pragma once
// Failure inside CFileOps: a message text and the system error code (0 when the
// failure was not a system error).
#include <cstdint>
#include <string>

class CFExeption {
public:
    // Text is the system's message for the (errno) code.
    explicit CFExeption(uint32_t dwError);
    explicit CFExeption(const std::string& sMessage);

    std::string m_sMessage;
    uint32_t m_dwError = 0;
};
