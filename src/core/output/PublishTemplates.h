#pragma once
// Lookup tables behind GetOutputResource; use GetOutputResource instead.
#include <string>

const std::string* PublishTemplate(int nId);
const std::string* SamplePageResource(int nId);
