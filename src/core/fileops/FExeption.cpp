#include "fileops/FExeption.h"

#include "platform/Text.h"

CFExeption::CFExeption(uint32_t dwError) : m_sMessage(SystemErrorText(static_cast<int>(dwError))), m_dwError(dwError) {}

CFExeption::CFExeption(const std::string& sMessage) : m_sMessage(sMessage), m_dwError(0) {}
