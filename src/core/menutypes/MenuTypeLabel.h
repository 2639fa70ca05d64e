#pragma once
// Short label of a menu's type, as the preset lists and the command line show it:
// "HH & HV", "HV", "HH" (horizontal classic), "Slide", "Mac Slider", "Accordion".
#include <string>

class CMenuProperties;

std::string GetMenuTypeLabel(const CMenuProperties& props);
