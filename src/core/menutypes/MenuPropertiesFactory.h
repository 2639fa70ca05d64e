#pragma once
// Maps menu type names and codes to the properties classes. Callers own what
// Create* returns.
#include <string>

class CMenuProperties;

class CMenuPropertiesFactory {
public:
    // 1-4 for the four type names (exact, case-sensitive), else 0.
    static int GetTypeCode(const std::string& typeName);
    // The `type` attribute value for a code; "" for an unknown code.
    static std::string GetTypeName(int typeCode);
    static CMenuProperties* Create(int typeCode);
    static CMenuProperties* CreateByName(const std::string& typeName);
    // Copy of `other` made by the copy constructor of its class; null for an unknown type.
    static CMenuProperties* CreateCopy(const CMenuProperties& other);
};
